/*
 * Tests the hardware detection behind step two and how the verdict uses it, both on this computer
 * and with fakes. The DetectionTest fixture swaps in fake WMI objects, display adapter registry
 * keys and a fake free-space call. DetectHardware fills the session's profile and the page's info
 * labels. EvaluateRecord and EvaluateSelectedGame then judge a record against that profile, and
 * the copied report and the verdict tooltips are checked to hold the detected lines. Most
 * fake-driven tests first swap the probe's event processor for one that does nothing.
 */
#include "app/detect_hardware.h"

#include <gtest/gtest.h>
#include <windows.h>

// mmsystem.h needs the types of windows.h.
#include <mmsystem.h>

#include <cstring>

#include "app/check_session.h"
#include "app/evaluate.h"
#include "app/main_window_controls.h"
#include "app/steps.h"
#include "app/tests/app_fixture.h"
#include "app/tests/detection_fixture.h"
#include "base/convert.h"
#include "evaluation/requirements.h"
#include "probe/platform_hooks.h"
#include "probe/system_info.h"
#include "probe/testing.h"
#include "probe/video_memory.h"
#include "probe/wmi_query.h"
#include "runtime/window_runtime.h"
#include "win/text.h"
#include "win/window_text.h"

namespace {

using WindowRuntime::GetControlText;
using WindowRuntime::GetControlTooltip;

// The size is compared first, so text.size() - end.size() cannot wrap around when the text is
// shorter than the ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(DetectionTest, OnThisComputerFindsProcessorMemoryAndOperatingSystem) {
    DetectHardware(Session());
    const HardwareProfile& profile = Session().profile;
    EXPECT_NE(GetControlText(CpuInfoLabel), "");
    EXPECT_GT(profile.maxClockMhz, 0);
    EXPECT_GT(profile.logicalProcessors, 0);
    // The CPU figure is the clock times the logical processors: 2400 MHz and 4 processors give
    // 9600.
    EXPECT_EQ(profile.cpuMhz, profile.maxClockMhz * profile.logicalProcessors);
    EXPECT_GT(profile.memoryMb, 0);
    EXPECT_EQ(GetControlText(MemoryInfoLabel), IntToText(profile.memoryMb) + " MB");
    EXPECT_TRUE(EndsWith(GetControlText(VideoInfoLabel),
                         "   显存 " + IntToText(profile.videoMemoryMb) + " MB"))
        << GetControlText(VideoInfoLabel);
    // rfind(prefix, 0) == 0 holds only when the text starts with the prefix, so whatever follows
    // the GB figure is not checked.
    EXPECT_EQ(GetControlText(DiskInfoLabel)
                  .rfind(WindowRuntime::GetSelectedDrive(DriveBox) +
                             "盘剩余: " + IntToText(profile.diskFreeGb) + " GB",
                         0),
              0u)
        << GetControlText(DiskInfoLabel);
    EXPECT_NE(GetControlText(OsInfoLabel), "");
}

// Wine's WMI names a card only when Wine's display libraries of the
// program's own bitness are installed; without them the video line shows a
// made-up size and the verdict follows it.
TEST_F(DetectionTest, WmiOnThisComputerNamesACardNotTheControllersDeviceId) {
    const std::string description =
        QueryWmiProperty("Select * From Win32_VideoController", "Description");
    const std::wstring wide = win::Utf8ToUtf16(description);
    // The UTF-8 answer is widened, then copied unit by unit into a u16string; this matches on
    // Windows, where wchar_t is 16 bits.
    EXPECT_FALSE(IsControllerDeviceId(std::u16string(wide.begin(), wide.end())))
        << "WMI describes the card as \"" << description
        << "\": Wine could not ask its display driver (are its GL libraries installed for "
        << (sizeof(void*) == 4 ? "i386" : "amd64") << "?)";
    DetectHardware(Session());
    // rfind at position 0 gives npos when the line does not begin with "VideoController", the
    // device-ID form of a card's name.
    EXPECT_EQ(GetControlText(VideoInfoLabel).rfind("VideoController", 0), std::string::npos)
        << GetControlText(VideoInfoLabel);
}

