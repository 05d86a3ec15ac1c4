#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "skin/png_window.h"
#include "skin/property_bag.h"
#include "win/gdi.h"
#include "win/gdiplus.h"

namespace skin::testing {

// A borderless top-level window, never shown, made layered by a PngWindow,
// with helpers to add skinned children and to read the composed picture.
class LayeredWindowTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 60;

    void SetUp() override;
    void TearDown() override;

    HWND NewTopLevel(DWORD exStyle, int width, int height) const;
    HWND AddChild(const char* windowClass, RECT box, ControlType type, const char* text = "");
    // Keeps a test image alive for as long as the test.
    Gdiplus::GpImage* Keep(win::gdiplus::Image image);
    // The window's surface as it would be handed to the system: premultiplied.
    LayeredSurface Composed() const;

    HWND window_ = nullptr;
    PngWindow layered_;
    std::vector<win::gdiplus::Image> images_;
};

}  // namespace skin::testing
