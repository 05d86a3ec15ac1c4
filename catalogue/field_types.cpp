#include "catalogue/field_types.h"

// Only ASCII literals in this file: the fuzz build compiles it with a compiler
// that cannot turn literals into GBK.

namespace RecordDatabase {

const FieldTypeRow* FindFieldTypeBySuffix(std::string_view suffix) {
    for (const FieldTypeRow& row : kFieldTypes)
        if (suffix == row.suffix) return &row;
    return nullptr;
}

std::string RangeText(const FieldTypeRow& row) {
    if (row.least == kLeast<std::int64_t> && row.most == kMost<std::int64_t>)
        return NameWithArticle(row);
    return std::to_string(row.least) + " to " + std::to_string(row.most);
}

std::string NameWithArticle(const FieldTypeRow& row) {
    if (row.kind == FieldKind::Text) return row.name;
    return std::string("a ") + row.name;
}

}  // namespace RecordDatabase
