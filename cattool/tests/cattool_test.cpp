/*
 * Tests the catalogue tool through RunCattool and its helpers: UTF-8 and GBK conversion, choosing
 * and formatting a number cell's stored type, CSV syntax, and the pack, dump and check commands.
 * The fixture gives each test a temporary directory of its own, writes input files there and keeps
 * the last run's output and error text. Round-trip tests build a catalogue with EncodeCatalogue,
 * dump it, pack the dump and compare bytes. Failure tests also require the old output file to
 * survive unchanged with no temporary file left beside it.
 */
#include "cattool/cattool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/file_bytes.h"
#include "cattool/catalogue_csv.h"
#include "cattool/text_encoding.h"

using namespace Catalogue;
namespace fs = std::filesystem;

namespace {

// Narrow literals are compiled to GBK; CSV text and the tool's messages are
// UTF-8, written as u8 literals.
std::string U8(const char8_t* text) {
    // Reading char8_t storage through a char pointer is allowed, and the bytes stay UTF-8.
    return reinterpret_cast<const char*>(text);
}

// The six-column header with the LF line end, as dump writes it when no record holds a recommended
// field.
constexpr const char* kHeader = "name,type,cpuMhz,memoryMb,videoMemoryMb,diskGb\n";

class CattoolTest : public testing::Test {
  protected:
    void SetUp() override {
        // The directory is named after the running test and cleared first, so files left by an
        // earlier run cannot change what Files() counts.
        dir_ = fs::path(testing::TempDir()) /
               ("cattool_test_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // The whole directory goes, so Path and Write point at nothing after this.
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps CR and LF bytes as given; the path is returned so a call can stand as
        // a command argument.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    int Run(std::vector<std::string> args) {
        // Both buffers are cleared first, so each expectation sees only the output of the latest
        // command.
        out_.clear();
        err_.clear();
        return RunCattool(args, out_, err_);
    }
    std::vector<std::string> Files() const {
        // Names only, in no set order; tests count them to catch a temporary file left by a failed
        // replace.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
    std::string out_, err_;
};

}  // namespace

TEST(TextEncoding, ConvertsBetweenUtf8AndGbk) {
    // The narrow literal holds the compiler's GBK bytes for the same text, so both directions are
    // checked against one string; an empty input gives an empty output, and a lone lead byte makes
    // GbkToUtf8 give a result that tests false.
    const std::string utf8 = U8(u8"使命召唤：现代战争 II");
    const std::string gbk = "使命召唤：现代战争 II";  // the compiler's GBK
    EXPECT_EQ(Utf8ToGbk(utf8), gbk);
    EXPECT_EQ(GbkToUtf8(gbk), utf8);
    EXPECT_EQ(Utf8ToGbk(""), "");
    EXPECT_FALSE(GbkToUtf8("\x81"));  // a lead byte without its trail byte
}

TEST(TextEncoding, NamesTheCharacterGbkCannotStore) {
    const struct {
        std::u8string utf8;
        std::u8string error;
    } cases[] = {
        {u8"吉𠮷家", u8"'𠮷' (U+20BB7) cannot be stored as GBK text"},
        {u8"Game 😀", u8"'😀' (U+1F600) cannot be stored"},
        {u8"한국어", u8"'한' (U+D55C) cannot be stored"},
        {u8"5€", u8"'€' (U+20AC) cannot be stored"},  // GBK's one-byte 0x80
        {u8"ab\xFF", u8"not valid UTF-8 at byte 3"},
    };
    // Each message need only contain its expected fragment; the invalid-UTF-8 case counts bytes
    // from 1, so the bad third byte of "ab\xFF" is reported as byte 3.
    for (const auto& c : cases) {
        std::string gbk, error;
        const std::string utf8(c.utf8.begin(), c.utf8.end());
        EXPECT_FALSE(ToCatalogueText(utf8, gbk, error)) << utf8;
        EXPECT_NE(error.find(std::string(c.error.begin(), c.error.end())), std::string::npos)
            << error;
    }
}

// Unsuffixed integers take the narrowest type: 255 fits u8, 256 and -1 go to i16 since u8 holds no
// negatives, 32768 to i32, 2147483648 to i64. A suffix overrides this, so "512:f32" is a real
// though its body has integer syntax, and a cell splits at its last colon, so "a:b:str" is the
// text "a:b".
TEST(NumberCells, ChooseTheStoredType) {
    const struct {
        const char* cell;
        FieldValue expected;
    } cases[] = {
        {"0", ByteField(0)},
        {"255", ByteField(255)},
        {"256", Int16Field(256)},
        {"-1", Int16Field(-1)},
        {"-32768", Int16Field(-32768)},
        {"32768", Int32Field(32768)},
        {"2147483648", Int64Field(2147483648LL)},
        {"-9223372036854775808", Int64Field(INT64_MIN)},
        {"200:u8", ByteField(200)},
        {"7:i16", Int16Field(7)},
        {"7:i32", Int32Field(7)},
        {"512:i64", Int64Field(512)},
        {"1.5", Float64Field(1.5)},
        {"2e3", Float64Field(2000.0)},
        {"1.5:f32", Float32Field(1.5f)},
        {"0.1:f32", Float32Field(0.1f)},
        {"512:f32", Float32Field(512.0f)},
        {"512:f64", Float64Field(512.0)},
        {"abc:str", TextField("abc")},
        {":str", TextField("")},
        {"1.5:str", TextField("1.5")},
        {"a:b:str", TextField("a:b")},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto value = CatalogueCsv::ParseNumberCell(c.cell, error);
        ASSERT_TRUE(value) << c.cell << ": " << error;
        EXPECT_EQ(*value, c.expected) << c.cell;
        // The stored type is checked on its own too, so a failure names the cell whose type
        // differs.
        EXPECT_EQ(value->type, c.expected.type) << c.cell;
    }
}

TEST(NumberCells, RefuseWhatIsNotANumberOfItsType) {
    const struct {
        const char* cell;
        const char* error;
    } cases[] = {
        {"", "the cell is empty"},
        {"12x", "'12x' is not a number (text in a number column is written as 'text:str')"},
        {" 12", "is not a number"},
        {"+12", "is not a number"},
        {"0x10", "is not a number"},
        {"12:i8", "'12:i8' is not a number"},
        {"nan", "is not a number"},
        {"inf:f64", "is not a number"},
        {"1e999", "is not a number"},
        {"256:u8", "'256' does not fit :u8 (0 to 255)"},
        {"-1:u8", "does not fit :u8"},
        {"40000:i16", "does not fit :i16"},
        {"3000000000:i32", "does not fit :i32"},
        {"9223372036854775808", "too large for a 64-bit integer"},
        {"1.5:i32", "'1.5' is not an integer, as :i32 needs"},
        {"1e39:f32", "too large for :f32"},
        {"a\tb:str", "control character"},
    };
    // "12:i8" has an unknown suffix, so the whole cell stays the body and the message quotes all
    // of it; " 12", "+12" and "0x10" fail because from_chars must consume every byte; "nan" and
    // "inf" parse but are not finite, and "1e999" is out of range.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(CatalogueCsv::ParseNumberCell(c.cell, error)) << c.cell;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.cell << ": " << error;
    }
}

TEST(NumberCells, FormatReadsBackAsTheSameValueAndType) {
    const FieldValue values[] = {
        ByteField(0),       ByteField(255),       Int16Field(5),           Int16Field(-300),
        Int32Field(100),    Int32Field(-70000),   Int64Field(4),           Int64Field(INT64_MAX),
        Float32Field(0.1f), Float32Field(3.0f),   Float32Field(-1e30f),    Float64Field(0.1),
        Float64Field(2.0),  Float64Field(-1e300), Float64Field(1.0 / 3.0),
    };
    // Each value is formatted and parsed back; Float64Field(2.0) shortest-formats as "2", integer
    // syntax, so FormatNumberCell adds ":f64" to keep it from reading back as u8.
    for (const FieldValue& value : values) {
        const std::string cell = CatalogueCsv::FormatNumberCell(value);
        std::string error;
        const auto back = CatalogueCsv::ParseNumberCell(cell, error);
        ASSERT_TRUE(back) << cell << ": " << error;
        EXPECT_EQ(*back, value) << cell;
    }
}

TEST(Csv, ParsesQuotedCellsAndBothLineEnds) {
    std::vector<CatalogueCsv::CsvRow> rows;
    std::string error;
    ASSERT_TRUE(
        CatalogueCsv::ParseCsv("\xEF\xBB\xBF"
                               "a,\"b,c\"\r\n\r\n\"say \"\"hi\"\"\",\"x\ny\",\n",
                               rows, error))
        << error;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 1u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"a", "b,c"}));
    EXPECT_EQ(rows[1].line, 3u);
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"say \"hi\"", "x\ny", ""}));
}

