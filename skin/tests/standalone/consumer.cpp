// Starts the skin library and skins a picture box on a window of its own.
#include <cstdio>

#include "skin/png_picture_box.h"
#include "skin/skin_library.h"

int main() {
    if (skin::InitSkinLibrary() != 0) return 1;
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    HWND box = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 20, 20, window, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    skin::PngPictureBox picture;
    const bool bound = picture.Bind(box);
    DestroyWindow(window);
    std::printf(bound ? "skin library taken alone: a picture box bound\n" : "not bound\n");
    return bound ? 0 : 1;
}
