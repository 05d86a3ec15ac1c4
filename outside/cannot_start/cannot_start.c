// A well-formed Windows program that cannot start: it imports a DLL that is
// nowhere to be found, as the shipped 32-bit program is on a machine that
// runs no 32-bit programs. The tests that drive the program from outside are
// pointed at it and must fail.
__declspec(dllimport) int vantrel_missing(void);

int main(void) {
    return vantrel_missing();
}
