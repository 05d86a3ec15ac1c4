#pragma once
#include <windows.h>

#include <cstdint>
#include <utility>

#include "win/unique_handle.h"

// Owners for GDI handles: each holds one handle, frees it exactly once, cannot
// be copied and can be moved, so early returns need no clean-up code.
namespace win {

// A pen, brush, font, bitmap or region, deleted with DeleteObject.
template <typename Handle>
using GdiObject = UniqueHandle<NullEmptyTraits<Handle, DeleteObject>>;

using Pen = GdiObject<HPEN>;
using Brush = GdiObject<HBRUSH>;
using Font = GdiObject<HFONT>;
using Bitmap = GdiObject<HBITMAP>;
using Region = GdiObject<HRGN>;
static_assert(sizeof(Brush) == sizeof(HBRUSH), "an owner is exactly its handle");

// A memory device context, deleted with DeleteDC.
class MemoryDc : public UniqueHandle<NullEmptyTraits<HDC, DeleteDC>> {
  public:
    MemoryDc() = default;
    // Compatible with `reference`; with null, with the screen.
    explicit MemoryDc(HDC reference) : UniqueHandle(CreateCompatibleDC(reference)) {}
};

// A window's device context from GetDC or GetWindowDC, released with ReleaseDC.
class WindowDc {
  public:
    WindowDc() = default;
    // The client area's DC (GetDC); null hwnd gives the screen's.
    static WindowDc Client(HWND hwnd) { return WindowDc(hwnd, GetDC(hwnd)); }
    // The whole window's DC, borders included (GetWindowDC).
    static WindowDc Whole(HWND hwnd) { return WindowDc(hwnd, GetWindowDC(hwnd)); }
    // The client area's DC with the children's areas left in, whatever the
    // window's WS_CLIPCHILDREN says.
    static WindowDc OverChildren(HWND hwnd) {
        return WindowDc(hwnd, GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS));
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    WindowDc(WindowDc&& other) noexcept
        : hwnd_(std::exchange(other.hwnd_, nullptr)), dc_(std::exchange(other.dc_, nullptr)) {}
    WindowDc& operator=(WindowDc&& other) noexcept {
        if (this != &other) {
            Reset();
            hwnd_ = std::exchange(other.hwnd_, nullptr);
            dc_ = std::exchange(other.dc_, nullptr);
        }
        return *this;
    }
    ~WindowDc() { Reset(); }

    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

  private:
    WindowDc(HWND hwnd, HDC dc) : hwnd_(hwnd), dc_(dc) {}
    void Reset() {
        if (dc_) ReleaseDC(hwnd_, dc_);
        dc_ = nullptr;
    }
    HWND hwnd_ = nullptr;
    HDC dc_ = nullptr;
};

// BeginPaint and EndPaint of one WM_PAINT.
class PaintDc {
  public:
    explicit PaintDc(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {}
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    PaintDc(PaintDc&& other) noexcept
        : hwnd_(std::exchange(other.hwnd_, nullptr)),
          paint_(other.paint_),
          dc_(std::exchange(other.dc_, nullptr)) {}
    PaintDc& operator=(PaintDc&&) = delete;
    ~PaintDc() {
        if (hwnd_) EndPaint(hwnd_, &paint_);
    }

    HDC Get() const { return dc_; }
    const PAINTSTRUCT& Info() const { return paint_; }

  private:
    HWND hwnd_ = nullptr;
    PAINTSTRUCT paint_{};
    HDC dc_ = nullptr;
};

// Selects an object into a DC and puts the previous one back at the end of
// the scope, so the owner of the object may then delete it.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object)
        : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    SelectedObject(SelectedObject&& other) noexcept
        : dc_(std::exchange(other.dc_, nullptr)), old_(std::exchange(other.old_, nullptr)) {}
    SelectedObject& operator=(SelectedObject&&) = delete;
    ~SelectedObject() {
        if (dc_ && old_) SelectObject(dc_, old_);
    }

  private:
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// A top-down 32-bit DIB section and its pixels (BGRA, premultiplied where
// alpha is used), for drawing off screen and for UpdateLayeredWindow.
class DibSection {
  public:
    DibSection() = default;
    // An empty section when the size is not positive or the system refuses.
    DibSection(int width, int height);
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;
    DibSection(DibSection&& other) noexcept
        : bitmap_(std::move(other.bitmap_)),
          bits_(std::exchange(other.bits_, nullptr)),
          width_(std::exchange(other.width_, 0)),
          height_(std::exchange(other.height_, 0)) {}
    DibSection& operator=(DibSection&& other) noexcept {
        if (this != &other) {
            bitmap_ = std::move(other.bitmap_);
            bits_ = std::exchange(other.bits_, nullptr);
            width_ = std::exchange(other.width_, 0);
            height_ = std::exchange(other.height_, 0);
        }
        return *this;
    }

    HBITMAP Get() const { return bitmap_.Get(); }
    explicit operator bool() const { return bits_ != nullptr; }
    // Gives the bitmap up to a new owner; the section is empty afterwards.
    HBITMAP Detach();
    std::uint32_t* Bits() const { return bits_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel at (x, y) as 0xAARRGGBB; 0 outside the section.
    std::uint32_t Pixel(int x, int y) const;

  private:
    Bitmap bitmap_;
    std::uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// A copy of the width x height pixels at (x, y) of `source`, in its logical
// coordinates; empty when the copy cannot be made.
DibSection CopyOfArea(HDC source, int x, int y, int width, int height);

// The size of a window's whole rectangle, borders included; 0 x 0 when the
// window is gone.
SIZE WindowSize(HWND window);

}  // namespace win
