#pragma once
// Which methods a lookup may match: at least one visibility and one kind must be given.

namespace engine {

enum class BindingFlags : unsigned { Public = 1u, NonPublic = 2u, Static = 4u, Instance = 8u };

[[nodiscard]] constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

[[nodiscard]] constexpr bool HasFlag(BindingFlags set, BindingFlags flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

} // namespace engine
