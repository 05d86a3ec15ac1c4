#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_format.h"
#include "catalogue/file_problem.h"

// The reader of database.dat (catalogue_format.h).
namespace Catalogue {

// A validated catalogue kept as its file bytes plus the offset of each
// record, so that opening costs one pass and no allocation per field.
class CatalogueFile {
  public:
    // Every length, count, type tag, number and text is checked against the
    // bytes before anything relies on it.
    static std::optional<CatalogueFile> Parse(std::string bytes, FileProblem* problem = nullptr);

    std::int32_t RecordCount() const { return static_cast<std::int32_t>(recordOffsets_.size()); }
    // `record` is 0-based and must be below RecordCount(); `field` is 0-based
    // and must be below FieldCount(record).
    int FieldCount(std::int32_t record) const;
    FieldValue Field(std::int32_t record, int field) const;
    // The same for a text field, without a copy: the view lives as long as
    // this file. Empty for a field that is not text.
    std::string_view TextOf(std::int32_t record, int field) const;
    CatalogueRecord Record(std::int32_t record) const;
    // Records that are not games, in file order, found in the same pass.
    const std::vector<RecordFault>& RecordFaults() const { return recordFaults_; }
    // `record` is 0-based.
    bool IsGame(std::int32_t record) const;

  private:
    // Where field `field` of `record` (both 0-based) starts: its tag.
    std::size_t FieldOffset(std::int32_t record, int field) const;

    std::string bytes_;
    std::vector<std::uint32_t> recordOffsets_;
    std::vector<RecordFault> recordFaults_;
};

}  // namespace Catalogue
