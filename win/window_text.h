#pragma once
#include <windows.h>

#include <string>
#include <string_view>

// A window's text in the program's UTF-8, through the wide calls.
namespace win {

std::wstring WideWindowText(HWND hwnd);
std::string WindowText(HWND hwnd);
bool SetWindowText(HWND hwnd, std::string_view text);

}  // namespace win
