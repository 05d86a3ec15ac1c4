/*
 * Decides, byte by byte, whether a game's name shows anything, and builds the two problems that
 * keep a record out of the game list. Both problems go in the "records" section with the 1-based
 * record and the byte offset: one for a field of the wrong kind, one for too few fields.
 */
#include "catalogue/game_record.h"

#include <string>

// Only ASCII literals in this file: the fuzz build compiles it with a compiler
// that cannot turn literals into GBK.

namespace Catalogue {

// Only bytes above the space, other than DEL, count as visible. Any byte of 0x80 or above is
// visible, so a name with a GBK character is never blank, and an empty name is blank.
bool IsBlankName(std::string_view name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) > ' ' && c != 0x7F) return false;
    return true;
}

// Any field other than the name or the type is taken as a requirement, so pass only a field that
// FitsGameField refused. The numbers a and b stay 0.
FileProblem GameFieldFault(std::int64_t record, int field, std::size_t offset) {
    const auto fault = [&](ProblemKind kind, const char* what) {
        return FileProblem{"records", record, field, offset, what, kind};
    };
    if (field == CatalogueField::kName)
        return fault(ProblemKind::NameNotText, "the name is not text");
    if (field == CatalogueField::kType)
        return fault(ProblemKind::TypeNotText, "the type is not text");
    return fault(ProblemKind::RequirementNotNumber, "text where a number is needed");
}

// Field stays 0 because the fault lies in the record as a whole. With 4 fields, `what` reads "4
// fields; a game needs 6" and a holds 4.
FileProblem MissingFieldsFault(std::int64_t record, int fieldCount, std::size_t offset) {
    return FileProblem{
        "records",
        record,
        0,
        offset,
        std::to_string(fieldCount) + " fields; a game needs " + std::to_string(kGameFieldCount),
        ProblemKind::MissingFields,
        static_cast<std::uint64_t>(fieldCount)};
}

}  // namespace Catalogue
