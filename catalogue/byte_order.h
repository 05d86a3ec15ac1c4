#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// database.dat keeps its numbers little-endian, whatever the machine.
namespace Catalogue {

// `size` bytes (at most 8) at `offset`, which the caller has checked are there.
inline std::uint64_t LoadLittleEndian(const std::string& bytes, std::size_t offset,
                                      std::size_t size) {
    // Where eight bytes are there, one load cut to `size`: the widths come
    // from the type table, and a loop of unknown length slowed every read.
    if constexpr (std::endian::native == std::endian::little) {
        if (bytes.size() - offset >= 8) {
            std::uint64_t value;
            std::memcpy(&value, bytes.data() + offset, 8);
            return size >= 8 ? value : value & ((std::uint64_t{1} << (8 * size)) - 1);
        }
    }
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

inline void StoreLittleEndian(std::string& out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace Catalogue
