#pragma once
#include <cstddef>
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

// The file bytes built one record at a time, so that a large catalogue is
// never held as records beside its bytes.
class CatalogueEncoder {
  public:
    // `expectedBytes` reserves room for the file at once.
    explicit CatalogueEncoder(std::size_t expectedBytes = 0);
    // False, with the reason in `error` ("record 3, field 2: ..."), when a
    // value does not fit its stored type or the format's limits; the encoder
    // is then spent.
    bool Add(const CatalogueRecord& record, std::string* error = nullptr);
    std::size_t RecordCount() const { return count_; }
    // The whole file; the encoder is spent.
    std::string Finish();

  private:
    std::string bytes_;
    std::size_t count_ = 0;
};

// The file bytes for the records, or nothing (with the reason in `error`)
// when a value does not fit its stored type or the format's limits.
std::optional<std::string> EncodeCatalogue(std::span<const CatalogueRecord> records,
                                           std::string* error = nullptr);

}  // namespace Catalogue
