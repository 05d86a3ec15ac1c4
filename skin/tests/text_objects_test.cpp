/*
 * Checks the GDI+ text wrappers against real GDI and GDI+ objects. The fixture starts GDI+ before
 * each test. The tests build GDI fonts, windows or device contexts, convert them through GdipFont,
 * GdipFontFamily or GdipStringFormat, and read the results back with GDI+ getters. Failure cases
 * check both the returned value and which handle the wrapper holds afterwards.
 */
#include "skin/text_objects.h"

#include <gtest/gtest.h>

#include <string>

#include "win/gdi.h"

namespace {

constexpr const char* kFace = "Tahoma";  // a TrueType face every prefix has

class TextObjectsTest : public ::testing::Test {
  protected:
    // Every wrapper call needs GDI+ running; a failed start stops the test before any of them.
    void SetUp() override { ASSERT_EQ(win::gdiplus::Start(), Gdiplus::Ok); }
};

// Only height, weight and the three flag bytes vary; width, angles, quality and pitch stay 0,
// GDI's defaults.
win::Font GdiFont(int height, int weight, BYTE italic = 0, BYTE underline = 0, BYTE strikeOut = 0,
                  const char* face = kFace) {
    return win::Font(CreateFontA(height, 0, 0, 0, weight, italic, underline, strikeOut,
                                 DEFAULT_CHARSET, 0, 0, 0, 0, face));
}

// The -1 starting values are not a real style or size, so a getter that writes nothing fails the
// comparisons.
struct FontFacts {
    INT style = -1;
    float size = -1;
    Gdiplus::Unit unit = Gdiplus::UnitWorld;
};

FontFacts FactsOf(const skin::GdipFont& font) {
    FontFacts facts;
    EXPECT_EQ(font.GetStyle(&facts.style), Gdiplus::Ok);
    EXPECT_EQ(font.GetSize(&facts.size), Gdiplus::Ok);
    EXPECT_EQ(font.GetUnit(&facts.unit), Gdiplus::Ok);
    return facts;
}

TEST_F(TextObjectsTest, AGdiFontBecomesAPixelFontOfItsHeightWeightAndFlags) {
    // Each case gives a GDI font and the GDI+ style and pixel size expected back. Style adds 1 for
    // bold, 2 for italic, 4 for underline and 8 for strikeout, so an italic, underlined,
    // struck-out weight-700 font gives 15. Weights 600 and 700 count as bold but 800 and 900 do
    // not. An italic byte of 255 is not italic. Heights of 12 and -12 both give 12 pixels.
    struct Case {
        int height, weight;
        BYTE italic, underline, strikeOut;
        INT style;
        float size;
    } cases[] = {
        {-12, 400, 0, 0, 0, 0, 12.0f},  {12, 400, 0, 0, 0, 0, 12.0f},
        {-16, 700, 0, 0, 0, 1, 16.0f},  {-16, 600, 0, 0, 0, 1, 16.0f},
        {-16, 800, 0, 0, 0, 0, 16.0f},  {-16, 900, 0, 0, 0, 0, 16.0f},
        {-14, 400, 1, 0, 0, 2, 14.0f},  {-14, 400, 255, 0, 0, 0, 14.0f},
        {-14, 700, 1, 1, 1, 15, 14.0f}, {20, 400, 0, 1, 0, 4, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " weight " << c.weight
                                        << " italic " << int(c.italic));
        win::Font gdi = GdiFont(c.height, c.weight, c.italic, c.underline, c.strikeOut);
        ASSERT_TRUE(gdi);
        skin::GdipFont font;
        Gdiplus::GpFont* made = font.CreateFromHFont(gdi.Get());
        ASSERT_NE(made, nullptr);
        // The returned pointer is the object the wrapper now holds, not a second font.
        EXPECT_EQ(made, font.GetHandle());
        const FontFacts facts = FactsOf(font);
        EXPECT_EQ(facts.style, c.style);
        EXPECT_EQ(facts.size, c.size);
        EXPECT_EQ(facts.unit, Gdiplus::UnitPixel);
    }
}

TEST_F(TextObjectsTest, NoGdiFontLeavesTheEarlierFontAndAnUnknownFaceLeavesNone) {
    win::Font gdi = GdiFont(-12, 400);
    skin::GdipFont font;
    ASSERT_NE(font.CreateFromHFont(gdi.Get()), nullptr);
    Gdiplus::GpFont* earlier = font.GetHandle();

    // A null HFONT returns early, so the earlier font stays held.
    EXPECT_EQ(font.CreateFromHFont(nullptr), nullptr);
    EXPECT_EQ(font.GetHandle(), earlier);

    win::Font unknown = GdiFont(-12, 400, 0, 0, 0, "No Such Face At All");
    // Unlike the null case, an unknown face fails and also clears the earlier font.
    EXPECT_EQ(font.CreateFromHFont(unknown.Get()), nullptr);
    EXPECT_EQ(font.GetHandle(), nullptr);

    // A handle that is not a font gives no font either.
    win::Brush brush(CreateSolidBrush(RGB(1, 2, 3)));
    // A valid font is loaded again so the next check proves that the brush clears it.
    ASSERT_NE(font.CreateFromHFont(gdi.Get()), nullptr);
    EXPECT_EQ(font.CreateFromHFont(reinterpret_cast<HFONT>(brush.Get())), nullptr);
    EXPECT_EQ(font.GetHandle(), nullptr);
}

TEST_F(TextObjectsTest, AWindowsOwnFontOrNoneForTheSystemFont) {
    HWND box = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(box, nullptr);
    skin::GdipFont font;
    // A fresh EDIT answers WM_GETFONT with null, meaning the system font, so nothing is created.
    EXPECT_EQ(font.CreateFromWindow(box), nullptr);
    EXPECT_EQ(font.GetHandle(), nullptr);

    win::Font gdi = GdiFont(-15, 700);
    // After WM_SETFONT the window reports this bold 15-pixel font, which converts to style 1 and
    // size 15.
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(gdi.Get()), FALSE);
    EXPECT_NE(font.CreateFromWindow(box), nullptr);
    const FontFacts facts = FactsOf(font);
    EXPECT_EQ(facts.style, 1);
    EXPECT_EQ(facts.size, 15.0f);
    DestroyWindow(box);
}

