#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>

#include "skin/layered_surface.h"
#include "win/gdi.h"
#include "win/gdiplus.h"

namespace skin {

// Turns a top-level window into a per-pixel-alpha layered window whose whole
// look is one composed picture, the surface: its background image stretched
// over the window with its skinned children drawn on top. Skinned buttons and
// text boxes are taken over so that their look changes recompose the surface,
// and the caret of a focused text box is drawn into it and blinks.
//
// The object holds only the window handle; everything else lives on the
// window. Destroying the object does nothing to the window; destroying the
// window releases what it holds (timer, properties, the image decoded by
// SetBackImageFromBytes, its kept surface).
class PngWindow {
  public:
    PngWindow() = default;
    PngWindow(const PngWindow&) = delete;
    PngWindow& operator=(const PngWindow&) = delete;
    virtual ~PngWindow() = default;

    // 1, or 0 when the handle is not a window. Leaves WS_EX_LAYERED as the only
    // extended style and starts the caret blink timer once per window.
    virtual int Attach(HWND window);
    // The caller keeps the image alive. 1 when stored and shown; 0, with
    // nothing changed, when unattached, destroyed or given no image.
    virtual int SetBackImage(Gdiplus::GpImage* image);
    // An encoded PNG or JPEG constant; the decoded image belongs to the window.
    virtual int SetBackImageFromBytes(std::span<const std::uint8_t> imageBytes);
    // Takes over the skinned children present now, then recomposes.
    virtual void AdoptChildren();
    // Screen coordinates; a value not given keeps the window's current one.
    virtual void Move(std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
                      std::optional<int> width = std::nullopt,
                      std::optional<int> height = std::nullopt, bool noRedraw = false);
    virtual HWND GetHandle() const { return hwnd_; }
    virtual bool IsValid() const { return IsWindow(hwnd_) != FALSE; }
    virtual LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const;

    // Composing is split from presenting so that the picture can be examined
    // where the screen cannot show translucency.
    enum class ComposeMode { Present, ReturnSurface };
    // The window's picture, of its size, composed whole. Present mode
    // composes it into the surface the window keeps (see KeptSurface) and
    // hands it to the system, returning nothing; ReturnSurface composes a
    // surface of its own and leaves what the window keeps alone.
    static LayeredSurface ComposeSurface(HWND window, ComposeMode mode);
    // Recomposes and presents only `area` (client coordinates) of the kept
    // surface, as a child's look change or move needs; the whole picture when
    // the window keeps none of its present size.
    static void RecomposeArea(HWND window, const RECT& area);
    // A copy of the surface fitted to the window's present size, with the
    // caret line when asked; the surface itself never holds the caret.
    static win::DibSection RenderSurface(HWND window, const LayeredSurface& surface,
                                         bool withCaret);
    // UpdateLayeredWindow with the DIB as the window's picture; its result.
    static bool UpdateLayered(HWND window, const win::DibSection& picture);
    // The surface as it is, or through RenderSurface when the caret is asked
    // for or the window's size has changed; false when nothing was presented.
    static bool PresentSurface(HWND window, const LayeredSurface& surface, bool withCaret);
    static void DrawCaret(HWND window, HWND textBox, Gdiplus::GpGraphics* graphics);

    static void CALLBACK CaretTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);
    static LRESULT CALLBACK LayeredButtonProc(HWND child, UINT message, WPARAM wParam,
                                              LPARAM lParam);
    static LRESULT CALLBACK LayeredEditProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
    // An adopted picture box has nothing to recompose for; its procedure only
    // releases what the box holds when it is destroyed, as the box's own
    // procedure, undone at adoption, would have done.
    static LRESULT CALLBACK LayeredPictureProc(HWND child, UINT message, WPARAM wParam,
                                               LPARAM lParam);

    static constexpr UINT_PTR kCaretTimerId = 64;
    static constexpr UINT kCaretPeriodMs = 500;

  private:
    HWND hwnd_ = nullptr;
};

// The one text box of the process whose caret blinks, shared by all layered
// windows; read-only for callers.
struct CaretFocusView {
    HWND window = nullptr;
    HWND edit = nullptr;
    const LayeredSurface* surface = nullptr;
    int phase = 0;
};
CaretFocusView CurrentCaretFocus();

}  // namespace skin
