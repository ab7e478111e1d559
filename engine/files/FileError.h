#pragma once

#include <stdexcept>

namespace Engine {

// A file operation that failed; the message says which file and why.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
