/*
 * Creates the GDI+ font families, fonts and string formats that the wrapper classes own. Each
 * create builds a new GDI+ object and passes it to SetHandle, or passes null on failure. A failed
 * create therefore leaves the wrapper empty rather than holding its earlier object; a null HFONT
 * is the only input that changes nothing. A GDI font goes from LOGFONTW to a style, a family for
 * its face and a pixel size, then to GdipCreateFont. The temporary family is released on return.
 */
#include "skin/text_objects.h"

#include <span>
#include <string>

#include "skin/font_mapping.h"
#include "win/text.h"

namespace skin {

Gdiplus::GpStatus GdipFontFamily::CreateFromName(std::string_view name) {
    // The temporary UTF-16 string lives until the full expression ends, so the view stays valid
    // during the call.
    return CreateFromName(std::wstring_view(win::Utf8ToUtf16(name)));
}

Gdiplus::GpStatus GdipFontFamily::CreateFromName(std::wstring_view name) {
    // Copied so that the name handed to GDI+ is null-terminated, which a wstring_view need not be.
    const std::wstring wide(name);
    Gdiplus::GpFontFamily* family = nullptr;
    // No collection: the installed fonts. An empty name asks for no family.
    const Gdiplus::GpStatus status = win::gdiplus::GdipCreateFontFamilyFromName(
        wide.empty() ? nullptr : wide.c_str(), nullptr, &family);
    SetHandle(status == Gdiplus::Ok ? family : nullptr);
    return status;
}

Gdiplus::GpStatus GdipFont::CreateFromFamilyName(std::string_view familyName, float size, int style,
                                                 Gdiplus::Unit unit) {
    GdipFontFamily family;
    // The status is not checked: an unknown name leaves the family null, GdipCreateFont then
    // fails, and that status is returned.
    family.CreateFromName(familyName);
    Gdiplus::GpFont* font = nullptr;
    const Gdiplus::GpStatus status =
        win::gdiplus::GdipCreateFont(family.GetHandle(), size, style, unit, &font);
    // The font keeps working after its family is deleted.
    SetHandle(status == Gdiplus::Ok ? font : nullptr);
    return status;
}

Gdiplus::GpStatus GdipFont::CreateFromDC(HDC dc) {
    Gdiplus::GpFont* font = nullptr;
    const Gdiplus::GpStatus status = win::gdiplus::GdipCreateFontFromDC(dc, &font);
    SetHandle(status == Gdiplus::Ok ? font : nullptr);
    return status;
}

Gdiplus::GpFont* GdipFont::CreateFromWindow(HWND window) {
    // WM_GETFONT gives null for the system font, which CreateFromHFont treats as no change.
    return CreateFromHFont(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
}

Gdiplus::GpFont* GdipFont::CreateFromHFont(HFONT fontHandle) {
    if (!fontHandle) return nullptr;
    LOGFONTW description{};
    // GetObjectW returns the number of bytes it wrote; anything short of a full LOGFONTW is
    // rejected.
    if (GetObjectW(fontHandle, sizeof description, &description) != sizeof description) {
        // Not a font: GDI+ would refuse whatever the handle describes.
        SetHandle(nullptr);
        return nullptr;
    }
    const int style = FontStyleFromGdi(description.lfWeight, description.lfItalic,
                                       description.lfUnderline, description.lfStrikeOut);
    GdipFontFamily family;
    // lfFaceName is a fixed array, passed as exactly kFaceNameUnits characters.
    family.CreateFromName(std::wstring_view(FaceNameFromField(
        std::span<const wchar_t, kFaceNameUnits>(description.lfFaceName, kFaceNameUnits))));
    Gdiplus::GpFont* font = nullptr;
    if (win::gdiplus::GdipCreateFont(family.GetHandle(),
                                     FontPixelSizeFromGdiHeight(description.lfHeight), style,
                                     Gdiplus::UnitPixel, &font) != Gdiplus::Ok)
        font = nullptr;
    // Null on failure, so the earlier font is released either way.
    SetHandle(font);
    return font;
}

Gdiplus::GpStatus GdipFont::GetStyle(INT* style) const {
    return win::gdiplus::GdipGetFontStyle(font_.Get(), style);
}

Gdiplus::GpStatus GdipFont::GetSize(Gdiplus::REAL* size) const {
    return win::gdiplus::GdipGetFontSize(font_.Get(), size);
}

Gdiplus::GpStatus GdipFont::GetUnit(Gdiplus::Unit* unit) const {
    return win::gdiplus::GdipGetFontUnit(font_.Get(), unit);
}

Gdiplus::GpStatus GdipFont::GetHeight(Gdiplus::GpGraphics* graphics, Gdiplus::REAL* height) const {
    return win::gdiplus::GdipGetFontHeight(font_.Get(), graphics, height);
}

void GdipStringFormat::Create(INT flags, LANGID language) {
    Gdiplus::GpStringFormat* format = nullptr;
    // A failed create stores null rather than keeping the earlier format.
    if (win::gdiplus::GdipCreateStringFormat(flags, language, &format) != Gdiplus::Ok)
        format = nullptr;
    SetHandle(format);
}

void GdipStringFormat::SetAlign(Gdiplus::StringAlignment align) {
    win::gdiplus::GdipSetStringFormatAlign(format_.Get(), align);
}

void GdipStringFormat::SetLineAlign(Gdiplus::StringAlignment align) {
    win::gdiplus::GdipSetStringFormatLineAlign(format_.Get(), align);
}

void GdipStringFormat::SetAlignment(Gdiplus::StringAlignment horizontal,
                                    Gdiplus::StringAlignment line) {
    SetAlign(horizontal);
    SetLineAlign(line);
}

}  // namespace skin
