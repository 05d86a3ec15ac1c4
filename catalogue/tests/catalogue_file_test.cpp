#include "catalogue/catalogue_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <string>
#include <vector>

using namespace Catalogue;

// The largest single allocation made through operator new while a test
// watches, to show that a lying header is refused before its count is used.
namespace {
bool gWatchAllocations = false;
std::size_t gLargestAllocation = 0;
}  // namespace

// GCC sees through the replaced pair and calls malloc and free mismatched.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (gWatchAllocations && size > gLargestAllocation) gLargestAllocation = size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

std::string Le32(std::uint32_t v) {
    return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}

// A header for `count` records followed by `section` as the record bytes.
std::string FileWith(std::uint32_t count, const std::string& section) {
    return "VCAT" + Bytes({1, 0, 0, 0}) + Le32(count) +
           Le32(static_cast<std::uint32_t>(section.size())) + section;
}

std::string Encode(const std::vector<CatalogueRecord>& records) {
    std::string error;
    auto bytes = EncodeCatalogue(records, &error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or("");
}

// Letters of the English alphabet, in GBK text whose second bytes may be
// letters too: a double-byte character is stepped over whole.
bool HasLatinLetter(const std::string& gbk) {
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

CatalogueRecord Game(std::string_view name, std::int32_t cpu) {
    return {{TextField(name), TextField("角色扮演"), Int32Field(cpu), Int16Field(4096),
             Int16Field(2048), ByteField(50)}};
}

}  // namespace

TEST(CatalogueFile, LaysOutHeaderAndFieldsLittleEndian) {
    const std::string bytes =
        Encode({{{TextField("AB"), ByteField(200), Int16Field(-2), Int32Field(0x01020304),
                  Int64Field(-1), Float32Field(1.5f), Float64Field(-2.0)}}});
    const std::string expected =
        "VCAT" + Bytes({1, 0, 0, 0, 1, 0, 0, 0, 39, 0, 0, 0}) +
        Bytes({7,                                                    // field count
               7, 2,    0,    'A',  'B',                             // text, length 2
               1, 200,                                               // byte
               2, 0xFE, 0xFF,                                        // int16 -2
               3, 4,    3,    2,    1,                               // int32
               4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,    // int64 -1
               5, 0,    0,    0xC0, 0x3F,                            // float32 1.5
               6, 0,    0,    0,    0,    0,    0,    0,    0xC0});  // float64 -2
    EXPECT_EQ(bytes, expected);
}

TEST(CatalogueFile, EveryStoredTypeRoundTripsAtItsLimits) {
    const std::vector<CatalogueRecord> records = {
        {{ByteField(0), ByteField(255), Int16Field(std::numeric_limits<std::int16_t>::min()),
          Int16Field(std::numeric_limits<std::int16_t>::max())}},
        {{Int32Field(std::numeric_limits<std::int32_t>::min()),
          Int32Field(std::numeric_limits<std::int32_t>::max()),
          Int64Field(std::numeric_limits<std::int64_t>::min()),
          Int64Field(std::numeric_limits<std::int64_t>::max())}},
        {{Float32Field(0.1f), Float32Field(-std::numeric_limits<float>::max()), Float64Field(0.1),
          Float64Field(std::numeric_limits<double>::denorm_min())}},
        {},  // a record without fields
        {{TextField(""), TextField("使命召唤：现代战争 II"),
          TextField(std::string(kMaxTextBytes, 'x'))}},
        {std::vector<FieldValue>(kMaxFieldsPerRecord, ByteField(7))},
    };
    auto file = CatalogueFile::Parse(Encode(records));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->RecordCount(), static_cast<std::int32_t>(records.size()));
    for (std::size_t r = 0; r < records.size(); ++r) {
        const auto record = static_cast<std::int32_t>(r);
        EXPECT_EQ(file->Record(record).fields, records[r].fields) << "record " << r + 1;
        ASSERT_EQ(file->FieldCount(record), static_cast<int>(records[r].fields.size()));
        for (std::size_t f = 0; f < records[r].fields.size(); ++f)
            EXPECT_EQ(file->Field(record, static_cast<int>(f)), records[r].fields[f])
                << r + 1 << "/" << f + 1;
    }
}

TEST(CatalogueFile, AnEmptyCatalogueIsValid) {
    auto file = CatalogueFile::Parse(Encode({}));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->RecordCount(), 0);
}

