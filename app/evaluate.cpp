#include "app/evaluate.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>

#include "app/catalogue_reads.h"
#include "app/check_session.h"
#include "app/detect_hardware.h"
#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/verdict_icon.h"
#include "assets/images.h"
#include "catalogue/field_conversion.h"
#include "catalogue/field_numbers.h"
#include "evaluation/report.h"
#include "evaluation/verdict.h"
#include "runtime/window_runtime.h"
#include "win/text.h"

namespace {

// The sentence as written (with its mark where the component is short of the
// game's recommendation), then the figures: in full where they fit on the
// line, else shortened with the full line in a tooltip. `more` goes into the
// tooltip whatever fits.
void ShowResultLine(const CheckSession& session, WindowRuntime::Control label,
                    const LabelLook& look, Component component, const std::string& more = {}) {
    const std::string sentence =
        ResultLineSentence(component, session.profile, session.requirements);
    const std::string full =
        sentence + " " + FiguresText(component, session.profile, session.requirements);
    const bool fits = WindowRuntime::TextFitsLabel(label, full);
    std::string shown =
        fits ? full
             : sentence + " " + ShortFiguresText(component, session.profile, session.requirements);
    // Ten-digit figures cut even the short form before this computer's figure.
    if (!fits && !WindowRuntime::TextFitsLabel(label, shown))
        shown =
            sentence + " " + CompactFiguresText(component, session.profile, session.requirements);
    // Three figures, and a mark besides, may not fit the line in any form:
    // the two that decide it then, or else the sentence alone, the figures
    // resting in the tooltip.
    const bool recommended =
        ValuesOf(component, session.profile, session.requirements).recommended.has_value();
    if (!fits && recommended && !WindowRuntime::TextFitsLabel(label, shown)) {
        shown =
            sentence + " " + DecidingFiguresText(component, session.profile, session.requirements);
        if (!WindowRuntime::TextFitsLabel(label, shown)) shown = sentence;
    }
    // The long form says what a short component lacks: the tooltip shows it
    // even where the line shows its figures whole, and a screen reader reads
    // it whatever the line shows.
    const std::string longForm =
        sentence + " " + LongFiguresText(component, session.profile, session.requirements);
    const std::string whole = more.empty() ? longForm : longForm + "\r\n" + more;
    WindowRuntime::SetControlText(label, shown);
    WindowRuntime::SetLabelTextColor(label, look.color);
    WindowRuntime::SetControlTooltip(
        label, fits && more.empty() && longForm == full ? std::string() : whole);
    WindowRuntime::SetControlAccessibleName(label, whole);
}

// The verdict label's height that the sentence may fill: all of it, or what
// lies above the recommendation's line where that shows.
int VerdictRoom(bool recommendationShown) {
    RECT verdict{}, recommendation{};
    if (!recommendationShown ||
        !GetWindowRect(WindowRuntime::GetControlHandle(VerdictLabel), &verdict) ||
        !GetWindowRect(WindowRuntime::GetControlHandle(RecommendationLabel), &recommendation))
        return -1;
    return recommendation.top - verdict.top;
}

bool VerdictFits(const std::string& text, int room) {
    return room < 0 ? WindowRuntime::TextFitsLabelArea(VerdictLabel, text)
                    : WindowRuntime::TextFitsLabelArea(VerdictLabel, text, room);
}

// The verdict sentence as the label can show it whole in `room` (see
// VerdictRoom): a name too long for it keeps its start and end around "…", so
// that the verdict and its "！" stay in sight.
std::string ShownVerdictSentence(Verdict verdict, const std::string& game,
                                 const std::string& sentence, int room) {
    if (VerdictFits(sentence, room)) return sentence;
    // The most characters of the name that fit, found by halving.
    std::size_t fits = 0, fails = CharacterCount(game);
    while (fails - fits > 1) {
        const std::size_t keep = (fits + fails) / 2;
        if (VerdictFits(VerdictSentence(verdict, ElideMiddle(game, keep)), room))
            fits = keep;
        else
            fails = keep;
    }
    return VerdictSentence(verdict, ElideMiddle(game, fits));
}

// Where the recommendation stands, below the verdict, for a game that
// recommends values; on the verdict page only, which is where the verdict
// label shows (a choice in the list evaluates while the first page shows).
// For a game that recommends nothing the line is hidden and the page is as
// it always was. Returns whether it shows.
bool ShowRecommendation(const CheckSession& session) {
    const std::string sentence = RecommendationSentence(session.profile, session.requirements);
    WindowRuntime::SetControlText(RecommendationLabel, sentence);
    WindowRuntime::SetLabelTextColor(
        RecommendationLabel,
        RecommendationColor(MeetsRecommendation(session.profile, session.requirements)));
    const bool shown = !sentence.empty() && WindowRuntime::IsControlVisible(VerdictLabel);
    WindowRuntime::SetControlVisible(RecommendationLabel, shown);
    return !sentence.empty();
}

// In the order of Verdict.
const ImageBytes* const kVerdictIcons[] = {&CannotRunIcon, &MayNotRunSmoothlyIcon,
                                           &RunsSmoothlyIcon};
static_assert(std::size(kVerdictIcons) == static_cast<std::size_t>(Verdict::RunsSmoothly) + 1);
// What the icon says, for a player who cannot see its colour; in the order
// of Verdict.
const char* const kVerdictIconNames[] = {"无法运行", "可能无法流畅运行", "可以流畅运行"};
static_assert(std::size(kVerdictIconNames) == std::size(kVerdictIcons));

}  // namespace

