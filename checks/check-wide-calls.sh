#!/usr/bin/env bash
# Text meets Windows in UTF-16: the program's sources call no narrow (ANSI)
# form of a call that carries text, use no narrow structure or message of
# one, and convert nothing with the system's code page, which would read
# right on a Chinese Windows only. A drive's root and the registry's ASCII key
# names may stay narrow: every code page spells them alike. Fails, naming
# each line. Usage: check-wide-calls.sh [DIR...]   (default: the program's
# folders; their tests may speak narrow on purpose, reading a property by its
# narrow name as other code would)
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ $# -gt 0 ] || set -- "$root"/{app,base,evaluation,outside/driver,probe,runtime,skin,win}
calls='CreateWindowEx|SendMessage|SendMessageTimeout|PostMessage|DefWindowProc|CallWindowProc|SetWindowText|GetWindowText|GetWindowTextLength|DrawText|DrawTextEx|TextOut|ExtTextOut|GetTextExtentPoint32|MessageBox|CreateFont|CreateFontIndirect|GetObject|RegisterClass|RegisterClassEx|GetClassInfoEx|GetMessage|PeekMessage|DispatchMessage|IsDialogMessage|SetProp|GetProp|RemoveProp|AppendMenu|InsertMenu|ShellExecute|GetFileAttributes|CreateFile|waveOutGetDevCaps|LoadIcon|GetClassName|SetWindowLong|SetWindowLongPtr|GetWindowLong|GetWindowLongPtr|SystemParametersInfo|GetDriveType|GetVolumeInformation|GetCurrentDirectory|GetWindowsDirectory|GetSystemDirectory|GetModuleFileName|LoadLibrary|CharNext|lstrcpyn|lstrlen'
types='TOOLINFOA|LVITEMA|LVCOLUMNA|LVFINDINFOA|LOGFONTA|TEXTMETRICA|WNDCLASSA|WNDCLASSEXA|CREATESTRUCTA|WAVEOUTCAPSA|NMLVDISPINFOA|NMLVFINDITEMA|NMTTDISPINFOA|TOOLTIPS_CLASSA|WC_LISTVIEWA|CP_ACP|(TTM|TTN|LVM|LVN)_[A-Z]+A'
bad=$(grep -rnE --include='*.cpp' --include='*.h' --exclude-dir=tests --exclude-dir=testing \
  "\\b(($calls)A[[:space:]]*\\(|($types)\\b)" "$@" || true)
if [ -n "$bad" ]; then
  echo "narrow text calls, types or conversions:"
  echo "$bad"
  exit 1
fi
echo "text meets Windows in UTF-16 only"
