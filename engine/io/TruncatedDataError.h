#pragma once
// Data that ends before the item being read: a short file, a cut-off download, a damaged
// record. The message says how much was there.

#include "engine/io/IoError.h"

namespace engine {

class TruncatedDataError : public IoError {
public:
    using IoError::IoError;
};

} // namespace engine
