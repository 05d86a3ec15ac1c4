// A DLL that the build makes and never puts beside cannot_start.exe.
__declspec(dllexport) int vantrel_missing(void) {
    return 0;
}
