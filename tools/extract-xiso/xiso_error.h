#pragma once

#include <stdexcept>

// The tool's one failure: a bad image, a file that cannot be read or written.
// The message says what is wrong; the caller adds the image path.
class XisoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
