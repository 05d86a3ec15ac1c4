// A thousand rounds of steps one, two and three with real button messages on
// the real main window must leave what the process holds flat: live GDI
// objects, windows and committed private memory, counted from sources that
// work under Wine (GetGuiResources reads 0 there). The detection stands in
// without WMI, which would take seconds a round; memory, sound, the drive's
// free space and the display keys are read for real. Afterwards the window
// still answers another thread and the verdict is the right one.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/check_session.h"
#include "app/evaluate.h"
#include "app/main_window_controls.h"
#include "app/tests/app_fixture.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/stored_text.h"
#include "probe/testing.h"
#include "runtime/testing.h"
#include "runtime/tests/window_test_support.h"
#include "runtime/window_runtime.h"
#include "win/testing/process_counts.h"

using namespace WindowRuntime;

namespace {

constexpr int kRounds = 1000;
// A build that is not the shipped one may run a shorter soak, named in
// VANTREL_SOAK_ROUNDS by its test's settings, to keep the suite's time down.
constexpr const char* kRoundsVariable = "VANTREL_SOAK_ROUNDS";
// Counted after this many rounds, once the images, fonts and caches that the
// first rounds create once are all there.
constexpr int kWarmRounds = 20;
// Room for the heap's own bookkeeping; a leak of even 1 KB a round exceeds it.
constexpr long long kMemoryTolerance = 512 * 1024;
constexpr long long kGdiTolerance = 2;

struct Counts {
    long long gdiObjects, windows, privateBytes;
};

Counts Measure() {
    return {static_cast<long long>(win::testing::LiveGdiObjects()),
            static_cast<long long>(win::testing::LiveWindows()),
            static_cast<long long>(win::testing::CommittedPrivateBytes())};
}

int Rounds() {
    const char* asked = std::getenv(kRoundsVariable);
    const int rounds = asked ? std::atoi(asked) : kRounds;
    if (rounds != kRounds) std::printf("a short soak: %d of %d rounds\n", rounds, kRounds);
    return rounds;
}

// 0 live GDI objects is a count that failed, and a flat 0 would check nothing.
void ExpectCounted(const Counts& c) {
    EXPECT_GT(c.gdiObjects, 0) << "the GDI handle table was not found";
}

void Print(int round, const Counts& c) {
    std::printf(
        "round %4d: %lld live GDI objects, %lld windows, %lld KB committed private memory\n", round,
        c.gdiObjects, c.windows, c.privateBytes / 1024);
    std::fflush(stdout);
}

void Click(Control button) {
    WindowTest::Click(GetControlHandle(button));
}

class SoakTest : public ::testing::Test {
  protected:
    void SetUp() override {
        using namespace Catalogue;
        const std::vector<CatalogueRecord> records = {
            {{StoredTextField("英雄联盟"), StoredTextField("竞技"), Int32Field(2000), Int32Field(1),
              Int32Field(0), Int32Field(0)}}};
        AppTest::PlaceCatalogue(*EncodeCatalogue(records));
        Probe::Testing::SetLocatorFactory([]() -> IDispatch* { return nullptr; });
        AppTest::StartProgramQuickly();
        WindowTest::Messages().clear();
    }
    void TearDown() override {
        AppTest::StopProgram();
        Probe::Testing::SetLocatorFactory(nullptr);
    }
};

TEST_F(SoakTest, AThousandRoundsOfTheThreeStepsLeaveTheProcessFlat) {
    ASSERT_NE(GetControlHandle(MainWindow), nullptr);
    SetControlText(SearchBox, "英雄");
    Click(SearchButton);

    const int rounds = Rounds();
    ASSERT_GT(rounds, kWarmRounds) << kRoundsVariable << " leaves no rounds after the warm ones";
    Counts warm{};
    const DWORD start = GetTickCount();
    for (int round = 1; round <= rounds; ++round) {
        Click(Step1Button);
        Click(Step2Button);
        AppTest::EndScanWindow();
        Click(Step3Button);
        if (round == kWarmRounds) {
            warm = Measure();
            Print(round, warm);
        } else if (round % 200 == 0 && round < rounds) {
            Print(round, Measure());
        }
    }
    const Counts end = Measure();
    Print(rounds, end);
    std::printf("%d rounds in %.1f s\n", rounds, (GetTickCount() - start) / 1000.0);

    EXPECT_TRUE(WindowTest::Messages().empty()) << WindowTest::Messages()[0].text;
    ExpectCounted(warm);
    EXPECT_LE(end.gdiObjects - warm.gdiObjects, kGdiTolerance);
    EXPECT_EQ(end.windows, warm.windows);
    EXPECT_LE(end.privateBytes - warm.privateBytes, kMemoryTolerance);

    // The rounds did the work: the last one ended on a verdict for the game.
    // With no WMI the processor reads 0 MHz, so the processor line fails.
    EXPECT_TRUE(IsControlVisible(VerdictLabel));
    EXPECT_EQ(GetControlText(VerdictLabel), "对不起，您的配置可能无法流畅运行英雄联盟！");
    // The written sentence first; the figures follow it.
    EXPECT_EQ(GetControlText(CpuResultLabel).rfind("CPU检测未通过！", 0), 0u)
        << GetControlText(CpuResultLabel);

    // Another thread's message is answered while the event loop runs.
    HWND main = GetControlHandle(MainWindow);
    bool answered = false;
    std::thread other([main, &answered] {
        DWORD_PTR result = 0;
        answered = SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
    });
    Testing::PumpFor(300);
    other.join();
    EXPECT_TRUE(answered);
}

// Every evaluation decodes its verdict's icon for the picture box; the one it
// replaces must go, or a user who checks many games grows the process
// without bound. The three verdicts take turns so each new icon replaces a
// different one, and the box is painted each time.
TEST(VerdictIconSoakTest, HundredsOfVerdictsInTurnLeaveTheProcessFlat) {
    using namespace Catalogue;
    // Against the profile of a program that has detected nothing (all 0):
    // nothing required runs smoothly, a processor requirement may not, a disk
    // requirement cannot.
    const std::vector<CatalogueRecord> records = {
        {{StoredTextField("轻"), StoredTextField("益智"), Int32Field(0), Int32Field(0),
          Int32Field(0), Int32Field(0)}},
        {{StoredTextField("中"), StoredTextField("竞技"), Int32Field(2000), Int32Field(0),
          Int32Field(0), Int32Field(0)}},
        {{StoredTextField("重"), StoredTextField("射击"), Int32Field(0), Int32Field(0),
          Int32Field(0), Int32Field(500)}},
    };
    AppTest::PlaceCatalogue(*EncodeCatalogue(records));
    AppTest::StartProgramQuickly();
    ASSERT_NE(GetControlHandle(MainWindow), nullptr);
    SetControlVisible(VerdictPicture, true);
    HWND box = GetControlHandle(VerdictPicture);

    constexpr int kEvaluations = 300;
    const char* const kSentences[] = {"恭喜您，您的配置可以流畅运行轻！",
                                      "对不起，您的配置可能无法流畅运行中！",
                                      "对不起，您的配置无法运行重！"};
    Counts warm{};
    for (int i = 1; i <= kEvaluations; ++i) {
        AppTest::EvaluateRecord(i % 3 + 1);
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_EQ(GetControlText(VerdictLabel), kSentences[i % 3]) << "evaluation " << i;
        if (i == kWarmRounds) {
            warm = Measure();
            Print(i, warm);
        }
    }
    const Counts end = Measure();
    Print(kEvaluations, end);
    ExpectCounted(warm);
    EXPECT_LE(end.gdiObjects - warm.gdiObjects, kGdiTolerance);
    EXPECT_LE(end.privateBytes - warm.privateBytes, kMemoryTolerance);
    AppTest::StopProgram();
}

}  // namespace
