#pragma once
// The process-wide table of names that rendering refers to by number: shader property ids, pass
// tags, keywords, texture, camera and buffer names. An id or a view handed out stays valid for
// the life of the process (a fresh world keeps the table, as property ids are process-stable), so
// the frame's command log can hold plain views. Main thread only.

#include <string>
#include <string_view>

namespace engine {

class InternedNames {
public:
    // The id of that name, made on first use; ids count up from 0.
    [[nodiscard]] static int Id(std::string_view name);
    // The name of an id; empty for an id never handed out.
    [[nodiscard]] static std::string_view Name(int id);
    // The table's own copy of the name.
    [[nodiscard]] static const std::string& Intern(std::string_view name);
};

} // namespace engine
