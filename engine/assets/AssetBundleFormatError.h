#pragma once
// Bytes that are not a bundle of ours, or a bundle whose header, table or an asset's payload
// is damaged. The message says what is wrong and where.

#include <stdexcept>

namespace engine {

class AssetBundleFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
