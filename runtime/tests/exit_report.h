#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Matches a death test's captured output that contains the given bytes. The
// reports are GBK, whose second bytes can be regular-expression characters,
// so they are looked for literally.
class ContainsBytesMatcher : public testing::MatcherInterface<const std::string&> {
  public:
    // `times`: how often exactly; 0 for at least once.
    ContainsBytesMatcher(std::string part, int times) : part_(std::move(part)), times_(times) {}
    bool MatchAndExplain(const std::string& output,
                         testing::MatchResultListener* listener) const override {
        int found = 0;
        for (auto at = output.find(part_); at != std::string::npos;
             at = output.find(part_, at + part_.size()))
            ++found;
        *listener << "found " << found << " times";
        return times_ == 0 ? found > 0 : found == times_;
    }
    void DescribeTo(std::ostream* os) const override {
        *os << "contains \"" << part_ << '"';
        if (times_ > 0) *os << " exactly " << times_ << " times";
    }

  private:
    std::string part_;
    int times_;
};

inline testing::Matcher<const std::string&> ContainsBytes(std::string part) {
    return testing::MakeMatcher(new ContainsBytesMatcher(std::move(part), 0));
}

// The bytes once, and not again: what was to happen once happened once.
inline testing::Matcher<const std::string&> ContainsBytesOnce(std::string part) {
    return testing::MakeMatcher(new ContainsBytesMatcher(std::move(part), 1));
}
