/*
 * Encodes records as database.dat bytes. CatalogueEncoder starts with a zeroed header, and Add
 * appends each record as a field-count byte followed by each field's tag and little-endian
 * payload, checked against its kFieldTypes row. Finish then writes the real header over the zeros.
 * EncodeCatalogue runs this over a span and stops at the first refusal.
 */
#include "catalogue/catalogue_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/byte_order.h"
#include "catalogue/field_types.h"
#include "catalogue/gbk_text.h"

// Only ASCII literals in this file: the fuzz build compiles it with a compiler
// that cannot turn literals into GBK.

namespace Catalogue {
namespace {

using RecordDatabase::FieldKind;
using RecordDatabase::FieldTypeRow;

// Pushes the tag before checking the payload, so on a false return the tag is already in `out` and
// nothing removes it; this is why a failed Add leaves the encoder spent.
bool EncodeField(const FieldValue& value, std::string& out, std::string& error) {
    const FieldTypeRow* row = RecordDatabase::FindFieldType(value.type);
    if (!row) {
        error = "unknown field type";
        return false;
    }
    out.push_back(static_cast<char>(row->tag));
    switch (row->kind) {
        case FieldKind::Integer:
            // The row's least and most bound the value: 300 as a Byte fails, because 255 is its
            // most.
            if (!RecordDatabase::HoldsInteger(*row, value.integer)) {
                error = "value " + std::to_string(value.integer) + " does not fit a " + row->name;
                return false;
            }
            StoreLittleEndian(out, static_cast<std::uint64_t>(value.integer), row->width);
            return true;
        case FieldKind::Real:
            // A double beyond a narrower type's range would become infinity.
            if (!std::isfinite(value.real) || std::fabs(value.real) > row->real->largest) {
                // A Float32's largest is below the double maximum, so the message names the 32-bit
                // float; for Float64 only infinity or NaN reaches here.
                error = row->real->largest < std::numeric_limits<double>::max()
                            ? "the real does not fit a finite " + std::to_string(8 * row->width) +
                                  "-bit float"
                            : std::string("the real is not a finite number");
                return false;
            }
            StoreLittleEndian(out, row->real->toBits(value.real), row->width);
            return true;
        case FieldKind::Text:
            if (value.text.size() > kMaxTextBytes) {
                error = "text of " + std::to_string(value.text.size()) + " bytes is longer than " +
                        std::to_string(kMaxTextBytes);
                return false;
            }
            if (!IsStorableText(value.text)) {
                error = "text is not well-formed GBK (or holds a NUL)";
                return false;
            }
            // The two length bytes hold up to 0xFFFF, the limit checked above, so a 70000-byte
            // text is refused rather than cut.
            StoreLittleEndian(out, value.text.size(), kTextLengthBytes);
            out += value.text;
            return true;
    }
    error = "unknown field type";
    return false;
}

}  // namespace

FieldValue TextField(std::string_view gbk) {
    FieldValue value;
    value.type = FieldType::Text;
    value.text = gbk;
    return value;
}

FieldValue IntegerField(FieldType type, std::int64_t integer) {
    FieldValue value;
    value.type = type;
    value.integer = integer;
    return value;
}
FieldValue RealField(FieldType type, double real) {
    FieldValue value;
    value.type = type;
    value.real = real;
    return value;
}

FieldValue ByteField(std::uint8_t value) {
    return IntegerField(FieldType::Byte, value);
}
FieldValue Int16Field(std::int16_t value) {
    return IntegerField(FieldType::Int16, value);
}
FieldValue Int32Field(std::int32_t value) {
    return IntegerField(FieldType::Int32, value);
}
FieldValue Int64Field(std::int64_t value) {
    return IntegerField(FieldType::Int64, value);
}
FieldValue Float32Field(float value) {
    return RealField(FieldType::Float32, value);
}
FieldValue Float64Field(double value) {
    return RealField(FieldType::Float64, value);
}

CatalogueEncoder::CatalogueEncoder(std::size_t expectedBytes) {
    // The hint is capped at the file limit, and the sixteen zero bytes hold the header's place
    // until Finish writes it.
    bytes_.reserve(std::min<std::size_t>(expectedBytes, kMaxFileBytes) + kHeaderSize);
    bytes_.assign(kHeaderSize, '\0');
}

bool CatalogueEncoder::Add(const CatalogueRecord& record, std::string* error) {
    std::string reason;
    // Record and field numbers start at 1 here; field 0 stands for the whole record, so that
    // message has no field part.
    const auto fail = [&](std::size_t field, const std::string& what) {
        if (error) {
            *error = "record " + std::to_string(count_ + 1);
            if (field > 0) *error += ", field " + std::to_string(field);
            *error += ": " + what;
        }
        return false;
    };
    if (count_ >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return fail(0, "too many records");
    const auto& fields = record.fields;
    if (fields.size() > kMaxFieldsPerRecord)
        return fail(0, std::to_string(fields.size()) + " fields, at most " +
                           std::to_string(kMaxFieldsPerRecord) + " are allowed");
    // With at most 255 fields, the count fits the one byte that starts the record.
    bytes_.push_back(static_cast<char>(fields.size()));
    for (std::size_t f = 0; f < fields.size(); ++f)
        if (!EncodeField(fields[f], bytes_, reason)) return fail(f + 1, reason);
    // The size is checked only after the record is appended, so a record that crosses the limit is
    // refused with its bytes left in bytes_ and count_ unchanged.
    if (bytes_.size() > kMaxFileBytes) return fail(0, "the file would exceed the size limit");
    ++count_;
    return true;
}

std::string CatalogueEncoder::Finish() {
    std::string header;
    header.append(kMagic, sizeof kMagic);
    // Magic 4, version 2, a zero 2, count 4 and payload length 4 make up the 16 bytes of
    // kHeaderSize.
    StoreLittleEndian(header, kFormatVersion, 2);
    StoreLittleEndian(header, 0, 2);
    StoreLittleEndian(header, count_, 4);
    StoreLittleEndian(header, bytes_.size() - kHeaderSize, 4);
    bytes_.replace(0, kHeaderSize, header);
    return std::move(bytes_);
}

std::optional<std::string> EncodeCatalogue(std::span<const CatalogueRecord> records,
                                           std::string* error) {
    CatalogueEncoder encoder;
    for (const CatalogueRecord& record : records)
        if (!encoder.Add(record, error)) return std::nullopt;
    return encoder.Finish();
}

}  // namespace Catalogue
