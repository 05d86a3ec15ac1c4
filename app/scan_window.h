#pragma once
#include "runtime/form.h"

// Shown by step two while the hardware is detected; closes itself once the
// detection has ended and at least three seconds have passed.
extern const WindowRuntime::FormDescription ScanWindow;
enum ScanWindowRole : int { kScanCanvas, kScanTimer, kScanPicture, kScanLabel };
constexpr WindowRuntime::Control ScanCanvas{&ScanWindow, kScanCanvas};
constexpr WindowRuntime::Control ScanTimer{&ScanWindow, kScanTimer};
constexpr WindowRuntime::Control ScanPicture{&ScanWindow, kScanPicture};
constexpr WindowRuntime::Control ScanLabel{&ScanWindow, kScanLabel};

constexpr int kScanMilliseconds = 3000;

// Loads it (not modal) just before a detection starts.
void ShowScanWindow();
void OnScanTimer();
// Called by step two once its detection has returned: closes the window if
// its three seconds are already up.
void OnDetectionEnded();
// Escape: closes it, once the detection has ended.
void OnScanWindowEscape();
// Alt+F4 and any other close: ends the program.
void OnScanWindowCloseAsked();
