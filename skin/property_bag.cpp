#include "skin/property_bag.h"

#include <iterator>

namespace skin {
namespace {

// Spelled exactly as stored windows expect them, "Foucs" and "Overl" included.
constexpr const char* kKeys[] = {
    "PngControl_Type",
    "PngControl_WndProc",
    "PngControl_BackType",
    "PngControl_CacheBitmap",
    "Orvex_DrawState",
    "PngControl_NormalImage",
    "PngControl_OverlImage",
    "PngControl_DownImage",
    "PngControl_DisableImage",
    "PngControl_BackImage",
    "PngControl_TextColor",
    "PngControl_BackColor",
    "PngControl_BackAlpha",
    "PngControl_OrderColor",
    "PngControl_OrderAlpha",
    "PngControl_IsFoucs",
    "PngControl_Time",
    "PngControl_ChildWndProc",
    "Orvex_ToolTips",
    "PngControl_DecodedImages",
    "Orvex_Thread",
    "Orvex_Image",
    "Orvex_Stream",
    "OrvexHitMove",
    "PngControl_KeptSurface",
};
static_assert(std::size(kKeys) == static_cast<std::size_t>(kPropertyCount), "one key per property");

}  // namespace

const char* PropertyKey(Property property) {
    return kKeys[static_cast<std::size_t>(property)];
}

void SetProperty(HWND hwnd, Property property, std::intptr_t value) {
    SetPropA(hwnd, PropertyKey(property), reinterpret_cast<HANDLE>(value));
}

std::intptr_t GetProperty(HWND hwnd, Property property) {
    return reinterpret_cast<std::intptr_t>(GetPropA(hwnd, PropertyKey(property)));
}

void RemoveProperty(HWND hwnd, Property property) {
    RemovePropA(hwnd, PropertyKey(property));
}

void RemoveAllProperties(HWND hwnd) {
    for (const char* key : kKeys) RemovePropA(hwnd, key);
}

}  // namespace skin
