#pragma once
#include "runtime/form.h"

// Shown modally while the main window is created; checks for the catalogue.
extern const WindowRuntime::FormDescription SplashWindow;
enum SplashWindowRole : int { kSplashTimer, kSplashBarTimer };
constexpr WindowRuntime::Control SplashTimer{&SplashWindow, kSplashTimer};
// Moves the loading bar on.
constexpr WindowRuntime::Control SplashBarTimer{&SplashWindow, kSplashBarTimer};

constexpr int kSplashMilliseconds = 3000;
// The loading bar's steps: some 30 a second, each a recomposition of the
// layered window.
constexpr int kSplashBarMilliseconds = 33;

void OnSplashWindowCreated();
void OnSplashTimer();
// The loading bar filled to the share of the splash's time that has passed.
void OnSplashBarTimer();
