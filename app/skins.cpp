#include "app/skins.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window_controls.h"
#include "app/splash_window.h"
#include "app/verdict_icon.h"
#include "assets/images.h"
#include "runtime/window_runtime.h"
#include "skin/image_loading.h"
#include "skin/layered_render.h"
#include "skin/png_button.h"
#include "skin/png_picture_box.h"
#include "skin/png_window.h"
#include "skin/skin_library.h"

namespace {

struct SkinObjects {
    std::unique_ptr<skin::PngPictureBox> pictureBox;
    std::array<std::unique_ptr<skin::PngButton>, 6> buttons;
    std::unique_ptr<skin::PngWindow> layeredWindow;
    // The splash's loading bar: a picture box on the layered splash, cropped
    // to the part that is filled.
    std::unique_ptr<skin::PngPictureBox> splashBar;
    // When the splash showed: its loading bar fills from then.
    DWORD splashShownAt = 0;
    // The verdict's icon last shown, given again for a new scale.
    const ImageBytes* shownVerdictIcon = nullptr;
};
SkinObjects gSkins;

// The inside of the splash picture's loading track, where the fill goes, in
// pixels of the picture drawn for 96 DPI.
constexpr RECT kSplashBarTrack{97, 427, 97 + 306, 427 + 8};

// The track at the splash's scale, its edges scaled as the run time scales a
// control's, which is where its picture of that scale draws it.
RECT SplashBarTrack() {
    const unsigned dpi = WindowRuntime::GetFormDpi(SplashWindow);
    return RECT{ScaleToDpi(kSplashBarTrack.left, dpi), ScaleToDpi(kSplashBarTrack.top, dpi),
                ScaleToDpi(kSplashBarTrack.right, dpi), ScaleToDpi(kSplashBarTrack.bottom, dpi)};
}

int SplashBarWidth(DWORD elapsedMs) {
    const RECT track = SplashBarTrack();
    const int full = track.right - track.left;
    if (elapsedMs >= static_cast<DWORD>(kSplashMilliseconds)) return full;
    return static_cast<int>(static_cast<long long>(full) * elapsedMs / kSplashMilliseconds);
}

// How far the bar has come, as a reader says it ("40%").
std::string SplashProgressText() {
    const RECT track = SplashBarTrack();
    const int full = track.right - track.left;
    if (!gSkins.splashBar || !gSkins.splashBar->IsValid() || full <= 0) return {};
    RECT bar{};
    GetWindowRect(gSkins.splashBar->GetHandle(), &bar);
    return std::to_string((bar.right - bar.left) * 100 / full) + "%";
}

// A face for each of the skin library's four states: a button that looks the
// same under the pointer and when held down reads as broken.
struct ButtonFace {
    WindowRuntime::Control button;
    const ImageBytes& normal;
    const ImageBytes& hover;
    const ImageBytes& pressed;
    const ImageBytes& disabled;
};
// In the order of the button objects.
const ButtonFace kButtonFaces[] = {
    {Step1Button, Step1ButtonImage, Step1ButtonHoverImage, Step1ButtonPressedImage,
     Step1ButtonDisabledImage},
    {Step2Button, Step2ButtonImage, Step2ButtonHoverImage, Step2ButtonPressedImage,
     Step2ButtonDisabledImage},
    {Step3Button, Step3ButtonImage, Step3ButtonHoverImage, Step3ButtonPressedImage,
     Step3ButtonDisabledImage},
    {SearchButton, SearchButtonImage, SearchButtonHoverImage, SearchButtonPressedImage,
     SearchButtonDisabledImage},
    {MinimizeButton, MinimizeButtonImage, MinimizeButtonHoverImage, MinimizeButtonPressedImage,
     MinimizeButtonDisabledImage},
    {CloseButton, CloseButtonImage, CloseButtonHoverImage, CloseButtonPressedImage,
     CloseButtonDisabledImage},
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
    gSkins.splashBar = std::make_unique<skin::PngPictureBox>();
    gSkins.splashShownAt = 0;
    gSkins.shownVerdictIcon = nullptr;
}

void StartSkinLibrary() {
    skin::InitSkinLibrary();
}

namespace {

// Each button's four faces drawn for the main window's scale. Decoded for the
// button, which disposes of the faces it had, and of these with its window.
void GiveButtonsTheirFaces() {
    const unsigned dpi = WindowRuntime::GetFormDpi(MainWindow);
    for (std::size_t i = 0; i < std::size(kButtonFaces); ++i) {
        skin::PngButton* button = gSkins.buttons[i].get();
        if (!button || !button->IsValid()) continue;
        const ButtonFace& face = kButtonFaces[i];
        button->SetImagesFromBytes(face.normal.ForDpi(dpi).Whole(), face.hover.ForDpi(dpi).Whole(),
                                   face.pressed.ForDpi(dpi).Whole(),
                                   face.disabled.ForDpi(dpi).Whole());
    }
}

}  // namespace

void SkinMainWindow() {
    for (std::size_t i = 0; i < std::size(kButtonFaces); ++i)
        if (gSkins.buttons[i])
            gSkins.buttons[i]->Attach(WindowRuntime::GetControlHandle(kButtonFaces[i].button));
    GiveButtonsTheirFaces();
    if (gSkins.pictureBox)
        gSkins.pictureBox->Attach(WindowRuntime::GetControlHandle(VerdictPicture));
    // Binding lets the form paint over its children. The skinned controls do
    // not need that: they ask the form to paint what lies under them into a
    // memory DC. So the form clips its children again, and an erase of the
    // page no longer paints over the list, the edit box and the drive box,
    // which would then flicker as they repaint.
    if (HWND form = WindowRuntime::GetControlHandle(MainWindow)) {
        const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
        SetWindowLongPtrW(form, GWL_STYLE, style | WS_CLIPCHILDREN);
    }
}

void RescaleMainWindowSkins() {
    GiveButtonsTheirFaces();
    if (gSkins.shownVerdictIcon) ShowVerdictIcon(*gSkins.shownVerdictIcon);
}

void OnSplashWindowCreated() {
    if (!gSkins.layeredWindow) return;
    HWND splash = WindowRuntime::GetControlHandle(SplashWindow);
    gSkins.layeredWindow->Attach(splash);
    gSkins.splashShownAt = GetTickCount();
    // The bar starts empty; its picture shows at natural size from the
    // left, cut off where the box ends.
    const RECT track = SplashBarTrack();
    const unsigned dpi = WindowRuntime::GetFormDpi(SplashWindow);
    if (gSkins.splashBar &&
        gSkins.splashBar->Create(splash, track.left, track.top, 0, track.bottom - track.top)) {
        gSkins.splashBar->SetImageFromBytes(SplashBarImage.ForDpi(dpi).Whole());
        gSkins.layeredWindow->AdoptChildren();
        // A picture box to the system: a reader hears a bar and how far it is.
        WindowRuntime::SetWindowAccessibility(gSkins.splashBar->GetHandle(),
                                              {.name = "正在启动",
                                               .role = WindowRuntime::AccessibleRole::ProgressBar,
                                               .value = SplashProgressText});
    }
    gSkins.layeredWindow->SetBackImageFromBytes(SplashImage.ForDpi(dpi).Whole());
}

// The window has its new size already; the picture, the bar's place and its
// fill follow, and the next step of the bar's timer widens it at the new scale.
void RescaleSplashSkins() {
    if (!gSkins.layeredWindow || !gSkins.layeredWindow->IsValid()) return;
    const unsigned dpi = WindowRuntime::GetFormDpi(SplashWindow);
    if (gSkins.splashBar && gSkins.splashBar->IsValid()) {
        const RECT track = SplashBarTrack();
        SetWindowPos(gSkins.splashBar->GetHandle(), nullptr, track.left, track.top,
                     SplashBarWidth(GetTickCount() - gSkins.splashShownAt),
                     track.bottom - track.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        gSkins.splashBar->SetImageFromBytes(SplashBarImage.ForDpi(dpi).Whole());
    }
    gSkins.layeredWindow->SetBackImageFromBytes(SplashImage.ForDpi(dpi).Whole());
}

// Each step recomposes the part of the layered picture the bar covered or
// covers now, so a step that would not widen the bar by a pixel is skipped.
void OnSplashBarTimer() {
    if (!gSkins.splashBar || !gSkins.splashBar->IsValid()) return;
    HWND bar = gSkins.splashBar->GetHandle();
    RECT now{};
    GetWindowRect(bar, &now);
    const int width = SplashBarWidth(GetTickCount() - gSkins.splashShownAt);
    if (width == now.right - now.left) return;
    HWND splash = GetParent(bar);
    const RECT before = skin::ChildArea(splash, bar);
    const RECT track = SplashBarTrack();
    SetWindowPos(bar, nullptr, 0, 0, width, track.bottom - track.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    const RECT after = skin::ChildArea(splash, bar);
    RECT changed{};
    UnionRect(&changed, &before, &after);
    skin::PngWindow::RecomposeArea(splash, changed);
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
    const bool another = gSkins.shownVerdictIcon != &icon;
    gSkins.shownVerdictIcon = &icon;
    const ImageBytes& drawing = icon.ForDpi(WindowRuntime::GetFormDpi(MainWindow));
    auto found = std::find_if(decoded.begin(), decoded.end(),
                              [&drawing](const DecodedIcon& d) { return d.bytes == &drawing; });
    if (found == decoded.end()) {
        decoded.push_back({&drawing, skin::LoadImageFromBytes(drawing.Whole())});
        found = decoded.end() - 1;
    }
    // A null image from bytes that do not decode clears the box.
    if (gSkins.pictureBox) gSkins.pictureBox->SetImage(found->image.Get());
    // The skin holds the icon, out of the run time's sight: the page that
    // shows the box is told it changed.
    if (another) WindowRuntime::RedrawControl(VerdictPicture);
}

void ReleaseSkinObjects() {
    gSkins.pictureBox.reset();
    for (auto& button : gSkins.buttons) button.reset();
    gSkins.layeredWindow.reset();
    gSkins.splashBar.reset();
}
