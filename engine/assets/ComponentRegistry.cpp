/*
 * Keeps two name-to-factory tables, one obtained through ResetState and one static for the whole
 * run, and looks names up in the first before the second. Contains and Create share that lookup,
 * so they agree on which names exist.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/core/ResetSingleton.h"

namespace engine {

namespace {
struct State {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
};

std::map<std::string, ComponentRegistry::Factory, std::less<>>& factories() {
    return ResetState<State>().factories;
}

std::map<std::string, ComponentRegistry::Factory, std::less<>>& builtins() {
    // Built on the first call, so built-ins can register during static initialization.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}

const ComponentRegistry::Factory* find(std::string_view typeName) {
    if (const auto it = factories().find(typeName); it != factories().end()) {
        return &it->second;
    }
    const auto it = builtins().find(typeName);
    return it == builtins().end() ? nullptr : &it->second;
}
} // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    factories().insert_or_assign(std::move(typeName), std::move(factory));
}

void ComponentRegistry::RegisterBuiltin(std::string typeName, Factory factory) {
    builtins().insert_or_assign(std::move(typeName), std::move(factory));
}

bool ComponentRegistry::Contains(std::string_view typeName) {
    return find(typeName) != nullptr;
}

bool ComponentRegistry::Create(std::string_view typeName, GameObject& object, const Fields& fields) {
    const Factory* found = find(typeName);
    if (!found) {
        return false;
    }
    // The copy keeps the callable alive if the factory registers its own name again while it runs,
    // which would overwrite the table entry.
    const Factory factory = *found;
    factory(object, fields);
    return true;
}

} // namespace engine
