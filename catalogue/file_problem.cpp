#include "catalogue/file_problem.h"

// Only ASCII literals in this file: the fuzz build compiles it with a compiler
// that cannot turn literals into GBK.

namespace Catalogue {

std::string DescribeProblem(const FileProblem& problem) {
    std::string text = problem.section;
    if (problem.record > 0) text += ", record " + std::to_string(problem.record);
    if (problem.field > 0) text += ", field " + std::to_string(problem.field);
    text += ", offset " + std::to_string(problem.offset) + ": " + problem.what;
    return text;
}

}  // namespace Catalogue