TEST_F(CattoolTest, PackThenDumpGivesBackTheCsv) {
    const std::string csv =
        kHeader + U8(u8"英雄联盟,竞技,4800,2048,512,8\n"
                     u8"使命召唤：现代战争 II,射击,14400,12288,4096:i64,175\n"
                     u8"\"Tom Clancy's \"\"Quoted\"\", Game\",动作,1.5,0.1:f32,2:f64,1e+20\n"
                     u8"Kinds,测试,200:i32,7:i16,65536,text:str\n"
                     u8"Empty,,:str,300,70000,5000000000\n");
    const std::string input = Write("games.csv", csv);
    // The first games row keeps unsuffixed numbers, so pack stores narrow types; "4096:i64" and
    // "1.5" force others, and the dump must spell each cell exactly as written here.
    ASSERT_EQ(Run({"pack", input, Path("database.dat")}), 0) << err_;
    // Only the warnings about the requirements the program rounds or holds.
    EXPECT_EQ(err_.find("cattool: ") == std::string::npos || err_.find("cattool: warning: ") == 0,
              true)
        << err_;
    ASSERT_EQ(Run({"dump", Path("database.dat")}), 0) << err_;
    EXPECT_EQ(out_, csv);

    // The types chosen in the CSV are the types stored in the file.
    const auto file = ReadCatalogueFile(Path("database.dat"));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->RecordCount(), 5);
    // Record and field indexes count from 0: record 1 is the second game, whose 14400 and 12288
    // are stored as i16 and 175 as u8, while "4096:i64" keeps i64.
    EXPECT_EQ(file->Record(1).fields,
              (std::vector<FieldValue>{TextField("使命召唤：现代战争 II"), TextField("射击"),
                                       Int16Field(14400), Int16Field(12288), Int64Field(4096),
                                       ByteField(175)}));
    // The fourth game's "text:str" is stored as the text "text", and the fifth game's ":str" as an
    // empty text.
    EXPECT_EQ(file->Field(3, 5), TextField("text"));
    EXPECT_EQ(file->Field(4, 2), TextField(""));
}

