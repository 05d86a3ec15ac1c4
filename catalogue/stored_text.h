#pragma once
#include <string_view>

#include "catalogue/catalogue_writer.h"

namespace Catalogue {

// A text field holding the program's UTF-8 text as a catalogue stores it, in
// GBK, for catalogues written from the program's side (tests, benchmarks). A
// text with a character GBK lacks cannot be stored: the field is then empty.
FieldValue StoredTextField(std::string_view text);

}  // namespace Catalogue
