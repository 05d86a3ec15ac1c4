// The reader's causes and places in the words the player reads. Every kind
// has its line here; {a} and {b} stand for the problem's two numbers.
#include <string>
#include <string_view>
#include <vector>

#include "base/convert.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/field_conversion.h"
#include "catalogue/field_numbers.h"
#include "catalogue/file_problem.h"

namespace Catalogue {
namespace {

// Pairs a kind with its line for the player. The line may hold {a}, {b} or {field}, which Fill
// replaces with the problem's numbers.
struct Words {
    ProblemKind kind;
    const char* text;
};

// Cause scans the whole table and keeps the last match. A kind missing here shows as the
// unrecognised-problem line. The RequirementNotNumber line opens with a bracket because Cause puts
// the requirement's name in front of it.
constexpr Words kCauses[] = {
    {ProblemKind::CannotOpen, "文件无法打开"},
    {ProblemKind::CannotRead, "文件无法读取"},
    {ProblemKind::TooLarge, "文件大于 {a} 字节"},
    {ProblemKind::ShorterThanHeader, "文件比 {a} 字节的文件头还短"},
    {ProblemKind::WrongMagic, "文件开头的标识不对，这不是游戏数据库文件"},
    {ProblemKind::UnsupportedVersion, "格式版本 {a} 不受支持"},
    {ProblemKind::ReservedNotZero, "保留字节不为零"},
    {ProblemKind::Truncated, "文件头说记录共有 {a} 字节，文件中只有 {b} 字节（文件不完整）"},
    {ProblemKind::TrailingBytes, "文件头说记录共有 {a} 字节，文件中却有 {b} 字节（末尾多出数据）"},
    {ProblemKind::CountCannotFit, "记录数 {a} 超出了 {b} 字节所能容纳的数量"},
    {ProblemKind::EndsBeforeRecord, "文件在第 {a} 条记录之后就结束了，应有 {b} 条"},
    {ProblemKind::EndsBeforeFieldType, "文件在字段的类型之前就结束了"},
    {ProblemKind::EndsInsideTextLength, "文件在文字的长度之中就结束了"},
    {ProblemKind::TextPastEnd, "{a} 字节长的文字超出了文件末尾"},
    {ProblemKind::TextNotGbk, "文字的编码有误，或含有空字符"},
    {ProblemKind::UnknownTypeTag, "未知的类型标记 {a}"},
    {ProblemKind::EndsInsideValue, "文件在字段的数值之中就结束了"},
    {ProblemKind::RealNotFinite, "实数不是有限的数值"},
    {ProblemKind::BytesAfterRecords, "{b} 条记录之后还多出 {a} 字节"},
    {ProblemKind::MissingFields, "只有 {a} 个字段，一个游戏需要 6 个"},
    {ProblemKind::NameNotText, "游戏名称（第 1 个字段）不是文字"},
    {ProblemKind::TypeNotText, "游戏类型（第 2 个字段）不是文字"},
    {ProblemKind::RequirementNotNumber, "（第 {field} 个字段）应为数值，却是文字"},
};

// The four requirements by field, named as the player knows them.
const char* RequirementName(int field) {
    // Any other field number gives an empty name, and the cause then starts at the bracket.
    switch (field) {
        case CatalogueField::kCpuMhz:
            return "处理器要求";
        case CatalogueField::kMemoryMb:
            return "内存要求";
        case CatalogueField::kVideoMemoryMb:
            return "显存要求";
        case CatalogueField::kDiskGb:
            return "磁盘空间要求";
    }
    return "";
}

// Copies the line byte by byte, writing a number for each placeholder. With a = 3 and b = 5, the
// EndsBeforeRecord line says the file ended after record 3 of 5. Braces in any other form are
// copied as they stand.
std::string Fill(std::string_view text, const FileProblem& problem) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // substr stops at the end of the text, so text[i + 1] is read only after all three bytes
        // have matched.
        if (text.substr(i, 3) == "{a}" || text.substr(i, 3) == "{b}") {
            out += std::to_string(text[i + 1] == 'a' ? problem.a : problem.b);
            i += 2;
        } else if (text.substr(i, 7) == "{field}") {
            out += std::to_string(problem.field);
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A problem with the whole file gets no offset. With record 0, the place is the header, or the
// records area for any other section. Otherwise it is the record, its field when one is set, and
// the offset: record 7, field 3, offset 120 reads as field 3 of record 7 at byte 120.
std::string Place(const FileProblem& problem) {
    const std::string offset = "（文件第 " + std::to_string(problem.offset) + " 字节处）";
    if (problem.section == "file") return "文件";
    if (problem.record == 0) return (problem.section == "header" ? "文件头" : "记录区") + offset;
    std::string place = "第 " + std::to_string(problem.record) + " 条记录";
    if (problem.field > 0) place += "的第 " + std::to_string(problem.field) + " 个字段";
    return place + offset;
}

// Starts from the unrecognised-problem line, so an unlisted kind still gives words.
std::string Cause(const FileProblem& problem) {
    std::string cause = "无法识别的问题";
    for (const Words& words : kCauses)
        if (words.kind == problem.kind) cause = Fill(words.text, problem);
    // Puts the requirement's own name for that field in front of the bracketed line.
    if (problem.kind == ProblemKind::RequirementNotNumber)
        cause = RequirementName(problem.field) + cause;
    return cause;
}

}  // namespace

// The place, a full-width colon, then the cause.
std::string DescribeProblemInChinese(const FileProblem& problem) {
    return Place(problem) + "：" + Cause(problem);
}

// Only the first fault is described, and the rest are only counted. Its record number is already
// 1-based, and its name is quoted only when not empty, since the name stays empty when field 1 is
// not text.
std::string DescribeLeftOutRecords(const std::vector<RecordFault>& faults) {
    if (faults.empty()) return std::string();
    const RecordFault& first = faults.front();
    std::string text = "游戏数据库 database.dat 中有 " + std::to_string(faults.size()) +
                       " 条记录无法读取，这些游戏没有列出，其余游戏可以照常检测。\n";
    // A single fault is introduced as "it is", and more than one as "the first is".
    text += faults.size() == 1 ? "它是" : "第一条是";
    text += "第 " + std::to_string(first.record) + " 条记录";
    if (!first.name.empty()) text += "“" + first.name + "”";
    return text + "：" + Cause(first.problem) + "。";
}

// Counts games, not fields: a game with two inexact requirements counts once.
std::string DescribeInexactRequirements(const CatalogueFile& file) {
    int count = 0;
    std::string first;
    for (std::int32_t r = 0; r < file.RecordCount(); ++r) {
        if (!file.IsGame(r)) continue;
        bool inexact = false;
        for (int field = CatalogueField::kFirstRequirement;
             field <= CatalogueField::kLastRequirement; ++field) {
            // Requirement fields are numbered from 1 but the file indexes from 0, hence field - 1
            // here and r + 1 for the record shown.
            const RecordDatabase::FieldValue value = file.Field(r, field - 1);
            if (IsExactRequirement(value)) continue;
            // Only the first inexact field of the first such game is worded. The !inexact test
            // keeps that game's later fields from replacing it.
            if (!inexact && count == 0) {
                // When the stored value cannot be shown, "?" takes its place; the number after it
                // is the integer that is compared.
                const ReadResult<std::string> shown = FieldToDisplayText(value, {r + 1, field});
                first = "第 " + std::to_string(r + 1) + " 条记录“" +
                        std::string(file.TextOf(r, CatalogueField::kName - 1)) + "”的" +
                        RequirementName(field) + "为 " + (shown.Ok() ? shown.Value() : "?") +
                        "，按 " + IntToText(FieldToRequirement(value, {r + 1, field}).Value()) +
                        " 比较";
            }
            inexact = true;
        }
        count += inexact ? 1 : 0;
    }
    // Empty when every game's requirements are exact, so no notice is shown.
    if (count == 0) return std::string();
    return "游戏数据库 database.dat 中有 " + std::to_string(count) +
           " 个游戏的配置要求超出范围或带有小数，程序按不低于原值的整数比较，"
           "这些游戏照常列出。\n" +
           (count == 1 ? "它是" : "第一个是") + first + "。";
}

}  // namespace Catalogue
