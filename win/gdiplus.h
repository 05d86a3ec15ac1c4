#pragma once
#include <windows.h>
// clang-format off
#include <objidl.h>  // gdiplus.h needs PROPID but, with WIN32_LEAN_AND_MEAN, does not get it
#include <gdiplus.h>
// clang-format on

#include <utility>

#include "win/gdi.h"
#include "win/unique_handle.h"

// GDI+ for every part of the program: the flat functions are resolved by name
// from gdiplus.dll the first time one is called (the program does not import
// the DLL), the process starts GDI+ once and never shuts it down, and every
// GDI+ object is held by an owner that disposes of it exactly once.
namespace win::gdiplus {

// Every flat function the program calls. A function is added here, once, and
// is then callable as win::gdiplus::Name(...).
#define WIN_GDIPLUS_FUNCTIONS(X)                                                                 \
    X(GdiplusStartup, Gdiplus::GdiplusStartup)                                                   \
    X(GdipCreateBitmapFromStream, Gdiplus::DllExports::GdipCreateBitmapFromStream)               \
    X(GdipLoadImageFromStream, Gdiplus::DllExports::GdipLoadImageFromStream)                     \
    X(GdipSaveImageToStream, Gdiplus::DllExports::GdipSaveImageToStream)                         \
    X(GdipDisposeImage, Gdiplus::DllExports::GdipDisposeImage)                                   \
    X(GdipCloneImage, Gdiplus::DllExports::GdipCloneImage)                                       \
    X(GdipGetImageWidth, Gdiplus::DllExports::GdipGetImageWidth)                                 \
    X(GdipGetImageHeight, Gdiplus::DllExports::GdipGetImageHeight)                               \
    X(GdipGetImageDimension, Gdiplus::DllExports::GdipGetImageDimension)                         \
    X(GdipGetImagePixelFormat, Gdiplus::DllExports::GdipGetImagePixelFormat)                     \
    X(GdipImageGetFrameCount, Gdiplus::DllExports::GdipImageGetFrameCount)                       \
    X(GdipImageSelectActiveFrame, Gdiplus::DllExports::GdipImageSelectActiveFrame)               \
    X(GdipBitmapLockBits, Gdiplus::DllExports::GdipBitmapLockBits)                               \
    X(GdipBitmapUnlockBits, Gdiplus::DllExports::GdipBitmapUnlockBits)                           \
    X(GdipBitmapGetPixel, Gdiplus::DllExports::GdipBitmapGetPixel)                               \
    X(GdipBitmapSetResolution, Gdiplus::DllExports::GdipBitmapSetResolution)                     \
    X(GdipCreateBitmapFromHBITMAP, Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP)             \
    X(GdipCreateBitmapFromScan0, Gdiplus::DllExports::GdipCreateBitmapFromScan0)                 \
    X(GdipCreateHBITMAPFromBitmap, Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap)             \
    X(GdipGetImageGraphicsContext, Gdiplus::DllExports::GdipGetImageGraphicsContext)             \
    X(GdipCreateFromHDC, Gdiplus::DllExports::GdipCreateFromHDC)                                 \
    X(GdipDeleteGraphics, Gdiplus::DllExports::GdipDeleteGraphics)                               \
    X(GdipFlush, Gdiplus::DllExports::GdipFlush)                                                 \
    X(GdipGetDC, Gdiplus::DllExports::GdipGetDC)                                                 \
    X(GdipReleaseDC, Gdiplus::DllExports::GdipReleaseDC)                                         \
    X(GdipGraphicsClear, Gdiplus::DllExports::GdipGraphicsClear)                                 \
    X(GdipSetSmoothingMode, Gdiplus::DllExports::GdipSetSmoothingMode)                           \
    X(GdipSetInterpolationMode, Gdiplus::DllExports::GdipSetInterpolationMode)                   \
    X(GdipSetPixelOffsetMode, Gdiplus::DllExports::GdipSetPixelOffsetMode)                       \
    X(GdipSetCompositingMode, Gdiplus::DllExports::GdipSetCompositingMode)                       \
    X(GdipSetCompositingQuality, Gdiplus::DllExports::GdipSetCompositingQuality)                 \
    X(GdipSetTextRenderingHint, Gdiplus::DllExports::GdipSetTextRenderingHint)                   \
    X(GdipSetClipRect, Gdiplus::DllExports::GdipSetClipRect)                                     \
    X(GdipSetClipRectI, Gdiplus::DllExports::GdipSetClipRectI)                                   \
    X(GdipResetClip, Gdiplus::DllExports::GdipResetClip)                                         \
    X(GdipTranslateWorldTransform, Gdiplus::DllExports::GdipTranslateWorldTransform)             \
    X(GdipDrawImageRect, Gdiplus::DllExports::GdipDrawImageRect)                                 \
    X(GdipDrawImageRectI, Gdiplus::DllExports::GdipDrawImageRectI)                               \
    X(GdipDrawImageRectRect, Gdiplus::DllExports::GdipDrawImageRectRect)                         \
    X(GdipCreateImageAttributes, Gdiplus::DllExports::GdipCreateImageAttributes)                 \
    X(GdipDisposeImageAttributes, Gdiplus::DllExports::GdipDisposeImageAttributes)               \
    X(GdipSetImageAttributesWrapMode, Gdiplus::DllExports::GdipSetImageAttributesWrapMode)       \
    X(GdipCreateSolidFill, Gdiplus::DllExports::GdipCreateSolidFill)                             \
    X(GdipCreateLineBrushI, Gdiplus::DllExports::GdipCreateLineBrushI)                           \
    X(GdipDeleteBrush, Gdiplus::DllExports::GdipDeleteBrush)                                     \
    X(GdipGetSolidFillColor, Gdiplus::DllExports::GdipGetSolidFillColor)                         \
    X(GdipFillRectangle, Gdiplus::DllExports::GdipFillRectangle)                                 \
    X(GdipFillRectangleI, Gdiplus::DllExports::GdipFillRectangleI)                               \
    X(GdipFillEllipse, Gdiplus::DllExports::GdipFillEllipse)                                     \
    X(GdipCreatePen1, Gdiplus::DllExports::GdipCreatePen1)                                       \
    X(GdipDeletePen, Gdiplus::DllExports::GdipDeletePen)                                         \
    X(GdipDrawRectangle, Gdiplus::DllExports::GdipDrawRectangle)                                 \
    X(GdipDrawRectangleI, Gdiplus::DllExports::GdipDrawRectangleI)                               \
    X(GdipDrawLine, Gdiplus::DllExports::GdipDrawLine)                                           \
    X(GdipDrawLineI, Gdiplus::DllExports::GdipDrawLineI)                                         \
    X(GdipCreateFontFamilyFromName, Gdiplus::DllExports::GdipCreateFontFamilyFromName)           \
    X(GdipGetGenericFontFamilySansSerif, Gdiplus::DllExports::GdipGetGenericFontFamilySansSerif) \
    X(GdipDeleteFontFamily, Gdiplus::DllExports::GdipDeleteFontFamily)                           \
    X(GdipGetFamilyName, Gdiplus::DllExports::GdipGetFamilyName)                                 \
    X(GdipCreateFont, Gdiplus::DllExports::GdipCreateFont)                                       \
    X(GdipCreateFontFromDC, Gdiplus::DllExports::GdipCreateFontFromDC)                           \
    X(GdipCreateFontFromLogfontA, Gdiplus::DllExports::GdipCreateFontFromLogfontA)               \
    X(GdipDeleteFont, Gdiplus::DllExports::GdipDeleteFont)                                       \
    X(GdipGetFamily, Gdiplus::DllExports::GdipGetFamily)                                         \
    X(GdipGetFontSize, Gdiplus::DllExports::GdipGetFontSize)                                     \
    X(GdipGetFontStyle, Gdiplus::DllExports::GdipGetFontStyle)                                   \
    X(GdipGetFontUnit, Gdiplus::DllExports::GdipGetFontUnit)                                     \
    X(GdipGetFontHeight, Gdiplus::DllExports::GdipGetFontHeight)                                 \
    X(GdipGetLogFontA, Gdiplus::DllExports::GdipGetLogFontA)                                     \
    X(GdipCreateStringFormat, Gdiplus::DllExports::GdipCreateStringFormat)                       \
    X(GdipStringFormatGetGenericDefault, Gdiplus::DllExports::GdipStringFormatGetGenericDefault) \
    X(GdipDeleteStringFormat, Gdiplus::DllExports::GdipDeleteStringFormat)                       \
    X(GdipSetStringFormatAlign, Gdiplus::DllExports::GdipSetStringFormatAlign)                   \
    X(GdipSetStringFormatLineAlign, Gdiplus::DllExports::GdipSetStringFormatLineAlign)           \
    X(GdipGetStringFormatAlign, Gdiplus::DllExports::GdipGetStringFormatAlign)                   \
    X(GdipGetStringFormatLineAlign, Gdiplus::DllExports::GdipGetStringFormatLineAlign)           \
    X(GdipGetStringFormatFlags, Gdiplus::DllExports::GdipGetStringFormatFlags)                   \
    X(GdipSetStringFormatFlags, Gdiplus::DllExports::GdipSetStringFormatFlags)                   \
    X(GdipSetStringFormatTrimming, Gdiplus::DllExports::GdipSetStringFormatTrimming)             \
    X(GdipSetStringFormatHotkeyPrefix, Gdiplus::DllExports::GdipSetStringFormatHotkeyPrefix)     \
    X(GdipDrawString, Gdiplus::DllExports::GdipDrawString)                                       \
    X(GdipMeasureString, Gdiplus::DllExports::GdipMeasureString)

// The resolved entry points; one that gdiplus.dll lacks (or no DLL) is null.
struct Functions {
#define WIN_GDIPLUS_POINTER(name, declared) decltype(&declared) name = nullptr;
    WIN_GDIPLUS_FUNCTIONS(WIN_GDIPLUS_POINTER)
#undef WIN_GDIPLUS_POINTER
};

// Loads gdiplus.dll from the system folder and resolves every entry point,
// once per process.
const Functions& Resolved();

// win::gdiplus::GdipXxx(args...) calls the resolved function; a missing one
// answers GdiplusNotInitialized, so callers take their "no image" fallback
// instead of crashing.
#define WIN_GDIPLUS_CALL(name, declared)                                      \
    template <typename... Args>                                               \
    inline Gdiplus::GpStatus name(Args... args) {                             \
        const auto function = Resolved().name;                                \
        return function ? function(args...) : Gdiplus::GdiplusNotInitialized; \
    }
WIN_GDIPLUS_FUNCTIONS(WIN_GDIPLUS_CALL)
#undef WIN_GDIPLUS_CALL

// Starts GDI+ once for the whole process and returns that start's status
// (Ok when it started); later calls return the same status without starting
// again. GDI+ is never shut down: images live until the process ends.
Gdiplus::GpStatus Start();
// The token of the one start, 0 before it or when it failed.
ULONG_PTR StartToken();

// Converts an image's pixels into a section of exactly the image's size as
// premultiplied BGRA, what AlphaBlend and UpdateLayeredWindow take, in one
// pass. False, with the section untouched, when the sizes differ or GDI+
// refuses.
bool CopyPremultiplied(Gdiplus::GpImage* image, const DibSection& into);
// A new section holding the image, premultiplied; empty when it cannot be made.
DibSection DecodePremultiplied(Gdiplus::GpImage* image);

// Owns one GDI+ object of type T, handed to Dispose (one of the calls
// above) exactly once.
template <typename T, Gdiplus::GpStatus (*Dispose)(T*)>
using Owner = UniqueHandle<NullEmptyTraits<T*, Dispose>>;

using Image = Owner<Gdiplus::GpImage, GdipDisposeImage<Gdiplus::GpImage*>>;
using ImageAttributes =
    Owner<Gdiplus::GpImageAttributes, GdipDisposeImageAttributes<Gdiplus::GpImageAttributes*>>;
using Graphics = Owner<Gdiplus::GpGraphics, GdipDeleteGraphics<Gdiplus::GpGraphics*>>;
using Pen = Owner<Gdiplus::GpPen, GdipDeletePen<Gdiplus::GpPen*>>;
using Brush = Owner<Gdiplus::GpBrush, GdipDeleteBrush<Gdiplus::GpBrush*>>;
using Font = Owner<Gdiplus::GpFont, GdipDeleteFont<Gdiplus::GpFont*>>;
using FontFamily = Owner<Gdiplus::GpFontFamily, GdipDeleteFontFamily<Gdiplus::GpFontFamily*>>;
using StringFormat =
    Owner<Gdiplus::GpStringFormat, GdipDeleteStringFormat<Gdiplus::GpStringFormat*>>;
static_assert(sizeof(Image) == sizeof(Gdiplus::GpImage*), "an owner is exactly its pointer");

// As DecodePremultiplied, resampled to width x height with the high-quality
// bicubic filter where that is not the image's own size; the edges are
// mirrored, not faded into transparency.
DibSection DecodePremultipliedAtSize(Gdiplus::GpImage* image, int width, int height);

}  // namespace win::gdiplus
