#pragma once
// A stream operation the stream does not offer (writing a read-only stream, seeking from an
// end it cannot know).

#include <stdexcept>

namespace engine {

class NotSupportedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