constexpr const char* kHeaderWithRecommended =
    "name,type,cpuMhz,memoryMb,videoMemoryMb,diskGb,recommendedCpuMhz,recommendedMemoryMb,"
    "recommendedVideoMemoryMb,recommendedDiskGb\n";

// The four recommended columns, each may be left empty: a record holds them
// up to the last one given, an empty one before it stored as an empty text.
TEST_F(CattoolTest, PackThenDumpGivesBackTheCsvWithTheRecommendedColumns) {
    // The second game's four empty cells leave six fields; the third game's empty cells before its
    // last value become empty texts; the fourth game stops at seven fields; the last mixes a text
    // with a real.
    const std::string csv =
        kHeaderWithRecommended + U8(u8"英雄联盟,竞技,6000,4096,1024,16,12000,8192,2048,16\n"
                                    u8"DOTA 2,竞技,5600,4096,1024,60,,,,\n"
                                    u8"黑神话,动作,44400,16384,8192,130,,16384,,130\n"
                                    u8"模拟,模拟,7200,4096,1024,50,12800:i32,,,\n"
                                    u8"留空,测试,1,1,1,1,,:str,,\n"
                                    u8"文字,测试,1,1,1,1,fast:str,2.5,,\n");
    ASSERT_EQ(Run({"pack", Write("games.csv", csv), Path("database.dat")}), 0) << err_;
    ASSERT_EQ(Run({"dump", Path("database.dat")}), 0) << err_;
    EXPECT_EQ(out_, csv);

    const auto file = ReadCatalogueFile(Path("database.dat"));
    ASSERT_TRUE(file);
    // Only the fields after the sixth, the recommended ones a record actually holds.
    const auto fields = [&](std::int32_t r) {
        const std::vector<FieldValue> all = file->Record(r).fields;
        return std::vector<FieldValue>(all.begin() + 6, all.end());
    };
    EXPECT_EQ(fields(0), (std::vector<FieldValue>{Int16Field(12000), Int16Field(8192),
                                                  Int16Field(2048), ByteField(16)}));
    EXPECT_EQ(fields(1), std::vector<FieldValue>{});
    EXPECT_EQ(fields(2), (std::vector<FieldValue>{TextField(""), Int16Field(16384), TextField(""),
                                                  ByteField(130)}));
    EXPECT_EQ(fields(3), std::vector<FieldValue>{Int32Field(12800)});
    // ":str" is an empty text where an empty cell would leave the field off.
    EXPECT_EQ(fields(4), (std::vector<FieldValue>{TextField(""), TextField("")}));
    EXPECT_EQ(fields(5), (std::vector<FieldValue>{TextField("fast"), Float64Field(2.5)}));

    // A line may stop after its sixth cell, or after any recommended one:
    // what it leaves off is empty.
    const std::string shortLines =
        kHeaderWithRecommended + U8(u8"DOTA 2,竞技,5600,4096,1024,60\n"
                                    u8"模拟,模拟,7200,4096,1024,50,12800:i32\n");
    ASSERT_EQ(Run({"pack", Write("short.csv", shortLines), Path("short.dat")}), 0) << err_;
    const auto packed = ReadCatalogueFile(Path("short.dat"));
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->Record(0).fields, file->Record(1).fields);
    EXPECT_EQ(packed->Record(1).fields, file->Record(3).fields);
}

