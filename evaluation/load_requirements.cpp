#include "evaluation/load_requirements.h"

#include <optional>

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

ReadResult<GameRequirements> LoadRequirements(const RecordDatabase::Database& database) {
    GameRequirements read;
    for (const RequirementField& requirement : kRequirementFields) {
        // The place is taken for the problem's words only.
        const FieldPlace place{database.GetRecordNumber(), requirement.field};
        const ReadResult<RecordDatabase::FieldValue> value = database.ReadField(requirement.field);
        if (!value.Ok()) return value.Problem();
        const ReadResult<std::int32_t> number = FieldToRequirement(value.Value(), place);
        if (!number.Ok()) return number.Problem();
        read.*requirement.member = number.Value();
        read.minimumFigures.*requirement.figure = FieldToFigure(value.Value());
    }
    const int fieldCount = database.GetFieldCount();
    for (const RequirementField& requirement : kRequirementFields) {
        const int field = requirement.field + CatalogueField::kRecommendedAfterRequirement;
        if (field > fieldCount) break;
        const ReadResult<RecordDatabase::FieldValue> value = database.ReadField(field);
        if (!value.Ok()) return value.Problem();
        read.recommended.*requirement.recommended = FieldToRecommendation(value.Value());
        read.recommendedFigures.*requirement.figure = FieldToFigure(value.Value());
    }
    return read;
}
