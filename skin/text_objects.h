#pragma once
#include <string_view>

#include "win/gdiplus.h"

// GDI+ text objects for drawing a control's text with the control's own font.
// Each owns one GDI+ object, releases it exactly once, and cannot be copied.
// A set-handle or create releases the object held before, unless the new
// handle is that same object.
namespace skin {

class GdipFontFamily {
  public:
    GdipFontFamily() = default;
    GdipFontFamily(const GdipFontFamily&) = delete;
    GdipFontFamily& operator=(const GdipFontFamily&) = delete;
    GdipFontFamily(GdipFontFamily&&) = default;
    GdipFontFamily& operator=(GdipFontFamily&&) = default;

    void Release() { family_.Reset(); }
    // An installed family by its name; the status of GDI+.
    Gdiplus::GpStatus CreateFromName(std::string_view name);
    Gdiplus::GpStatus CreateFromName(std::wstring_view name);
    Gdiplus::GpFontFamily* GetHandle() const { return family_.Get(); }
    void SetHandle(Gdiplus::GpFontFamily* family) { family_.Reset(family); }

  private:
    win::gdiplus::FontFamily family_;
};

class GdipFont {
  public:
    GdipFont() = default;
    GdipFont(const GdipFont&) = delete;
    GdipFont& operator=(const GdipFont&) = delete;
    GdipFont(GdipFont&&) = default;
    GdipFont& operator=(GdipFont&&) = default;

    void Release() { font_.Reset(); }
    Gdiplus::GpStatus CreateFromFamilyName(std::string_view familyName, float size, int style,
                                           Gdiplus::Unit unit);
    Gdiplus::GpStatus CreateFromDC(HDC dc);
    // The font the window answers WM_GETFONT with; null (and nothing changed)
    // for a window using the system font.
    Gdiplus::GpFont* CreateFromWindow(HWND window);
    // A pixel-sized GDI+ font like the GDI font; null when GDI+ refuses it.
    // A null fontHandle changes nothing and gives null.
    Gdiplus::GpFont* CreateFromHFont(HFONT fontHandle);
    Gdiplus::GpFont* GetHandle() const { return font_.Get(); }
    void SetHandle(Gdiplus::GpFont* font) { font_.Reset(font); }

    Gdiplus::GpStatus GetStyle(INT* style) const;
    Gdiplus::GpStatus GetSize(Gdiplus::REAL* size) const;
    Gdiplus::GpStatus GetUnit(Gdiplus::Unit* unit) const;
    Gdiplus::GpStatus GetHeight(Gdiplus::GpGraphics* graphics, Gdiplus::REAL* height) const;

  private:
    win::gdiplus::Font font_;
};

class GdipStringFormat {
  public:
    GdipStringFormat() = default;
    GdipStringFormat(const GdipStringFormat&) = delete;
    GdipStringFormat& operator=(const GdipStringFormat&) = delete;
    GdipStringFormat(GdipStringFormat&&) = default;
    GdipStringFormat& operator=(GdipStringFormat&&) = default;

    void Release() { format_.Reset(); }
    // Flags and language not given are passed as 0 (language 0 is neutral).
    void Create(INT flags = 0, LANGID language = 0);
    void SetAlign(Gdiplus::StringAlignment align);
    void SetLineAlign(Gdiplus::StringAlignment align);
    void SetAlignment(Gdiplus::StringAlignment horizontal, Gdiplus::StringAlignment line);
    Gdiplus::GpStringFormat* GetHandle() const { return format_.Get(); }
    void SetHandle(Gdiplus::GpStringFormat* format) { format_.Reset(format); }

  private:
    win::gdiplus::StringFormat format_;
};

}  // namespace skin
