#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue_format.h"

// A number column's cell: the value and the stored type it chooses. A suffix
// after the last colon chooses the type ("512:i64"); without one an integer
// takes the narrowest of u8, i16, i32, i64 and a real takes f64. "text:str"
// stores text in a number column.
namespace CatalogueCsv {

// One number column's cell; `error` says why it is not a value.
std::optional<Catalogue::FieldValue> ParseNumberCell(std::string_view cell, std::string& error);
// The cell that ParseNumberCell reads back as the same value and stored type,
// in its shortest spelling.
std::string FormatNumberCell(const Catalogue::FieldValue& value);

}  // namespace CatalogueCsv
