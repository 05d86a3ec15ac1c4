/*
 * Each case gives the column widths, the index of the filling column and the room, and the whole
 * returned vector must match. Only the filling column changes. It takes 327 − 150 = 177 in the
 * first case. In the three-column case it takes 327 − 150 − 24 = 153. When the room left is 180 −
 * 150 = 30, which is less than half its width, it stays at 50. An index of −1 or one past the end
 * leaves every width as it was.
 */
#include "runtime/column_widths.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using WindowRuntime::Detail::FillColumnWidths;

TEST(FillColumnWidths, TheFillingColumnTakesTheRoomTheOthersLeave) {
    const struct {
        const char* what;
        std::vector<int> widths;
        int filling;
        int room;
        std::vector<int> expected;
    } cases[] = {
        {"the last of two", {150, 100}, 1, 327, {150, 177}},
        {"the middle of three, beside a narrow one", {150, 100, 24}, 1, 327, {150, 153, 24}},
        {"the first", {150, 100}, 0, 327, {227, 100}},
        {"room just enough", {150, 100}, 1, 250, {150, 100}},
        {"room short: the filling one gives way", {150, 100}, 1, 220, {150, 70}},
        {"beside a column added after", {150, 100, 112}, 1, 327, {150, 65, 112}},
        {"room shorter: half its width, the list scrolls", {150, 100}, 1, 180, {150, 50}},
        {"no room at all", {150, 100}, 1, 0, {150, 50}},
        {"none fills", {150, 100}, -1, 327, {150, 100}},
        {"a filling index past the columns", {150, 100}, 2, 327, {150, 100}},
        {"a lone column", {150}, 0, 327, {327}},
        {"no columns", {}, 0, 327, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FillColumnWidths(c.widths, c.filling, c.room), c.expected);
    }
}

}  // namespace