// A CSV without the four columns packs as it always did, and a catalogue
// whose records hold six fields dumps without them; records of seven to ten
// fields come back from dump then pack byte for byte.
TEST_F(CattoolTest, TheRecommendedColumnsComeOnlyWithRecordsThatHoldThem) {
    const std::string six = kHeader + std::string("a,b,1,2,3,4\n");
    ASSERT_EQ(Run({"pack", Write("six.csv", six), Path("six.dat")}), 0) << err_;
    // With the six-column header, pack writes the very bytes EncodeCatalogue gives for one
    // six-field record.
    EXPECT_EQ(
        Read(Path("six.dat")),
        EncodeCatalogue(std::vector<CatalogueRecord>{{{TextField("a"), TextField("b"), ByteField(1),
                                                       ByteField(2), ByteField(3), ByteField(4)}}})
            .value());
    ASSERT_EQ(Run({"dump", Path("six.dat")}), 0) << err_;
    EXPECT_EQ(out_, six);

    const auto game = [](std::vector<FieldValue> recommended) {
        CatalogueRecord record{{TextField("a"), TextField("b"), ByteField(1), ByteField(2),
                                ByteField(3), ByteField(4)}};
        for (FieldValue& field : recommended) record.fields.push_back(std::move(field));
        return record;
    };
    // One record of seven or more fields makes dump write all ten columns for every record, so the
    // six-field record gets four empty cells.
    const std::vector<CatalogueRecord> records = {
        game({}),
        game({Int64Field(5)}),
        game({TextField("")}),
        game({TextField(""), TextField(""), TextField(""), Float32Field(1.5f)}),
        game({ByteField(5), TextField("x\ty"), TextField(""), TextField("")}),
    };
    const std::string original = EncodeCatalogue(records).value();
    ASSERT_EQ(Run({"dump", Write("original.dat", original)}), 0) << err_;
    // Int64Field(5) needs ":i64" since 5 alone reads back as u8; a lone empty text is ":str",
    // apart from an absent field; the tab is written as its picture.
    EXPECT_EQ(out_, kHeaderWithRecommended + U8(u8"a,b,1,2,3,4,,,,\n"
                                                u8"a,b,1,2,3,4,5:i64,,,\n"
                                                u8"a,b,1,2,3,4,:str,,,\n"
                                                u8"a,b,1,2,3,4,,,,1.5:f32\n"
                                                u8"a,b,1,2,3,4,5,x␉y:str,,:str\n"));
    ASSERT_EQ(Run({"pack", Write("dumped.csv", out_), Path("packed.dat")}), 0) << err_;
    // Packing the dump gives back the original bytes, so an empty text and an absent field stay
    // distinct through the CSV.
    EXPECT_EQ(Read(Path("packed.dat")), original);
}

// Stored below its minimum, a recommended value is packed as written but
// said, as check says it.
TEST_F(CattoolTest, PackWarnsOfARecommendedValueBelowItsMinimum) {
    // recommendedMemoryMb 4096 is under memoryMb 8192; the recommendedDiskGb cell is empty, so
    // nine fields are packed.
    const std::string csv = kHeaderWithRecommended + std::string("a,b,1,8192,3,4,1,4096,3,\n");
    ASSERT_EQ(Run({"pack", Write("games.csv", csv), Path("database.dat")}), 0) << err_;
    // Pack still succeeds and writes, counting games from 1 by column name; check of the same file
    // exits 1 and names field 8, the field's 1-based place in the record.
    EXPECT_EQ(err_, "cattool: warning: " + Path("games.csv") +
                        ": game 1, recommendedMemoryMb: 4096 is below the minimum 8192 "
                        "(memoryMb); a computer that meets the minimum meets it\n");
    ASSERT_EQ(Run({"check", Path("database.dat")}), 1);
    EXPECT_EQ(err_, Path("database.dat") +
                        ": record 1, field 8 (recommendedMemoryMb): 4096 is below the minimum "
                        "8192 (memoryMb); a computer that meets the minimum meets it\n");
}

// A text the program reads may hold any character but NUL; the CSV writes a
// control character as its picture (U+2400 plus its code, U+2421 for DEL),
// and pack reads it back, so dump then pack gives the same file.
TEST_F(CattoolTest, ControlCharactersInTextsRoundTripAsTheirPictures) {
    // `text` is what the catalogue stores and `written` the cell dump writes: each control
    // character becomes U+2400 plus its code, and DEL becomes U+2421.
    const struct {
        const char* what;
        std::string text;
        std::string written;  // the cell as dump writes it
    } cases[] = {
        {"tab", "Doom\tII", U8(u8"Doom␉II")},
        {"carriage return", "Doom\rII", U8(u8"Doom␍II")},
        {"line feed", "Doom\nII", U8(u8"Doom␊II")},
        {"CRLF", "\r\n", U8(u8"␍␊")},
        {"first C0", "\x01", U8(u8"␁")},
        {"escape", "a\x1b[0m", U8(u8"a␛[0m")},
        {"last C0", "\x1f", U8(u8"␟")},
        {"delete", "x\x7f", U8(u8"x␡")},
        {"beside GBK", "模拟\t人生", U8(u8"模拟␉人生")},
    };
    for (const auto& c : cases) {
        // Column 0 is the name, column 1 the type and column 5 diskGb, a number column, where a
        // text needs the ":str" suffix.
        for (std::size_t column : {0, 1, 5}) {
            std::vector<FieldValue> fields = {TextField("Name"), TextField("Type"), ByteField(1),
                                              ByteField(2),      ByteField(3),      ByteField(4)};
            // A name of control characters alone shows nothing, which pack
            // refuses; beside a letter they round-trip as anywhere else.
            const std::string lead = column == 0 ? "N" : "";
            fields[column] = TextField(lead + c.text);
            const std::vector<CatalogueRecord> records = {{fields}};
            const std::string original = EncodeCatalogue(records).value();
            ASSERT_EQ(Run({"dump", Write("original.dat", original)}), 0) << c.what << ": " << err_;
            const std::string cell = lead + c.written + (column == 5 ? ":str" : "");
            EXPECT_NE(out_.find(cell), std::string::npos) << c.what << ":\n" << out_;
            // The old output goes first, so a pack that writes nothing cannot pass on the file
            // from the previous case.
            fs::remove(Path("packed.dat"));
            EXPECT_EQ(Run({"pack", Write("dumped.csv", out_), Path("packed.dat")}), 0)
                << c.what << " in column " << column + 1 << ": " << err_;
            EXPECT_EQ(Read(Path("packed.dat")), original) << c.what << " in column " << column + 1;
        }
    }
}

