/*
 * Checks that records which are not games are found while the catalogue is parsed. Each case puts
 * one record between two good games, so only it is marked and its neighbours stay games. A
 * non-game gives exactly one RecordFault, with its 1-based record number, the kind of problem, the
 * 1-based field, and the name shown only when the name field is text.
 */
#include "catalogue/game_record.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

#include "catalogue/catalogue_file.h"
#include "catalogue/tests/catalogue_bytes.h"

using namespace Catalogue;
using namespace CatalogueTest;

// A record that is not a game leaves the file readable: it is marked in the
// same pass, with its cause and place, and the records around it stay games.
TEST(GameRecord, RecordsThatAreNotGamesAreFoundWhenTheFileOpens) {
    // `index` is 0-based in the record, while the fault reports index + 1: the type at index 1
    // gives field 2, and the video memory at index 4 gives field 5.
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
        // Both numbers are 2 because the tested record sits between the two games.
        EXPECT_EQ(fault.record, 2);
        EXPECT_EQ(fault.problem.record, 2);
        EXPECT_EQ(fault.problem.kind, c.kind);
        EXPECT_EQ(fault.problem.field, c.field);
        EXPECT_EQ(fault.name, c.shownName);
        // The player's Chinese text must hold no Latin letter even when the record's name, such as
        // Quake, is Latin.
        EXPECT_FALSE(HasLatinLetter(DescribeProblemInChinese(fault.problem)));
    }
}
