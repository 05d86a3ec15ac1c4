#include "cattool/control_pictures.h"

#include <cstddef>

#include "cattool/text_encoding.h"

namespace CatalogueCsv {
namespace {

constexpr char32_t kFirstPicture = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;
constexpr std::size_t kPictureBytes = 3;  // U+2400 to U+2421 in UTF-8

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

void AppendPicture(unsigned char control, std::string& utf8) {
    const char32_t picture = control == 0x7F ? kDeletePicture : kFirstPicture + control;
    utf8 += static_cast<char>(0xE0 | (picture >> 12));
    utf8 += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (picture & 0x3F));
}

// The control character whose picture starts at `at`, or 0 for none. NUL
// has a picture too, but no text may hold it.
unsigned char PictureAt(std::string_view utf8, std::size_t at) {
    if (at + kPictureBytes > utf8.size() || utf8[at] != '\xE2' || utf8[at + 1] != '\x90') return 0;
    const auto last = static_cast<unsigned char>(utf8[at + 2]);
    if (last > 0x80 && last <= 0x9F) return static_cast<unsigned char>(last - 0x80);
    return last == 0xA1 ? 0x7F : 0;
}

}  // namespace

std::string WithPictures(std::string_view utf8) {
    std::string written;
    written.reserve(utf8.size());
    for (char c : utf8) {
        if (IsControl(static_cast<unsigned char>(c)))
            AppendPicture(static_cast<unsigned char>(c), written);
        else
            written += c;
    }
    return written;
}

bool CellToText(std::string_view utf8, std::string& gbk, std::string& error) {
    for (char c : utf8)
        if (IsControl(static_cast<unsigned char>(c))) {
            error =
                "holds a control character (such as a tab or a line break); write it as its "
                "picture, such as \xE2\x90\x89 for a tab or \xE2\x90\x8A for a line break";
            return false;
        }
    std::string text;
    // The cell with each picture replaced by as many spaces as it has bytes:
    // a conversion error then names its place in the cell as written.
    std::string sameLength;
    for (std::size_t i = 0; i < utf8.size();) {
        if (const unsigned char control = PictureAt(utf8, i)) {
            text += static_cast<char>(control);
            sameLength.append(kPictureBytes, ' ');
            i += kPictureBytes;
        } else {
            text += utf8[i];
            sameLength += utf8[i];
            ++i;
        }
    }
    if (ToCatalogueText(text, gbk, error)) return true;
    if (ToCatalogueText(sameLength, gbk, error)) error = "cannot be converted to GBK";
    return false;
}

}  // namespace CatalogueCsv
