#include "app/catalogue_reads.h"

#include "base/fatal.h"

void EndWithReadProblem(const ReadProblem& problem) {
    FatalError(problem.code, problem.message);
}
