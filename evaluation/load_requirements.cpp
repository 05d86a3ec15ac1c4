#include "evaluation/load_requirements.h"

#include "catalogue/field_conversion.h"
#include "catalogue/field_numbers.h"
#include "catalogue/record_database.h"
#include "evaluation/requirements.h"

namespace {

std::int32_t ReadRequirement(int field) {
    // Taken for the error report only.
    const FieldPlace place{RecordDatabase::GetRecordNumber(), field};
    return FieldToInt32(RecordDatabase::ReadField(field), place);
}

}  // namespace

void LoadRequirements() {
    gGameRequirements.cpuMhz = ReadRequirement(CatalogueField::kCpuMhz);
    gGameRequirements.memoryMb = ReadRequirement(CatalogueField::kMemoryMb);
    gGameRequirements.videoMemoryMb = ReadRequirement(CatalogueField::kVideoMemoryMb);
    gGameRequirements.diskGb = ReadRequirement(CatalogueField::kDiskGb);
}
