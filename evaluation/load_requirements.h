#pragma once
#include <optional>

#include "catalogue/read_problem.h"

// Reads fields 3 to 6 of the current catalogue record into gGameRequirements.
// A field that is missing or holds no number leaves them as they were and
// gives the problem; the caller decides whether the program can go on.
[[nodiscard]] std::optional<ReadProblem> LoadRequirements();