#ifdef VANTREL_FUZZ_CORPUS
// Every seed that a CSV can hold comes back from dump then pack byte for byte;
// pack refuses only what it refuses in any CSV: a game that names nobody or
// needs less than nothing, a catalogue of no games.
TEST_F(CattoolTest, DumpThenPackGivesBackEachSeedOfTheFuzzCorpus) {
    int roundTrips = 0;
    for (const auto& entry : fs::directory_iterator(VANTREL_FUZZ_CORPUS)) {
        const std::string seed = entry.path().string();
        // A seed dump refuses is skipped, so only seeds with a CSV form are tried.
        if (Run({"dump", seed}) != 0) continue;  // not six text-led fields, or not readable
        if (Run({"pack", Write("seed.csv", out_), Path("packed.dat")}) != 0) {
            // A refused pack must fail for one of the three reasons any CSV can; any other message
            // means dump wrote what pack reads differently.
            EXPECT_TRUE(err_.find("the name is empty") != std::string::npos ||
                        err_.find("is below zero") != std::string::npos ||
                        err_.find("no games after the header") != std::string::npos)
                << entry.path().filename() << ": " << err_;
            continue;
        }
        EXPECT_EQ(Read(Path("packed.dat")), Read(seed)) << entry.path().filename();
        ++roundTrips;
    }
    // The corpus holds games; a walk that dumped none has tried nothing.
    EXPECT_GE(roundTrips, 3);
}
#endif

