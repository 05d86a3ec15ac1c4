#pragma once
#include <cstdint>

// The coded values that skinned controls keep under "PngControl_Type",
// "PngControl_BackType" and "Orvex_DrawState". Pure values, so the geometry
// and state logic that reads them builds and is tested without Windows.
namespace skin {

enum ControlType : std::intptr_t {
    kNotSkinned = 0,
    kPictureBoxControl = 2,
    kButtonControl = 3,
    kTextBoxControl = 4,
};
enum BackType : std::intptr_t {
    kNaturalSize = 0,  // any value but the two below
    kStretch = 1,
    kFitAndCentre = 2,
};
// Not called DrawState: windows.h defines that name as a macro.
enum DrawStateValue : std::intptr_t {
    kNormal = 0,
    kHover = 1,
    kPressed = 2,
    kDisabled = 3,
};

}  // namespace skin
