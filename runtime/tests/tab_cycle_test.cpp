/*
 * Tests NextTabStop, which takes flags saying which tab positions can take the focus, the current
 * position (-1 for the form itself) and a direction. It returns the next position that can,
 * wrapping round either end, or -1 when none can.
 */
#include "runtime/tab_cycle.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using WindowRuntime::Detail::NextTabStop;

struct Case {
    const char* what;
    std::string_view order;  // one letter a position: x can take the focus, . cannot
    int current;
    bool backward;
    int expected;
};

TEST(NextTabStop, WalksTheOrderSkippingWhatCannotTakeTheFocus) {
    // The current position comes back only when no other can take the focus, and a current one
    // that cannot is still walked from.
    const Case cases[] = {
        {"forward", "xxx", 0, false, 1},
        {"backward", "xxx", 1, true, 0},
        {"forward round the end", "xxx", 2, false, 0},
        {"backward round the start", "xxx", 0, true, 2},
        {"over hidden controls", "x..x", 0, false, 3},
        {"back over hidden controls", "x..x", 3, true, 0},
        {"round the end over hidden controls", ".xx.", 2, false, 1},
        {"from the form itself", ".xx", -1, false, 1},
        {"from the form itself backwards", "xx.", -1, true, 1},
        {"the only one stays", ".x.", 1, false, 1},
        {"from a control that has gone", "x.x", 1, false, 2},
        {"nothing can take it", "..", 0, false, -1},
        {"an empty order", "", -1, false, -1},
    };
    for (const Case& c : cases) {
        // Eight flags cover every order in the table, whose longest has four letters, so an order
        // must stay within eight.
        bool available[8] = {};
        for (std::size_t i = 0; i < c.order.size(); ++i) available[i] = c.order[i] == 'x';
        EXPECT_EQ(NextTabStop({available, c.order.size()}, c.current, c.backward), c.expected)
            << c.what;
    }
}

}  // namespace
