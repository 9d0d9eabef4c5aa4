#pragma once
// A file opened for reading as a seekable stream. It owns its descriptor and reads at its own
// position; Length is the file's current size. The file as it was at opening is mapped into
// memory and read from there (bytes it grew by later come through positioned reads), so files
// must be replaced by a rename, never shortened in place, while a stream reads them - the way
// every writer here replaces files. Opening a missing or unreadable file throws IoError naming
// the path. One thread at a time.

#include "engine/io/Stream.h"

#include <filesystem>
#include <string>

namespace engine {

class FileStream : public Stream {
public:
    explicit FileStream(const std::filesystem::path& path);
    ~FileStream() override;

    [[nodiscard]] bool CanRead() const override { return true; }
    [[nodiscard]] bool CanSeek() const override { return true; }
    [[nodiscard]] bool CanWrite() const override { return false; }

    [[nodiscard]] std::int64_t Length() const override;
    [[nodiscard]] std::int64_t Position() const override { return filePosition; }
    void SetPosition(std::int64_t value) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    using Stream::Read;
    std::size_t Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;

    void Write(std::span<const std::uint8_t> data) override;
    void Flush() override {}
    void SetLength(std::int64_t value) override;

    [[nodiscard]] const std::string& path() const { return filePath; }

    // The mapped bytes of [position, position + count), cut at the end of the mapping; empty
    // past it. Valid while the stream is open; any thread.
    [[nodiscard]] std::span<const std::uint8_t> mapped(std::int64_t position, std::size_t count) const;

private:
    std::string filePath;
    int descriptor = -1;
    std::int64_t filePosition = 0;
    const std::uint8_t* mapping = nullptr;
    std::size_t mappingLength = 0;
};

} // namespace engine
