#pragma once
#include "runtime/form.h"

// Shown modally while the main window is created; checks for the catalogue.
extern const WindowRuntime::FormDescription SplashWindow;
enum SplashWindowRole : int { kSplashTimer, kSplashBarTimer };
constexpr WindowRuntime::Control SplashTimer{&SplashWindow, kSplashTimer};
// Moves the loading bar on.
constexpr WindowRuntime::Control SplashBarTimer{&SplashWindow, kSplashBarTimer};

constexpr int kSplashMilliseconds = 3000;
// The loading bar's steps: 20 a second, each a recomposition of the whole
// layered window (some 7 ms under Wine), so the bar costs about a seventh of
// one core while the splash shows.
constexpr int kSplashBarMilliseconds = 50;

// Loads the splash modally; returns once it is gone, by then having shown the
// main window or ended the program.
void ShowSplashWindow();
void OnSplashWindowCreated();
void OnSplashTimer();
// The loading bar filled to the share of the splash's time that has passed.
void OnSplashBarTimer();
