#pragma once
// A member name of a JSON object: owned text, or a view into the bytes a document was loaded
// from. A view is only ever held inside containers that keep those bytes alive (JSONSource).

#include "foundation/JSONStore.h"

#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace nolt {

class JSONKey {
public:
    explicit JSONKey(std::string text) : owned(std::move(text)) {}
    // A view into a source kept alive by the containers this key ends up in.
    [[nodiscard]] static JSONKey Borrowed(std::string_view text) { return JSONKey(text); }

    JSONKey(JSONKey&& other) noexcept : isBorrowed(other.isBorrowed) {
        if (isBorrowed) {
            new (&borrowed) std::string_view(other.borrowed);
        } else {
            new (&owned) std::string(std::move(other.owned));
        }
    }
    JSONKey& operator=(JSONKey&& other) noexcept {
        if (this != &other) {
            this->~JSONKey();
            new (this) JSONKey(std::move(other));
        }
        return *this;
    }
    JSONKey(const JSONKey&) = delete;
    JSONKey& operator=(const JSONKey&) = delete;
    ~JSONKey() {
        if (!isBorrowed) {
            owned.~basic_string();
        }
    }

    [[nodiscard]] std::string_view View() const { return isBorrowed ? borrowed : std::string_view(owned); }

private:
    explicit JSONKey(std::string_view text) : borrowed(text), isBorrowed(true) {}

    union {
        std::string owned;
        std::string_view borrowed;
    };
    bool isBorrowed = false;
};

} // namespace nolt
