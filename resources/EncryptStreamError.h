#pragma once
// An encrypted bundle stream whose header cannot be read: the file ends inside it, or its key
// length is 0. The message names the file and the offset.

#include <stdexcept>

namespace nolt {

class EncryptStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace nolt
