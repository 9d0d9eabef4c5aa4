#pragma once
// The configuration at the head of the packed build-in container, as the text asset of its
// configuration bundle holds it (big-endian XBuffer items): one-file flag, encrypt flag, key
// length N and N key bytes; then, XORed with key[p mod N] (p counted from 0 after the key)
// when encrypted: code-package flag, entry count and per bundle {name, new file name, MD5,
// table offset}. Read throws BibContainerConfigError for cut-off or damaged bytes and for an
// encrypted configuration whose key length is 0. Plain data; any thread.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nolt {

struct BibContainerConfig {
    struct Entry {
        std::string name;
        std::string newName;
        std::string md5;
        std::int32_t offset = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    bool oneFile = true;
    bool encrypt = false;
    std::vector<std::uint8_t> key;
    bool codePackage = false;
    std::vector<Entry> entries;

    [[nodiscard]] static BibContainerConfig Read(std::span<const std::uint8_t> bytes);
    [[nodiscard]] std::vector<std::uint8_t> Write() const;
    // Key length, key and body, the body XORed with the key when encrypted: the keyed part that
    // both containers' configurations share. `what` names the container in the errors.
    [[nodiscard]] static std::vector<std::uint8_t> KeyedBody(std::span<const std::uint8_t> key, bool encrypt,
                                                             std::vector<std::uint8_t> body, const std::string& what);
};

} // namespace nolt