std::string TodayText() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute);
    return text;
}

void EvaluateRequirements(CheckSession& session) {
    session.shown = ShownVerdict{};
    const Evaluation evaluation = EvaluateGame(session.profile, session.requirements);
    // The disk line is written before the video line although it stands below
    // it on the page; the order only matters to whoever watches the labels.
    ShowResultLine(session, CpuResultLabel, evaluation.cpu, Component::Cpu);
    ShowResultLine(session, MemoryResultLabel, evaluation.memory, Component::Memory);
    ShowResultLine(session, DiskResultLabel, evaluation.disk, Component::Disk);
    ShowResultLine(session, VideoResultLabel, evaluation.video, Component::Video,
                   VideoCardsText(session));
    ShowVerdictIcon(*kVerdictIcons[static_cast<int>(evaluation.verdict)]);
    WindowRuntime::SetControlAccessibleName(
        VerdictPicture, kVerdictIconNames[static_cast<int>(evaluation.verdict)]);

    // The name is read last: a name that is not text ends the program with
    // the page already showing the lines.
    const FieldPlace namePlace{session.catalogue.GetRecordNumber(), CatalogueField::kName};
    const RecordDatabase::FieldValue name =
        ValueOrEnd(session.catalogue.ReadField(CatalogueField::kName));
    const std::string game = win::GbkToUtf8(ValueOrEnd(FieldText(name, namePlace)));
    const std::string sentence = VerdictSentence(evaluation.verdict, game);
    const bool recommends = ShowRecommendation(session);
    const std::string shown =
        ShownVerdictSentence(evaluation.verdict, game, sentence, VerdictRoom(recommends));
    WindowRuntime::SetControlText(VerdictLabel, shown);
    // Where the name was shortened, the whole sentence rests under the pointer.
    WindowRuntime::SetControlTooltip(VerdictLabel, shown == sentence ? "" : sentence);
    WindowRuntime::SetLabelTextColor(VerdictLabel, VerdictLook(evaluation.verdict).color);
    // Read whole, where the label shows the name shortened.
    WindowRuntime::SetControlAccessibleName(VerdictLabel, sentence);
    session.shown = {true, game, sentence, session.profile, session.requirements};
}

std::string ShownReportText(const CheckSession& session) {
    const ShownVerdict& shown = session.shown;
    if (!shown.shown) return {};
    const std::string date = TodayText();
    CheckReport report{.program = MainWindow.title,
                       .date = date,
                       .game = shown.game,
                       .hardwareLines = {},
                       .detected = shown.detected,
                       .required = shown.required,
                       .verdictSentence = shown.sentence};
    for (std::size_t i = 0; i < session.hardwareLines.size(); ++i)
        report.hardwareLines[i] = session.hardwareLines[i];
    return ComposeReportText(report);
}
