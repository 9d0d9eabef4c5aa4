#include "engine/core/TransformScale.h"

#include "engine/core/World.h"

#include <unordered_map>

namespace engine {

namespace {

// By instance id, which is never reused, so a destroyed transform's entry cannot reach another.
std::unordered_map<int, Vector3>& scales() {
    static std::unordered_map<int, Vector3> table;
    static const bool registered = (World::OnReset(&table, [] { table.clear(); }), true);
    (void)registered;
    return table;
}

} // namespace

Vector3 localScale(const Transform& transform) {
    const auto& table = scales();
    const auto it = table.find(transform.GetInstanceID());
    return it == table.end() ? Vector3{1, 1, 1} : it->second;
}

void SetLocalScale(Transform& transform, const Vector3& scale) {
    scales()[transform.GetInstanceID()] = scale;
}

} // namespace engine
