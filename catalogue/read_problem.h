#pragma once
#include <string>
#include <utility>
#include <variant>

#include "base/fatal.h"

// Why a read of the catalogue gave no value. The catalogue only reports it;
// the code and the message are what the program ends with when the caller
// cannot go on without the value.
struct ReadProblem {
    FatalErrorCode code;
    std::string message;
};

// A value read from the catalogue, or the problem that kept it from being read.
template <typename T>
class [[nodiscard]] ReadResult {
  public:
    ReadResult(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
    ReadResult(ReadProblem problem) : outcome_(std::in_place_index<1>, std::move(problem)) {}

    bool Ok() const { return outcome_.index() == 0; }
    // Only when Ok().
    const T& Value() const { return std::get<0>(outcome_); }
    // Only when not Ok().
    const ReadProblem& Problem() const { return std::get<1>(outcome_); }

  private:
    std::variant<T, ReadProblem> outcome_;
};
