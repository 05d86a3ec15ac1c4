#include "evaluation/load_requirements.h"

#include "catalogue/field_conversion.h"
#include "catalogue/field_numbers.h"

namespace {

struct RequirementField {
    int field;
    std::int32_t GameRequirements::*member;
};

constexpr RequirementField kRequirementFields[] = {
    {CatalogueField::kCpuMhz, &GameRequirements::cpuMhz},
    {CatalogueField::kMemoryMb, &GameRequirements::memoryMb},
    {CatalogueField::kVideoMemoryMb, &GameRequirements::videoMemoryMb},
    {CatalogueField::kDiskGb, &GameRequirements::diskGb},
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
    }
    return read;
}
