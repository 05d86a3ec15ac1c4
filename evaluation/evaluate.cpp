/*
 * Judges the detected hardware against the current game's requirements and paints the verdict
 * page. It fills four result labels, each worded and coloured by ResultLineLook, then shows an
 * icon and a sentence coloured by the verdict. Both inputs are globals, gHardwareProfile and
 * gGameRequirements, so they must be filled before EvaluateRequirements runs. The sentence reads
 * the name field of whichever record the database currently points at.
 */
#include "evaluation/evaluate.h"

#include <string>

#include "app/main_window_controls.h"
#include "app/verdict_icon.h"
#include "assets/images.h"
#include "catalogue/field_conversion.h"
#include "catalogue/field_numbers.h"
#include "catalogue/record_database.h"
#include "evaluation/requirements.h"
#include "evaluation/verdict.h"
#include "runtime/window_runtime.h"

namespace {

// Any nonzero passed counts as a pass, and one look supplies both the text and the colour, so the
// two always match.
void ShowResultLine(WindowRuntime::Control label, Component component, int passed) {
    const LabelLook look = ResultLineLook(component, passed != 0);
    WindowRuntime::SetControlText(label, look.text);
    WindowRuntime::SetLabelTextColor(label, look.color);
}

// RunsSmoothly, and any value outside the three named cases, falls through to the smooth icon.
const ImageBytes& VerdictIcon(Verdict verdict) {
    switch (verdict) {
        case Verdict::CannotRun:
            return CannotRunIcon;
        case Verdict::MayNotRunSmoothly:
            return MayNotRunSmoothlyIcon;
        case Verdict::RunsSmoothly:
            break;
    }
    return RunsSmoothlyIcon;
}

}  // namespace

void EvaluateRequirements() {
    const RequirementResults results = CheckRequirements(gHardwareProfile, gGameRequirements);
    // The disk line is decided before the video line although it stands below
    // it on the page; the order only matters to whoever watches the labels.
    ShowResultLine(CpuResultLabel, Component::Cpu, results.cpuPassed);
    ShowResultLine(MemoryResultLabel, Component::Memory, results.memoryPassed);
    ShowResultLine(DiskResultLabel, Component::Disk, results.diskPassed);
    ShowResultLine(VideoResultLabel, Component::Video, results.videoPassed);

    const Verdict verdict = DecideVerdict(results);
    ShowVerdictIcon(VerdictIcon(verdict));

    const FieldPlace namePlace{RecordDatabase::GetRecordNumber(), CatalogueField::kName};
    const RecordDatabase::FieldValue name = RecordDatabase::ReadField(CatalogueField::kName);
    WindowRuntime::SetControlText(VerdictLabel,
                                  VerdictSentence(verdict, FieldText(name, namePlace)));
    WindowRuntime::SetLabelTextColor(VerdictLabel, VerdictLook(verdict).color);
}
