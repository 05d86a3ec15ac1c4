// Times judging every game of a large catalogue against a detected profile,
// and choosing the games that run, against a plain pass over the same
// requirements in memory.
// Usage: judge_bench [games]   (default 100000)
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_line.h"
#include "bench/best_time.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/game_rows.h"
#include "catalogue/record_database.h"
#include "evaluation/game_outcomes.h"

using namespace Catalogue;

namespace {

// A frame at 60 Hz: what the filter may cost beyond the list's own refill.
constexpr double kFrameMilliseconds = 1000.0 / 60.0;

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for a missing or non-numeric figure; with no games the sink below stays 0 and
    // the program returns 1.
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::vector<CatalogueRecord> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each record carries a name, a genre and four whole numbers that cycle with periods 8,
        // 16, 12 and 90; game 3, for example, gets 9600, 4096, 1024 and 3.
        CatalogueRecord record{{TextField("测试游戏 " + std::to_string(i)), TextField("角色扮演"),
                                Int32Field(2400 * (i % 8 + 1)), Int32Field(1024 * (i % 16 + 1)),
                                Int32Field(256 * (i % 12 + 1)), Int32Field(i % 90)}};
        // Half the games recommend values, as the sample's do.
        if (i % 2 == 0)
            for (const int figure :
                 {4800 * (i % 8 + 1), 2048 * (i % 16 + 1), 512 * (i % 12 + 1), i % 90 + 10})
                record.fields.push_back(Int32Field(figure));
        // Moving the record hands its field vector over rather than copying it for each of the
        // games.
        records.push_back(std::move(record));
    }
    RecordDatabase::Database database;
    // The catalogue is encoded and opened from bytes in memory, so no file access falls inside any
    // timing below.
    if (!database.OpenDatabaseFromBytes(EncodeCatalogue(records).value())) return 1;
    const GameRows rows = ReadGameRows(database);
    // The detected figures sit inside the generated ranges, so some games fit and others do not: a
    // cpu figure of 9600 is met by games with i % 8 up to 3.
    HardwareProfile detected;
    detected.cpuMhz = 9600;
    detected.memoryMb = 8192;
    detected.videoMemoryMb = 2048;
    detected.diskFreeGb = 50;

    const int runs = 7;
    std::size_t sink = 0;
    RowRequirements requirements;
    // The best of 7 runs is kept; the same requirements are reused by every later stage.
    const double read = BestMilliseconds(
        runs, [&] { requirements = ReadRowRequirements(*database.CurrentFile(), rows); });
    // The least any judging does: each requirement read once and compared.
    const double plain = BestMilliseconds(runs, [&] {
        // Every generated record carries the four minimum figures, so each entry is taken to hold
        // a value here; adding the results to the sink keeps the loop from being dropped as
        // unused.
        for (const std::optional<GameRequirements>& r : requirements)
            sink += r->cpuMhz <= detected.cpuMhz && r->memoryMb <= detected.memoryMb &&
                    r->videoMemoryMb <= detected.videoMemoryMb && r->diskGb <= detected.diskFreeGb;
    });
    RowOutcomes outcomes;
    const double judge =
        BestMilliseconds(runs, [&] { outcomes = JudgeRows(detected, requirements); });
    std::vector<int> running;
    // Chooses from the outcomes judged just above, so its time excludes the judging itself.
    const double filter = BestMilliseconds(runs, [&] { running = RowsThatRunSmoothly(outcomes); });
    sink += running.size();

    std::printf("games: %d, %zu run smoothly (best of %d runs)\n", count, running.size(), runs);
    std::printf("requirements read once from the catalogue: %8.3f ms\n", read);
    std::printf("plain pass over them in memory:            %8.3f ms\n", plain);
    std::printf("every game judged:                         %8.3f ms\n", judge);
    std::printf("the games that run chosen:                 %8.3f ms\n", filter);
    char what[128];
    std::snprintf(what, sizeof what, "Every game of %d judged after a detection, native build",
                  count);
    // Judging and reading are set against the plain pass, while the filter below is set against a
    // frame.
    PrintBenchLine("judge_games", judge, "ms", plain, what,
                   "plain pass over their requirements in memory");
    std::snprintf(what, sizeof what, "Their requirements read once from the catalogue");
    PrintBenchLine("judge_read", read, "ms", plain, what,
                   "plain pass over their requirements in memory");
    std::snprintf(what, sizeof what, "The games that run chosen for the filter, of %d", count);
    // The filter runs on each change of the list's filter, so its budget is one 60 Hz frame, about
    // 16.67 ms.
    PrintBenchLine("judge_filter", filter, "ms", kFrameMilliseconds, what, "one frame at 60 Hz");
    // A zero sink means nothing was counted or chosen, which the exit code reports as a failure.
    return sink == 0 ? 1 : 0;
}
