#include "cattool/cattool.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/convert.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/field_conversion.h"
#include "catalogue/field_numbers.h"
#include "catalogue/field_types.h"
#include "catalogue/file_bytes.h"
#include "catalogue/game_record.h"
#include "cattool/catalogue_csv.h"
#include "cattool/replace_file.h"

namespace {

using RecordDatabase::FieldKind;
using RecordDatabase::FieldTypeRow;
using RecordDatabase::RowOf;

constexpr int kOk = 0;
constexpr int kBadInput = 1;
constexpr int kUsage = 2;

std::string UsageText() {
    std::string text =
        "usage: cattool pack in.csv out.dat | dump in.dat | check in.dat\n"
        "CSV columns: name,type,cpuMhz,memoryMb,videoMemoryMb,diskGb (UTF-8), optionally\n"
        "followed by recommendedCpuMhz,recommendedMemoryMb,recommendedVideoMemoryMb,\n"
        "recommendedDiskGb, whose cells may be left empty.\n"
        "A number may pick its stored type:";
    for (const FieldTypeRow& row : RecordDatabase::kFieldTypes)
        text += std::string(" ") + row.example + ":" + row.suffix;
    return text + "\n";
}

int Fail(std::string& err, const std::string& message) {
    err += "cattool: " + message + "\n";
    return kBadInput;
}

// What the program makes of a requirement it cannot compare as stored: empty
// when it can. A value beyond the 32-bit range is held at its nearest end, a
// fraction rounded up, so no game passes a requirement it does not meet.
std::string RequirementNote(const Catalogue::FieldValue& field) {
    if (IsBelowZero(field))
        return FieldToDisplayText(field, FieldPlace{0, 0}).Value() +
               " is below zero; a requirement cannot be negative, and every computer that "
               "detects 0 or more passes it";
    if (RowOf(field.type).kind == FieldKind::Text || IsExactRequirement(field)) return {};
    const ReadResult<std::int32_t> compared = FieldToRequirement(field, FieldPlace{0, 0});
    const std::string value = FieldToDisplayText(field, FieldPlace{0, 0}).Value();
    const std::string held = IntToText(compared.Value());
    const bool fraction = RowOf(field.type).kind == FieldKind::Real &&
                          field.real >= std::numeric_limits<std::int32_t>::min() &&
                          field.real <= std::numeric_limits<std::int32_t>::max();
    return fraction ? value + " has a fraction; the program rounds it up and compares " + held
                    : value +
                          " does not fit the 32-bit integer the program compares; it "
                          "compares " +
                          held;
}

struct FieldNote {
    std::size_t field;  // 0-based, as the CSV's columns
    std::string note;
};

// What the program makes of a game's values where it differs from what is
// written: a name that names nobody, requirements and recommended values
// below zero or that it cannot compare as stored, a recommended value that is
// text, one below its minimum.
std::vector<FieldNote> GameNotes(const std::vector<Catalogue::FieldValue>& fields) {
    std::vector<FieldNote> notes;
    if (Catalogue::IsBlankName(fields[CatalogueField::kName - 1].text))
        notes.push_back(
            {CatalogueField::kName - 1, "the name is empty; the verdict names no game"});
    const std::size_t read = std::min(fields.size(), CatalogueCsv::kAllColumnCount);
    for (std::size_t f = 2; f < read; ++f) {
        const std::string note = RequirementNote(fields[f]);
        if (!note.empty()) notes.push_back({f, note});
    }
    for (std::size_t f = CatalogueCsv::kColumnCount; f < read; ++f) {
        const Catalogue::FieldValue& recommended = fields[f];
        const Catalogue::FieldValue& minimum =
            fields[f - CatalogueField::kRecommendedAfterRequirement];
        // Said once, above, for a value below zero.
        if (IsBelowZero(recommended)) continue;
        if (RowOf(recommended.type).kind == FieldKind::Text) {
            // An empty text is how a record leaves a value out.
            if (!recommended.text.empty())
                notes.push_back({f,
                                 "text where a recommended value is expected; the program "
                                 "takes it as no recommended value"});
            continue;
        }
        const ReadResult<std::int32_t> minimumNumber = FieldToRequirement(minimum, {0, 0});
        const std::int32_t recommendedNumber = FieldToRequirement(recommended, {0, 0}).Value();
        if (!minimumNumber.Ok() || recommendedNumber >= minimumNumber.Value()) continue;
        notes.push_back(
            {f, IntToText(recommendedNumber) + " is below the minimum " +
                    IntToText(minimumNumber.Value()) + " (" +
                    CatalogueCsv::kColumns[f - CatalogueField::kRecommendedAfterRequirement] +
                    "); a computer that meets the minimum meets it"});
    }
    return notes;
}

int Pack(const std::string& input, const std::string& output, std::string& err) {
    Catalogue::FileProblem problem;
    const auto csv = Catalogue::ReadFileBytes(input, &problem);
    if (!csv) return Fail(err, input + ": " + problem.what);
    // Each game is encoded as it is read: a catalogue of 100,001 games held
    // as records beside its CSV and its bytes took 160 MB for a 10 MB CSV.
    // The file is seldom larger than its CSV.
    Catalogue::CatalogueEncoder encoder(csv->size());
    std::string warnings, error;
    const bool read = CatalogueCsv::ReadCsvRecords(
        *csv,
        [&](const Catalogue::CatalogueRecord& record, std::string& reason) {
            // Packed as written, since stored files may hold such values; but said.
            for (const FieldNote& note : GameNotes(record.fields))
                warnings += "cattool: warning: " + input + ": game " +
                            std::to_string(encoder.RecordCount() + 1) + ", " +
                            CatalogueCsv::kColumns[note.field] + ": " + note.note + "\n";
            return encoder.Add(record, &reason);
        },
        error);
    if (!read) return Fail(err, input + ": " + error);
    if (!ReplaceFileContents(output, encoder.Finish(), error)) return Fail(err, error);
    err += warnings;
    return kOk;
}

int Dump(const std::string& input, std::string& out, std::string& err) {
    Catalogue::FileProblem problem;
    const auto file = Catalogue::ReadCatalogueFile(input, &problem);
    if (!file) return Fail(err, input + ": " + Catalogue::DescribeProblem(problem));
    std::string csv, error;
    if (!CatalogueCsv::RecordsToCsv(*file, csv, error)) return Fail(err, input + ": " + error);
    out += csv;
    return kOk;
}

// Says what the program will do with the file: the records it leaves out of
// its list (the same check the program makes when it opens the file), the
// requirements it cannot compare as stored, and recommended values that are
// text or below their minimum.
int Check(const std::string& input, std::string& out, std::string& err) {
    Catalogue::FileProblem problem;
    const auto file = Catalogue::ReadCatalogueFile(input, &problem);
    if (!file)
        return Fail(err, input + ": cannot be opened: " + Catalogue::DescribeProblem(problem) +
                             "; the program reports this at start and ends");
    std::string findings;
    std::int32_t games = 0;
    for (std::int32_t r = 0; r < file->RecordCount(); ++r) games += file->IsGame(r) ? 1 : 0;
    if (games == 0) findings += input + ": holds no games; the program starts with an empty list\n";
    for (const Catalogue::RecordFault& fault : file->RecordFaults()) {
        const int field = fault.problem.field;
        std::string at = input + ": record " + std::to_string(fault.record);
        std::string what = fault.problem.what;
        if (field > 0) {
            at +=
                ", field " + std::to_string(field) + " (" + CatalogueCsv::kColumns[field - 1] + ")";
            if (fault.problem.kind != Catalogue::ProblemKind::RequirementNotNumber)
                what += " but " + RecordDatabase::NameWithArticle(
                                      RowOf(file->Field(fault.record - 1, field - 1).type));
        }
        findings += at + ": " + what +
                    "; the program leaves this game out of its list and says so at start\n";
    }
    for (std::int32_t r = 0; r < file->RecordCount(); ++r) {
        if (!file->IsGame(r)) continue;
        for (const FieldNote& note : GameNotes(file->Record(r).fields))
            findings += input + ": record " + std::to_string(r + 1) + ", field " +
                        std::to_string(note.field + 1) + " (" + CatalogueCsv::kColumns[note.field] +
                        "): " + note.note + "\n";
    }
    if (!findings.empty()) {
        err += findings;
        return kBadInput;
    }
    out += input + ": ok, " + std::to_string(file->RecordCount()) + " records\n";
    return kOk;
}

}  // namespace

int RunCattool(const std::vector<std::string>& args, std::string& out, std::string& err) {
    if (args.size() == 3 && args[0] == "pack") return Pack(args[1], args[2], err);
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1], out, err);
    if (args.size() == 2 && args[0] == "check") return Check(args[1], out, err);
    err += UsageText();
    return kUsage;
}
