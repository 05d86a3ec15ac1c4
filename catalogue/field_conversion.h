#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/read_problem.h"
#include "catalogue/record_database.h"

// How the readers of the catalogue take a field's stored value. A field of a
// type the reader cannot use gives a problem that names the record and field.

struct FieldPlace {
    std::int32_t record;
    int field;
};

// A game's requirement as a 32-bit integer that is met exactly when the
// stored value is: integers by their width (a byte zero-extended, 16 bits
// sign-extended), a value beyond the 32-bit range held at its nearest end,
// a fraction rounded up (4095.9 MB is not met by 4095 MB). Cutting a 64-bit
// value to its low 32 bits, or truncating, let games pass that the computer
// cannot run. Anything but a number is a kFatalNumberExpected problem.
ReadResult<std::int32_t> FieldToRequirement(const RecordDatabase::FieldValue& value,
                                            FieldPlace place);
// A requirement or recommended value as the game gives it, for showing: an
// integer as stored, a real rounded up as it is compared and held within the
// 64-bit range. None for text.
std::optional<std::int64_t> FieldToFigure(const RecordDatabase::FieldValue& value);
// A game's recommended value (fields 7 to 10) as FieldToRequirement takes a
// requirement; none for text, which is how a record leaves out a value that
// stands before one it gives.
std::optional<std::int32_t> FieldToRecommendation(const RecordDatabase::FieldValue& value);
// Whether the stored number is a whole number within the 32-bit range, so
// that FieldToRequirement gives it unchanged. False for text.
bool IsExactRequirement(const RecordDatabase::FieldValue& value);
// Whether the field holds a number below zero, which no requirement can be.
// False for text.
bool IsBelowZero(const RecordDatabase::FieldValue& value);
// The text of a text field; anything else is a kFatalTypeMismatch problem.
ReadResult<std::string> FieldText(const RecordDatabase::FieldValue& value, FieldPlace place);
// A text field unchanged, a number in decimal (a real of 16 digits and more
// before the point in its shortest form with an exponent, "1e+300").
// Anything else is a kFatalTypeMismatch problem.
ReadResult<std::string> FieldToDisplayText(const RecordDatabase::FieldValue& value,
                                           FieldPlace place);
