/*
 * Runs the program's start-up and tear-down in-process for the app tests. A catalogue is written
 * as database.dat beside the test program, then the session, skin objects, skin library and main
 * window are created as at start-up, and pending events are run as the event loop would run them
 * first. A windowless thread timer reaches into the splash's modal loop to press Escape early.
 * Other helpers reset the session while keeping the opened catalogue and list rows, or evaluate
 * one record directly.
 */
#include "app/tests/app_fixture.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "app/check_session.h"
#include "app/evaluate.h"
#include "app/main_window.h"
#include "app/scan_window.h"
#include "app/skins.h"
#include "app/splash_window.h"
#include "catalogue/record_database.h"
#include "evaluation/load_requirements.h"
#include "runtime/testing.h"
#include "runtime/window_runtime.h"

namespace AppTest {

void PlaceCatalogue(const std::string& bytes, bool present) {
    const std::string path = WindowRuntime::GetRunDirectory() + "\\database.dat";
    // Removed first, so that with present false no database.dat from an earlier test remains; the
    // result is not checked, so a file that was never there is no failure.
    DeleteFileA(path.c_str());
    if (!present) return;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // An ASSERT in a void function returns from it on failure, so nothing is written to a null
    // file.
    ASSERT_NE(file, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

void StartProgram() {
    StartSession();
    CreateSkinObjects();
    StartSkinLibrary();
    WindowRuntime::Testing::CreateStartupForm(MainWindow);
    // What the event loop does first once start-up has returned.
    WindowRuntime::ProcessPendingEvents();
}

namespace {
// Reaches into the splash's modal loop, which runs inside start-up.
void CALLBACK PressEscapeOnSplash(HWND, UINT, UINT_PTR id, DWORD) {
    HWND splash = WindowRuntime::GetControlHandle(SplashWindow);
    if (!splash) return;
    // The timer stays armed until the splash exists, so ticks that come before it has loaded try
    // again 50 ms later.
    KillTimer(nullptr, id);
    // Posted, not sent, so the splash handles it in its own modal loop as a real key press; the
    // splash hands Escape to OnSplashTimer, which runs the catalogue check.
    PostMessageW(splash, WM_KEYDOWN, VK_ESCAPE, 1);
}
}  // namespace

void StartProgramQuickly() {
    // Armed before StartProgram, because start-up only returns once the splash has gone.
    SetTimer(nullptr, 0, 50, PressEscapeOnSplash);
    StartProgram();
}

void EndScanWindow() {
    if (!WindowRuntime::IsFormLoaded(ScanWindow)) return;
    // Calls the scan window's timer handler directly, then pumps messages for up to 5000 ms until
    // the form has unloaded.
    OnScanTimer();
    ASSERT_TRUE(WindowRuntime::Testing::PumpUntil(
        [] { return !WindowRuntime::IsFormLoaded(ScanWindow); }, 5000));
}

void StopProgram() {
    WindowRuntime::Testing::DestroyAllForms();
    StartSession();
}

void StartSessionAfterStartUp() {
    // A copy of the catalogue shares its file; the record pointer starts
    // again on the first record, as an opened catalogue's does.
    RecordDatabase::Database catalogue = Session().catalogue;
    catalogue.GoToFirstRecord();
    std::shared_ptr<const WindowRuntime::ListRows> rows = Session().rows;
    std::shared_ptr<const GameRows> games = Session().games;
    // The catalogue and row pointers copied above outlive this reset and are moved back in after
    // it.
    StartSession();
    Session().catalogue = std::move(catalogue);
    Session().rows = std::move(rows);
    Session().games = std::move(games);
}

void EvaluateRecord(std::int32_t record) {
    CheckSession& session = Session();
    session.catalogue.GoToRecord(record);
    const ReadResult<GameRequirements> read = LoadRequirements(session.catalogue);
    // The test fails here if the record's requirements cannot be read; only a good read replaces
    // the session's requirements and is evaluated.
    ASSERT_TRUE(read.Ok()) << read.Problem().message;
    session.requirements = read.Value();
    EvaluateRequirements(session);
}

}  // namespace AppTest
