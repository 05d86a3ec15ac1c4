#include "app/check_session.h"

namespace {

// Made before the first window exists and kept to the end: the handlers
// that run while the program ends may still read it.
std::unique_ptr<CheckSession> gSession = std::make_unique<CheckSession>();

}  // namespace

CheckSession& Session() {
    return *gSession;
}

void StartSession() {
    gSession = std::make_unique<CheckSession>();
}
