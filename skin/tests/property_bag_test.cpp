/*
 * Checks skin's window property bag. SetProperty stores an integer on a window under a fixed
 * narrow key per Property. GetProperty reads it back at full pointer width and reads 0 when unset.
 * RemoveAllProperties deletes the library's keys and leaves other keys alone. Each test gets a
 * fresh hidden popup window, destroyed in TearDown.
 */
#include "skin/property_bag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class PropertyBagTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hwnd_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(hwnd_, nullptr);
    }
    void TearDown() override { DestroyWindow(hwnd_); }
    HWND hwnd_ = nullptr;
};

TEST_F(PropertyBagTest, StoresUnderTheKeysOtherCodeReadsByName) {
    struct Case {
        skin::Property property;
        const char* key;
    } cases[] = {
        {skin::Property::Type, "PngControl_Type"},
        {skin::Property::WndProc, "PngControl_WndProc"},
        {skin::Property::DrawState, "Orvex_DrawState"},
        {skin::Property::OverlImage, "PngControl_OverlImage"},
        {skin::Property::IsFoucs, "PngControl_IsFoucs"},
        {skin::Property::ChildWndProc, "PngControl_ChildWndProc"},
        {skin::Property::ToolTips, "Orvex_ToolTips"},
        {skin::Property::LoadDialogHitMove, "OrvexHitMove"},
        {skin::Property::LoadDialogStream, "Orvex_Stream"},
        {skin::Property::KeptSurface, "PngControl_KeptSurface"},
    };
    for (const Case& c : cases) {
        const std::string_view key = c.key;
        EXPECT_EQ(std::wstring(skin::PropertyKey(c.property)),
                  std::wstring(key.begin(), key.end()));
        // The value goes in through SetProperty but is read back by name with GetPropA, so the key
        // must match byte for byte.
        skin::SetProperty(hwnd_, c.property, 42);
        // Read back by its narrow name, as code of any kind may read it.
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(GetPropA(hwnd_, c.key)), 42) << c.key;
    }
}

TEST_F(PropertyBagTest, KeepsPointersWholeAndMinusOneNegative) {
    // Sets every other bit across the full pointer width, for example 0x5555555555555555 on a
    // 64-bit build, which a 32-bit store would cut short.
    const std::intptr_t pointerSized = static_cast<std::intptr_t>(~std::uintptr_t{0} / 3);
    skin::SetProperty(hwnd_, skin::Property::NormalImage, pointerSized);
    EXPECT_EQ(skin::GetProperty(hwnd_, skin::Property::NormalImage), pointerSized);
    skin::SetProperty(hwnd_, skin::Property::BackColor, -1);
    EXPECT_EQ(skin::GetProperty(hwnd_, skin::Property::BackColor), -1);
    EXPECT_EQ(skin::GetProperty(hwnd_, skin::Property::OrderColor), 0) << "never set reads 0";
}

// A named callback: on i686 a lambda converts only to a cdecl pointer, not to
// the CALLBACK one the system calls.
BOOL CALLBACK CountLibraryKeys(HWND, LPSTR key, HANDLE, ULONG_PTR count) {
    // EnumPropsExA passes atom keys as small integers, not string pointers, so reading one as text
    // would fault.
    if (reinterpret_cast<std::uintptr_t>(key) <= 0xFFFF) return TRUE;  // an atom
    const std::string name(key);
    if (name.rfind("PngControl_", 0) == 0 || name.rfind("Orvex_", 0) == 0)
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

TEST_F(PropertyBagTest, RemovingAllLeavesNoKeyOfTheLibrary) {
    // Values start at 1, so no property holds the 0 that reads as unset.
    for (int i = 0; i < skin::kPropertyCount; ++i)
        skin::SetProperty(hwnd_, static_cast<skin::Property>(i), i + 1);
    // A key outside the library's two prefixes; removal must leave it with its value.
    SetPropA(hwnd_, "SomeoneElses", reinterpret_cast<HANDLE>(7));
    skin::RemoveAllProperties(hwnd_);
    int left = 0;
    EnumPropsExA(hwnd_, CountLibraryKeys, reinterpret_cast<LPARAM>(&left));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(GetPropA(hwnd_, "SomeoneElses")), 7);
}

}  // namespace