TEST_F(DetectionTest, WithoutASoundDeviceTheSoundLineSaysNoneWasFound) {
    // A missing sound device cannot be faked here, so the test only runs on a machine that has
    // none.
    if (waveOutGetNumDevs() != 0) GTEST_SKIP() << "this machine has a wave output device";
    // Stale text first shows that detection overwrites the line rather than leaving it as it was.
    WindowRuntime::SetControlText(SoundInfoLabel, "stale");
    DetectHardware(Session());
    EXPECT_EQ(GetControlText(SoundInfoLabel), "未检测到声卡");
}

TEST_F(DetectionTest, MemoryIsTheTotalPhysicalMemoryInWholeMb) {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    // Shifting by 20 gives whole MB rounded down: 8589934591 bytes would give 8191.
    EXPECT_EQ(Probe::GetMemorySizeMb(), static_cast<std::int32_t>(status.ullTotalPhys >> 20));
}

// One fake WMI world, with the profile figures and the three label lines it should produce.
struct FakeDetectionCase {
    const char* what;
    std::map<std::wstring, Objects> wmi;
    std::int32_t videoMemoryMb, maxClockMhz, logicalProcessors, cpuMhz;
    std::string cpuLine, videoLine, osLine;
};

TEST_F(DetectionTest, TurnsWmiValuesIntoTheProfileAndTheLines) {
    // AdapterRAM 4293918720 bytes shifted by 20 is 4095 MB, and 2400 MHz times 4 gives 9600. In
    // the second case 134217728 and 268435456 bytes are 128 and 256 MB, and the larger is kept.
    // With no processor count the clock is still read, but the product is 0.
    FakeDetectionCase cases[] = {
        {"a 4 GB card and four logical processors",
         {{kVideoQuery,
           {{{L"AdapterRAM", UInt32(4293918720u)}, {L"Description", Text(L"显卡甲")}}}},
          {kProcessorQuery,
           {{{L"MaxClockSpeed", UInt32(2400)},
             {L"NumberOfLogicalProcessors", UInt32(4)},
             {L"Name", Text(L"Fake CPU")}}}},
          {kOsQuery, {{{L"Caption", Text(L"Fake OS")}}}}},
         4095,
         2400,
         4,
         9600,
         "Fake CPU",
         "显卡甲   显存 4095 MB",
         "Fake OS"},
        {"two video controllers: the one with more memory counts",
         {{kVideoQuery,
           {{{L"AdapterRAM", UInt32(134217728)}, {L"Description", Text(L"first")}},
            {{L"AdapterRAM", UInt32(268435456)}, {L"Description", Text(L"second")}}}}},
         256,
         0,
         0,
         0,
         "",
         "second   显存 256 MB",
         ""},
        {"no logical processor count",
         {{kProcessorQuery, {{{L"MaxClockSpeed", UInt32(2400)}, {L"Name", Text(L"cpu")}}}}},
         0,
         2400,
         0,
         0,
         "cpu",
         "   显存 0 MB",
         ""},
        {"WMI without any of the classes", {}, 0, 0, 0, 0, "", "   显存 0 MB", ""},
    };
    // No messages are dispatched midway through detection.
    Probe::Testing::SetEventProcessor([] {});
    // AdapterRAM alone, whatever card this computer's registry describes.
    UseAdapterKeys({});
    for (FakeDetectionCase& c : cases) {
        FakeWmi wmi(world, c.wmi);
        UseFakeWmi(wmi);
        // The profile is cleared each round, so a figure from the previous case cannot pass for
        // this one's.
        Session().profile = HardwareProfile{};
        DetectHardware(Session());
        const HardwareProfile& profile = Session().profile;
        EXPECT_EQ(profile.videoMemoryMb, c.videoMemoryMb) << c.what;
        EXPECT_EQ(profile.maxClockMhz, c.maxClockMhz) << c.what;
        EXPECT_EQ(profile.logicalProcessors, c.logicalProcessors) << c.what;
        EXPECT_EQ(profile.cpuMhz, c.cpuMhz) << c.what;
        // Memory is not read from WMI, so it stays positive in every case.
        EXPECT_GT(profile.memoryMb, 0) << c.what;
        EXPECT_EQ(GetControlText(CpuInfoLabel), c.cpuLine) << c.what;
        EXPECT_EQ(GetControlText(VideoInfoLabel), c.videoLine) << c.what;
        EXPECT_EQ(GetControlText(OsInfoLabel), c.osLine) << c.what;
    }
}

