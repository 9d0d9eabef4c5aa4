#pragma once
// One downloadable file of a start-up file list: where it is stored, its name, version,
// priority, size in bytes and MD5 digest (32 hex digits).

#include <string>

namespace nolt {

struct NoltFileEntry {
    std::string folder;
    std::string resName;
    int version = 0;
    int priority = 0;
    int size = 0;
    std::string md5;
};

} // namespace nolt
