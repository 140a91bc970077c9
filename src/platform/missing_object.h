#pragma once
#include <stdexcept>

namespace tb {

/// Thrown by strict lookups when a named object is missing: ends the current step only.
struct MissingObject : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace tb
