/*
 * Reads a game's four minimum requirements and their optional recommended values out of one
 * catalogue record. It works either through the database's current record or straight from a
 * decoded file record. Both paths feed one template, ReadRequirements, with a callback that
 * returns a field by its 1-based number, so the conversion rules live in one place. A table of
 * member pointers ties each field number to its slots in GameRequirements, RecommendedValues and
 * the two figure sets, and both loops walk that table in order.
 */
#include "evaluation/load_requirements.h"

#include <optional>

#include "base/convert.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/field_conversion.h"
#include "catalogue/field_numbers.h"

namespace {

struct RequirementField {
    int field;
    std::int32_t GameRequirements::*member;
    std::optional<std::int32_t> RecommendedValues::*recommended;
    std::optional<std::int64_t> RequirementFigures::*figure;
};

constexpr RequirementField kRequirementFields[] = {
    {CatalogueField::kCpuMhz, &GameRequirements::cpuMhz, &RecommendedValues::cpuMhz,
     &RequirementFigures::cpuMhz},
    {CatalogueField::kMemoryMb, &GameRequirements::memoryMb, &RecommendedValues::memoryMb,
     &RequirementFigures::memoryMb},
    {CatalogueField::kVideoMemoryMb, &GameRequirements::videoMemoryMb,
     &RecommendedValues::videoMemoryMb, &RequirementFigures::videoMemoryMb},
    {CatalogueField::kDiskGb, &GameRequirements::diskGb, &RecommendedValues::diskGb,
     &RequirementFigures::diskGb},
};

}  // namespace

namespace {

// `fieldCount` fields of one record, read by `readField` (numbered from 1).
template <typename ReadField>
ReadResult<GameRequirements> ReadRequirements(std::int32_t recordNumber, int fieldCount,
                                              const ReadField& readField) {
    GameRequirements read;
    for (const RequirementField& requirement : kRequirementFields) {
        // The place is taken for the problem's words only.
        const FieldPlace place{recordNumber, requirement.field};
        const ReadResult<RecordDatabase::FieldValue> value = readField(requirement.field);
        // The first failing field ends the read with its problem, and no partly filled
        // requirements are returned.
        if (!value.Ok()) return value.Problem();
        const ReadResult<std::int32_t> number = FieldToRequirement(value.Value(), place);
        if (!number.Ok()) return number.Problem();
        read.*requirement.member = number.Value();
        // The same field value is kept twice: as the checked 32-bit requirement and as a 64-bit
        // figure beside it.
        read.minimumFigures.*requirement.figure = FieldToFigure(value.Value());
    }
    for (const RequirementField& requirement : kRequirementFields) {
        // Each recommended field sits a fixed distance after its requirement. The first one past
        // the record's end stops the loop, leaving it and every later table entry empty, so
        // shorter records still read.
        const int field = requirement.field + CatalogueField::kRecommendedAfterRequirement;
        if (field > fieldCount) break;
        const ReadResult<RecordDatabase::FieldValue> value = readField(field);
        if (!value.Ok()) return value.Problem();
        read.recommended.*requirement.recommended = FieldToRecommendation(value.Value());
        read.recommendedFigures.*requirement.figure = FieldToFigure(value.Value());
    }
    return read;
}

}  // namespace

ReadResult<GameRequirements> LoadRequirements(const RecordDatabase::Database& database) {
    return ReadRequirements(database.GetRecordNumber(), database.GetFieldCount(),
                            [&database](int field) { return database.ReadField(field); });
}

ReadResult<GameRequirements> RequirementsOfRecord(const Catalogue::CatalogueFile& file,
                                                  std::int32_t record) {
    // Decoded in one pass over the record: each field read on its own would
    // walk the record from its start again.
    const Catalogue::CatalogueRecord fields = record >= 0 && record < file.RecordCount()
                                                  ? file.Record(record)
                                                  : Catalogue::CatalogueRecord{};
    const int fieldCount = static_cast<int>(fields.fields.size());
    return ReadRequirements(
        record + 1, fieldCount, [&](int field) -> ReadResult<RecordDatabase::FieldValue> {
            // Field numbers start at 1; a number past the record's last field becomes a fatal
            // problem naming the record and field, both counted from 1.
            if (field > fieldCount)
                return ReadProblem{kFatalNoSuchField, "读取字段失败：记录 " +
                                                          IntToText(record + 1) + " 没有第 " +
                                                          IntToText(field) + " 个字段"};
            return fields.fields[static_cast<std::size_t>(field - 1)];
        });
}
