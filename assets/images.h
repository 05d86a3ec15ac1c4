#pragma once
#include "base/image_bytes.h"

// Page backgrounds of the main window (JPEG, 620x455).
extern const ImageBytes Step1Background;
extern const ImageBytes Step2Background;
extern const ImageBytes Step3Background;
// Scanning window picture (JPEG, 32x32), cut from its background (JPEG, 295x70).
extern const ImageBytes ScanPictureImage;
extern const ImageBytes ScanBackground;
// Verdict icons (PNG, 128x128 RGBA).
extern const ImageBytes CannotRunIcon;
extern const ImageBytes MayNotRunSmoothlyIcon;
extern const ImageBytes RunsSmoothlyIcon;
// Splash picture (PNG, 500x517 RGBA) and its loading bar's fill (PNG, 306x8).
extern const ImageBytes SplashImage;
extern const ImageBytes SplashBarImage;
// Button faces of the main window (PNG, 8-bit RGBA): the step buttons
// 160x30, search 24x24, minimise 31x17, close 44x17; the normal face, then
// hover, pressed and disabled.
extern const ImageBytes Step1ButtonImage;
extern const ImageBytes Step2ButtonImage;
extern const ImageBytes Step3ButtonImage;
extern const ImageBytes SearchButtonImage;
extern const ImageBytes MinimizeButtonImage;
extern const ImageBytes CloseButtonImage;
extern const ImageBytes Step1ButtonHoverImage;
extern const ImageBytes Step1ButtonPressedImage;
extern const ImageBytes Step1ButtonDisabledImage;
extern const ImageBytes Step2ButtonHoverImage;
extern const ImageBytes Step2ButtonPressedImage;
extern const ImageBytes Step2ButtonDisabledImage;
extern const ImageBytes Step3ButtonHoverImage;
extern const ImageBytes Step3ButtonPressedImage;
extern const ImageBytes Step3ButtonDisabledImage;
extern const ImageBytes SearchButtonHoverImage;
extern const ImageBytes SearchButtonPressedImage;
extern const ImageBytes SearchButtonDisabledImage;
extern const ImageBytes MinimizeButtonHoverImage;
extern const ImageBytes MinimizeButtonPressedImage;
extern const ImageBytes MinimizeButtonDisabledImage;
extern const ImageBytes CloseButtonHoverImage;
extern const ImageBytes CloseButtonPressedImage;
extern const ImageBytes CloseButtonDisabledImage;
