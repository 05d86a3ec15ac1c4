/*
 * Checks that CatalogueFile::Parse reads back what EncodeCatalogue writes, and that it refuses
 * damaged bytes with a FileProblem giving the record, the field and the byte offset. It also
 * checks the Chinese notices about records left out and requirements compared other than stored.
 * Global operator new and delete are replaced here so one test can measure the largest allocation
 * Parse makes for a lying header. The last test cuts and bit-flips an encoded catalogue and
 * requires any result that still parses to encode back to exactly the same bytes.
 */
#include "catalogue/catalogue_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "catalogue/catalogue_writer.h"
#include "catalogue/tests/catalogue_bytes.h"

using namespace Catalogue;
using namespace CatalogueTest;

// The largest single allocation made through operator new while a test
// watches, to show that a lying header is refused before its count is used.
namespace {
// Set only around the single Parse call, so allocations made by gtest or by building the input are
// not counted.
bool gWatchAllocations = false;
std::size_t gLargestAllocation = 0;
}  // namespace

// GCC sees through the replaced pair and calls malloc and free mismatched.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// A zero size is turned into 1 because malloc(0) may return null, which would otherwise throw
// bad_alloc for a legal request.
void* operator new(std::size_t size) {
    if (gWatchAllocations && size > gLargestAllocation) gLargestAllocation = size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both the unsized and sized forms release with std::free, to match the malloc in the replaced
// operator new.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// Each record sits at a limit: both ends of every integer width, extreme and denormal reals, a
// record with no fields, the longest allowed text and the widest allowed record.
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
    // CatalogueFile takes 0-based record and field indexes; the messages print r + 1 and f + 1 to
    // match the 1-based numbering used elsewhere.
    for (std::size_t r = 0; r < records.size(); ++r) {
        const auto record = static_cast<std::int32_t>(r);
        // The whole record and each single Field are compared, so both ways of reading must agree.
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

// Offsets follow the 16-byte header: magic at 0, version at 4, reserved at 6, count at 8, section
// size at 12, records from 16. For example, a record {1, 1, 9} fills bytes 16 to 18, so a second
// record would start at 19, and its first type tag would sit at 20.
TEST(CatalogueFile, CorruptFilesAreRefusedWithTheirPlace) {
    const std::string goodRecord = Bytes({1, 1, 9});  // one byte field
    struct Case {
        const char* name;
        std::string bytes;
        std::int64_t record;
        int field;
        // Record 0 and field 0 mean the problem is not tied to a record or a field; otherwise both
        // are 1-based.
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
    // Only a substring of the English `what` is matched, so its wording may change around the
    // quoted part.
    for (const Case& c : cases) {
        FileProblem problem;
        EXPECT_FALSE(CatalogueFile::Parse(c.bytes, &problem)) << c.name;
        EXPECT_EQ(problem.record, c.record) << c.name;
        EXPECT_EQ(problem.field, c.field) << c.name;
        EXPECT_EQ(problem.offset, c.offset) << c.name;
        EXPECT_NE(problem.what.find(c.what), std::string::npos) << c.name << ": " << problem.what;
        // What the player reads of it holds no English word.
        const std::string words = DescribeProblemInChinese(problem);
        // The player's Chinese text must be free of Latin letters, even though `what` is English
        // and the bytes may hold Latin names.
        EXPECT_FALSE(HasLatinLetter(words)) << c.name << ": " << words;
        EXPECT_NE(words.find("\xA3\xBA"), std::string::npos) << c.name;  // the full-width colon
    }
}

// Records 2 and 3 are not games: record 2 has text as its fifth field, and record 3 has only a
// byte field. The notice counts both but names only the first.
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
    // The second fault is taken alone to check the wording for a single record; record 3 has no
    // text name, so none is quoted.
    const std::vector<RecordFault> one = {file->RecordFaults()[1]};
    EXPECT_EQ(
        DescribeLeftOutRecords(one),
        "游戏数据库 database.dat 中有 1 条记录无法读取，这些游戏没有列出，其余游戏可以照常检测。"
        "\n它是第 3 条记录：游戏名称（第 1 个字段）不是文字。");
    EXPECT_EQ(DescribeLeftOutRecords({}), "");
}

// Requirements the program rounds up or holds at the range's end are said
// at start; the games stay listed.
TEST(CatalogueFile, TheNoticeNamesGamesWhoseRequirementIsComparedOtherwiseThanStored) {
    // Builds a six-field game with `cpu` as the third field and `disk` as the sixth, so each case
    // sets only those two.
    const auto game = [](const char* name, FieldValue cpu, FieldValue disk) {
        return CatalogueRecord{
            {TextField(name), TextField("y"), cpu, ByteField(2), ByteField(3), disk}};
    };
    const struct {
        std::vector<CatalogueRecord> records;
        const char* notice;
    } cases[] = {
        {{game("Alpha", ByteField(1), Int32Field(40)),
          game("Beta", Int64Field(2048), ByteField(1))},
         ""},
        {{game("Alpha", ByteField(1), Float64Field(3e9))},
         "游戏数据库 database.dat 中有 1 个游戏的配置要求超出范围或带有小数，"
         "程序按不低于原值的整数比较，这些游戏照常列出。\n"
         "它是第 1 条记录“Alpha”的磁盘空间要求为 3000000000，按 2147483647 比较。"},
        {{game("Alpha", ByteField(1), ByteField(1)),
          game("Beta", Float64Field(2.5), Float64Field(1e20)),
          game("Gamma", Int64Field(1LL << 40), ByteField(1)),
          {{ByteField(1)}}},
         "游戏数据库 database.dat 中有 2 个游戏的配置要求超出范围或带有小数，"
         "程序按不低于原值的整数比较，这些游戏照常列出。\n"
         "第一个是第 2 条记录“Beta”的处理器要求为 2.5，按 3 比较。"},
    };
    for (const auto& c : cases) {
        const auto file = CatalogueFile::Parse(Encode(c.records));
        ASSERT_TRUE(file);
        EXPECT_EQ(DescribeInexactRequirements(*file), c.notice);
    }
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
    // 4096 bytes is orders of magnitude below any storage sized by a 2^31 - 1 count, so the
    // refusal must come before the count is used to reserve space.
    EXPECT_LT(gLargestAllocation, 4096u);
}

TEST(CatalogueFile, EveryTruncationAndEveryFlippedByteIsHandled) {
    const std::string good =
        Encode({Game("英雄联盟", 4800),
                Game("Dota 2", 4400),
                {{TextField("x"), Float32Field(1.5f), Float64Field(2.5), Int64Field(-9)}}});
    // Every proper prefix, from the empty string to one byte short, must be refused.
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
