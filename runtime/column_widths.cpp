#include "runtime/column_widths.h"

#include <algorithm>

namespace WindowRuntime::Detail {

std::vector<int> FillColumnWidths(std::span<const int> widths, int filling, int room) {
    std::vector<int> result(widths.begin(), widths.end());
    if (filling < 0 || filling >= static_cast<int>(result.size())) return result;
    int others = 0;
    for (int i = 0; i < static_cast<int>(result.size()); ++i)
        if (i != filling) others += result[i];
    // In a list too narrow for its columns the filling one gives way, down
    // to half its asked width; then the list scrolls.
    result[filling] = std::max(result[filling] / 2, room - others);
    return result;
}

}  // namespace WindowRuntime::Detail
