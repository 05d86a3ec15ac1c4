#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "skin/button_states.h"
#include "skin/png_control.h"

namespace skin {

// A push button drawn from one image per state (normal, hover, pressed,
// disabled) over its parent's background; the standard button still handles
// input and notifies its parent of clicks.
class PngButton : public PngControl {
  public:
    using ImageChoice = std::optional<Gdiplus::GpImage*>;
    using BytesChoice = std::optional<std::span<const std::uint8_t>>;

    // A new push button with the caption, attached with no image; null when
    // it could not be made.
    virtual HWND Create(HWND parent, int x, int y, int width, int height, const char* caption);
    // Nothing happens when `window` is not a window. A null image leaves an
    // earlier normal image in place.
    virtual void Attach(HWND window, Gdiplus::GpImage* normal = nullptr);
    // Each given image (null included) replaces its state's image; what is
    // not given stays. The caller keeps the images alive. Nothing is redrawn.
    virtual void SetImages(ImageChoice normal, ImageChoice hover = std::nullopt,
                           ImageChoice pressed = std::nullopt, ImageChoice disabled = std::nullopt);
    // The same from image constants, decoded for the button, which disposes
    // of each once it is replaced or the window is gone.
    virtual void SetImagesFromBytes(BytesChoice normal, BytesChoice hover = std::nullopt,
                                    BytesChoice pressed = std::nullopt,
                                    BytesChoice disabled = std::nullopt);
    // Shows at the next paint.
    virtual void SetBackType(std::intptr_t backType);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void Paint(HWND window);
    // Stores the state and redraws when it changed, or always with `force`.
    static void SetDrawState(HWND window, DrawStateValue state, bool force);
};

}  // namespace skin
