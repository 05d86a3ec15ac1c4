/*
 * Creates top-down 32-bit DIB sections, copies device-context areas into them and reads single
 * pixels, giving an empty section on any failure. CopyOfArea selects the new section into a memory
 * DC, fills it with BitBlt and flushes the GDI batch so the pixels are complete before anyone
 * reads them.
 */
#include "win/gdi.h"

namespace win {

DibSection::DibSection(int width, int height) {
    if (width <= 0 || height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row 0 first, as GDI+ and callers index it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // A section without bits cannot be used, so the bitmap is freed and width and height stay 0.
    if (!bitmap_ || !bits) {
        bitmap_.Reset();
        return;
    }
    bits_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
}

HBITMAP DibSection::Detach() {
    bits_ = nullptr;
    width_ = height_ = 0;
    return bitmap_.Detach();
}

SIZE WindowSize(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return SIZE{0, 0};
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

DibSection CopyOfArea(HDC source, int x, int y, int width, int height) {
    DibSection copy(width, height);
    MemoryDc memory(source);
    if (!copy || !memory) return DibSection();
    {
        // The selection ends with this scope, so the section is no longer selected into the memory
        // DC when it is returned.
        const SelectedObject selected(memory.Get(), copy.Get());
        if (!BitBlt(memory.Get(), 0, 0, width, height, source, x, y, SRCCOPY)) return DibSection();
    }
    GdiFlush();
    return copy;
}

std::uint32_t DibSection::Pixel(int x, int y) const {
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    GdiFlush();  // GDI may still be writing into the section
    // Rows follow each other with no padding, since 32-bit rows are already DWORD-aligned: with
    // width 10, (3, 2) reads element 23.
    return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

}  // namespace win
