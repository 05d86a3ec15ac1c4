#include "cattool/cattool.h"

#include <cstdint>
#include <limits>

#include "base/convert.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/field_conversion.h"
#include "catalogue/field_types.h"
#include "catalogue/file_bytes.h"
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
        "CSV columns: name,type,cpuMhz,memoryMb,videoMemoryMb,diskGb (UTF-8).\n"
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

int Pack(const std::string& input, const std::string& output, std::string& err) {
    Catalogue::FileProblem problem;
    const auto csv = Catalogue::ReadFileBytes(input, &problem);
    if (!csv) return Fail(err, input + ": " + problem.what);
    std::vector<Catalogue::CatalogueRecord> records;
    std::string error;
    if (!CatalogueCsv::CsvToRecords(*csv, records, error)) return Fail(err, input + ": " + error);
    const auto bytes = Catalogue::EncodeCatalogue(records, &error);
    if (!bytes) return Fail(err, input + ": " + error);
    if (!ReplaceFileContents(output, *bytes, error)) return Fail(err, error);
    // Packed as written, since stored files may hold such values; but said.
    for (std::size_t r = 0; r < records.size(); ++r) {
        const auto& fields = records[r].fields;
        for (std::size_t f = 2; f < CatalogueCsv::kColumnCount && f < fields.size(); ++f) {
            const std::string note = RequirementNote(fields[f]);
            if (!note.empty())
                err += "cattool: warning: " + input + ": game " + std::to_string(r + 1) + ", " +
                       CatalogueCsv::kColumns[f] + ": " + note + "\n";
        }
    }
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
// its list (the same check the program makes when it opens the file), and
// the requirements it cannot compare as stored.
int Check(const std::string& input, std::string& out, std::string& err) {
    Catalogue::FileProblem problem;
    const auto file = Catalogue::ReadCatalogueFile(input, &problem);
    if (!file)
        return Fail(err, input + ": cannot be opened: " + Catalogue::DescribeProblem(problem) +
                             "; the program reports this at start and ends");
    std::string findings;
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
        for (std::size_t f = 2; f < CatalogueCsv::kColumnCount; ++f) {
            const std::string note = RequirementNote(file->Field(r, static_cast<int>(f)));
            if (note.empty()) continue;
            findings += input + ": record " + std::to_string(r + 1) + ", field " +
                        std::to_string(f + 1) + " (" + CatalogueCsv::kColumns[f] + "): " + note +
                        "\n";
        }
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