TEST_F(CattoolTest, AFailedPackReportsTheLineAndColumnAndKeepsTheOldOutput) {
    const struct {
        std::string csv;
        std::string error;
    } cases[] = {
        {"", "line 1: the header line is missing"},
        {"name,type,cpu,memoryMb,videoMemoryMb,diskGb\n",
         "line 1, column 3: expected the column 'cpuMhz', found 'cpu'"},
        {"name,type,cpuMhz,memoryMb,videoMemoryMb\n",
         "line 1, column 6: the header lacks the column 'diskGb'"},
        {"name,type,cpuMhz,memoryMb,videoMemoryMb,diskGb,price\n",
         "line 1, column 7: unknown column 'price'"},
        {kHeader + std::string("a,b,1,2,3\n"), "line 2, column 6 (diskGb): missing"},
        {kHeader + std::string("a,b,1,2,3,4,5\n"),
         "line 2, column 7: more cells than the 6 columns"},
        {"name,type,cpuMhz,memoryMb,videoMemoryMb,diskGb,recommendedCpuMhz\n",
         "line 1, column 8: the header lacks the column 'recommendedMemoryMb' (the four "
         "recommended columns come together)"},
        {"name,type,cpuMhz,memoryMb,videoMemoryMb,diskGb,recommendedCpuMhz,recommendedMemoryMb,"
         "recommendedDiskGb,recommendedVideoMemoryMb\n",
         "line 1, column 9: expected the column 'recommendedVideoMemoryMb', found "
         "'recommendedDiskGb'"},
        {kHeaderWithRecommended + std::string("a,b,1,2,3\n"),
         "line 2, column 6 (diskGb): missing; every line needs 6 cells"},
        {kHeaderWithRecommended + std::string("a,b,1,2,3,4,5,6,7,8,9\n"),
         "line 2, column 11: more cells than the 10 columns"},
        {kHeaderWithRecommended + std::string("a,b,1,2,3,4,,2x,,\n"),
         "line 2, column 8 (recommendedMemoryMb): '2x' is not a number"},
        {kHeader + std::string("a,b,1,2,3,4\n\nc,d,1,2x,3,4\n"),
         "line 4, column 4 (memoryMb): '2x' is not a number"},
        {kHeader + std::string("a,b,1,2,300:u8,4\n"),
         "line 2, column 5 (videoMemoryMb): '300' does not fit :u8"},
        {kHeader + std::string("a,b,,2,3,4\n"), "line 2, column 3 (cpuMhz): the cell is empty"},
        {kHeader + std::string("\"a,b,1,2,3,4\n"),
         "line 2, column 1: the quoted cell is never closed"},
        {kHeader + std::string("a,b\"c,1,2,3,4\n"),
         "line 2, column 2: a quote inside an unquoted cell"},
        {kHeader + std::string("\"a\"x,b,1,2,3,4\n"),
         "line 2, column 1: text after the closing quote"},
        {kHeader + std::string("\"a\nb\",c,1,2,3,4\n"),
         "line 2, column 1 (name): holds a control character"},
        {kHeader + U8(u8"ok,b,1,2,3,4\n吉𠮷家,b,1,2,3,4\n"),
         U8(u8"line 3, column 1 (name): '𠮷' (U+20BB7) cannot be stored as GBK text")},
        {kHeader + U8(u8"a,类型😀,1,2,3,4\n"),
         U8(u8"line 2, column 2 (type): '😀' (U+1F600) cannot be stored")},
        {kHeader + std::string("a,b,1,2,3,\xC3(:str\n"),
         "line 2, column 6 (diskGb): not valid UTF-8 at byte 1"},
        {kHeader + U8(u8"a,␉b\xC3(,1,2,3,4\n"),
         "line 2, column 2 (type): not valid UTF-8 at byte 5"},
        {kHeader + U8(u8"a␀,b,1,2,3,4\n"),
         U8(u8"line 2, column 1 (name): '␀' (U+2400) cannot be stored as GBK text")},
        {kHeader + std::string("a,") + std::string(70000, 'x') + ",1,2,3,4\n",
         "record 1, field 2: text of 70000 bytes"},
        // A figure below zero is no requirement: the page showed "需要 -1024 MB" as met.
        {kHeader + std::string("a,b,1,-1024,3,4\n"),
         "line 2, column 4 (memoryMb): -1024 is below zero; a requirement cannot be negative\n"},
        {kHeader + std::string("a,b,1,2,3,-0.5\n"),
         "line 2, column 6 (diskGb): -0.5 is below zero"},
        {kHeader + std::string("a,b,1,2,-1:i64,4\n"), "line 2, column 5 (videoMemoryMb): -1 is"},
        {kHeader + std::string("a,b,1,2,3,-3000000000\n"), "column 6 (diskGb): -3000000000 is"},
        {kHeaderWithRecommended + std::string("a,b,1,2,3,4,,-8,,\n"),
         "line 2, column 8 (recommendedMemoryMb): -8 is below zero; a requirement cannot be "
         "negative"},
        // The verdict names the game; a name of nothing names nobody.
        {kHeader + std::string("ok,b,1,2,3,4\n,b,1,2,3,4\n"),
         "line 3, column 1 (name): the name is empty; the verdict would name no game\n"},
        {kHeader + std::string("\"  \",b,1,2,3,4\n"), "line 2, column 1 (name): the name is empty"},
        {kHeader + U8(u8"␍,b,1,2,3,4\n"), "line 2, column 1 (name): the name is empty"},
        // A catalogue of no games starts the program with an empty list.
        {kHeader,
         "line 2, column 1: no games after the header; the program would start with an empty "
         "list\n"},
        {kHeaderWithRecommended + std::string("\n\n"),
         "line 4, column 1: no games after the header"},
        // Lines that end in a lone CR run together into one; the message shows
        // the CR as its picture, where a terminal would go back over the line.
        {"name,type,cpuMhz,memoryMb,videoMemoryMb,diskGb\rA,b,1,2,3,4\r",
         U8(u8"line 1, column 6: expected the column 'diskGb', found 'diskGb␍A' (the "
            u8"lines end in a lone CR; end them in LF or CRLF)")},
        {kHeader + std::string("a,b,1,2,3,4\rc,d,1,2,3,4\n"),
         "line 2, column 7: more cells than the 6 columns (the lines end in a lone CR; end them "
         "in LF or CRLF)"},
        {kHeader + std::string("a,b,1,2,3,4\r"),
         U8(u8"line 2, column 6 (diskGb): '4\u240d' is not a number")},
    };
    // Each case first writes these bytes to the output, so a failed pack that touched it would
    // show.
    const std::string previous = "previous contents";
    for (const auto& c : cases) {
        const std::string output = Write("database.dat", previous);
        // Every case must fail with exit code 1 and leave only bad.csv and database.dat in the
        // directory.
        EXPECT_EQ(Run({"pack", Write("bad.csv", c.csv), output}), 1) << c.error;
        EXPECT_NE(err_.find(c.error), std::string::npos)
            << "expected: " << c.error << "\ngot: " << err_;
        // A control character from the CSV would move a terminal's cursor.
        EXPECT_EQ(std::count_if(err_.begin(), err_.end(),
                                [](char ch) { return ch == '\r' || ch == '\t'; }),
                  0)
            << err_;
        EXPECT_EQ(Read(output), previous) << c.error;
        EXPECT_EQ(Files().size(), 2u) << "a temporary file was left behind: " << c.error;
    }
}

TEST_F(CattoolTest, PackReportsFilesItCannotReadOrWrite) {
    // A missing input fails before anything is written, giving "cannot open".
    EXPECT_EQ(Run({"pack", Path("missing.csv"), Path("out.dat")}), 1);
    EXPECT_NE(err_.find("cannot open"), std::string::npos) << err_;
    const std::string input = Write("games.csv", kHeader + std::string("a,b,1,2,3,4\n"));
    // A missing directory fails at creating the temporary file, so only games.csv remains.
    EXPECT_EQ(Run({"pack", input, Path("no-such-dir/out.dat")}), 1);
    EXPECT_NE(err_.find("cannot create"), std::string::npos) << err_;
    EXPECT_EQ(Files(), std::vector<std::string>{"games.csv"});
    // The rename over a directory fails after the temporary file is written.
    fs::create_directory(Path("taken"));
    // A directory at the output path makes the rename fail after the temporary is written; the
    // directory stays and the temporary is removed, leaving games.csv and taken.
    EXPECT_EQ(Run({"pack", input, Path("taken")}), 1);
    EXPECT_NE(err_.find("cannot replace"), std::string::npos) << err_;
    EXPECT_TRUE(fs::is_directory(Path("taken")));
    EXPECT_EQ(Files().size(), 2u) << "the temporary file was left behind";
}

