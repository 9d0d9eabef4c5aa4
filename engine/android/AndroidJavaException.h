#pragma once
// A failed call into the Java side: no Java side on this platform, an unknown class, field or
// method, arguments or a result of the wrong kind, or an exception the Java code threw. The
// text names the Java exception and its message.

#include <stdexcept>

namespace engine {

class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
