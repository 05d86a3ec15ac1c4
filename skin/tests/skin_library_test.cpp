/*
 * Tests skin::InitSkinLibrary: the frame-dimension GUID it prepares, GDI+ start-up and the loading
 * dialog class it registers. The dialog's procedure is then driven directly. A left click asks for
 * a caption drag only when the hit-move property is 1. Destroying the dialog ends the worker
 * thread whose handle is stored on it. Each test calls InitSkinLibrary itself, so it runs several
 * times in one process.
 */
#include "skin/skin_library.h"

#include <gtest/gtest.h>

#include "skin/property_bag.h"

namespace {

TEST(SkinLibrary, PreparesTheTimeFrameDimension) {
    skin::InitSkinLibrary();
    const GUID expected = {
        0x6AEDBD6D, 0x3FB5, 0x418A, {0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72}};
    EXPECT_TRUE(IsEqualGUID(skin::FrameDimensionTimeId(), expected));
    EXPECT_EQ(skin::StartGdiPlus(), Gdiplus::Ok);
}

TEST(SkinLibrary, RegistersTheLoadingDialogClass) {
    skin::InitSkinLibrary();
    WNDCLASSEXW found{};
    found.cbSize = sizeof found;
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), skin::kLoadDialogClass, &found));
    EXPECT_EQ(found.lpfnWndProc, skin::LoadDialogProc);
    EXPECT_EQ(found.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW));
    EXPECT_EQ(found.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

// Records the drag request instead of starting the system's move loop.
int dragRequests = 0;
LRESULT CALLBACK RecordDrag(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Swallows the caption click the dialog sends, so no modal move loop blocks the test. Every
    // other message goes to the class procedure.
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
        ++dragRequests;
        return 0;
    }
    return CallWindowProcW(skin::LoadDialogProc, hwnd, message, wParam, lParam);
}

TEST(SkinLibrary, ALoadingDialogIsDraggedOnlyWhenHitMoveIsOne) {
    skin::InitSkinLibrary();
    struct Case {
        std::intptr_t hitMove;
        int drags;
    } cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}};
    for (const Case& c : cases) {
        HWND dialog = CreateWindowExW(0, skin::kLoadDialogClass, L"", WS_POPUP, 0, 0, 50, 50,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(dialog, nullptr);
        SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordDrag));
        skin::SetProperty(dialog, skin::Property::LoadDialogHitMove, c.hitMove);
        dragRequests = 0;
        SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        EXPECT_EQ(dragRequests, c.drags) << "OrvexHitMove " << c.hitMove;
        DestroyWindow(dialog);
    }
}

// Manual-reset, so it stays signalled until the test resets it.
HANDLE gWorkerWaiting = CreateEventA(nullptr, TRUE, FALSE, nullptr);

// A named thread routine: on i686 a lambda converts only to a cdecl pointer,
// not to the WINAPI one CreateThread calls.
DWORD WINAPI WaitForever(void*) {
    SetEvent(gWorkerWaiting);
    Sleep(INFINITE);
    return 7;
}

TEST(SkinLibrary, ALoadingDialogEndsItsWorkerWhenDestroyed) {
    skin::InitSkinLibrary();
    HWND dialog = CreateWindowExW(0, skin::kLoadDialogClass, L"", WS_POPUP, 0, 0, 50, 50, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(dialog, nullptr);
    // The worker is ended while it waits, never while it is still starting up.
    ResetEvent(gWorkerWaiting);
    HANDLE worker = CreateThread(nullptr, 0, WaitForever, nullptr, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    ASSERT_EQ(WaitForSingleObject(gWorkerWaiting, 5000), WAIT_OBJECT_0);
    HANDLE watch = nullptr;
    // A second handle to the worker, because the dialog closes the one stored on it and the test
    // still has to wait on the thread.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), worker, GetCurrentProcess(), &watch, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    skin::SetPointerProperty(dialog, skin::Property::LoadDialogThread, worker);
    DestroyWindow(dialog);
    EXPECT_EQ(WaitForSingleObject(watch, 2000), WAIT_OBJECT_0);
    // Starts at 7, so a failed GetExitCodeThread cannot pass as the expected 0.
    DWORD code = 7;
    GetExitCodeThread(watch, &code);
    EXPECT_EQ(code, 0u);
    DWORD flags = 0;
    EXPECT_FALSE(GetHandleInformation(worker, &flags)) << "the dialog closed its handle";
    CloseHandle(watch);
}

}  // namespace
