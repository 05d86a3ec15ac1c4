// The verdict page of catalogues whose records hold six fields, as the
// program showed it before records could carry more: every result line, its
// colour and tooltip, the verdict sentence and its colour, and the copied report,
// for the sample catalogue of that time and a few games at the page's edges,
// on computers from nothing detected to a strong one. The record of those
// pages (recorded/pages.txt) was written by that program; a page that now
// differs in one byte fails here.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/check_session.h"
#include "app/evaluate.h"
#include "app/main_window_controls.h"
#include "app/tests/app_fixture.h"
#include "evaluation/tests/detected.h"
#include "runtime/window_runtime.h"

namespace {

using WindowRuntime::Control;

std::string ReadRunFile(const char* name) {
    std::ifstream in(WindowRuntime::GetRunDirectory() + "\\" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The program's texts (UTF-8, as the record keeps them); line breaks inside
// a text written out, so that each text stays on its line.
std::string Readable(const std::string& utf8) {
    std::string written;
    for (char c : utf8) {
        if (c == '\r')
            written += "\\r";
        else if (c == '\n')
            written += "\\n";
        else
            written += c;
    }
    return written;
}

// Nothing detected yet; the machine of the README's report; a strong one.
const HardwareProfile kComputers[] = {
    Detected(0, 0, 0, 0),
    Detected(5192, 24105, 4095, 55),
    Detected(64000, 32768, 16384, 500),
};
// The computer whose report is recorded too.
constexpr std::size_t kReportedComputer = 1;

const struct {
    const char* name;
    Control label;
} kLabels[] = {
    {"cpu", CpuResultLabel},   {"memory", MemoryResultLabel}, {"video", VideoResultLabel},
    {"disk", DiskResultLabel}, {"verdict", VerdictLabel},
};

class RecordedPagesTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        AppTest::PlaceCatalogue(ReadRunFile("six-column-games.dat"));
        AppTest::StartProgramQuickly();
    }
    static void TearDownTestSuite() { AppTest::StopProgram(); }
};

TEST_F(RecordedPagesTest, SixFieldRecordsShowThePageAsRecorded) {
    CheckSession& session = Session();
    const std::int32_t games = session.catalogue.GetRecordCount();
    ASSERT_GT(games, 40);
    std::string pages;
    for (std::int32_t record = 1; record <= games; ++record) {
        for (std::size_t computer = 0; computer < std::size(kComputers); ++computer) {
            const HardwareProfile& detected = kComputers[computer];
            session.profile = detected;
            AppTest::EvaluateRecord(record);
            pages += "== record " + std::to_string(record) + ", computer " +
                     std::to_string(detected.cpuMhz) + " " + std::to_string(detected.memoryMb) +
                     " " + std::to_string(detected.videoMemoryMb) + " " +
                     std::to_string(detected.diskFreeGb) + "\n";
            for (const auto& label : kLabels) {
                pages += std::string(label.name) + ": " +
                         Readable(WindowRuntime::GetControlText(label.label)) + " | colour " +
                         std::to_string(WindowRuntime::GetLabelTextColor(label.label)) +
                         " | tooltip " + Readable(WindowRuntime::GetControlTooltip(label.label)) +
                         "\n";
            }
            if (computer != kReportedComputer) continue;
            // The report's date line is the clock's.
            std::string report = ShownReportText(session);
            const std::size_t date = report.find("\r\n") + 2;
            report.erase(date, report.find("\r\n", date) + 2 - date);
            pages += "report: " + Readable(report) + "\n";
        }
    }
    // What this run showed, beside the record, to compare or take over.
    std::ofstream(WindowRuntime::GetRunDirectory() + "\\pages-shown.txt", std::ios::binary)
        << pages;
    const std::string recorded = ReadRunFile("pages.txt");
    ASSERT_FALSE(recorded.empty()) << "no record of the pages beside the test";
    EXPECT_TRUE(pages == recorded)
        << "the pages differ from the record; this run's are in pages-shown.txt beside the test";
}

}  // namespace
