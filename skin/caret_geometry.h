#pragma once

namespace skin {

// The caret line a layered window draws for its focused text box, in the
// window's client coordinates.
struct CaretLine {
    int x = 0;
    int top = 0;
    int bottom = 0;
};

inline constexpr int kCaretLineHeight = 12;
inline constexpr int kCaretOffsetX = 5;

// boxLeft and boxTop are the text box's corner in the layered window's client
// coordinates, caretX the caret's x inside the text box. The line is centred
// vertically in the box; the caret's own y is not used.
CaretLine CaretLineFor(int boxLeft, int boxTop, int boxHeight, int caretX);

}  // namespace skin
