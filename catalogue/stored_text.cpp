/*
 * Converts the program's UTF-8 text to GBK for a text field, giving an empty text when the
 * conversion fails.
 */
#include "catalogue/stored_text.h"

#include <string>

#include "win/text.h"

namespace Catalogue {

FieldValue StoredTextField(std::string_view text) {
    return TextField(win::Utf8ToGbk(text).value_or(std::string()));
}

}  // namespace Catalogue