// Builds a REG_SZ value as the registry stores it: each UTF-16 code unit as two little-endian
// bytes, terminating null included. A character beyond the BMP is two units here, and each is
// split in turn.
RegistryValue Utf16Name(const std::wstring& name) {
    RegistryValue value{REG_SZ, {}};
    for (wchar_t unit : name + L'\0') {
        value.bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        value.bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return value;
}

// The eight bytes are copied in host order, which on Windows is the little-endian layout of
// REG_QWORD.
RegistryValue Qword(std::uint64_t number) {
    RegistryValue value{REG_QWORD, std::vector<std::uint8_t>(sizeof number)};
    std::memcpy(value.bytes.data(), &number, sizeof number);
    return value;
}

// Names as the system gives them, with characters no code page of the
// system needs to hold (™, ®, a Latin letter GBK lacks, one beyond the BMP):
// they reach the lines on the page, are matched against the driver's
// UTF-16 name, and go into the copied report unchanged.
TEST_F(DetectionTest, HardwareNamesOutsideGbkReachTheLinesAndTheReportUnchanged) {
    Probe::Testing::SetEventProcessor([] {});
    const std::wstring card = L"Radeon\u2122 \u0150 RX \U0001F600";
    FakeWmi wmi(world, {{kVideoQuery,
                         {{{L"AdapterRAM", UInt32(4293918720u)}, {L"Description", Text(card)}}}},
                        {kProcessorQuery,
                         {{{L"MaxClockSpeed", UInt32(3000)},
                           {L"NumberOfLogicalProcessors", UInt32(2)},
                           {L"Name", Text(L"Intel\u00AE Core\u2122 i5")}}}},
                        {kOsQuery, {{{L"Caption", Text(L"Windows\u00AE 11 \u0150")}}}}});
    UseFakeWmi(wmi);
    // The key named by the card's own UTF-16 name registers 8 << 30 bytes, which is 8192 MB. That
    // figure replaces AdapterRAM's 4095.
    UseAdapterKeys({{Utf16Name(card), {}, Qword(8ull << 30), {}}});
    DetectHardware(Session());
    const std::string videoLine = "Radeon™ Ő RX 😀   显存 8192 MB";
    EXPECT_EQ(GetControlText(VideoInfoLabel), videoLine);
    // Read back as wide window text as well, so the check does not rest only on GetControlText's
    // conversion to UTF-8.
    EXPECT_EQ(win::WideWindowText(GetControlHandle(VideoInfoLabel)),
              L"Radeon\u2122 \u0150 RX \U0001F600   显存 8192 MB");
    EXPECT_EQ(Session().profile.videoMemoryMb, 8192) << "matched with the driver's own name";
    EXPECT_EQ(GetControlText(CpuInfoLabel), "Intel® Core™ i5");
    EXPECT_EQ(GetControlText(OsInfoLabel), "Windows® 11 Ő");
    // Evaluating a record produces the report that is searched next.
    AppTest::EvaluateRecord(1);
    const std::string report = ShownReportText(Session());
    for (const char* line :
         {"显卡: Radeon™ Ő RX 😀   显存 8192 MB", "CPU: Intel® Core™ i5", "操作系统: Windows® 11 Ő"})
        EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
}

// The report holds what the detection found, not whatever the page's labels
// show when it is copied.
TEST_F(DetectionTest, TheReportHoldsTheDetectedLinesNotTheLabelsTexts) {
    Probe::Testing::SetEventProcessor([] {});
    FakeWmi wmi(world, {{kProcessorQuery, {{{L"Name", Text(L"Fake CPU")}}}},
                        {kOsQuery, {{{L"Caption", Text(L"Fake OS")}}}}});
    UseFakeWmi(wmi);
    DetectHardware(Session());
    ASSERT_EQ(GetControlText(CpuInfoLabel), "Fake CPU");
    AppTest::EvaluateRecord(1);
    // The labels are overwritten after the evaluation, so the report can only hold them if it
    // reads the page at copy time.
    for (const WindowRuntime::Control label : {CpuInfoLabel, MemoryInfoLabel, VideoInfoLabel,
                                               DiskInfoLabel, SoundInfoLabel, OsInfoLabel})
        WindowRuntime::SetControlText(label, "label");
    const std::string report = ShownReportText(Session());
    // The CRLF on each side shows that the CPU line stands as a whole line of its own.
    EXPECT_NE(report.find("\r\nCPU: Fake CPU\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\r\n操作系统: Fake OS\r\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("label"), std::string::npos) << report;
}

// The card's name from WMI is matched against the driver's UTF-16 name.
TEST_F(DetectionTest, TheRegisteredSizeOfTheNamedCardGoesIntoTheProfileAndTheLine) {
    Probe::Testing::SetEventProcessor([] {});
    FakeWmi wmi(world,
                {{kVideoQuery,
                  {{{L"AdapterRAM", UInt32(4293918720u)}, {L"Description", Text(L"显卡甲")}}}}});
    UseFakeWmi(wmi);
    // Two keys: the larger 12 GB belongs to another name, so only the key matching the WMI
    // description counts, giving 8 << 30 bytes = 8192 MB.
    UseAdapterKeys({{Utf16Name(L"显卡乙"), {}, Qword(12ull << 30), {}},
                    {Utf16Name(L"显卡甲"), {}, Qword(8ull << 30), {}}});
    DetectHardware(Session());
    EXPECT_EQ(Session().profile.videoMemoryMb, 8192);
    EXPECT_EQ(GetControlText(VideoInfoLabel), "显卡甲   显存 8192 MB");
}

// Wine's WMI without its display driver (a 32-bit Wine without its 32-bit GL
// libraries) describes the controller by its device ID and a made-up size.
TEST_F(DetectionTest, TheControllersDeviceIdGivesWayToTheDriversNameForTheCard) {
    Probe::Testing::SetEventProcessor([] {});
    FakeWmi wmi(
        world,
        {{kVideoQuery,
          {{{L"AdapterRAM", UInt32(536870912)}, {L"Description", Text(L"VideoController1")}}}}});
    UseFakeWmi(wmi);
    // With a device-ID description and one key, the key's name and its 2 << 30 bytes (2048 MB)
    // replace WMI's name and its 536870912 bytes (512 MB).
    UseAdapterKeys({{Utf16Name(L"显卡甲"), {}, Qword(2ull << 30), {}}});
    DetectHardware(Session());
    EXPECT_EQ(GetControlText(VideoInfoLabel), "显卡甲   显存 2048 MB");
    EXPECT_EQ(Session().profile.videoMemoryMb, 2048) << "the named key's size counts";
}

// A gaming laptop: an integrated card whose shared memory AdapterRAM reads
// as 2 GB, and a discrete one whose AdapterRAM stops short of 4 GB while its
// driver registered 8 GB. Whichever order WMI lists them in, the line names
// the discrete card with its own memory.
TEST_F(DetectionTest, OfTwoCardsTheOneWithMoreMemoryIsNamedWithItsOwnSize) {
    Probe::Testing::SetEventProcessor([] {});
    // 2048u << 20 is 2 GB of shared memory, while the discrete card's AdapterRAM stops at 4095 MB.
    // The integrated card's key has no size, so its AdapterRAM figure stands.
    const std::vector<FakeProperty> integrated = {{L"Description", Text(L"集成显卡")},
                                                  {L"AdapterRAM", UInt32(2048u << 20)}};
    const std::vector<FakeProperty> discrete = {{L"Description", Text(L"独立显卡")},
                                                {L"AdapterRAM", UInt32(4293918720u)}};
    const std::vector<DisplayAdapterKey> keys = {
        {Utf16Name(L"独立显卡"), {}, Qword(8ull << 30), {}}, {Utf16Name(L"集成显卡"), {}, {}, {}}};
    // Both orders are run, so the choice cannot come from WMI listing the discrete card first.
    for (const bool integratedFirst : {true, false}) {
        const Objects controllers =
            integratedFirst ? Objects{integrated, discrete} : Objects{discrete, integrated};
        FakeWmi wmi(world, {{kVideoQuery, controllers}});
        UseFakeWmi(wmi);
        UseAdapterKeys(keys);
        DetectHardware(Session());
        EXPECT_EQ(GetControlText(VideoInfoLabel), "独立显卡   显存 8192 MB");
        EXPECT_EQ(Session().profile.videoMemoryMb, 8192);
        int videoQueries = 0;
        for (const FakeDispatch::Call& call : wmi.Services().Calls()) {
            // Counts the calls on the fake WMI services whose first argument is the video query.
            videoQueries += call.arguments.at(0) == kVideoQuery;
        }
        EXPECT_EQ(videoQueries, 1) << "one query reads every card";
        // The verdict's video line names both, in WMI's order.
        AppTest::EvaluateRecord(1);
        const std::string tooltip = GetControlTooltip(VideoResultLabel);
        // Each card's line follows a CRLF. Only the discrete card carries the "in use by the game"
        // mark, and its position relative to the integrated card follows WMI's order.
        const std::size_t integratedAt = tooltip.find("\r\n集成显卡   显存 2048 MB");
        const std::size_t discreteAt = tooltip.find("\r\n独立显卡   显存 8192 MB  (游戏使用)");
        EXPECT_NE(integratedAt, std::string::npos) << tooltip;
        EXPECT_NE(discreteAt, std::string::npos) << tooltip;
        EXPECT_EQ(integratedAt < discreteAt, integratedFirst) << tooltip;
        EXPECT_EQ(tooltip.find("集成显卡   显存 2048 MB  (游戏使用)"), std::string::npos);
    }
}

TEST_F(DetectionTest, OfASingleCardTheVerdictsVideoLineNamesNoList) {
    Probe::Testing::SetEventProcessor([] {});
    FakeWmi wmi(
        world,
        {{kVideoQuery, {{{L"AdapterRAM", UInt32(268435456)}, {L"Description", Text(L"显卡甲")}}}}});
    UseFakeWmi(wmi);
    UseAdapterKeys({});
    DetectHardware(Session());
    AppTest::EvaluateRecord(1);
    // With a single card, the tooltip has no list heading for this computer's cards.
    EXPECT_EQ(GetControlTooltip(VideoResultLabel).find("本机显卡"), std::string::npos);
}

TEST_F(DetectionTest, WithoutWmiTheWmiValuesAreZeroAndTheLinesKeepTheirFixedParts) {
    // A locator factory that yields null leaves detection with no WMI at all.
    Probe::Testing::SetLocatorFactory([]() -> IDispatch* { return nullptr; });
    UseAdapterKeys({});
    // Sevens are seeded, so zeros afterwards prove detection reset the WMI figures rather than
    // leaving them.
    Session().profile.videoMemoryMb = Session().profile.maxClockMhz = 7;
    Session().profile.logicalProcessors = Session().profile.cpuMhz = 7;
    DetectHardware(Session());
    EXPECT_EQ(Session().profile.videoMemoryMb, 0);
    EXPECT_EQ(Session().profile.maxClockMhz, 0);
    EXPECT_EQ(Session().profile.logicalProcessors, 0);
    EXPECT_EQ(Session().profile.cpuMhz, 0);
    EXPECT_EQ(GetControlText(CpuInfoLabel), "");
    EXPECT_EQ(GetControlText(VideoInfoLabel), "   显存 0 MB");
    EXPECT_EQ(GetControlText(OsInfoLabel), "");
    EXPECT_GT(Session().profile.memoryMb, 0) << "memory does not come from WMI";
}

TEST_F(DetectionTest, FreeSpaceOfTheChosenDriveIsRoundedToWholeGb) {
    // Free bytes are rounded to the nearest whole GB, a half going up. 1610612736 is 1.5 GB and
    // gives 2. 536870911, one byte under half a GB, gives 0. 40000000000 is about 37.25 GB and
    // gives 37.
    struct Case {
        ULONGLONG freeBytes;
        std::int32_t expectedGb;
    } cases[] = {
        {1610612736ull, 2},   {1073741823ull, 1}, {536870911ull, 0},   {0, 0},
        {40000000000ull, 37}, {70ull << 30, 70},  {100ull << 30, 100}, {1000ull << 30, 1000},
    };
    const std::string drive = WindowRuntime::GetSelectedDrive(DriveBox);
    ASSERT_EQ(drive.size(), 1u);
    for (const Case& c : cases) {
        std::string pathAsked;
        Probe::Testing::SetDiskFreeSpaceCall([&](LPCSTR path, ULARGE_INTEGER* freeForCaller,
                                                 ULARGE_INTEGER* total, ULARGE_INTEGER* totalFree) {
            pathAsked = path;
            freeForCaller->QuadPart = c.freeBytes;
            // Total and total-free are set to twice the caller's share, so only the caller's free
            // bytes can produce the figure.
            total->QuadPart = totalFree->QuadPart = c.freeBytes * 2;
            return TRUE;
        });
        const std::string line = GetFreeDiskSpaceText(Session());
        // The drive is asked for as its letter with a colon and backslash, such as C:\.
        EXPECT_EQ(pathAsked, drive + ":\\");
        EXPECT_EQ(Session().profile.diskFreeGb, c.expectedGb) << c.freeBytes;
        EXPECT_EQ(line, drive + "盘剩余: " + IntToText(c.expectedGb) + " GB");
    }
}

// Picks the drive in the drive box as the player does; false if it is not listed.
bool ChooseDrive(char letter) {
    HWND box = WindowRuntime::GetControlHandle(DriveBox);
    const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[64] = {};
        // An item whose text length does not fit the buffer is passed over.
        if (SendMessageW(box, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof text)) continue;
        SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        // CB_SETCURSEL returns the index it selected, so equality means the choice took.
        if (text[0] == letter) return SendMessageW(box, CB_SETCURSEL, i, 0) == i;
    }
    return false;
}

// The verdict once judged the drive step two had measured, whatever the box
// said when step three ran: 40 GB needed, Z: measured with 61 GB, then D:
// chosen with 24 GB, and the verdict passed on Z:'s figure.
TEST_F(DetectionTest, TheVerdictJudgesTheDriveChosenNotTheOneMeasuredBefore) {
    int measured = 0;
    Probe::Testing::SetDiskFreeSpaceCall([&](LPCSTR path, ULARGE_INTEGER* freeForCaller,
                                             ULARGE_INTEGER* total, ULARGE_INTEGER* totalFree) {
        ++measured;
        // Only C: has free space, 100 GB; every other drive reads 0.
        freeForCaller->QuadPart = std::string(path) == "C:\\" ? 100ull << 30 : 0;
        total->QuadPart = totalFree->QuadPart = freeForCaller->QuadPart;
        return TRUE;
    });
    ASSERT_TRUE(ChooseDrive('Z'));
    DetectHardware(Session());
    // Marks step two as done, as it would be after the detection.
    Session().ConfigDetected = true;
    ASSERT_EQ(Session().profile.diskFreeGb, 0);

    ASSERT_TRUE(ChooseDrive('C'));
    // Choosing C: after detecting on Z: makes the evaluation measure C: anew, so the verdict
    // judges 100 GB rather than Z:'s 0.
    EvaluateSelectedGame();
    EXPECT_EQ(Session().profile.diskFreeGb, 100);
    EXPECT_EQ(GetControlText(DiskInfoLabel).rfind("C盘剩余: 100 GB", 0), 0u)
        << GetControlText(DiskInfoLabel);
    EXPECT_EQ(GetControlText(DiskResultLabel).rfind("磁盘空间检测通过！", 0), 0u)
        << GetControlText(DiskResultLabel);
    EXPECT_NE(ShownReportText(Session()).find("C盘剩余: 100 GB"), std::string::npos)
        << ShownReportText(Session());

    // The same drive again is not measured again: the detection's figure stands.
    const int before = measured;
    // The drive is unchanged, so the free-space call count must stay the same.
    EvaluateSelectedGame();
    EXPECT_EQ(measured, before);
}

// A drive that has gone (a card taken out, a network drive dropped) or has
// no medium cannot be read: its line says so, and the verdict does not judge
// the disk on a figure never measured. Once the drive can be read again, it
// is measured and judged as any other.
TEST_F(DetectionTest, ADriveThatCannotBeReadIsSaidSoAndNotJudged) {
    bool readable = false;
    Probe::Testing::SetDiskFreeSpaceCall(
        [&readable](LPCSTR, ULARGE_INTEGER* freeForCaller, ULARGE_INTEGER*, ULARGE_INTEGER*) {
            // What a failed call leaves in its outputs is not a size.
            freeForCaller->QuadPart = readable ? 70ull << 30 : 0xCCCCCCCCCCCCCCCCull;
            return readable ? TRUE : FALSE;
        });
    // Everything else this computer has is more than the game needs.
    Probe::Testing::SetLocatorFactory([]() -> IDispatch* { return nullptr; });
    UseAdapterKeys({});
    const std::string drive = WindowRuntime::GetSelectedDrive(DriveBox);
    DetectHardware(Session());
    Session().ConfigDetected = true;
    // A CPU and video figure high enough that only the disk could hold the verdict back.
    Session().profile.cpuMhz = 9600;
    Session().profile.videoMemoryMb = 4096;

    EXPECT_EQ(GetControlText(DiskInfoLabel), drive + "盘无法读取");
    EXPECT_TRUE(Session().profile.diskUnreadable);
    EvaluateSelectedGame();
    EXPECT_EQ(GetControlText(DiskResultLabel).rfind("磁盘空间无法检测！", 0), 0u)
        << GetControlText(DiskResultLabel);
    EXPECT_EQ(GetControlText(DiskResultLabel).find("本机"), std::string::npos)
        << "a figure never measured: " << GetControlText(DiskResultLabel);
    // A COLORREF is 0x00BBGGRR, so 0x0080FF is red 255, green 128, blue 0.
    EXPECT_EQ(WindowRuntime::GetLabelTextColor(DiskResultLabel), 0x0080FFu) << "orange";
    // The unmeasured disk is not held against the game, so the overall verdict still passes.
    EXPECT_EQ(GetControlText(VerdictLabel), "恭喜您，您的配置可以流畅运行Game！");
    const std::string report = ShownReportText(Session());
    EXPECT_NE(report.find("磁盘: " + drive + "盘无法读取\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("磁盘空间: 需要 1 GB  无法检测\r\n"), std::string::npos) << report;

    // Once the call succeeds, GetFreeDiskSpaceText measures again, clears the unreadable flag and
    // takes 70 GB.
    readable = true;
    GetFreeDiskSpaceText(Session());
    EXPECT_FALSE(Session().profile.diskUnreadable);
    EXPECT_EQ(Session().profile.diskFreeGb, 70);
    EvaluateSelectedGame();
    EXPECT_EQ(GetControlText(DiskResultLabel).rfind("磁盘空间检测通过！", 0), 0u)
        << GetControlText(DiskResultLabel);
}

TEST_F(DetectionTest, UnknownDriveLettersMeasureNothingOnThisComputer) {
    char unused = 0;
    const DWORD drives = GetLogicalDrives();
    // In GetLogicalDrives' mask, bit 0 is A:, so Z: is bit 25. The letters are searched from Z:
    // down to D: for one this computer lacks.
    for (char letter = 'Z'; letter >= 'D'; --letter) {
        if (!(drives & (1u << (letter - 'A')))) {
            unused = letter;
            break;
        }
    }
    ASSERT_NE(unused, 0);
    // These are the real calls: a letter with no drive, and an empty path, both give no value,
    // while C: gives more than zero.
    EXPECT_FALSE(GetFreeBytesForCaller(std::string(1, unused) + ":\\").has_value());
    EXPECT_FALSE(GetFreeBytesForCaller("").has_value());
    EXPECT_GT(GetFreeBytesForCaller("C:\\").value_or(0), 0u);
}

}  // namespace
