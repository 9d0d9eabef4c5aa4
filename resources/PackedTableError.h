#pragma once
// A packed table, code-package container or package that cannot be read: cut off, a count or
// length larger than the bytes that remain, or a key length of 0 where a key is needed. The
// message names the table and what is wrong.

#include <stdexcept>

namespace nolt {

class PackedTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace nolt
