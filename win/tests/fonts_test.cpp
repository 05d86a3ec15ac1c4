#include "win/fonts.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "win/gdi.h"

namespace {

// Whether text in the face, as GDI maps it, has a glyph for the character.
bool FaceHasGlyph(const std::wstring& face, wchar_t character) {
    LOGFONTW description{};
    description.lfHeight = -16;
    description.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(description.lfFaceName, face.c_str(), LF_FACESIZE);
    const win::Font font(CreateFontIndirectW(&description));
    const win::MemoryDc dc(nullptr);
    const win::SelectedObject selected(dc.Get(), font.Get());
    WORD glyph = 0xFFFF;
    return GetGlyphIndicesW(dc.Get(), &character, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
           glyph != 0xFFFF;
}

TEST(FaceWithChineseGlyphs, KeepsAFaceTheSystemHas) {
    // The test prefix maps 宋体 to an installed face; Tahoma is Wine's own.
    EXPECT_EQ(win::FaceWithChineseGlyphs(L"Tahoma"), L"Tahoma");
    EXPECT_EQ(win::FaceWithChineseGlyphs(L"宋体"), L"宋体");
}

TEST(FaceWithChineseGlyphs, AMissingFaceGivesOneThatDrawsChinese) {
    const std::wstring face = win::FaceWithChineseGlyphs(L"方正某体 Not Installed");
    EXPECT_NE(face, L"方正某体 Not Installed");
    EXPECT_FALSE(face.empty());
    EXPECT_TRUE(FaceHasGlyph(face, L'检')) << "the fallback face draws no Chinese";
}

}  // namespace
