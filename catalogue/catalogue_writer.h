#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/catalogue_format.h"

// Writes records as database.dat bytes, and builds the values to write.
namespace Catalogue {

FieldValue TextField(std::string_view gbk);
// `type` is an integer type; the value is not checked against its range here.
FieldValue IntegerField(FieldType type, std::int64_t integer);
// `type` is a real type.
FieldValue RealField(FieldType type, double real);
FieldValue ByteField(std::uint8_t value);
FieldValue Int16Field(std::int16_t value);
FieldValue Int32Field(std::int32_t value);
FieldValue Int64Field(std::int64_t value);
FieldValue Float32Field(float value);
FieldValue Float64Field(double value);

// The file bytes for the records, or nothing (with the reason in `error`)
// when a value does not fit its stored type or the format's limits.
std::optional<std::string> EncodeCatalogue(std::span<const CatalogueRecord> records,
                                           std::string* error = nullptr);

}  // namespace Catalogue