TEST(CatalogueFile, WriterRefusesValuesItCannotStore) {
    const auto integer = [](RecordDatabase::FieldType type, std::int64_t value) {
        FieldValue field;
        field.type = type;
        field.integer = value;
        return field;
    };
    const auto real = [](RecordDatabase::FieldType type, double value) {
        FieldValue field;
        field.type = type;
        field.real = value;
        return field;
    };
    using T = RecordDatabase::FieldType;
    struct Case {
        const char* name;
        FieldValue value;
        const char* error;
    } cases[] = {
        {"byte below 0", integer(T::Byte, -1), "record 1, field 2: value -1 does not fit a byte"},
        {"byte above 255", integer(T::Byte, 256), "does not fit a byte"},
        {"int16 overflow", integer(T::Int16, 32768), "does not fit a 16-bit integer"},
        {"int32 overflow", integer(T::Int32, std::int64_t{1} << 31),
         "does not fit a 32-bit integer"},
        {"float32 overflow", real(T::Float32, 1e39), "finite 32-bit float"},
        {"float32 NaN", real(T::Float32, std::numeric_limits<double>::quiet_NaN()),
         "finite 32-bit float"},
        {"float64 infinity", real(T::Float64, std::numeric_limits<double>::infinity()),
         "not a finite number"},
        {"text too long", TextField(std::string(kMaxTextBytes + 1, 'x')), "longer than 65535"},
        {"text with NUL", TextField(std::string("a\0b", 3)), "not well-formed GBK"},
        {"lone lead byte", TextField("ab\x81"), "not well-formed GBK"},
        {"lone 0x80", TextField("\x80"), "not well-formed GBK"},
        {"bad trail byte", TextField("\xB0\x20"), "not well-formed GBK"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::vector<CatalogueRecord> records = {{{TextField("ok"), c.value}}};
        EXPECT_FALSE(EncodeCatalogue(records, &error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    const std::vector<CatalogueRecord> tooWide = {
        {std::vector<FieldValue>(kMaxFieldsPerRecord + 1, ByteField(1))}};
    EXPECT_FALSE(EncodeCatalogue(tooWide, &error));
    EXPECT_NE(error.find("256 fields"), std::string::npos) << error;
}

TEST(CatalogueFile, CorruptFilesAreRefusedWithTheirPlace) {
    const std::string goodRecord = Bytes({1, 1, 9});  // one byte field
    struct Case {
        const char* name;
        std::string bytes;
        std::int64_t record;
        int field;
        std::size_t offset;
        const char* what;
    } cases[] = {
        {"empty file", "", 0, 0, 0, "shorter than the 16-byte header"},
        {"short header", "VCAT" + Bytes({1, 0}), 0, 0, 0, "shorter than"},
        {"wrong magic", "VCAX" + FileWith(0, "").substr(4), 0, 0, 0, "wrong magic"},
        {"newer version", "VCAT" + Bytes({2, 0, 0, 0}) + Le32(0) + Le32(0), 0, 0, 4, "version 2"},
        {"reserved bytes", "VCAT" + Bytes({1, 0, 1, 0}) + Le32(0) + Le32(0), 0, 0, 6, "reserved"},
        {"truncated records", FileWith(1, goodRecord).substr(0, 18), 0, 0, 12, "(truncated)"},
        {"trailing bytes", FileWith(1, goodRecord) + "x", 0, 0, 12, "(trailing bytes)"},
        {"count beyond the bytes", FileWith(5, goodRecord), 0, 0, 8,
         "record count 5 cannot fit in 3"},
        {"count above int32", FileWith(0x80000000u, goodRecord), 0, 0, 8,
         "record count 2147483648"},
        {"fewer records than counted", FileWith(2, goodRecord), 2, 0, 19,
         "ends after 1 of 2 records"},
        {"more records than counted", FileWith(1, goodRecord + goodRecord), 0, 0, 19,
         "3 bytes follow"},
        {"field count past the end", FileWith(1, Bytes({2, 1, 9})), 1, 2, 19,
         "before the field's type"},
        {"unknown type tag", FileWith(2, goodRecord + Bytes({1, 8, 0})), 2, 1, 20,
         "unknown type tag 8"},
        {"zero type tag", FileWith(1, Bytes({1, 0})), 1, 1, 17, "unknown type tag 0"},
        {"int32 cut short", FileWith(1, Bytes({1, 3, 1, 2})), 1, 1, 17, "inside the field's value"},
        {"text length cut short", FileWith(1, Bytes({1, 7, 1})), 1, 1, 17,
         "inside the text length"},
        {"text past the end", FileWith(1, Bytes({1, 7, 5, 0, 'a', 'b'})), 1, 1, 17,
         "text of 5 bytes runs past"},
        {"text with lone lead byte", FileWith(1, Bytes({1, 7, 1, 0, 0xB0})), 1, 1, 17,
         "not well-formed GBK"},
        {"text with NUL", FileWith(1, Bytes({1, 7, 1, 0, 0})), 1, 1, 17, "not well-formed GBK"},
        {"float32 NaN", FileWith(1, Bytes({1, 5, 0, 0, 0xC0, 0x7F})), 1, 1, 17,
         "not a finite number"},
        {"float64 infinity", FileWith(1, Bytes({1, 6, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F})), 1, 1, 17,
         "not a finite"},
    };
    for (const Case& c : cases) {
        FileProblem problem;
        EXPECT_FALSE(CatalogueFile::Parse(c.bytes, &problem)) << c.name;
        EXPECT_EQ(problem.record, c.record) << c.name;
        EXPECT_EQ(problem.field, c.field) << c.name;
        EXPECT_EQ(problem.offset, c.offset) << c.name;
        EXPECT_NE(problem.what.find(c.what), std::string::npos) << c.name << ": " << problem.what;
        // What the player reads of it holds no English word.
        const std::string words = DescribeProblemInChinese(problem);
        EXPECT_FALSE(HasLatinLetter(words)) << c.name << ": " << words;
        EXPECT_NE(words.find("\xA3\xBA"), std::string::npos) << c.name;  // the full-width colon
    }
}

// A record that is not a game leaves the file readable: it is marked in the
// same pass, with its cause and place, and the records around it stay games.
TEST(CatalogueFile, RecordsThatAreNotGamesAreFoundWhenTheFileOpens) {
    const auto withField = [](std::size_t index, FieldValue value) {
        CatalogueRecord record = Game("Quake", 1);
        record.fields[index] = std::move(value);
        return record;
    };
    CatalogueRecord wide = Game("Wide", 1);
    wide.fields.resize(kMaxFieldsPerRecord, TextField("extra"));
    const struct {
        const char* name;
        CatalogueRecord record;
        ProblemKind kind;  // ignored for a game
        int field;
        const char* shownName;
        bool isGame;
    } cases[] = {
        {"a game", Game("Doom", 1), {}, 0, "", true},
        {"more fields than six", wide, {}, 0, "", true},
        {"every number type",
         {{TextField("x"), TextField("y"), ByteField(1), Float32Field(1.5f), Float64Field(2.5),
           Int64Field(-9)}},
         {},
         0,
         "",
         true},
        {"five fields",
         {{TextField("Quake"), TextField("y"), ByteField(1), ByteField(2), ByteField(3)}},
         ProblemKind::MissingFields,
         0,
         "Quake",
         false},
        {"no fields", {}, ProblemKind::MissingFields, 0, "", false},
        {"a number as the name", withField(0, Int32Field(7)), ProblemKind::NameNotText, 1, "",
         false},
        {"a number as the type", withField(1, ByteField(7)), ProblemKind::TypeNotText, 2, "Quake",
         false},
        {"text as the video memory", withField(4, TextField("高")),
         ProblemKind::RequirementNotNumber, 5, "Quake", false},
        {"text as the disk space, name a number too",
         {{Int16Field(1), TextField("y"), ByteField(1), ByteField(2), ByteField(3),
           TextField("10")}},
         ProblemKind::NameNotText,
         1,
         "",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file =
            CatalogueFile::Parse(Encode({Game("Alpha", 1), c.record, Game("Beta", 2)}));
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->IsGame(0));
        EXPECT_EQ(file->IsGame(1), c.isGame);
        EXPECT_TRUE(file->IsGame(2));
        if (c.isGame) {
            EXPECT_TRUE(file->RecordFaults().empty());
            continue;
        }
        ASSERT_EQ(file->RecordFaults().size(), 1u);
        const RecordFault& fault = file->RecordFaults()[0];
        EXPECT_EQ(fault.record, 2);
        EXPECT_EQ(fault.problem.record, 2);
        EXPECT_EQ(fault.problem.kind, c.kind);
        EXPECT_EQ(fault.problem.field, c.field);
        EXPECT_EQ(fault.name, c.shownName);
        EXPECT_FALSE(HasLatinLetter(DescribeProblemInChinese(fault.problem)));
    }
}

TEST(CatalogueFile, TheNoticeNamesTheCatalogueTheCountAndTheFirstRecordLeftOut) {
    const auto file =
        CatalogueFile::Parse(Encode({Game("Alpha", 1),
                                     {{TextField("Quake"), TextField("y"), ByteField(1),
                                       ByteField(2), TextField("高"), ByteField(4)}},
                                     {{ByteField(1)}},
                                     Game("Beta", 2)}));
    ASSERT_TRUE(file);
    EXPECT_EQ(
        DescribeLeftOutRecords(file->RecordFaults()),
        "游戏数据库 database.dat 中有 2 条记录无法读取，这些游戏没有列出，其余游戏可以照常检测。"
        "\n第一条是第 2 条记录“Quake”：显存要求（第 5 个字段）应为数值，却是文字。");
    const std::vector<RecordFault> one = {file->RecordFaults()[1]};
    EXPECT_EQ(
        DescribeLeftOutRecords(one),
        "游戏数据库 database.dat 中有 1 条记录无法读取，这些游戏没有列出，其余游戏可以照常检测。"
        "\n它是第 3 条记录：游戏名称（第 1 个字段）不是文字。");
    EXPECT_EQ(DescribeLeftOutRecords({}), "");
}

TEST(CatalogueFile, AHugeRecordCountIsRefusedBeforeAnythingIsAllocatedForIt) {
    // 100 bytes that claim 2^31 - 1 records.
    const std::string bytes = FileWith(0x7FFFFFFF, std::string(84, '\0'));
    ASSERT_EQ(bytes.size(), 100u);
    gLargestAllocation = 0;
    gWatchAllocations = true;
    const bool parsed = CatalogueFile::Parse(bytes).has_value();
    gWatchAllocations = false;
    EXPECT_FALSE(parsed);
    EXPECT_LT(gLargestAllocation, 4096u);
}

TEST(CatalogueFile, EveryTruncationAndEveryFlippedByteIsHandled) {
    const std::string good =
        Encode({Game("英雄联盟", 4800),
                Game("Dota 2", 4400),
                {{TextField("x"), Float32Field(1.5f), Float64Field(2.5), Int64Field(-9)}}});
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(CatalogueFile::Parse(good.substr(0, size))) << "cut to " << size;
    // A flipped byte may leave a valid file (a changed value); whatever
    // parses must read back without stepping outside the bytes.
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bytes = good;
            bytes[i] = static_cast<char>(bytes[i] ^ (1 << bit));
            auto file = CatalogueFile::Parse(bytes);
            if (!file) continue;
            std::vector<CatalogueRecord> records;
            for (std::int32_t r = 0; r < file->RecordCount(); ++r)
                records.push_back(file->Record(r));
            // Each file has one spelling, so what was read writes back the same.
            EXPECT_EQ(EncodeCatalogue(records), bytes) << "byte " << i << " bit " << bit;
        }
    }
}

TEST(CatalogueFile, ReadsFromDiskAndRefusesWhatIsNotAFile) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "catalogue_file_test";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "database.dat").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << Encode({Game("星际争霸 II", 5200)});
    }
    auto file = ReadCatalogueFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Field(0, 0), TextField("星际争霸 II"));

    FileProblem problem;
    EXPECT_FALSE(ReadCatalogueFile((dir / "missing.dat").string(), &problem));
    EXPECT_EQ(problem.section, "file");
    EXPECT_FALSE(ReadCatalogueFile(dir.string(), &problem));  // a directory
    EXPECT_EQ(problem.section, "file");

    const auto huge = (dir / "huge.dat").string();
    { std::ofstream(huge, std::ios::binary) << Encode({Game("x", 1)}); }
    std::filesystem::resize_file(huge, kMaxFileBytes + 1);
    EXPECT_FALSE(ReadCatalogueFile(huge, &problem));
    EXPECT_NE(problem.what.find("larger than"), std::string::npos) << problem.what;
    std::filesystem::remove_all(dir);
}