TEST_F(CattoolTest, DumpRefusesWhatACsvLineCannotHold) {
    const struct {
        std::vector<CatalogueRecord> records;
        const char* error;
    } cases[] = {
        {{{{TextField("a"), TextField("b"), ByteField(1), ByteField(2)}}},
         "record 1: 4 fields; a CSV line holds 6 to 10"},
        {{{std::vector<FieldValue>(11, TextField("a"))}},
         "record 1: 11 fields; a CSV line holds 6 to 10"},
        {{{{TextField("a"), TextField("b"), ByteField(1), ByteField(2), ByteField(3),
            ByteField(4)}},
          {{ByteField(9), TextField("b"), ByteField(1), ByteField(2), ByteField(3), ByteField(4)}}},
         "record 2, field 1: a number where the CSV needs text"},
    };
    for (const auto& c : cases) {
        // A CSV line holds 6 to 10 cells and needs a text name, so records of 4 or 11 fields, or a
        // number as the name, make dump exit 1.
        EXPECT_EQ(Run({"dump", Write("x.dat", EncodeCatalogue(c.records).value())}), 1);
        EXPECT_NE(err_.find(c.error), std::string::npos) << err_;
    }
    // A file of four bytes is shorter than the header, reported at offset 0.
    EXPECT_EQ(Run({"dump", Write("x.dat", "VCAT")}), 1);
    EXPECT_NE(err_.find("header, offset 0: the file is shorter"), std::string::npos) << err_;
}

TEST_F(CattoolTest, CheckSaysWhatKeepsAFileFromServingTheProgram) {
    const auto game = [](FieldValue name, FieldValue cpu) {
        return CatalogueRecord{
            {name, TextField("b"), cpu, ByteField(2), ByteField(3), ByteField(4)}};
    };
    CatalogueRecord wide = game(TextField("a"), ByteField(1));
    // Padded with texts up to kMaxFieldsPerRecord fields, so field 7 holds text where a
    // recommended value is expected.
    wide.fields.resize(kMaxFieldsPerRecord, TextField("extra"));
    // A game (minimum 1, 2, 3, 4) with recommended fields, then text up to
    // `fields` fields.
    const auto recommending = [&](std::vector<FieldValue> recommended, std::size_t fields = 0) {
        CatalogueRecord record = game(TextField("a"), ByteField(1));
        for (FieldValue& field : recommended) record.fields.push_back(std::move(field));
        // Pads with texts only when `fields` exceeds the record's count; the default 0 adds
        // nothing.
        if (fields > record.fields.size()) record.fields.resize(fields, TextField("extra"));
        return record;
    };
    std::string badCount =
        EncodeCatalogue(std::vector<CatalogueRecord>{game(TextField("a"), ByteField(1))}).value();
    // The byte at offset 8 of the encoded file is set to 200; check reports it as a record count
    // that cannot fit.
    badCount[8] = static_cast<char>(200);
    const struct {
        std::string bytes;
        int code;
        const char* message;
    } cases[] = {
        {EncodeCatalogue(std::vector<CatalogueRecord>{game(TextField("a"), ByteField(1))}).value(),
         0, "ok, 1 records"},
        {badCount, 1, "cannot be opened: header, offset 8: record count 200 cannot fit"},
        {EncodeCatalogue(
             std::vector<CatalogueRecord>{game(TextField("a"), ByteField(1)), {{TextField("b")}}})
             .value(),
         1, "record 2: 1 fields; a game needs 6; the program leaves this game out of its list"},
        {EncodeCatalogue(std::vector<CatalogueRecord>{game(Int32Field(5), ByteField(1))}).value(),
         1,
         "record 1, field 1 (name): the name is not text but a 32-bit integer; the program "
         "leaves this game out"},
        {EncodeCatalogue(std::vector<CatalogueRecord>{game(TextField("a"), TextField("fast"))})
             .value(),
         1, "record 1, field 3 (cpuMhz): text where a number is needed; the program leaves"},
        // Text where a recommended value belongs: the program lists the game
        // and takes it as recommending nothing; fields past the tenth are
        // never read.
        {EncodeCatalogue(std::vector<CatalogueRecord>{wide}).value(), 1,
         "record 1, field 7 (recommendedCpuMhz): text where a recommended value is expected; the "
         "program takes it as no recommended value\n"},
        {EncodeCatalogue(std::vector<CatalogueRecord>{recommending(
                             {ByteField(1), TextField(""), ByteField(3), ByteField(4)})})
             .value(),
         0, "ok, 1 records"},
        {EncodeCatalogue(std::vector<CatalogueRecord>{recommending(
                             {ByteField(1), ByteField(2), ByteField(3), ByteField(4)}, 255)})
             .value(),
         0, "ok, 1 records"},
        {EncodeCatalogue(
             std::vector<CatalogueRecord>{recommending({ByteField(1), ByteField(1), ByteField(3)})})
             .value(),
         1,
         "record 1, field 8 (recommendedMemoryMb): 1 is below the minimum 2 (memoryMb); a "
         "computer that meets the minimum meets it\n"},
        {EncodeCatalogue(std::vector<CatalogueRecord>{recommending({Float64Field(0.5)})}).value(),
         1,
         "field 7 (recommendedCpuMhz): 0.5 has a fraction; the program rounds it up and "
         "compares 1\n"},
        {EncodeCatalogue(std::vector<CatalogueRecord>{game(TextField("a"), Int64Field(1LL << 32))})
             .value(),
         1, "record 1, field 3 (cpuMhz): 4294967296 does not fit the 32-bit integer"},
        {EncodeCatalogue(std::vector<CatalogueRecord>{game(TextField("a"), Float64Field(3e9))})
             .value(),
         1,
         "3000000000 does not fit the 32-bit integer the program compares; it compares "
         "2147483647"},
        {EncodeCatalogue(std::vector<CatalogueRecord>{game(TextField("a"), Float64Field(4095.9))})
             .value(),
         1, "field 3 (cpuMhz): 4095.9 has a fraction; the program rounds it up and compares 4096"},
        {EncodeCatalogue(std::vector<CatalogueRecord>{game(TextField("a"), Float64Field(-1e300))})
             .value(),
         1,
         "record 1, field 3 (cpuMhz): -1e+300 is below zero; a requirement cannot be negative, "
         "and every computer that detects 0 or more passes it\n"},
        // Files written before the tool refused them still open; check says what the program
        // will make of them.
        {EncodeCatalogue(std::vector<CatalogueRecord>{game(TextField("a"), Int16Field(-1024))})
             .value(),
         1,
         "record 1, field 3 (cpuMhz): -1024 is below zero; a requirement cannot be negative, "
         "and every computer that detects 0 or more passes it\n"},
        {EncodeCatalogue(
             std::vector<CatalogueRecord>{recommending({TextField(""), Int32Field(-5)})})
             .value(),
         1,
         "record 1, field 8 (recommendedMemoryMb): -5 is below zero; a requirement cannot be "
         "negative"},
        {EncodeCatalogue(std::vector<CatalogueRecord>{game(TextField(""), ByteField(1))}).value(),
         1, "record 1, field 1 (name): the name is empty; the verdict names no game\n"},
        {EncodeCatalogue(std::vector<CatalogueRecord>{}).value(), 1,
         "holds no games; the program starts with an empty list\n"},
        {EncodeCatalogue(std::vector<CatalogueRecord>{{{TextField("b")}}}).value(), 1,
         "holds no games; the program starts with an empty list\n"},
    };
    for (const auto& c : cases) {
        // Only a file check finds nothing wrong with exits 0; each case here finds at most one
        // problem or none.
        EXPECT_EQ(Run({"check", Write("x.dat", c.bytes)}), c.code) << c.message;
        // The message is looked for in both streams together, so a case need not say which of them
        // holds it.
        EXPECT_NE((out_ + err_).find(c.message), std::string::npos)
            << "expected: " << c.message << "\ngot: " << out_ + err_;
    }
}

