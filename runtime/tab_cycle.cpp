#include "runtime/tab_cycle.h"

namespace WindowRuntime::Detail {

int NextTabStop(std::span<const bool> available, int current, bool backward) {
    const int count = static_cast<int>(available.size());
    if (count == 0) return -1;
    const int step = backward ? count - 1 : 1;
    // From outside the order, the first step lands on the first (or last) position.
    int position = current >= 0 && current < count ? current : (backward ? 0 : count - 1);
    for (int tried = 0; tried < count; ++tried) {
        position = (position + step) % count;
        if (available[static_cast<std::size_t>(position)]) return position;
    }
    return -1;
}

}  // namespace WindowRuntime::Detail
