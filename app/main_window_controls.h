/*
 * Names each of the main window's controls as a constant that pairs the window's description with
 * the control's role, so handlers elsewhere act on a control without touching the table that lays
 * the window out. Each constant holds only the address of MainWindow, declared just below and
 * defined in main_window.cpp, which is why they can be compile-time constants.
 */
#pragma once
#include "app/main_window_roles.h"
#include "runtime/form.h"

// The main window's controls by role: what the handlers of the catalogue,
// the evaluation and the probe need to act on the window, and nothing else.

extern const WindowRuntime::FormDescription MainWindow;

// Roles count from zero in the order of the role list, so this is role 0.
constexpr WindowRuntime::Control DriveBox{&MainWindow, kDriveBox};
constexpr WindowRuntime::Control VersionLabel{&MainWindow, kVersionLabel};
constexpr WindowRuntime::Control HomePageLink{&MainWindow, kHomePageLink};
constexpr WindowRuntime::Control NoticeLabel{&MainWindow, kNoticeLabel};
constexpr WindowRuntime::Control CloseButton{&MainWindow, kCloseButton};
constexpr WindowRuntime::Control MinimizeButton{&MainWindow, kMinimizeButton};
constexpr WindowRuntime::Control GameList{&MainWindow, kGameList};
constexpr WindowRuntime::Control SearchBox{&MainWindow, kSearchBox};
constexpr WindowRuntime::Control SearchButton{&MainWindow, kSearchButton};
constexpr WindowRuntime::Control VerdictLabel{&MainWindow, kVerdictLabel};
constexpr WindowRuntime::Control DiskResultLabel{&MainWindow, kDiskResultLabel};
constexpr WindowRuntime::Control VideoResultLabel{&MainWindow, kVideoResultLabel};
constexpr WindowRuntime::Control MemoryResultLabel{&MainWindow, kMemoryResultLabel};
constexpr WindowRuntime::Control CpuResultLabel{&MainWindow, kCpuResultLabel};
constexpr WindowRuntime::Control CpuInfoLabel{&MainWindow, kCpuInfoLabel};
constexpr WindowRuntime::Control MemoryInfoLabel{&MainWindow, kMemoryInfoLabel};
constexpr WindowRuntime::Control VideoInfoLabel{&MainWindow, kVideoInfoLabel};
constexpr WindowRuntime::Control DiskInfoLabel{&MainWindow, kDiskInfoLabel};
constexpr WindowRuntime::Control SoundInfoLabel{&MainWindow, kSoundInfoLabel};
constexpr WindowRuntime::Control OsInfoLabel{&MainWindow, kOsInfoLabel};
constexpr WindowRuntime::Control Step3Button{&MainWindow, kStep3Button};
constexpr WindowRuntime::Control Step2Button{&MainWindow, kStep2Button};
constexpr WindowRuntime::Control Step1Button{&MainWindow, kStep1Button};
constexpr WindowRuntime::Control VerdictPicture{&MainWindow, kVerdictPicture};
constexpr WindowRuntime::Control RecommendationLabel{&MainWindow, kRecommendationLabel};
// The last role in that list, number 25; a control added to the window takes its role from that
// list first.
constexpr WindowRuntime::Control RunsCountLabel{&MainWindow, kRunsCountLabel};
