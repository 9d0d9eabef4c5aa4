#pragma once
// The component types prefabs can name, by type name. A factory adds its component to the
// object and sets it up from the prefab's field texts. Registering a name again replaces its
// factory. Types of the program itself register as built-in, which a fresh world keeps; a
// world's own registration of a name comes first. Main thread only; a fresh world forgets every
// other registration.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class ComponentRegistry {
public:
    using Fields = std::map<std::string, std::string, std::less<>>;
    using Factory = std::function<void(GameObject& object, const Fields& fields)>;

    static void Register(std::string typeName, Factory factory);
    static void RegisterBuiltin(std::string typeName, Factory factory);
    [[nodiscard]] static bool Contains(std::string_view typeName);
    // False when no factory has that name.
    static bool Create(std::string_view typeName, GameObject& object, const Fields& fields);
};

} // namespace engine
