#include "app/skins.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "app/main_window_controls.h"
#include "app/splash_window.h"
#include "app/verdict_icon.h"
#include "assets/images.h"
#include "runtime/window_runtime.h"
#include "skin/image_loading.h"
#include "skin/png_button.h"
#include "skin/png_picture_box.h"
#include "skin/png_window.h"
#include "skin/skin_library.h"

namespace {

struct SkinObjects {
    std::unique_ptr<skin::PngPictureBox> pictureBox;
    std::array<std::unique_ptr<skin::PngButton>, 6> buttons;
    std::unique_ptr<skin::PngWindow> layeredWindow;
};
SkinObjects gSkins;

struct ButtonFace {
    WindowRuntime::Control button;
    const ImageBytes& face;
};
// In the order of the button objects.
const ButtonFace kButtonFaces[] = {
    {Step1Button, Step1ButtonImage},       {Step2Button, Step2ButtonImage},
    {Step3Button, Step3ButtonImage},       {SearchButton, SearchButtonImage},
    {MinimizeButton, MinimizeButtonImage}, {CloseButton, CloseButtonImage},
};
static_assert(std::size(kButtonFaces) == std::tuple_size_v<decltype(SkinObjects::buttons)>);

}  // namespace

void StartApplication() {
    WindowRuntime::Initialize();
    CreateSkinObjects();
    WindowRuntime::RegisterExitRoutine(ReleaseSkinObjects);
    StartSkinLibrary();
}

void CreateSkinObjects() {
    gSkins.pictureBox = std::make_unique<skin::PngPictureBox>();
    for (auto& button : gSkins.buttons) button = std::make_unique<skin::PngButton>();
    gSkins.layeredWindow = std::make_unique<skin::PngWindow>();
}

void StartSkinLibrary() {
    skin::InitSkinLibrary();
}

void SkinMainWindow() {
    for (std::size_t i = 0; i < std::size(kButtonFaces); ++i) {
        skin::PngButton* button = gSkins.buttons[i].get();
        if (!button) continue;
        button->Attach(WindowRuntime::GetControlHandle(kButtonFaces[i].button));
        // Decoded for the button, which disposes of the face with its window;
        // only the normal state has a face, so every state shows it.
        button->SetImagesFromBytes(kButtonFaces[i].face.Whole());
    }
    if (gSkins.pictureBox)
        gSkins.pictureBox->Attach(WindowRuntime::GetControlHandle(VerdictPicture));
    // Binding lets the form paint over its children. The skinned controls do
    // not need that: they ask the form to paint what lies under them into a
    // memory DC. So the form clips its children again, and an erase of the
    // page no longer paints over the list, the edit box and the drive box,
    // which would then flicker as they repaint.
    if (HWND form = WindowRuntime::GetControlHandle(MainWindow)) {
        const LONG_PTR style = GetWindowLongPtrA(form, GWL_STYLE);
        SetWindowLongPtrA(form, GWL_STYLE, style | WS_CLIPCHILDREN);
    }
}

void OnSplashWindowCreated() {
    if (!gSkins.layeredWindow) return;
    gSkins.layeredWindow->Attach(WindowRuntime::GetControlHandle(SplashWindow));
    gSkins.layeredWindow->SetBackImageFromBytes(SplashImage.Whole());
}

// Each icon is decoded once, when its verdict is first shown, and kept for
// the rest of the run: three images at most, however many games are checked.
// Decoding anew for every check, even with the box disposing of the icon it
// replaced, left the process some 2.7 KB larger per check of the three steps
// under Wine.
void ShowVerdictIcon(const ImageBytes& icon) {
    struct DecodedIcon {
        const ImageBytes* bytes;
        win::gdiplus::Image image;
    };
    static std::vector<DecodedIcon> decoded;
    auto found = std::find_if(decoded.begin(), decoded.end(),
                              [&icon](const DecodedIcon& d) { return d.bytes == &icon; });
    if (found == decoded.end()) {
        decoded.push_back({&icon, skin::LoadImageFromBytes(icon.Whole())});
        found = decoded.end() - 1;
    }
    // A null image from bytes that do not decode clears the box.
    if (gSkins.pictureBox) gSkins.pictureBox->SetImage(found->image.Get());
}

void ReleaseSkinObjects() {
    gSkins.pictureBox.reset();
    for (auto& button : gSkins.buttons) button.reset();
    gSkins.layeredWindow.reset();
}
