#include "app/evaluate.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>

#include "app/catalogue_reads.h"
#include "app/detect_hardware.h"
#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/verdict_icon.h"
#include "assets/images.h"
#include "catalogue/field_conversion.h"
#include "catalogue/field_numbers.h"
#include "catalogue/record_database.h"
#include "evaluation/report.h"
#include "evaluation/requirements.h"
#include "evaluation/verdict.h"
#include "runtime/window_runtime.h"

namespace {

// What the verdict page shows, kept for the report.
struct ShownVerdict {
    bool shown = false;
    std::string game;
    std::string sentence;
    HardwareProfile detected;
    GameRequirements required;
};
ShownVerdict gShown;

// The sentence as written, then the figures: in full where they fit on the
// line, else shortened with the full line in a tooltip. `more` goes into the
// tooltip whatever fits.
void ShowResultLine(WindowRuntime::Control label, const LabelLook& look, Component component,
                    const std::string& more = {}) {
    const std::string sentence(look.text);
    const std::string full =
        sentence + " " + FiguresText(component, gHardwareProfile, gGameRequirements);
    const bool fits = WindowRuntime::TextFitsLabel(label, full);
    const std::string shown =
        fits ? full
             : sentence + " " + ShortFiguresText(component, gHardwareProfile, gGameRequirements);
    std::string tooltip = fits ? std::string() : full;
    if (!more.empty()) tooltip = full + "\r\n" + more;
    WindowRuntime::SetControlText(label, shown);
    WindowRuntime::SetLabelTextColor(label, look.color);
    WindowRuntime::SetControlTooltip(label, tooltip);
}

// In the order of Verdict.
const ImageBytes* const kVerdictIcons[] = {&CannotRunIcon, &MayNotRunSmoothlyIcon,
                                           &RunsSmoothlyIcon};
static_assert(std::size(kVerdictIcons) == static_cast<std::size_t>(Verdict::RunsSmoothly) + 1);

std::string TodayText() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute);
    return text;
}

}  // namespace

void EvaluateRequirements() {
    gShown = ShownVerdict{};
    const Evaluation evaluation = EvaluateGame(gHardwareProfile, gGameRequirements);
    // The disk line is written before the video line although it stands below
    // it on the page; the order only matters to whoever watches the labels.
    ShowResultLine(CpuResultLabel, evaluation.cpu, Component::Cpu);
    ShowResultLine(MemoryResultLabel, evaluation.memory, Component::Memory);
    ShowResultLine(DiskResultLabel, evaluation.disk, Component::Disk);
    ShowResultLine(VideoResultLabel, evaluation.video, Component::Video, VideoCardsText());
    ShowVerdictIcon(*kVerdictIcons[static_cast<int>(evaluation.verdict)]);

    // The name is read last: a name that is not text ends the program with
    // the page already showing the lines.
    const FieldPlace namePlace{RecordDatabase::GetRecordNumber(), CatalogueField::kName};
    const RecordDatabase::FieldValue name =
        ValueOrEnd(RecordDatabase::ReadField(CatalogueField::kName));
    const std::string game = ValueOrEnd(FieldText(name, namePlace));
    const std::string sentence = VerdictSentence(evaluation.verdict, game);
    WindowRuntime::SetControlText(VerdictLabel, sentence);
    WindowRuntime::SetLabelTextColor(VerdictLabel, VerdictLook(evaluation.verdict).color);
    gShown = {true, game, sentence, gHardwareProfile, gGameRequirements};
}

std::string ShownReportText() {
    if (!gShown.shown) return {};
    using WindowRuntime::GetControlText;
    const std::array<std::string, 6> lines = {
        GetControlText(CpuInfoLabel),   GetControlText(MemoryInfoLabel),
        GetControlText(VideoInfoLabel), GetControlText(DiskInfoLabel),
        GetControlText(SoundInfoLabel), GetControlText(OsInfoLabel)};
    const std::string date = TodayText();
    CheckReport report{.program = MainWindow.title,
                       .date = date,
                       .game = gShown.game,
                       .hardwareLines = {},
                       .detected = gShown.detected,
                       .required = gShown.required,
                       .verdictSentence = gShown.sentence};
    for (std::size_t i = 0; i < lines.size(); ++i) report.hardwareLines[i] = lines[i];
    return ComposeReportText(report);
}
