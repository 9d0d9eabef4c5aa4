#pragma once
// A file opened for reading as a seekable stream over its bytes as they were at opening. The
// file is mapped into memory and its descriptor closed at once, so a stream holds no open file
// descriptor however many are open; Length is the size at opening. Files must be replaced by a
// rename, never shortened or rewritten in place, while a stream reads them - the way every
// writer here replaces files. Opening a missing, unreadable or unmappable file throws IoError
// naming the path. One thread at a time; mapped() from any thread.

#include "engine/io/Stream.h"

#include <string>

namespace engine {

class FileStream : public Stream {
public:
    explicit FileStream(std::string path);
    ~FileStream() override;

    [[nodiscard]] bool CanRead() const override { return true; }
    [[nodiscard]] bool CanSeek() const override { return true; }
    [[nodiscard]] bool CanWrite() const override { return false; }

    [[nodiscard]] std::int64_t Length() const override { return static_cast<std::int64_t>(mappingLength); }
    [[nodiscard]] std::int64_t Position() const override { return filePosition; }
    void SetPosition(std::int64_t value) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    using Stream::Read;
    std::size_t Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;

    void Write(std::span<const std::uint8_t> data) override;
    void Flush() override {}
    void SetLength(std::int64_t value) override;

    [[nodiscard]] const std::string& path() const { return filePath; }

    // The mapped bytes of [position, position + count), cut at the end of the file; empty past
    // it. Valid while the stream is open.
    [[nodiscard]] std::span<const std::uint8_t> mapped(std::int64_t position, std::size_t count) const;

private:
    std::string filePath;
    std::int64_t filePosition = 0;
    const std::uint8_t* mapping = nullptr;
    std::size_t mappingLength = 0;
};

} // namespace engine
