#pragma once
// A bundle of the key-prefixed XOR format that lies at an offset inside the shared build-in
// container, read as its plain bytes. All streams over one file share one handle, a mapped
// engine::FileStream (which holds no open descriptor), opened on first use and kept for the
// life of the process (a fresh world starts a new table; streams still open keep their
// handle); every read takes its bytes from the shared handle under one static lock, and each
// stream keeps its own position. The mapped file never changes, so the decoding runs outside
// the lock, straight from the mapping into the caller's buffer. The extent of the bundle inside
// the file is not known here: Length raises engine::NotImplementedError and seeking from the
// end engine::NotSupportedError. Opening throws like EncryptFileStream. Each stream is used by
// one thread at a time.

#include "engine/io/FileStream.h"
#include "engine/io/Stream.h"
#include "resources/XorCipher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nolt {

class BibEncryptFileStream final : public engine::Stream {
public:
    // The path may be a "jar:file://...!/assets/..." build-in path.
    BibEncryptFileStream(const std::string& path, std::uint64_t offset);

    [[nodiscard]] bool CanRead() const override { return true; }
    [[nodiscard]] bool CanSeek() const override { return true; }
    [[nodiscard]] bool CanWrite() const override { return false; }

    [[nodiscard]] std::int64_t Length() const override;
    [[nodiscard]] std::int64_t Position() const override { return logicOffset; }
    void SetPosition(std::int64_t value) override;
    std::int64_t Seek(std::int64_t offset, engine::SeekOrigin origin) override;
    using engine::Stream::Read;
    std::size_t Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;

    void Write(std::span<const std::uint8_t>) override {}
    void Flush() override {}
    void SetLength(std::int64_t) override {}

    [[nodiscard]] std::span<const std::uint8_t> key() const { return cipher.key(); }
    [[nodiscard]] std::int64_t innerOffset() const { return payloadStart; }

    // Shared handles open now (for tests of the one-handle rule).
    [[nodiscard]] static std::size_t OpenHandleCount();

private:
    std::vector<std::uint8_t> readKey(const std::string& filePath, std::uint64_t offset);

    std::shared_ptr<engine::FileStream> fileStream;
    std::int64_t payloadStart = 0;
    std::int64_t logicOffset = 0;
    XorCipher cipher;
};

} // namespace nolt
