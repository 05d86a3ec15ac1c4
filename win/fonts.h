#pragma once
#include <string>
#include <string_view>

// Fonts by the names the pages are drawn with.
namespace win {

// The face itself where the system has it; else a face that has Chinese
// glyphs, so that a system without it (a Western Windows without the
// Chinese fonts' names) shows the texts rather than boxes; else the face.
std::wstring FaceWithChineseGlyphs(std::wstring_view face);

}  // namespace win
