#include "engine/assets/ComponentRegistry.h"

#include "engine/core/World.h"

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    static const bool registered = (World::OnReset(&table, [] { table.clear(); }), true);
    (void)registered;
    return table;
}
} // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    factories().insert_or_assign(std::move(typeName), std::move(factory));
}

bool ComponentRegistry::Contains(std::string_view typeName) {
    return factories().contains(typeName);
}

bool ComponentRegistry::Create(std::string_view typeName, GameObject& object, const Fields& fields) {
    const auto it = factories().find(typeName);
    if (it == factories().end()) {
        return false;
    }
    const Factory factory = it->second;
    factory(object, fields);
    return true;
}

} // namespace engine
