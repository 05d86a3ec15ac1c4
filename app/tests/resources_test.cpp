// The icon, the version information and the manifest of the built program,
// read back from the file with the resource functions, the way Explorer and
// the window class read them. Both Windows builds are checked: the one these
// tests belong to, and its sibling (i686 or x86_64) when it has been built.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "runtime/window_runtime.h"
#include "vantrel_version.h"

namespace {

struct Build {
    const char* name;
    const char* exeFromTestDir;  // relative to the test's run directory
    bool required;
};
void PrintTo(const Build& build, std::ostream* out) {
    *out << build.name;
}

#ifdef _WIN64
const Build kBuilds[] = {
    {"x86_64", "\\..\\..\\bin\\VantrelCheck.exe", true},
    {"i686", "\\..\\..\\..\\win32\\bin\\VantrelCheck.exe", false},
};
#else
const Build kBuilds[] = {
    {"i686", "\\..\\..\\bin\\VantrelCheck.exe", true},
    {"x86_64", "\\..\\..\\..\\win64\\bin\\VantrelCheck.exe", false},
};
#endif

// The program's file mapped for its resources only: nothing of it runs.
class ResourceFile {
  public:
    explicit ResourceFile(const std::string& path)
        : module_(LoadLibraryExA(path.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ResourceFile() {
        if (module_) FreeLibrary(module_);
    }
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    HMODULE Get() const { return module_; }
    // The bytes of one resource; empty when it does not exist.
    std::string Bytes(LPCSTR type, LPCSTR name) const {
        HRSRC info = FindResourceA(module_, name, type);
        if (!info) return {};
        HGLOBAL loaded = LoadResource(module_, info);
        const void* data = loaded ? LockResource(loaded) : nullptr;
        if (!data) return {};
        return std::string(static_cast<const char*>(data), SizeofResource(module_, info));
    }

  private:
    HMODULE module_;
};

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height, colorCount, reserved;
    WORD planes, bitCount;
    DWORD bytesInResource;
    WORD iconId;
};
#pragma pack(pop)

class ResourcesTest : public ::testing::TestWithParam<Build> {
  protected:
    void SetUp() override {
        path = WindowRuntime::GetRunDirectory() + GetParam().exeFromTestDir;
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
            if (GetParam().required) FAIL() << "no program at " << path;
            GTEST_SKIP() << "the " << GetParam().name << " build is not there: " << path;
        }
    }
    std::string path;
};

TEST_P(ResourcesTest, IconOneHasEverySizeAndEachDecodes) {
    ResourceFile file(path);
    ASSERT_NE(file.Get(), nullptr) << GetLastError();
    const std::string group = file.Bytes(RT_GROUP_ICON, MAKEINTRESOURCEA(1));
    ASSERT_GE(group.size(), 6u) << "no icon group 1";
    WORD count = 0;
    std::memcpy(&count, group.data() + 4, sizeof count);
    ASSERT_EQ(group.size(), 6 + count * sizeof(GroupIconEntry));

    std::set<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, group.data() + 6 + i * sizeof entry, sizeof entry);
        sizes.insert(entry.width == 0 ? 256 : entry.width);
        EXPECT_EQ(entry.bitCount, 32) << "size " << int(entry.width);
        // Each image of the group is there, as big as the group says.
        EXPECT_EQ(file.Bytes(RT_ICON, MAKEINTRESOURCEA(entry.iconId)).size(),
                  entry.bytesInResource);
    }
    // The small and large icons at 96 DPI, 125%, 150% and 200%, and Explorer's
    // largest view: Windows shrinks the next larger image where one is missing.
    for (int wanted : {16, 20, 24, 32, 40, 48, 64, 256})
        EXPECT_TRUE(sizes.count(wanted)) << "no " << wanted << "x" << wanted << " image";

    // The images the shell picks for the taskbar and Explorer decode to icons
    // of their size.
    for (int wanted : {16, 20, 24, 32, 40, 48, 64}) {
        auto* bytes = reinterpret_cast<PBYTE>(const_cast<char*>(group.data()));
        const int id = LookupIconIdFromDirectoryEx(bytes, TRUE, wanted, wanted, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0) << wanted;
        std::string image = file.Bytes(RT_ICON, MAKEINTRESOURCEA(id));
        HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(image.data()),
                                              static_cast<DWORD>(image.size()), TRUE, 0x00030000,
                                              wanted, wanted, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr) << wanted;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, wanted);
        EXPECT_EQ(bitmap.bmHeight, wanted);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// The version block as Explorer's properties page reads it.
std::vector<char> VersionBlock(const std::string& path) {
    const std::wstring wide(path.begin(), path.end());  // the build paths are ASCII
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(wide.c_str(), &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoW(wide.c_str(), 0, size, block.data())) block.clear();
    return block;
}

std::wstring VersionText(std::vector<char>& block, const std::wstring& key) {
    wchar_t* text = nullptr;
    UINT length = 0;
    const std::wstring query = L"\\StringFileInfo\\080404b0\\" + key;
    if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) ||
        !text)
        return L"<missing>";
    return std::wstring(text, length > 0 ? length - 1 : 0);
}

TEST_P(ResourcesTest, VersionInformationNamesTheProductInChinese) {
    std::vector<char> block = VersionBlock(path);
    ASSERT_FALSE(block.empty()) << "no version information";

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // The file VERSION's MAJOR.MINOR, in the numbers Explorer sorts by.
    int major = -1, minor = -1;
    ASSERT_EQ(std::sscanf(VANTREL_VERSION, "%d.%d", &major, &minor), 2);
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(minor, major)));
    EXPECT_EQ(fixed->dwProductVersionMS, static_cast<DWORD>(MAKELONG(minor, major)));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    DWORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    EXPECT_EQ(*translation, MAKELONG(0x0804, 1200));  // Simplified Chinese, UTF-16

    const struct {
        const wchar_t* key;
        const wchar_t* expected;
    } kStrings[] = {
        {L"ProductName", L"Vantrel游戏硬件配置检测器"},
        {L"FileDescription", L"Vantrel游戏硬件配置检测器"},
        {L"CompanyName", L"Vantrel"},
        {L"ProductVersion", L"" VANTREL_VERSION},
        {L"FileVersion", L"" VANTREL_VERSION_QUAD},
        {L"OriginalFilename", L"VantrelCheck.exe"},
    };
    for (const auto& s : kStrings) {
        const std::wstring actual = VersionText(block, s.key);
        EXPECT_TRUE(actual == s.expected) << "wrong " << std::string(s.key, s.key + wcslen(s.key));
    }
}

TEST_P(ResourcesTest, ManifestAsksForTheVersionSixCommonControls) {
    ResourceFile file(path);
    ASSERT_NE(file.Get(), nullptr);
    const std::string manifest = file.Bytes(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    EXPECT_EQ(manifest.rfind("<?xml", 0), 0u);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
    EXPECT_NE(
        manifest.find("name=\"Vantrel.GameHardwareCheck\" version=\"" VANTREL_VERSION_QUAD "\""),
        std::string::npos);
    EXPECT_NE(manifest.find("</assembly>"), std::string::npos) << "cut short";
}

// Aware of each monitor's scale, so that Windows hands it the real scale
// instead of stretching a 100% window as a picture.
TEST_P(ResourcesTest, ManifestDeclaresAwarenessOfEachMonitorsScale) {
    ResourceFile file(path);
    ASSERT_NE(file.Get(), nullptr);
    const std::string manifest = file.Bytes(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Builds, ResourcesTest, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
