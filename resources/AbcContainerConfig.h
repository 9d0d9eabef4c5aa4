#pragma once
// The layout of the code-package container's text asset (big-endian XBuffer items): key length
// N and N key bytes; then, XORed with key[p mod N] (p counted from 0 after the key) when the
// build-in container is encrypted: int32 code length L and L module bytes (none when L is 0),
// the dependency items, int32 count x {string bean name; int32 length; bytes}, int32 count x
// {string bundle name; string new file name; int32 offset}. Read throws PackedTableError for
// cut-off data, a count or length beyond the bytes that remain, a negative code length, and an
// encrypted container whose key length is 0. Plain data; any thread.

#include "resources/PackedTables.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nolt {

struct AbcContainerConfig {
    struct Bean {
        std::string name;
        std::vector<std::uint8_t> data;
    };
    struct Entry {
        std::string name;
        std::string newName;
        std::int32_t offset = 0;
    };

    std::vector<std::uint8_t> key;
    // Empty: the container carries no module.
    std::vector<std::uint8_t> dll;
    DependencyList dependencies;
    std::vector<Bean> beans;
    std::vector<Entry> bundles;

    [[nodiscard]] static AbcContainerConfig Read(std::span<const std::uint8_t> bytes, bool encrypt);
    [[nodiscard]] std::vector<std::uint8_t> Write(bool encrypt) const;
};

} // namespace nolt
