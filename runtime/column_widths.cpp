#include "runtime/column_widths.h"

#include <algorithm>

namespace WindowRuntime::Detail {

std::vector<int> FillColumnWidths(std::span<const int> widths, int filling, int room) {
    std::vector<int> result(widths.begin(), widths.end());
    if (filling < 0 || filling >= static_cast<int>(result.size())) return result;
    int others = 0;
    for (int i = 0; i < static_cast<int>(result.size()); ++i)
        if (i != filling) others += result[i];
    // A list too narrow for its columns keeps them as asked and scrolls.
    result[filling] = std::max(result[filling], room - others);
    return result;
}

}  // namespace WindowRuntime::Detail
