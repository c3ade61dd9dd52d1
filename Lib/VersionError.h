#pragma once

#include <stdexcept>

namespace litrion {

// A version record that is missing or cannot be read.
class TVersionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace litrion