TEST_F(TextObjectsTest, FromAFamilyNameOrADeviceContext) {
    skin::GdipFont font;
    EXPECT_EQ(font.CreateFromFamilyName(kFace, 20.0f, 3, Gdiplus::UnitPixel), Gdiplus::Ok);
    FontFacts facts = FactsOf(font);
    EXPECT_EQ(facts.style, 3);
    EXPECT_EQ(facts.size, 20.0f);
    EXPECT_EQ(facts.unit, Gdiplus::UnitPixel);

    EXPECT_NE(font.CreateFromFamilyName("No Such Face At All", 20.0f, 0, Gdiplus::UnitPixel),
              Gdiplus::Ok);
    EXPECT_EQ(font.GetHandle(), nullptr);

    // CreateFromDC reads the font selected into the memory DC; only the italic bit is checked.
    win::MemoryDc dc(nullptr);
    win::Font gdi = GdiFont(-18, 400, 1);
    win::SelectedObject selected(dc.Get(), gdi.Get());
    EXPECT_EQ(font.CreateFromDC(dc.Get()), Gdiplus::Ok);
    ASSERT_NE(font.GetHandle(), nullptr);
    INT style = 0;
    font.GetStyle(&style);
    EXPECT_EQ(style & Gdiplus::FontStyleItalic, Gdiplus::FontStyleItalic);
}

TEST_F(TextObjectsTest, SettingTheHandleAlreadyHeldKeepsItAlive) {
    skin::GdipFont font;
    ASSERT_EQ(font.CreateFromFamilyName(kFace, 13.0f, 0, Gdiplus::UnitPixel), Gdiplus::Ok);
    // Resetting to the pointer already held must not free it, or the GetSize below would read a
    // released font.
    font.SetHandle(font.GetHandle());
    float size = 0;
    EXPECT_EQ(font.GetSize(&size), Gdiplus::Ok);
    EXPECT_EQ(size, 13.0f);

    skin::GdipFontFamily family;
    ASSERT_EQ(family.CreateFromName(kFace), Gdiplus::Ok);
    family.SetHandle(family.GetHandle());
    WCHAR name[LF_FACESIZE] = {};
    EXPECT_EQ(win::gdiplus::GdipGetFamilyName(family.GetHandle(), name, LANG_NEUTRAL), Gdiplus::Ok);
    EXPECT_NE(name[0], L'\0');  // the prefix may map the face to a replacement
}

TEST_F(TextObjectsTest, AFamilyByNameOrNoneForAnUnknownOrEmptyName) {
    skin::GdipFontFamily family;
    EXPECT_EQ(family.CreateFromName(kFace), Gdiplus::Ok);
    EXPECT_NE(family.GetHandle(), nullptr);
    EXPECT_NE(family.CreateFromName("No Such Face At All"), Gdiplus::Ok);
    EXPECT_EQ(family.GetHandle(), nullptr);
    // An empty name is passed to GDI+ as null and also fails.
    EXPECT_NE(family.CreateFromName(""), Gdiplus::Ok);
    EXPECT_EQ(family.GetHandle(), nullptr);
}

TEST_F(TextObjectsTest, AStringFormatWithFlagsAndAlignment) {
    skin::GdipStringFormat format;
    format.Create(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoFitBlackBox);
    ASSERT_NE(format.GetHandle(), nullptr);
    format.SetAlignment(Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
    INT flags = 0;
    Gdiplus::StringAlignment align = Gdiplus::StringAlignmentFar,
                             line = Gdiplus::StringAlignmentFar;
    win::gdiplus::GdipGetStringFormatFlags(format.GetHandle(), &flags);
    win::gdiplus::GdipGetStringFormatAlign(format.GetHandle(), &align);
    win::gdiplus::GdipGetStringFormatLineAlign(format.GetHandle(), &line);
    // The two flags given to Create, combined.
    EXPECT_EQ(flags, 0x1004);
    EXPECT_EQ(align, Gdiplus::StringAlignmentNear);
    EXPECT_EQ(line, Gdiplus::StringAlignmentCenter);

    format.SetAlign(Gdiplus::StringAlignmentFar);
    win::gdiplus::GdipGetStringFormatAlign(format.GetHandle(), &align);
    EXPECT_EQ(align, Gdiplus::StringAlignmentFar);

    // Create replaces the earlier format; with no arguments its flags read back as 0.
    format.Create();
    win::gdiplus::GdipGetStringFormatFlags(format.GetHandle(), &flags);
    EXPECT_EQ(flags, 0);
    format.Release();
    EXPECT_EQ(format.GetHandle(), nullptr);
}

}  // namespace
