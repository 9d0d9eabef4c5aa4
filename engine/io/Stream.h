#pragma once
// A sequence of bytes read (and maybe written) at a position, the way bundle loading and the
// encrypted readers see data. Read fills buffer[offset .. offset + count) and answers how many
// bytes it placed there, 0 only at the end. Position and Seek are in the stream's own byte
// positions. Operations a stream does not offer throw NotSupportedError. Not thread-safe.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class SeekOrigin { Begin, Current, End };

class Stream {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;

    [[nodiscard]] virtual bool CanRead() const = 0;
    [[nodiscard]] virtual bool CanSeek() const = 0;
    [[nodiscard]] virtual bool CanWrite() const = 0;

    [[nodiscard]] virtual std::int64_t Length() const = 0;
    [[nodiscard]] virtual std::int64_t Position() const = 0;
    virtual void SetPosition(std::int64_t value) = 0;
    virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;

    // Throws std::out_of_range when [offset, offset + count) is not inside the buffer.
    virtual std::size_t Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) = 0;
    std::size_t Read(std::span<std::uint8_t> buffer) { return Read(buffer, 0, buffer.size()); }
    // Reads until the buffer is full; throws TruncatedDataError when the stream ends first.
    void ReadExactly(std::span<std::uint8_t> buffer);
    // The next count bytes, with memory growing only as the data is really there, so a
    // damaged count cannot allocate more than the stream holds. Throws TruncatedDataError.
    [[nodiscard]] std::vector<std::uint8_t> ReadBytes(std::size_t count);

    virtual void Write(std::span<const std::uint8_t> data) = 0;
    virtual void Flush() = 0;
    virtual void SetLength(std::int64_t value) = 0;

protected:
    static void checkRange(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count);
};

} // namespace engine
