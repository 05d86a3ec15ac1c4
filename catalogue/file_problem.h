#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Why and where database.dat, or one record of it, cannot be read. The kind
// and its two numbers are what the program words for the player
// (problem_words.cpp); `what` is the same cause in English for the catalogue
// tool and the tests.
namespace Catalogue {

enum class ProblemKind : std::uint8_t {
    // The file as a whole: it cannot be opened.
    CannotOpen,
    CannotRead,
    TooLarge,           // a: the limit in bytes
    ShorterThanHeader,  // a: the header's size
    WrongMagic,
    UnsupportedVersion,  // a: the version found
    ReservedNotZero,
    Truncated,         // a: bytes of records announced, b: bytes there
    TrailingBytes,     // a: bytes of records announced, b: bytes there
    CountCannotFit,    // a: the record count, b: bytes of records
    EndsBeforeRecord,  // a: records read, b: records announced
    EndsBeforeFieldType,
    EndsInsideTextLength,
    TextPastEnd,  // a: the text's length
    TextNotGbk,
    UnknownTypeTag,  // a: the tag
    EndsInsideValue,
    RealNotFinite,
    BytesAfterRecords,  // a: bytes left over, b: records announced
    // One record: it is not a game the program can list and evaluate.
    MissingFields,  // a: the record's field count
    NameNotText,
    TypeNotText,
    RequirementNotNumber,
};

// `record` is 1-based, 0 for the header; `field` is 1-based, 0 when the
// fault is not in a field.
struct FileProblem {
    std::string section;
    std::int64_t record = 0;
    int field = 0;
    std::size_t offset = 0;
    std::string what;
    ProblemKind kind = ProblemKind::CannotOpen;
    std::uint64_t a = 0;
    std::uint64_t b = 0;
};

// A record the program cannot list as a game: it lacks one of the six
// fields, or a field holds the wrong kind of value (the cause and its field in
// `problem`). The file still opens; such a record is left out of the list.
struct RecordFault {
    std::int32_t record = 0;  // 1-based
    FileProblem problem;
    std::string name;  // the game's name where field 1 is text, else empty
};

// "header, offset 0: not a catalogue file (wrong magic)", for catalogue authors.
std::string DescribeProblem(const FileProblem& problem);
// The same in Chinese words, for the player: no English in what the program shows.
std::string DescribeProblemInChinese(const FileProblem& problem);
// The one notice about the records left out of the game list: how many, and
// the first one's number, name where it has one, and cause. Empty when none.
std::string DescribeLeftOutRecords(const std::vector<RecordFault>& faults);

class CatalogueFile;
// The notice about listed games with a requirement the program cannot
// compare as stored (beyond the 32-bit range, or with a fraction): how many,
// and the first one's record, name, requirement and value. Empty when none.
std::string DescribeInexactRequirements(const CatalogueFile& file);

}  // namespace Catalogue
