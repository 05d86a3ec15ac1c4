#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

#include "skin/control_values.h"
#include "skin/fit.h"
#include "skin/property_bag.h"
#include "win/gdiplus.h"

namespace skin {

// The base of the image-skinned controls: an ordinary child window, subclassed
// once and painted from PNG images blended over its parent's background. The
// object holds only the window; every setting lives in the window's
// properties, and everything the control holds is released when its window
// is destroyed.
class PngControl {
  public:
    PngControl() = default;
    PngControl(const PngControl&) = delete;
    PngControl& operator=(const PngControl&) = delete;
    // Leaves the window as it is.
    virtual ~PngControl() = default;

    // False, and nothing changed, when `window` is not a window. Otherwise
    // hooks the parent once, lets the control be painted after the siblings
    // beneath it and the parent paint under its children.
    virtual bool Bind(HWND window);
    // The control's window, and a message sent to it.
    virtual HWND GetHwnd() const { return hwnd_; }
    virtual void SetProperty(Property property, std::intptr_t value);
    virtual std::intptr_t GetProperty(Property property) const;
    virtual LRESULT Perform(UINT message, WPARAM wParam, LPARAM lParam);
    // One tool per control in the process's one tooltip window; a second call
    // changes the text. An odd placement (the default, 1) shows the tip at the
    // mouse pointer, an even one centres it below the control.
    virtual void SetToolTip(const char* text, std::optional<int> placement = std::nullopt);
    // Moves and sizes in the parent's client coordinates; what is not given
    // stays as it is.
    virtual void Move(std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
                      std::optional<int> width = std::nullopt,
                      std::optional<int> height = std::nullopt, bool noRedraw = false);
    virtual HWND GetHandle() const { return hwnd_; }
    virtual bool IsValid() const;
    virtual void Redraw();
    // windows.h spells this name SendMessageW wherever it is seen, callers included.
    virtual LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // --- Routines shared by the controls and the layered window ---

    // Subclasses the window with `procedure` unless the window was hooked
    // before, keeping the previous procedure under WndProc.
    static void HookWindowProc(HWND window, WNDPROC procedure);
    // Puts the previous procedure back and forgets it, but only while `ours`
    // is still the window's procedure: a later subclass stays in force, and
    // keeps reaching the previous procedure through ours. True when unhooked.
    static bool UnhookWindowProc(HWND window, WNDPROC ours);
    // The message to the procedure the window had before it was hooked;
    // DefWindowProcW when none is kept.
    static LRESULT CallPreviousProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // (style AND NOT clear) OR set; false when the style was already so.
    // Nonzero swpFlags refresh the frame with SetWindowPos.
    static bool ModifyStyle(HWND window, DWORD clear, DWORD set, UINT swpFlags);
    static bool ModifyStyleEx(HWND window, DWORD clear, DWORD set, UINT swpFlags);
    // The procedure installed on the parents of skinned controls.
    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT OnParentNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT OnCtlColor(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static HBITMAP GetCacheBitmap(HWND window);
    static DrawStateValue GetDrawState(HWND window);
    // The image of the state, else the normal image (which may be null).
    static Gdiplus::GpImage* PickStateImage(HWND window, std::intptr_t state);
    static FittedSize FitInside(int imageWidth, int imageHeight, int boxWidth, int boxHeight) {
        return skin::FitInside(imageWidth, imageHeight, boxWidth, boxHeight);
    }
    // Replaces the cache bitmap with the pixels under the whole window, as the
    // parent paints them; `hdc` is the control's paint DC.
    static HBITMAP CaptureBackground(HWND window, HDC hdc);
    // The cached background with the current state's image over it, into hdc
    // or, without one, into the window's own DC. Nothing before a capture.
    static void DrawFace(HWND window, HDC hdc = nullptr);
    // The cached background with `image` placed over it by BackType, and a
    // focused button's focus ring, copied to `target` in one transfer.
    static void ComposeFace(HWND window, HDC target, Gdiplus::GpImage* image);
    // Invalidates the parent's area under the control, with erasing, then the
    // control.
    static void RefreshUnderlay(HWND window);
    // What the library's procedures do at WM_NCDESTROY: unhook `ours`, release
    // the cache bitmap, decoded images, tool and properties, pass the message on.
    static LRESULT OnNcDestroy(HWND window, WNDPROC ours, WPARAM wParam, LPARAM lParam);
    // Releases what the library holds for a window and removes its properties.
    static void ReleaseControl(HWND window);
    // The process's one tooltip window, null before the first SetToolTip.
    static HWND SharedToolTip();

  protected:
    HWND hwnd_ = nullptr;
};

}  // namespace skin
