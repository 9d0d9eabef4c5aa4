// The code-package container's layout read from arbitrary bytes, plain and XOR-keyed (the first
// byte chooses). Bad data must end in PackedTableError, never a crash or a large allocation;
// whatever reads must write back to bytes that read the same.

#include "resources/AbcContainerConfig.h"
#include "resources/PackedTableError.h"

#include <cstdint>
#include <cstdlib>

namespace {
bool same(const nolt::AbcContainerConfig& a, const nolt::AbcContainerConfig& b) {
    if (a.key != b.key || a.dll != b.dll || a.dependencies != b.dependencies || a.beans.size() != b.beans.size() ||
        a.bundles.size() != b.bundles.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.beans.size(); ++i) {
        if (a.beans[i].name != b.beans[i].name || a.beans[i].data != b.beans[i].data) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.bundles.size(); ++i) {
        if (a.bundles[i].name != b.bundles[i].name || a.bundles[i].newName != b.bundles[i].newName ||
            a.bundles[i].offset != b.bundles[i].offset) {
            return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool encrypt = (data[0] & 1) != 0;
    nolt::AbcContainerConfig config;
    try {
        config = nolt::AbcContainerConfig::Read({data + 1, size - 1}, encrypt);
    } catch (const nolt::PackedTableError&) {
        return 0;
    }
    if (!same(config, nolt::AbcContainerConfig::Read(config.Write(encrypt), encrypt))) {
        std::abort();
    }
    return 0;
}
