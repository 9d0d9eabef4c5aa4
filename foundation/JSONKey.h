#pragma once
// A member name of a JSON object in 16 bytes: a view into the text or bytes a document was read
// from (kept alive by the containers the name is in, see JSONStore), or a heap copy of its own.
// Names read from documents are views; names set by code are copies.

#include "foundation/JSONException.h"
#include "foundation/JSONStore.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace nolt {

class JSONKey {
public:
    explicit JSONKey(std::string_view text) : size(checkedSize(text.size())), isOwned(true) {
        if (size > 0) {
            char* copy = new char[size];
            std::memcpy(copy, text.data(), size);
            data = copy;
        }
    }
    explicit JSONKey(const std::string& text) : JSONKey(std::string_view(text)) {}
    // A view into a source kept alive by the containers this name ends up in.
    [[nodiscard]] static JSONKey Borrowed(std::string_view text) {
        JSONKey key;
        key.data = text.data();
        key.size = checkedSize(text.size());
        return key;
    }

    JSONKey(JSONKey&& other) noexcept
        : data(std::exchange(other.data, nullptr)), size(std::exchange(other.size, 0)),
          isOwned(std::exchange(other.isOwned, false)) {}
    JSONKey& operator=(JSONKey&& other) noexcept {
        if (this != &other) {
            release();
            data = std::exchange(other.data, nullptr);
            size = std::exchange(other.size, 0);
            isOwned = std::exchange(other.isOwned, false);
        }
        return *this;
    }
    JSONKey(const JSONKey&) = delete;
    JSONKey& operator=(const JSONKey&) = delete;
    ~JSONKey() { release(); }

    [[nodiscard]] std::string_view View() const { return {data, size}; }

private:
    JSONKey() = default;

    static std::uint32_t checkedSize(std::size_t size) {
        if (size > std::numeric_limits<std::uint32_t>::max()) {
            throw JSONException("JSON member name longer than 4 GiB");
        }
        return static_cast<std::uint32_t>(size);
    }
    void release() {
        if (isOwned) {
            delete[] data;
        }
    }

    const char* data = nullptr;
    std::uint32_t size = 0;
    bool isOwned = false;
};

} // namespace nolt
