#pragma once
// A prefab: a template tree of game objects, each with its components and their field
// values as text. Instantiate builds the tree in the scene, inactive while it is assembled so
// that every component sees its fields and its children before Awake; components come from the
// ComponentRegistry by type name. Immutable; instancing is main thread only.

#include "engine/assets/Asset.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Prefab final : public Asset {
public:
    struct ComponentData {
        std::string type;
        std::map<std::string, std::string, std::less<>> fields;
        friend bool operator==(const ComponentData&, const ComponentData&) = default;
    };
    struct Node {
        std::string name;
        bool active = true;
        int layer = 0;
        std::string tag = "Untagged";
        std::vector<ComponentData> components;
        std::vector<Node> children;
        friend bool operator==(const Node&, const Node&) = default;
    };

    explicit Prefab(Node rootNode) : root(std::move(rootNode)) {}

    [[nodiscard]] const std::string& name() const override { return root.name; }
    [[nodiscard]] const Node& rootNode() const { return root; }

    // The new root object, under parent when one is given. A component type the registry does
    // not know is skipped with a warning in the engine log.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    GameObject* build(const Node& node, Transform* parent) const;

    Node root;
};

} // namespace engine