// Plain ASCII is checked eight bytes at a time: a NUL or a stray high byte
// must be found wherever it falls in such a run, and GBK pairs must still be
// read as pairs after one.
TEST(CatalogueFile, StorableTextIsFoundAtEveryPlaceInARun) {
    const std::string ascii = "Warcraft III Reign";  // 18 bytes, two runs and a rest
    EXPECT_TRUE(IsStorableText(ascii));
    for (std::size_t at = 0; at < ascii.size(); ++at) {
        std::string nul = ascii;
        nul[at] = '\0';
        EXPECT_FALSE(IsStorableText(nul)) << "NUL at " << at;
        std::string lone = ascii;
        lone[at] = '\x80';  // no GBK character begins with 0x80
        EXPECT_FALSE(IsStorableText(lone)) << "0x80 at " << at;
        std::string pair = ascii;
        pair.replace(at, 0, "\xC4\xE3");  // a whole character anywhere
        EXPECT_TRUE(IsStorableText(pair)) << "pair at " << at;
        std::string cut = ascii;
        cut.replace(at, 0, "\xC4\x7F");  // 0x7F is never a second byte
        EXPECT_FALSE(IsStorableText(cut)) << "bad pair at " << at;
    }
    EXPECT_FALSE(IsStorableText(ascii + "\xC4"));  // a first byte at the very end
    EXPECT_TRUE(IsStorableText(""));
}
