// The catalogue tool's memory while it packs a large CSV, against a plain
// read of the same CSV: each in a child process of its own, its peak of live
// heap counted here (every operator new and delete) and its peak resident
// set taken from the system. Also checks that dump then pack gives back the
// packed file byte for byte at this size.
// Usage: cattool_pack_bench [games]   (default 100001)
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_line.h"
#include "catalogue/file_bytes.h"
#include "cattool/cattool.h"

// Freed blocks held back by AddressSanitizer would count as resident memory
// of the tool; the live heap counted below does not depend on it.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=0";
}

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Allocate(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    const std::size_t live = liveBytes += malloc_usable_size(block);
    std::size_t peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}

void Release(void* block) noexcept {
    if (!block) return;
    liveBytes -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}

namespace {

struct Peak {
    double heapMb = 0;  // live heap counted by the operators above
    double rssMb = 0;   // the child's peak resident set
};

// Runs `work` in a child process and gives its peaks; exits on a failure.
template <typename Work>
Peak InChild(const char* what, Work&& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // From the child's own start, not the generator's.
        peakBytes = liveBytes.load();
        const std::size_t before = liveBytes.load();
        const bool ok = work();
        const std::size_t peak = peakBytes.load() - before;
        if (write(pipeEnds[1], &peak, sizeof peak) != sizeof peak) _exit(2);
        _exit(ok ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::size_t peak = 0;
    const bool got = read(pipeEnds[0], &peak, sizeof peak) == sizeof peak;
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", what);
        std::exit(1);
    }
    return {peak / 1048576.0, usage.ru_maxrss / 1024.0};  // ru_maxrss is in KB
}

std::string ReadAll(const std::string& path) {
    return Catalogue::ReadFileBytes(path).value_or(std::string());
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 100001;
    const auto dir =
        std::filesystem::temp_directory_path() / ("cattool_pack_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string csvPath = (dir / "games.csv").string();
    const std::string datPath = (dir / "database.dat").string();
    const std::string againPath = (dir / "again.dat").string();
    // Written by a child, so that the children measured below inherit
    // nothing of it.
    InChild("writing the CSV", [&] {
        // Names of every script the sample holds, each type, the recommended
        // columns on most lines: about 100 bytes a game.
        std::string csv =
            "name,type,cpuMhz,memoryMb,videoMemoryMb,diskGb,recommendedCpuMhz,"
            "recommendedMemoryMb,recommendedVideoMemoryMb,recommendedDiskGb\n";
        for (int i = 0; i < games; ++i) {
            csv += i % 3 ? "星际远征 第" + std::to_string(i) + "章：归来之路（典藏版）"
                         : "Chronicles of the Northern Reach " + std::to_string(i) +
                               ": Definitive Edition";
            csv += i % 2 ? ",角色扮演," : ",动作,";
            csv += std::to_string(2400 * (i % 8 + 1)) + "," + std::to_string(1024 * (i % 16 + 1)) +
                   ",512," + std::to_string(i % 200 + 1);
            // As dump writes it: all ten cells on every line.
            csv += i % 4 ? "," + std::to_string(4800 * (i % 8 + 1)) + ",16384,,120" : ",,,,";
            csv += '\n';
        }
        std::FILE* out = std::fopen(csvPath.c_str(), "wb");
        return out && std::fwrite(csv.data(), 1, csv.size(), out) == csv.size() &&
               std::fclose(out) == 0;
    });
    const double csvMb = std::filesystem::file_size(csvPath) / 1048576.0;

    const Peak read = InChild("the plain read", [&] { return !ReadAll(csvPath).empty(); });
    const Peak pack = InChild("pack", [&] {
        std::string out, err;
        return RunCattool({"pack", csvPath, datPath}, out, err) == 0;
    });

    // dump then pack gives back the packed file, and pack then dump the CSV.
    std::string dumped, err;
    bool same = RunCattool({"dump", datPath}, dumped, err) == 0 && dumped == ReadAll(csvPath);
    if (same) {
        std::FILE* out = std::fopen(csvPath.c_str(), "wb");
        same = out && std::fwrite(dumped.data(), 1, dumped.size(), out) == dumped.size() &&
               std::fclose(out) == 0;
    }
    std::string ignored;
    same = same && RunCattool({"pack", csvPath, againPath}, ignored, err) == 0 &&
           ReadAll(againPath) == ReadAll(datPath);
    const double datMb = std::filesystem::file_size(datPath) / 1048576.0;
    std::filesystem::remove_all(dir);

    std::printf("games: %d, CSV %.1f MB, database.dat %.1f MB\n", games, csvMb, datMb);
    std::printf("plain read of the CSV: heap %.1f MB, resident %.1f MB\n", read.heapMb, read.rssMb);
    std::printf("pack:                  heap %.1f MB, resident %.1f MB\n", pack.heapMb, pack.rssMb);
    std::printf("dump then pack byte for byte: %s\n", same ? "yes" : "NO");
    if (!same) {
        std::fprintf(stderr, "dump then pack did not give back the file: %s", err.c_str());
        return 1;
    }
    char what[128];
    std::snprintf(what, sizeof what, "Peak live heap packing %d games (%.1f MB CSV), cattool",
                  games, csvMb);
    PrintBenchLine("cattool_pack_heap", pack.heapMb, "MB", read.heapMb, what,
                   "plain read of the CSV");
    std::snprintf(what, sizeof what,
                  "Peak resident set packing %d games, native build (sanitizers, no quarantine)",
                  games);
    PrintBenchLine("cattool_pack_rss", pack.rssMb, "MB", read.rssMb, what,
                   "plain read of the CSV in the same build");
    return 0;
}
