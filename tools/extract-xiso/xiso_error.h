#pragma once

#include <stdexcept>

// The tool's one failure: a bad image, a file that cannot be read or written.
// The message says what is wrong; the caller adds the image path.
class XisoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An image that is empty or ends before what its volume names: a copy cut
// short, which only a new copy from the disc mends.
class IncompleteImageError : public XisoError {
public:
    using XisoError::XisoError;
};
