#pragma once
// A read-only stream over bytes it owns, for bundles loaded from memory. Seeking past the end
// is allowed and reads nothing there. One thread at a time.

#include "engine/io/Stream.h"

#include <vector>

namespace engine {

class MemoryStream final : public Stream {
public:
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : data(std::move(bytes)) {}

    [[nodiscard]] bool CanRead() const override { return true; }
    [[nodiscard]] bool CanSeek() const override { return true; }
    [[nodiscard]] bool CanWrite() const override { return false; }

    [[nodiscard]] std::int64_t Length() const override { return static_cast<std::int64_t>(data.size()); }
    [[nodiscard]] std::int64_t Position() const override { return position; }
    void SetPosition(std::int64_t value) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    using Stream::Read;
    std::size_t Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;

    void Write(std::span<const std::uint8_t> bytes) override;
    void Flush() override {}
    void SetLength(std::int64_t value) override;

private:
    std::vector<std::uint8_t> data;
    std::int64_t position = 0;
};

} // namespace engine
