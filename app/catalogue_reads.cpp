#include "app/catalogue_reads.h"

#include "base/fatal.h"
#include "win/text.h"

void EndWithReadProblem(const ReadProblem& problem) {
    // The catalogue words its problems, and the names in them, in its GBK.
    FatalError(problem.code, win::GbkToUtf8(problem.message));
}
