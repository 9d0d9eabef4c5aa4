#pragma once
// A file of the key-prefixed XOR format read as the plain bundle it holds. At the file offset
// O lie the key length N, the N key bytes and the payload; positions, seeks and Length are in
// payload bytes (Length is the payload's length, and seeking from the end counts from the
// payload's end). Opening throws engine::IoError for a missing file and EncryptStreamError
// for a header that is cut off or has N = 0. Maps the file and holds no open descriptor (see
// engine::FileStream); one thread at a time.

#include "engine/io/FileStream.h"
#include "resources/XorCipher.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nolt {

class EncryptFileStream final : public engine::FileStream {
public:
    // The path may be a "jar:file://...!/assets/..." build-in path.
    EncryptFileStream(const std::string& path, std::uint64_t offset);

    [[nodiscard]] std::int64_t Length() const override;
    [[nodiscard]] std::int64_t Position() const override;
    void SetPosition(std::int64_t value) override;
    std::int64_t Seek(std::int64_t offset, engine::SeekOrigin origin) override;
    using engine::FileStream::Read;
    std::size_t Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;

    [[nodiscard]] std::span<const std::uint8_t> key() const { return cipher.key(); }
    // O + N + 1: the file position of payload position 0.
    [[nodiscard]] std::int64_t innerOffset() const { return payloadStart; }

private:
    std::vector<std::uint8_t> readKey(std::uint64_t offset);

    std::int64_t payloadStart = 0;
    XorCipher cipher;
};

} // namespace nolt
