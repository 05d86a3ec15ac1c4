#include "skin/layered_render.h"

#include <vector>

#include "skin/argb.h"
#include "skin/child_placement.h"
#include "skin/draw_image.h"
#include "skin/png_control.h"
#include "skin/property_bag.h"
#include "skin/text_objects.h"
#include "win/text.h"
#include "win/window_text.h"

namespace skin {
namespace {

constexpr std::intptr_t kNoColour = -1;
// Text one line high, never wrapped, starting at the left and centred vertically.
constexpr INT kTextFormatFlags =
    Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoFitBlackBox;
constexpr int kTextInset = 2;
// Painting must not fail for want of memory, so a text box's text is read and
// converted in buffers on the stack; a one-line box shows far less than this.
constexpr int kDrawnTextLimit = 1024;

ChildBox ChildBoxIn(HWND window, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(window, &corner);
    return ChildBox{corner.x, corner.y, rect.right - rect.left, rect.bottom - rect.top};
}

std::uint32_t ColourProperty(HWND child, Property colour, Property alpha) {
    return MakeArgb(static_cast<std::uint32_t>(GetProperty(child, colour)),
                    static_cast<std::uint32_t>(GetProperty(child, alpha)));
}

// GDI+ finishes what it has drawn before the pixels are written directly.
// They are the pixels within the clip, counted from its corner (ClipX, ClipY).
PixelRows DirectPixels(const SurfaceCanvas& canvas) {
    win::gdiplus::GdipFlush(canvas.graphics, Gdiplus::FlushIntentionSync);
    const RECT& clip = canvas.clip;
    return SubRows(canvas.pixels, clip.left, clip.top, clip.right - clip.left,
                   clip.bottom - clip.top);
}
int ClipX(const SurfaceCanvas& canvas, int x) {
    return x - canvas.clip.left;
}
int ClipY(const SurfaceCanvas& canvas, int y) {
    return y - canvas.clip.top;
}

void FillTextBox(HWND child, const ChildBox& box, const SurfaceCanvas& canvas) {
    if (GetProperty(child, Property::BackColor) == kNoColour) return;
    FillOver(DirectPixels(canvas), ClipX(canvas, box.x), ClipY(canvas, box.y), box.width,
             box.height, ColourProperty(child, Property::BackColor, Property::BackAlpha));
}

void DrawBorder(HWND child, const ChildBox& box, Gdiplus::GpGraphics* graphics) {
    if (GetProperty(child, Property::OrderColor) == kNoColour) return;
    win::gdiplus::Pen pen;
    win::gdiplus::GdipCreatePen1(ColourProperty(child, Property::OrderColor, Property::OrderAlpha),
                                 1.0f, Gdiplus::UnitWorld, pen.Out());
    if (!pen) return;
    win::gdiplus::GdipDrawRectangle(graphics, pen.Get(), static_cast<float>(box.x),
                                    static_cast<float>(box.y), static_cast<float>(box.width),
                                    static_cast<float>(box.height));
}

void WriteText(HWND child, const ChildBox& box, Gdiplus::GpGraphics* graphics) {
    wchar_t wide[kDrawnTextLimit];
    // The count excludes the terminating zero; never -1, which GDI+ would take
    // as "read up to a zero".
    const INT length = GetWindowTextW(child, wide, kDrawnTextLimit);
    if (length <= 0) return;  // no font is asked for then
    const Gdiplus::RectF layout(static_cast<float>(box.x + kTextInset),
                                static_cast<float>(box.y + kTextInset),
                                static_cast<float>(box.width - 2 * kTextInset),
                                static_cast<float>(box.height - 2 * kTextInset));
    GdipFont font;
    font.CreateFromWindow(child);
    GdipStringFormat format;
    format.Create(kTextFormatFlags);
    format.SetAlignment(Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
    win::gdiplus::Brush brush;
    win::gdiplus::GdipCreateSolidFill(
        MakeArgb(static_cast<std::uint32_t>(GetProperty(child, Property::TextColor)), 255),
        reinterpret_cast<Gdiplus::GpSolidFill**>(brush.Out()));
    win::gdiplus::GdipDrawString(graphics, wide, length, font.GetHandle(), &layout,
                                 format.GetHandle(), brush.Get());
}

Gdiplus::GpImage* ImageOf(HWND child, std::intptr_t type) {
    switch (type) {
        case kPictureBoxControl:
        case kTextBoxControl:
            return GetPointerProperty<Gdiplus::GpImage>(child, Property::BackImage);
        case kButtonControl:
            return PngControl::PickStateImage(child, PngControl::GetDrawState(child));
        default:
            return nullptr;
    }
}

// False when the image was cropped, which ends the drawing of the child.
bool DrawImage(Gdiplus::GpImage* image, const ChildBox& box, std::intptr_t backType,
               const SurfaceCanvas& canvas) {
    float imageWidth = 0, imageHeight = 0;
    win::gdiplus::GdipGetImageDimension(image, &imageWidth, &imageHeight);
    const ImagePlacement placement = PlaceChildImage(box, imageWidth, imageHeight, backType);
    const int x = static_cast<int>(placement.x), y = static_cast<int>(placement.y);
    if (placement.cropped) {
        // 1:1 in pixels: drawing "at a point" would scale by the image's own
        // resolution.
        if (!CopyImageOver(DirectPixels(canvas), image, ClipX(canvas, x), ClipY(canvas, y),
                           box.width, box.height))
            win::gdiplus::GdipDrawImageRectRect(canvas.graphics, image, placement.x, placement.y,
                                                placement.width, placement.height, 0.0f, 0.0f,
                                                placement.width, placement.height,
                                                Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
        return false;
    }
    const bool atOwnSize = placement.width == imageWidth && placement.height == imageHeight &&
                           placement.x == static_cast<float>(x) &&
                           placement.y == static_cast<float>(y);
    if (atOwnSize && CopyImageOver(DirectPixels(canvas), image, ClipX(canvas, x), ClipY(canvas, y),
                                   static_cast<int>(imageWidth), static_cast<int>(imageHeight)))
        return true;
    DrawWholeImage(canvas.graphics, image, placement.x, placement.y, placement.width,
                   placement.height);
    return true;
}

}  // namespace

void DrawChild(HWND window, HWND child, const SurfaceCanvas& canvas) {
    const RECT area = ChildArea(window, child);
    RECT drawn{};
    if (!IntersectRect(&drawn, &area, &canvas.clip)) return;
    const ChildBox box = ChildBoxIn(window, child);
    const std::intptr_t type = GetProperty(child, Property::Type);
    const std::intptr_t backType = GetProperty(child, Property::BackType);
    const bool textBox = type == kTextBoxControl;
    if (textBox) FillTextBox(child, box, canvas);
    if (Gdiplus::GpImage* image = ImageOf(child, type)) {
        if (!DrawImage(image, box, backType, canvas)) return;
    }
    if (!textBox) return;
    DrawBorder(child, box, canvas.graphics);
    WriteText(child, box, canvas.graphics);
}

RECT ChildArea(HWND window, HWND child) {
    const ChildBox box = ChildBoxIn(window, child);
    // A one-pixel pen's rectangle covers its far edges' own columns and rows.
    constexpr int kBorderBeyondBox = 1;
    return RECT{box.x, box.y, box.x + box.width + kBorderBeyondBox,
                box.y + box.height + kBorderBeyondBox};
}

std::string ReadWindowText(HWND window) {
    return win::WindowText(window);
}

}  // namespace skin
