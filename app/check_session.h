#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/file_problem.h"
#include "catalogue/game_rows.h"
#include "catalogue/record_database.h"
#include "evaluation/game_outcomes.h"
#include "evaluation/requirements.h"
#include "probe/detect_hardware.h"
#include "runtime/window_runtime.h"

// What the verdict page shows, kept for the report.
struct ShownVerdict {
    bool shown = false;
    std::string game;
    std::string sentence;
    HardwareProfile detected;
    GameRequirements required;
};

// What the splash found of the catalogue while it stood; the check at its end
// reports it.
struct CatalogueReading {
    bool found = false;
    bool opened = false;
    Catalogue::FileProblem problem;
};

// The splash's own state, from its loading to its close.
struct SplashState {
    // The timer and Escape both run the catalogue check; only the first does,
    // or an Escape while the first's message box is open would show the box
    // again.
    bool catalogueChecked = false;
    // Read once, behind the splash or by the check, whichever comes first.
    std::optional<CatalogueReading> reading;
};

// The scanning window's own state, from each loading to its close.
struct ScanState {
    // Its three seconds are up.
    bool timeUp = false;
    // Escape asked it to go.
    bool escaped = false;
};

// What one check knows, from the catalogue opened at start to the verdict
// shown. The program has one; the window handlers reach it through Session().
struct CheckSession {
    CheckSession() = default;
    CheckSession(const CheckSession&) = delete;
    CheckSession& operator=(const CheckSession&) = delete;

    // The catalogue and its record pointer.
    RecordDatabase::Database catalogue;
    // Set by a choice in the list or by the search, never cleared: step two
    // needs it.
    bool GameChosen = false;
    // The catalogue record of the game chosen last. A click on the list's
    // empty part clears the list's selection, not the player's choice; a
    // filter may hide the game, and its rows then number others.
    std::optional<std::int32_t> chosenRecord;
    // Set when step two starts, never cleared: step three needs it.
    bool ConfigDetected = false;
    // The chosen game's requirements, read again before every evaluation.
    GameRequirements requirements;
    // All zero until the first detection.
    HardwareProfile profile;
    // The drive whose free space the profile holds ("C"); empty until a
    // detection has measured one.
    std::string measuredDrive;
    // Every card the last detection found, and the one the game will use.
    std::vector<DetectedVideoCard> videoCards;
    std::size_t gameCard = 0;
    // Step two's six lines as the last detection wrote them (the disk's as
    // last measured), in the order of InfoLine; the reports copy them.
    std::array<std::string, 6> hardwareLines;
    ShownVerdict shown;
    // Step two's detection is under way. It dispatches messages as it goes,
    // so a step button or the list can be pressed in the middle of it.
    bool detectionRunning = false;
    SplashState splash;
    ScanState scan;
    // The rows the game list shows, kept here too so that the search reads
    // them without a copy of each name; none before the list is filled.
    std::shared_ptr<const WindowRuntime::ListRows> rows;
    // Every game of the catalogue, whatever the list shows of them.
    std::shared_ptr<const GameRows> games;
    // Each game's requirements, read once a catalogue is first judged.
    RowRequirements gameRequirements;
    // Each game's outcome against the profile; none before a detection.
    std::shared_ptr<const RowOutcomes> outcomes;
    // The list shows only the games that run smoothly.
    bool onlyRunning = false;
};

// The program's one session.
CheckSession& Session();
// Puts a fresh session in place of the last: a start of the program, as the
// tests start it again and again in one process.
void StartSession();
