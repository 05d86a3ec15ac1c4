/*
 * Gives skinned child controls a face composed over their parent's background. Bind subclasses the
 * parent with ParentProc and adjusts clipping styles, and CaptureBackground has the parent paint
 * what lies under the control into a cached opaque DIB. DrawFace composes that cache with the
 * image for the current draw state, plus a focus ring, then copies the result to the screen.
 * Per-window state lives in window properties, including the previous procedure that
 * CallPreviousProc forwards to, and one tooltip window serves all controls. On WM_NCDESTROY the
 * procedure is unhooked and everything is released before the message passes on.
 */
#include "skin/png_control.h"

#include <commctrl.h>

#include "skin/callback_guard.h"
#include "skin/decoded_images.h"
#include "win/focus_ring.h"
#include "win/gdi.h"
#include "win/text.h"

namespace skin {
namespace {

// Made by the first SetToolTip call that needs it and shared by all controls, each registered as
// its own tool with uId 0.
HWND sharedToolTip = nullptr;

// SetWindowPos flags that only let a style change take effect, leaving size, position, z-order and
// activation alone; callers add the rest through swpFlags.
constexpr UINT kFrameOnly = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
constexpr int kToolTipWidth = 1024;
// The focus ring lies this far inside a button's edges, clear of the
// rounded corners of a face.
constexpr int kFocusRingInset = 3;

// A focused image button shows the system's focus ring over its face, unless
// the window's user-interface state hides focus cues (until the keyboard is
// used, where the system starts a window so).
bool ShowsFocusRing(HWND window) {
    if (skin::GetProperty(window, Property::Type) != kButtonControl) return false;
    if (skin::GetProperty(window, Property::IsFoucs) == 0) return false;
    // The UI state is queried at each compose rather than stored, so once the keyboard clears
    // UISF_HIDEFOCUS the ring shows at the next draw.
    return (::SendMessageW(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

bool ModifyLong(HWND window, int index, DWORD clear, DWORD set, UINT swpFlags) {
    // Styles are 32 bits: the value is truncated to DWORD and sign-extended back through LONG when
    // stored.
    const auto old = static_cast<DWORD>(GetWindowLongPtrW(window, index));
    const DWORD updated = (old & ~clear) | set;
    // When the bits are already as wanted, nothing is written, no SetWindowPos follows, and false
    // is returned.
    if (updated == old) return false;
    SetWindowLongPtrW(window, index, static_cast<LONG_PTR>(static_cast<LONG>(updated)));
    // With swpFlags zero the style is stored without any SetWindowPos call.
    if (swpFlags != 0) SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrameOnly | swpFlags);
    return true;
}

// The window's top-left corner in its parent's client coordinates.
POINT OriginInParent(HWND window, HWND parent) {
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT origin{rect.left, rect.top};
    // Without a parent the screen coordinates come back unchanged.
    if (parent) ScreenToClient(parent, &origin);
    return origin;
}

// Asks the parent to paint, into `dc`, the part of its client area that lies
// under the control: its background (WM_ERASEBKGND, where forms paint theirs)
// and its client painting (WM_PRINTCLIENT). Copying the screen instead would
// pick up the control's own old face wherever the parent has not repainted.
void PaintParentUnder(HWND window, HDC dc) {
    HWND parent = GetParent(window);
    if (!parent) return;
    const POINT origin = OriginInParent(window, parent);
    POINT old{};
    // Shifting the viewport by minus the control's origin makes the parent's drawing at that
    // origin land at (0, 0) of dc. The old origin is restored afterwards.
    SetViewportOrgEx(dc, -origin.x, -origin.y, &old);
    ::SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ::SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

}  // namespace

// --- Operations on the bound window ---

bool PngControl::Bind(HWND window) {
    if (!IsWindow(window)) return false;
    HWND parent = GetParent(window);
    // A parent that is itself a skinned control keeps its own procedure.
    if (parent && skin::GetProperty(parent, Property::Type) == kNotSkinned)
        HookWindowProc(parent, ParentProc);
    // The control may draw over overlapping siblings, while WS_CLIPCHILDREN below keeps the
    // parent's own screen painting out of the child's area.
    ModifyStyle(window, WS_CLIPSIBLINGS, 0, 0);
    // Painted after the siblings beneath it, over a parent that paints under it.
    ModifyStyleEx(window, 0, WS_EX_TRANSPARENT, 0);
    if (parent) ModifyStyle(parent, WS_CLIPCHILDREN, 0, 0);
    hwnd_ = window;
    return true;
}

void PngControl::SetProperty(Property property, std::intptr_t value) {
    skin::SetProperty(hwnd_, property, value);
}

std::intptr_t PngControl::GetProperty(Property property) const {
    return skin::GetProperty(hwnd_, property);
}

LRESULT PngControl::Perform(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(hwnd_, message, wParam, lParam);
}

LRESULT PngControl::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(hwnd_, message, wParam, lParam);
}

bool PngControl::IsValid() const {
    return hwnd_ && IsWindow(hwnd_);
}

void PngControl::Redraw() {
    // Invalidates without erasing; the next WM_PAINT recaptures the background and recomposes the
    // face.
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void PngControl::SetToolTip(const char* text, std::optional<int> placement) {
    if (!IsValid()) return;
    if (!sharedToolTip) {
        // ICC_BAR_CLASSES registers the window class that TOOLTIPS_CLASSW names.
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
        InitCommonControlsEx(&classes);
        sharedToolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"", 0, 0, 0, 0, 0, nullptr,
                                        nullptr, nullptr, nullptr);
        // A failed creation leaves the pointer null, so a later call tries again.
        if (!sharedToolTip) return;
        ::SendMessageW(sharedToolTip, TTM_SETMAXTIPWIDTH, 0, kToolTipWidth);
    }
    // The tooltip copies the text.
    std::wstring wide = win::Utf8ToUtf16(text ? text : "");
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = hwnd_;
    // Without TTF_IDISHWND the tool is known by the control's window and id 0, the same pair that
    // ReleaseControl uses to delete it.
    tool.uId = 0;
    tool.lpszText = wide.data();
    // A control already registered only gets its text replaced; placement and the tool rectangle
    // are set on the first call alone.
    if (GetProperty(Property::ToolTips) != 0) {
        ::SendMessageW(sharedToolTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    SetProperty(Property::ToolTips, 1);
    // TTF_SUBCLASS lets the tooltip subclass the control and see its mouse messages itself.
    tool.uFlags = TTF_SUBCLASS;
    // Placement defaults to 1; any even value, such as 0 or 2, centres the tip below the control.
    if ((placement.value_or(1) & 1) == 0) tool.uFlags |= TTF_CENTERTIP;
    // The tool rectangle is the client area at this moment, and a later resize does not update it.
    GetClientRect(hwnd_, &tool.rect);
    ::SendMessageW(sharedToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void PngControl::Move(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                      std::optional<int> height, bool noRedraw) {
    // A missing value keeps the current one. For example, Move(10, nullopt) at origin (40, 20)
    // moves to (10, 20). SWP_NOMOVE and SWP_NOSIZE are set only when both values of their pair are
    // missing.
    UINT flags = SWP_NOZORDER;
    if (noRedraw) flags |= SWP_NOREDRAW;
    if (!x && !y) flags |= SWP_NOMOVE;
    if (!width && !height) flags |= SWP_NOSIZE;
    const POINT origin = OriginInParent(hwnd_, GetParent(hwnd_));
    const SIZE size = win::WindowSize(hwnd_);
    SetWindowPos(hwnd_, nullptr, x.value_or(origin.x), y.value_or(origin.y),
                 width.value_or(size.cx), height.value_or(size.cy), flags);
}

// --- Subclassing ---

void PngControl::HookWindowProc(HWND window, WNDPROC procedure) {
    // A stored previous procedure means the window is already hooked. Hooking again would store
    // our own procedure as the previous one and make CallPreviousProc call itself.
    if (skin::GetProperty(window, Property::WndProc) != 0) return;
    const LONG_PTR previous =
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    skin::SetProperty(window, Property::WndProc, previous);
}

bool PngControl::UnhookWindowProc(HWND window, WNDPROC ours) {
    const LONG_PTR previous = skin::GetProperty(window, Property::WndProc);
    if (previous == 0) return false;
    // The old procedure is restored only while ours is still current. If something subclassed the
    // window later, false is returned and the property stays.
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(ours)) return false;
    SetWindowLongPtrW(window, GWLP_WNDPROC, previous);
    RemoveProperty(window, Property::WndProc);
    return true;
}

LRESULT PngControl::CallPreviousProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(skin::GetProperty(window, Property::WndProc));
    // With no stored procedure, messages go to DefWindowProcW.
    if (!previous) return DefWindowProcW(window, message, wParam, lParam);
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

bool PngControl::ModifyStyle(HWND window, DWORD clear, DWORD set, UINT swpFlags) {
    return ModifyLong(window, GWL_STYLE, clear, set, swpFlags);
}

bool PngControl::ModifyStyleEx(HWND window, DWORD clear, DWORD set, UINT swpFlags) {
    return ModifyLong(window, GWL_EXSTYLE, clear, set, swpFlags);
}

// --- The parent's procedure ---

LRESULT CALLBACK PngControl::ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardMessage(window, message, wParam, lParam, [&]() -> LRESULT {
        switch (message) {
            case WM_NOTIFY:
                return OnParentNotify(window, message, wParam, lParam);
            case WM_CTLCOLORMSGBOX:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSTATIC:
                return OnCtlColor(window, message, wParam, lParam);
            case WM_COMMAND: {
                // A text box's text moved or changed: repaint it over its background.
                HWND control = reinterpret_cast<HWND>(lParam);
                const WORD code = HIWORD(wParam);
                if (control && skin::GetProperty(control, Property::Type) == kTextBoxControl &&
                    (code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE))
                    InvalidateRect(control, nullptr, TRUE);
                // After the break the parent's own procedure still receives the WM_COMMAND.
                break;
            }
            case WM_NCDESTROY:
                return OnNcDestroy(window, ParentProc, wParam, lParam);
        }
        return CallPreviousProc(window, message, wParam, lParam);
    });
}

LRESULT PngControl::OnParentNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // A skinned button's face is redrawn on its window DC for NM_CUSTOMDRAW, and the notification
    // still goes on to the previous procedure, whose result is returned.
    if (header && header->code == static_cast<UINT>(NM_CUSTOMDRAW) &&
        skin::GetProperty(header->hwndFrom, Property::Type) == kButtonControl)
        DrawFace(header->hwndFrom);
    return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT PngControl::OnCtlColor(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = reinterpret_cast<HWND>(lParam);
    const std::intptr_t type = skin::GetProperty(control, Property::Type);
    // Controls that are not skinned keep the parent's own colour handling.
    if (type == kNotSkinned) return CallPreviousProc(window, message, wParam, lParam);
    HDC dc = reinterpret_cast<HDC>(wParam);
    if (type == kTextBoxControl)
        SetTextColor(dc, static_cast<COLORREF>(skin::GetProperty(control, Property::TextColor)));
    // Transparent text background and a null brush let the parent's painting show behind the text;
    // text boxes also take their stored TextColor.
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

// --- State ---

HBITMAP PngControl::GetCacheBitmap(HWND window) {
    // Zero when no capture exists.
    return reinterpret_cast<HBITMAP>(skin::GetProperty(window, Property::CacheBitmap));
}

DrawStateValue PngControl::GetDrawState(HWND window) {
    return static_cast<DrawStateValue>(skin::GetProperty(window, Property::DrawState));
}

Gdiplus::GpImage* PngControl::PickStateImage(HWND window, std::intptr_t state) {
    Property key = Property::NormalImage;
    switch (state) {
        case kHover:
            key = Property::OverlImage;
            break;
        case kPressed:
            key = Property::DownImage;
            break;
        case kDisabled:
            key = Property::DisableImage;
            break;
    }
    // A state with no image of its own, or an unknown state, falls back to the normal image, which
    // may itself be null.
    if (auto* image = GetPointerProperty<Gdiplus::GpImage>(window, key)) return image;
    return GetPointerProperty<Gdiplus::GpImage>(window, Property::NormalImage);
}

// --- Painting ---

HBITMAP PngControl::CaptureBackground(HWND window, HDC hdc) {
    { win::Bitmap previous(GetCacheBitmap(window)); }  // the previous capture goes now
    // The old bitmap is deleted by the scoped win::Bitmap above, and the property is cleared
    // before any early return. A failed capture therefore leaves no stale handle, and DrawFace
    // then draws nothing.
    RemoveProperty(window, Property::CacheBitmap);
    const SIZE size = win::WindowSize(window);
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    win::DibSection cache(size.cx, size.cy);
    std::uint32_t* bits = cache.Bits();
    win::MemoryDc memory(hdc);
    if (!cache || !memory) return nullptr;
    {
        win::SelectedObject selected(memory.Get(), cache.Get());
        // What shows now, for a parent that paints nothing when asked.
        BitBlt(memory.Get(), 0, 0, size.cx, size.cy, hdc, 0, 0, SRCCOPY);
        PaintParentUnder(window, memory.Get());
        // Makes GDI finish writing the DIB before its bits are read directly below.
        GdiFlush();
    }
    // GDI leaves alpha undefined; the background is opaque.
    for (std::size_t i = 0, n = static_cast<std::size_t>(size.cx) * size.cy; i < n; ++i)
        bits[i] |= 0xFF000000u;
    // The property and the returned handle are the same bitmap. It is deleted by the next capture
    // or by ReleaseControl, so the caller must not delete it.
    skin::SetProperty(window, Property::CacheBitmap, reinterpret_cast<std::intptr_t>(cache.Get()));
    return cache.Detach();
}

void PngControl::ComposeFace(HWND window, HDC target, Gdiplus::GpImage* image) {
    HBITMAP cache = GetCacheBitmap(window);
    if (!cache || !target) return;
    const SIZE size = win::WindowSize(window);
    // The face is composed off screen at the window's size and copied in one BitBlt, so the target
    // never shows the background without its image.
    win::DibSection face(size.cx, size.cy);
    win::MemoryDc faceDc(target);
    win::MemoryDc cacheDc(target);
    if (!face || !faceDc || !cacheDc) return;
    win::SelectedObject faceSelected(faceDc.Get(), face.Get());
    {
        // The cache is selected only for this copy and deselected again as the scope ends.
        win::SelectedObject cacheSelected(cacheDc.Get(), cache);
        BitBlt(faceDc.Get(), 0, 0, size.cx, size.cy, cacheDc.Get(), 0, 0, SRCCOPY);
    }
    if (image) {
        win::gdiplus::Graphics graphics;
        if (win::gdiplus::GdipCreateFromHDC(faceDc.Get(), graphics.Out()) == Gdiplus::Ok) {
            Gdiplus::REAL width = 0, height = 0;
            win::gdiplus::GdipGetImageDimension(image, &width, &height);
            // PlaceImage takes the position and size from BackType; a placement without area draws
            // no image.
            const Placement placed = PlaceImage(skin::GetProperty(window, Property::BackType),
                                                width, height, size.cx, size.cy);
            if (placed.width > 0 && placed.height > 0)
                win::gdiplus::GdipDrawImageRect(graphics.Get(), image, placed.x, placed.y,
                                                placed.width, placed.height);
            // The face goes to the screen only once GDI+ has finished it.
            win::gdiplus::GdipFlush(graphics.Get(), Gdiplus::FlushIntentionSync);
        }
    }
    // Pending GDI work on faceDc is finished before the focus ring and the final copy.
    GdiFlush();
    if (ShowsFocusRing(window)) {
        // For a 40 x 20 button the ring is (3, 3) to (37, 17); a button 6 pixels or less across or
        // high gets no ring.
        RECT ring{kFocusRingInset, kFocusRingInset, size.cx - kFocusRingInset,
                  size.cy - kFocusRingInset};
        if (ring.right > ring.left && ring.bottom > ring.top)
            win::DrawFocusRing(faceDc.Get(), ring);
    }
    BitBlt(target, 0, 0, size.cx, size.cy, faceDc.Get(), 0, 0, SRCCOPY);
}

void PngControl::DrawFace(HWND window, HDC hdc) {
    // Without a captured background nothing is drawn until a paint captures one.
    if (!GetCacheBitmap(window)) return;
    Gdiplus::GpImage* image = PickStateImage(window, GetDrawState(window));
    // A given DC, from a paint or print, is drawn into directly; otherwise the whole-window DC is
    // used.
    if (hdc) return ComposeFace(window, hdc, image);
    win::WindowDc own = win::WindowDc::Whole(window);
    ComposeFace(window, own.Get(), image);
}

void PngControl::RefreshUnderlay(HWND window) {
    HWND parent = GetParent(window);
    if (parent) {
        const POINT origin = OriginInParent(window, parent);
        const SIZE size = win::WindowSize(window);
        const RECT under{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
        // The parent's area under the control is invalidated with erase and the control without,
        // so both repaint and the control's paint captures the fresh background.
        InvalidateRect(parent, &under, TRUE);
    }
    InvalidateRect(window, nullptr, FALSE);
}

// --- End of a window ---

void PngControl::ReleaseControl(HWND window) {
    { win::Bitmap cache(GetCacheBitmap(window)); }
    // Images decoded for this window are released after the cache bitmap has been deleted by the
    // scoped win::Bitmap above.
    ReleaseDecodedImages(window);
    if (sharedToolTip && skin::GetProperty(window, Property::ToolTips) != 0) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window;
        tool.uId = 0;
        ::SendMessageW(sharedToolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // Properties go last, because the steps above read them.
    RemoveAllProperties(window);
}

LRESULT PngControl::OnNcDestroy(HWND window, WNDPROC ours, WPARAM wParam, LPARAM lParam) {
    // The previous procedure is read before unhooking removes its property, so WM_NCDESTROY still
    // reaches it.
    const auto previous = reinterpret_cast<WNDPROC>(skin::GetProperty(window, Property::WndProc));
    UnhookWindowProc(window, ours);
    ReleaseControl(window);
    if (!previous) return DefWindowProcW(window, WM_NCDESTROY, wParam, lParam);
    return CallWindowProcW(previous, window, WM_NCDESTROY, wParam, lParam);
}

HWND PngControl::SharedToolTip() {
    return sharedToolTip;
}

}  // namespace skin
