#include "app/evaluate.h"

#include <cstddef>
#include <iterator>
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

void ShowResultLine(WindowRuntime::Control label, const LabelLook& look) {
    WindowRuntime::SetControlText(label, look.text);
    WindowRuntime::SetLabelTextColor(label, look.color);
}

// In the order of Verdict.
const ImageBytes* const kVerdictIcons[] = {&CannotRunIcon, &MayNotRunSmoothlyIcon,
                                           &RunsSmoothlyIcon};
static_assert(std::size(kVerdictIcons) == static_cast<std::size_t>(Verdict::RunsSmoothly) + 1);

}  // namespace

void EvaluateRequirements() {
    const Evaluation evaluation = EvaluateGame(gHardwareProfile, gGameRequirements);
    // The disk line is written before the video line although it stands below
    // it on the page; the order only matters to whoever watches the labels.
    ShowResultLine(CpuResultLabel, evaluation.cpu);
    ShowResultLine(MemoryResultLabel, evaluation.memory);
    ShowResultLine(DiskResultLabel, evaluation.disk);
    ShowResultLine(VideoResultLabel, evaluation.video);
    ShowVerdictIcon(*kVerdictIcons[static_cast<int>(evaluation.verdict)]);

    // The name is read last: a name that is not text ends the program with
    // the page already showing the lines.
    const FieldPlace namePlace{RecordDatabase::GetRecordNumber(), CatalogueField::kName};
    const RecordDatabase::FieldValue name = RecordDatabase::ReadField(CatalogueField::kName);
    WindowRuntime::SetControlText(VerdictLabel,
                                  VerdictSentence(evaluation.verdict, FieldText(name, namePlace)));
    WindowRuntime::SetLabelTextColor(VerdictLabel, VerdictLook(evaluation.verdict).color);
}
