#include "catalogue/file_bytes.h"

#include <utility>

// Only ASCII literals in this file: the fuzz build compiles it with a compiler
// that cannot turn literals into GBK.

namespace Catalogue {

std::optional<std::string> ReadOpenFile(std::FILE* file, FileProblem* problem) {
    const auto fail = [&](ProblemKind kind, std::string what, std::uint64_t a = 0) {
        if (problem) *problem = FileProblem{"file", 0, 0, 0, std::move(what), kind, a};
        return std::nullopt;
    };
    // The size is only a hint for how much to read at once; the reads below
    // enforce the limit.
    std::size_t chunk = 64 * 1024;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0 && static_cast<unsigned long>(size) <= kMaxFileBytes)
            chunk = static_cast<std::size_t>(size) + 1;
        std::rewind(file);
    }
    // Straight into the result, in pieces rather than trusting a size from
    // the file system, so a file that grows while it is read still stops at
    // the limit.
    std::string bytes;
    for (;;) {
        const std::size_t have = bytes.size();
        bytes.resize(have + chunk);
        const std::size_t got = std::fread(bytes.data() + have, 1, chunk, file);
        bytes.resize(have + got);
        if (bytes.size() > kMaxFileBytes)
            return fail(ProblemKind::TooLarge,
                        "larger than " + std::to_string(kMaxFileBytes) + " bytes", kMaxFileBytes);
        // Less than asked for: the end of the file, or an error seen below.
        if (got < chunk) break;
        chunk = 64 * 1024;
    }
    if (std::ferror(file) != 0) return fail(ProblemKind::CannotRead, "cannot read the file");
    return bytes;
}

std::optional<std::string> ReadFileBytes(const std::string& path, FileProblem* problem) {
    // Narrow fopen takes the path in the ANSI code page on Windows; the
    // program opens its own catalogue by a wide path instead.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (problem)
            *problem = FileProblem{"file", 0, 0, 0, "cannot open " + path, ProblemKind::CannotOpen};
        return std::nullopt;
    }
    auto bytes = ReadOpenFile(file, problem);
    std::fclose(file);
    return bytes;
}

std::optional<CatalogueFile> ReadCatalogueFile(const std::string& path, FileProblem* problem) {
    auto bytes = ReadFileBytes(path, problem);
    if (!bytes) return std::nullopt;
    return CatalogueFile::Parse(std::move(*bytes), problem);
}

}  // namespace Catalogue
