/*
 * Checks each counter from process_counts.h by creating and freeing a known number of objects and
 * expecting the count to move by exactly that amount.
 */
#include "win/testing/process_counts.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace {

TEST(ProcessCounts, SeeGdiObjectsComeAndGo) {
    const std::size_t before = win::testing::LiveGdiObjects();
    ASSERT_GT(before, 0u) << "the stock objects are live: the handle table was not found";
    std::vector<HBRUSH> brushes;
    for (int i = 0; i < 50; ++i) brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
    // The count must rise by exactly 50, one per brush.
    EXPECT_EQ(win::testing::LiveGdiObjects(), before + 50);
    for (HBRUSH brush : brushes) DeleteObject(brush);
    EXPECT_EQ(win::testing::LiveGdiObjects(), before);
}

TEST(ProcessCounts, SeeWindowsAndTheirChildren) {
    const std::size_t before = win::testing::LiveWindows();
    HWND top = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, top, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 2, 2, child, nullptr,
                    GetModuleHandleW(nullptr), nullptr);
    EXPECT_EQ(win::testing::LiveWindows(), before + 3);
    // Destroying the top window also destroys its child and grandchild, so all three leave the
    // count.
    DestroyWindow(top);
    EXPECT_EQ(win::testing::LiveWindows(), before);
}

TEST(ProcessCounts, SeeCommittedPrivateMemoryGrowAndShrink) {
    const std::size_t before = win::testing::CommittedPrivateBytes();
    // 8 << 20 bytes is 8 MiB.
    constexpr std::size_t kSize = 8 << 20;
    void* block = VirtualAlloc(nullptr, kSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    ASSERT_NE(block, nullptr);
    // The test uses GE and LT rather than exact counts, because the heap and other allocations can
    // change the total in between.
    EXPECT_GE(win::testing::CommittedPrivateBytes(), before + kSize);
    VirtualFree(block, 0, MEM_RELEASE);
    EXPECT_LT(win::testing::CommittedPrivateBytes(), before + kSize);
}

}  // namespace
