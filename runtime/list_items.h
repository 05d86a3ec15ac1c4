#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace WindowRuntime {

enum class TextEncoding {
    Utf8,  // the program's own text
    Gbk,   // a catalogue's stored text, read in place
};

// The rows of a report list as the run time reads them: the list control is
// an owner-data list that asks for the texts of the rows it draws, so a list
// of a hundred thousand rows costs no drawing, and rows kept elsewhere need
// not be copied (nor converted) into the list at all.
class ListRows {
  public:
    virtual ~ListRows() = default;
    virtual TextEncoding Encoding() const { return TextEncoding::Utf8; }
    virtual int Count() const = 0;
    // Empty for a row or column there is not. The view lives until the rows
    // change.
    virtual std::string_view Text(int row, int column) const = 0;
    virtual std::int32_t Data(int row) const = 0;  // 0 for a row there is not
    // Rows whose texts have colours of their own say so; the list then asks
    // TextColor for each cell it draws. Black where it gives none.
    virtual bool HasTextColors() const { return false; }
    virtual std::optional<std::uint32_t> TextColor(int /*row*/, int /*column*/) const {
        return std::nullopt;
    }
};

// The first row from `start` on, wrapping round, whose first column begins
// with `prefix` (ASCII letters in either case; in the rows' encoding); -1 if
// none.
int FindPrefix(const ListRows& rows, std::string_view prefix, int start);

// The run time's own rows, filled item by item.
class ListItems final : public ListRows {
  public:
    explicit ListItems(int columns) : columns_(columns > 0 ? columns : 1) {}

    int Count() const override { return static_cast<int>(items_.size()); }
    // Inserts an item with empty texts; a position outside 0..Count() means
    // the end. Returns the item's index.
    int Insert(int position, std::int32_t data);
    // False, and nothing stored, for an item or column the list lacks.
    bool SetText(int index, int column, std::string_view text);
    std::string_view Text(int index, int column) const override;
    std::int32_t Data(int index) const override;
    void Clear() { items_.clear(); }

  private:
    struct Item {
        std::int32_t data;
        std::vector<std::string> texts;
    };
    int columns_;
    std::vector<Item> items_;
};

}  // namespace WindowRuntime