// Stored files may hold such values, so pack writes them; but it says what
// the program will compare, where that is not the value as written.
TEST_F(CattoolTest, PackWarnsOfRequirementsTheProgramCannotCompareAsWritten) {
    // Exactly 2147483647 and "40.0" draw no warning, since the program compares them as written;
    // "40.5" rounds up to 41, and 1e300 is shown as "1e+300", not in full.
    const struct {
        const char* cell;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"3000000000",
         "game 1, diskGb: 3000000000 does not fit the 32-bit integer the program "
         "compares; it compares 2147483647"},
        {"3e9", "game 1, diskGb: 3000000000 does not fit"},
        {"40.5", "game 1, diskGb: 40.5 has a fraction; the program rounds it up and compares 41"},
        // The figure as written, not its 301 digits.
        {"1e300",
         "game 1, diskGb: 1e+300 does not fit the 32-bit integer the program compares; it "
         "compares 2147483647\n"},
        {"2147483647", nullptr},
        {"40.0", nullptr},
        {"40:f32", nullptr},
    };
    for (const auto& c : cases) {
        const std::string csv =
            "name,type,cpuMhz,memoryMb,videoMemoryMb,diskGb\n"
            "game,shooter,1,1,1," +
            std::string(c.cell) + "\n";
        // Pack succeeds and writes the file whether or not it warns.
        EXPECT_EQ(Run({"pack", Write("in.csv", csv), Path("out.dat")}), 0) << c.cell << err_;
        EXPECT_FALSE(Read(Path("out.dat")).empty()) << c.cell;
        if (c.warning) {
            // rfind with position 0 is 0 only when err_ starts with the warning prefix.
            EXPECT_EQ(err_.rfind("cattool: warning: ", 0), 0u) << c.cell << ": " << err_;
            EXPECT_NE(err_.find(c.warning), std::string::npos) << c.cell << ": " << err_;
        } else {
            // Without a warning the error text must be empty.
            EXPECT_EQ(err_, "") << c.cell;
        }
    }
}

TEST_F(CattoolTest, WrongUsageShowsHowToCallIt) {
    // Each list has a wrong argument count or an unknown command: none at all, pack with one file,
    // dump with none, "unpack", and check with two.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"pack", "a.csv"}, {"dump"}, {"unpack", "a.dat"}, {"check", "a", "b"}}) {
        // Bad usage is exit code 2, apart from the 1 that input problems give, and prints the
        // usage text.
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(err_.find("usage: cattool"), std::string::npos);
    }
}
