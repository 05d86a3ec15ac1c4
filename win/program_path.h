#pragma once
#include <string>

// Where the running program's file lies, as the system names it.
namespace win {

// The program's directory in UTF-16, without a trailing separator; empty when
// the system cannot say. The ANSI code page cannot name every folder (a Korean
// one on a Chinese system), and in a GBK path the second byte of a character
// may be 0x5C, which a byte-wise search takes for a backslash.
std::wstring ProgramDirectory();

}  // namespace win
