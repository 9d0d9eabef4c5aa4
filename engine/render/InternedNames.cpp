#include "engine/render/InternedNames.h"

#include <deque>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
struct Table {
    // A deque never moves its strings, so the views keyed below stay valid.
    std::deque<std::string> names;
    // Views of names by id: an index, where the deque would need a division.
    std::vector<std::string_view> views;
    std::unordered_map<std::string_view, int> ids;
};

Table& table() {
    static Table t;
    return t;
}
} // namespace

int InternedNames::Id(std::string_view name) {
    auto& t = table();
    if (const auto it = t.ids.find(name); it != t.ids.end()) {
        return it->second;
    }
    const int id = static_cast<int>(t.names.size());
    const std::string& stored = t.names.emplace_back(name);
    t.views.emplace_back(stored);
    t.ids.emplace(stored, id);
    return id;
}

std::string_view InternedNames::Name(int id) {
    const auto& t = table();
    return id >= 0 && static_cast<std::size_t>(id) < t.names.size()
               ? std::string_view(t.names[static_cast<std::size_t>(id)])
               : std::string_view();
}

const std::string& InternedNames::Intern(std::string_view name) {
    return table().names[static_cast<std::size_t>(Id(name))];
}

} // namespace engine
