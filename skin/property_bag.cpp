/*
 * Maps each Property to a key string by its enum index and keeps each value as a window property
 * through SetPropW, GetPropW and RemovePropW. The table's order must match the enum's order
 * exactly.
 */
#include "skin/property_bag.h"

#include <iterator>

namespace skin {
namespace {

// Spelled exactly as stored windows expect them, "Foucs" and "Overl" included.
constexpr const wchar_t* kKeys[] = {
    L"PngControl_Type",
    L"PngControl_WndProc",
    L"PngControl_BackType",
    L"PngControl_CacheBitmap",
    L"Orvex_DrawState",
    L"PngControl_NormalImage",
    L"PngControl_OverlImage",
    L"PngControl_DownImage",
    L"PngControl_DisableImage",
    L"PngControl_BackImage",
    L"PngControl_TextColor",
    L"PngControl_BackColor",
    L"PngControl_BackAlpha",
    L"PngControl_OrderColor",
    L"PngControl_OrderAlpha",
    L"PngControl_IsFoucs",
    L"PngControl_Time",
    L"PngControl_ChildWndProc",
    L"Orvex_ToolTips",
    L"PngControl_DecodedImages",
    L"Orvex_Thread",
    L"Orvex_Image",
    L"Orvex_Stream",
    L"OrvexHitMove",
    L"PngControl_KeptSurface",
};
// Only the count is checked; a reordered entry still compiles and then stores under another
// property's key.
static_assert(std::size(kKeys) == static_cast<std::size_t>(kPropertyCount), "one key per property");

}  // namespace

const wchar_t* PropertyKey(Property property) {
    // There is no range check, so the argument must be one of the declared enumerators.
    return kKeys[static_cast<std::size_t>(property)];
}

void SetProperty(HWND hwnd, Property property, std::intptr_t value) {
    // The pointer-sized HANDLE carries the whole intptr_t, so pointers and -1 round-trip.
    SetPropW(hwnd, PropertyKey(property), reinterpret_cast<HANDLE>(value));
}

std::intptr_t GetProperty(HWND hwnd, Property property) {
    return reinterpret_cast<std::intptr_t>(GetPropW(hwnd, PropertyKey(property)));
}

void RemoveProperty(HWND hwnd, Property property) {
    RemovePropW(hwnd, PropertyKey(property));
}

void RemoveAllProperties(HWND hwnd) {
    // Keys the window never had are tried as well, which changes nothing.
    for (const wchar_t* key : kKeys) RemovePropW(hwnd, key);
}

}  // namespace skin
