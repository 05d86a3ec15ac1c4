/*
 * The run time's own list rows: items that each hold a data value and one text per column, read
 * back by index (out-of-range reads give empty text or 0), plus a wrapping prefix search over any
 * rows' first column with ASCII letters matched in either case.
 */
#include "runtime/list_items.h"

namespace WindowRuntime {
namespace {

// Only A to Z fold, so every other byte, in either encoding, must match exactly.
char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // An empty prefix matches every text.
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (FoldAscii(text[i]) != FoldAscii(prefix[i])) return false;
    return true;
}

}  // namespace

int ListItems::Insert(int position, std::int32_t data) {
    // Example: with 3 items, a position of -1 or 7 both insert at 3, the end.
    if (position < 0 || position > Count()) position = Count();
    // Each item gets one empty string per column, so SetText and Text can index any column below
    // columns_.
    items_.insert(items_.begin() + position, Item{data, std::vector<std::string>(columns_)});
    return position;
}

bool ListItems::SetText(int index, int column, std::string_view text) {
    if (index < 0 || index >= Count() || column < 0 || column >= columns_) return false;
    items_[static_cast<std::size_t>(index)].texts[static_cast<std::size_t>(column)] = text;
    return true;
}

std::string_view ListItems::Text(int index, int column) const {
    if (index < 0 || index >= Count() || column < 0 || column >= columns_) return {};
    return items_[static_cast<std::size_t>(index)].texts[static_cast<std::size_t>(column)];
}

std::int32_t ListItems::Data(int index) const {
    return index < 0 || index >= Count() ? 0 : items_[static_cast<std::size_t>(index)].data;
}

int FindPrefix(const ListRows& rows, std::string_view prefix, int start) {
    const int count = rows.Count();
    if (count == 0) return -1;
    // Example: with 5 rows and start 3, rows 3, 4, 0, 1, 2 are tried in turn; a start outside the
    // rows begins at 0.
    if (start < 0 || start >= count) start = 0;
    for (int n = 0; n < count; ++n) {
        const int index = (start + n) % count;
        if (StartsWith(rows.Text(index, 0), prefix)) return index;
    }
    return -1;
}

}  // namespace WindowRuntime
