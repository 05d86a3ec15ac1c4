#pragma once
#include "runtime/form.h"

// Shown modally while the main window is created; checks for the catalogue.
extern const WindowRuntime::FormDescription SplashWindow;
enum SplashWindowRole : int { kSplashTimer, kSplashBarTimer, kSplashPrepareTimer };
constexpr WindowRuntime::Control SplashTimer{&SplashWindow, kSplashTimer};
// Moves the loading bar on.
constexpr WindowRuntime::Control SplashBarTimer{&SplashWindow, kSplashBarTimer};
// Fires once, as soon as the splash shows: the catalogue is read and the main
// window made ready behind it, so that the check at the end only shows it.
constexpr WindowRuntime::Control SplashPrepareTimer{&SplashWindow, kSplashPrepareTimer};

constexpr int kSplashMilliseconds = 3000;
// The loading bar's steps: 20 a second, each a recomposition of the whole
// layered window (some 7 ms under Wine), so the bar costs about a seventh of
// one core while the splash shows.
constexpr int kSplashBarMilliseconds = 50;
// The first idle moment after the splash shows: timers come after paints.
constexpr int kSplashPrepareMilliseconds = 1;

// Loads the splash modally; returns once it is gone, by then having shown the
// main window or ended the program.
void ShowSplashWindow();
void OnSplashWindowCreated();
void OnSplashTimer();
// Alt+F4 and the taskbar's Close: the program ends.
void OnSplashCloseAsked();
// Reads the catalogue and prepares the hidden main window's first page, once
// per splash; the check runs it itself when it comes first.
void OnSplashPrepareTimer();
// The loading bar filled to the share of the splash's time that has passed.
void OnSplashBarTimer();
