#include "win/fonts.h"

#include <windows.h>

#include <map>

#include "win/gdi.h"

namespace win {
namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool SystemHasFace(HDC dc, std::wstring_view face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

int CALLBACK NoteFirstHorizontal(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM into) {
    // Faces whose names begin with "@" are the same fonts laid out for
    // vertical writing.
    if (font->lfFaceName[0] == L'@') return 1;
    *reinterpret_cast<std::wstring*>(into) = font->lfFaceName;
    return 0;
}

std::wstring FirstChineseFace(HDC dc) {
    LOGFONTW wanted{};
    wanted.lfCharSet = GB2312_CHARSET;
    std::wstring face;
    EnumFontFamiliesExW(dc, &wanted, NoteFirstHorizontal, reinterpret_cast<LPARAM>(&face), 0);
    return face;
}

}  // namespace

std::wstring FaceWithChineseGlyphs(std::wstring_view face) {
    // Fonts do not come and go while the program runs: each face is looked
    // up once.
    static std::map<std::wstring, std::wstring, std::less<>> chosen;
    if (auto known = chosen.find(face); known != chosen.end()) return known->second;
    std::wstring result(face);
    const WindowDc screen = WindowDc::Client(nullptr);
    if (screen && !SystemHasFace(screen.Get(), face)) {
        std::wstring fallback = FirstChineseFace(screen.Get());
        if (!fallback.empty()) result = std::move(fallback);
    }
    chosen.emplace(std::wstring(face), result);
    return result;
}

}  // namespace win
