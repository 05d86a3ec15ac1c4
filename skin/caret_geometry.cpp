#include "skin/caret_geometry.h"

namespace skin {

CaretLine CaretLineFor(int boxLeft, int boxTop, int boxHeight, int caretX) {
    CaretLine line;
    line.x = boxLeft + caretX + kCaretOffsetX;
    // Integer division truncates toward zero, also for a box lower than the line.
    line.top = boxTop + (boxHeight - kCaretLineHeight) / 2;
    line.bottom = line.top + kCaretLineHeight;
    return line;
}

}  // namespace skin
