/*
 * Tests UniqueHandle through FakeTraits, whose Free records each handle in the global `freed`.
 * Each test can therefore read exactly which handles an operation freed, and in what order. The
 * fixture clears `freed` before each test. The table test also clears it around every case, to
 * split what an operation frees from what the destructor frees.
 */
#include "win/unique_handle.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Handles are ints; 0 is empty and -1 a failure value that is never freed,
// as INVALID_HANDLE_VALUE is for kernel handles.
std::vector<int> freed;

// Empty is 0. IsValid rejects both 0 and -1, so -1 counts as holding nothing.
struct FakeTraits {
    using Handle = int;
    static constexpr Handle Empty() { return 0; }
    static bool IsValid(Handle handle) { return handle != 0 && handle != -1; }
    static void Free(Handle handle) { freed.push_back(handle); }
};
using Owner = win::UniqueHandle<FakeTraits>;

class UniqueHandleTest : public ::testing::Test {
  protected:
    void SetUp() override { freed.clear(); }
};

TEST_F(UniqueHandleTest, EachVerbFreesExactlyWhatItSays) {
    struct Case {
        const char* what;
        void (*act)(Owner&);
        std::vector<int> freedByAct;
        int heldAfter;
    };
    // Every case starts out owning 7. freedByAct lists what the operation frees; heldAfter is what
    // the owner holds afterwards.
    const Case cases[] = {
        {"Reset() frees", [](Owner& o) { o.Reset(); }, {7}, 0},
        {"Reset(other) frees the old one", [](Owner& o) { o.Reset(8); }, {7}, 8},
        {"Reset(same) keeps it alive", [](Owner& o) { o.Reset(7); }, {}, 7},
        {"Out() frees and empties the slot", [](Owner& o) { *o.Out() = 9; }, {7}, 9},
        {"Detach() frees nothing", [](Owner& o) { EXPECT_EQ(o.Detach(), 7); }, {}, 0},
        {"move-assigning frees the target's own", [](Owner& o) { o = Owner(5); }, {7}, 5},
        {"self-move keeps it", [](Owner& o) { o = std::move(*&o); }, {}, 7},
    };
    for (const Case& c : cases) {
        freed.clear();
        {
            Owner owner(7);
            c.act(owner);
            EXPECT_EQ(freed, c.freedByAct) << c.what;
            EXPECT_EQ(owner.Get(), c.heldAfter) << c.what;
            // Cleared here so that the check below sees only what the destructor frees.
            freed.clear();
        }
        // The destructor frees the held handle unless the owner is empty (0).
        const std::vector<int> atEnd =
            c.heldAfter != 0 ? std::vector<int>{c.heldAfter} : std::vector<int>{};
        EXPECT_EQ(freed, atEnd) << c.what << ": the destructor frees what is still held";
    }
}

TEST_F(UniqueHandleTest, MovingHandsOverWithoutFreeing) {
    {
        Owner first(3);
        Owner second(std::move(first));
        EXPECT_EQ(first.Get(), 0);
        EXPECT_FALSE(first);
        EXPECT_EQ(second.Get(), 3);
        EXPECT_TRUE(freed.empty());
    }
    EXPECT_EQ(freed, std::vector<int>{3}) << "one free, by the last owner";
}

TEST_F(UniqueHandleTest, AFailureValueIsEmptyAndNeverFreed) {
    {
        // -1 is not valid, so Reset(4) frees nothing. Only 4 is freed, at the end of the scope.
        Owner failed(-1);
        EXPECT_FALSE(failed);
        failed.Reset(4);
        EXPECT_TRUE(failed);
    }
    EXPECT_EQ(freed, std::vector<int>{4});
}

}  // namespace
