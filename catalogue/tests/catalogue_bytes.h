#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_writer.h"

// Small catalogues for the tests of the file's reader, writer and rules.
namespace CatalogueTest {

inline std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

inline std::string Le32(std::uint32_t v) {
    return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}

// A header for `count` records followed by `section` as the record bytes.
inline std::string FileWith(std::uint32_t count, const std::string& section) {
    return "VCAT" + Bytes({1, 0, 0, 0}) + Le32(count) +
           Le32(static_cast<std::uint32_t>(section.size())) + section;
}

inline std::string Encode(const std::vector<Catalogue::CatalogueRecord>& records) {
    std::string error;
    auto bytes = Catalogue::EncodeCatalogue(records, &error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or("");
}

// Letters of the English alphabet, in GBK text whose second bytes may be
// letters too: a double-byte character is stepped over whole.
inline bool HasLatinLetter(const std::string& gbk) {
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const auto c = static_cast<unsigned char>(gbk[i]);
        if (c >= 0x80) {
            ++i;
            continue;
        }
        if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    }
    return false;
}

inline Catalogue::CatalogueRecord Game(std::string_view name, std::int32_t cpu) {
    using namespace Catalogue;
    return {{TextField(name), TextField("角色扮演"), Int32Field(cpu), Int16Field(4096),
             Int16Field(2048), ByteField(50)}};
}

}  // namespace CatalogueTest
