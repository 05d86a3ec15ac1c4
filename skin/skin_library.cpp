#include "skin/skin_library.h"

#include <objbase.h>

#include "skin/callback_guard.h"
#include "skin/property_bag.h"
#include "win/gdiplus.h"
#include "win/global_memory.h"
#include "win/kernel.h"
#include "win/text.h"

namespace skin {
namespace {

GUID ParseFrameDimensionTime() {
    GUID id{};
    const wchar_t text[] = L"{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";
    if (FAILED(CLSIDFromString(text, &id))) id = GUID{};
    return id;
}

}  // namespace

Gdiplus::GpStatus StartGdiPlus() {
    return win::gdiplus::Start();
}

const GUID& FrameDimensionTimeId() {
    static const GUID id = ParseFrameDimensionTime();
    return id;
}

int InitSkinLibrary() {
    StartGdiPlus();
    FrameDimensionTimeId();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_VREDRAW | CS_HREDRAW;
    windowClass.lpfnWndProc = LoadDialogProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kLoadDialogClass;
    RegisterClassExW(&windowClass);  // a second start-up finds it registered, which is fine
    return 0;
}

LRESULT CALLBACK LoadDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardMessage(hwnd, message, wParam, lParam, [&]() -> LRESULT {
        switch (message) {
            case WM_DESTROY: {
                if (const win::KernelHandle thread{
                        GetPointerProperty<void>(hwnd, Property::LoadDialogThread)})
                    TerminateThread(thread.Get(), 0);
                // Taken over by owners, declared so that the image goes first: it
                // may still read the block under it.
                win::GlobalBlock block(GetPointerProperty<void>(hwnd, Property::LoadDialogStream));
                win::gdiplus::Image image(
                    GetPointerProperty<Gdiplus::GpImage>(hwnd, Property::LoadDialogImage));
                // Nothing freed here can be reached, and so freed again, through the window.
                RemoveProperty(hwnd, Property::LoadDialogThread);
                RemoveProperty(hwnd, Property::LoadDialogImage);
                RemoveProperty(hwnd, Property::LoadDialogStream);
                RemoveProperty(hwnd, Property::LoadDialogHitMove);
                break;
            }
            case WM_LBUTTONDOWN: {
                const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
                if (GetProperty(hwnd, Property::LoadDialogHitMove) == 1) {
                    // Let the system move the window as if its caption were grabbed.
                    ReleaseCapture();
                    SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
                }
                return result;
            }
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    });
}

}  // namespace skin
