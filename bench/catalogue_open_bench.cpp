// Times opening a large catalogue against a plain read of the same file, and
// a walk over every field as the game list does it.
// Usage: catalogue_open_bench [records]   (default 100000)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_line.h"
#include "bench/best_time.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/record_database.h"

using namespace Catalogue;

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::vector<CatalogueRecord> records;
    records.reserve(static_cast<std::size_t>(count));
    // Each record has six fields in a fixed order of types, which the walk below reads as fields 1
    // to 6.
    for (int i = 0; i < count; ++i)
        records.push_back({{TextField("测试游戏 " + std::to_string(i)), TextField("角色扮演"),
                            Int32Field(2400 * (i % 8 + 1)),
                            Int16Field(static_cast<std::int16_t>(1024 * (i % 16 + 1))),
                            Float32Field(512.0f), ByteField(static_cast<std::uint8_t>(i % 200))}});
    // The whole catalogue is encoded in memory first, so both timings read the same bytes from one
    // file.
    const std::string bytes = EncodeCatalogue(records).value();
    const auto path =
        (std::filesystem::temp_directory_path() / "catalogue_open_bench.dat").string();
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    } else {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }

    const int runs = 7;
    // Sums the bytes read and the text lengths so that the timed work has a result that is used; a
    // run that read nothing exits with 1.
    std::size_t sink = 0;
    const double plainRead = BestMilliseconds(runs, [&] {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        // The buffer is allocated inside the timed run, so the baseline includes an allocation of
        // the file's size as well as the read.
        std::vector<char> buffer(bytes.size());
        sink += std::fread(buffer.data(), 1, buffer.size(), in);
        std::fclose(in);
    });
    RecordDatabase::Database database;
    const double open = BestMilliseconds(runs, [&] {
        // A failed open aborts rather than being timed as a fast one; the same Database is
        // reopened on every run.
        if (!database.OpenDatabase(path)) std::abort();
    });
    const double walk = BestMilliseconds(runs, [&] {
        // Each run rewinds, because the previous run's skips moved the cursor through every
        // record.
        database.GoToFirstRecord();
        const std::int32_t n = database.GetRecordCount();
        for (std::int32_t i = 0; i < n; ++i) {
            for (int field = 1; field <= 6; ++field)
                sink += database.ReadField(field).Value().text.size();
            database.SkipRecord();
        }
    });
    std::remove(path.c_str());

    std::printf("records: %d, file: %zu bytes (best of %d runs)\n", count, bytes.size(), runs);
    std::printf("plain read of the file:      %8.2f ms\n", plainRead);
    std::printf("OpenDatabase:                %8.2f ms\n", open);
    std::printf("read all six fields of each: %8.2f ms\n", walk);
    char what[96];
    std::snprintf(what, sizeof what, "Catalogue of %d records opened, native build", count);
    // The open time is reported against the plain read as its baseline.
    PrintBenchLine("catalogue_open", open, "ms", plainRead, what, "plain read of the file");
    return sink == 0 ? 1 : 0;
}
