#pragma once
// What a code module exports so that the hot-update runtime can find its types: one C function,
// named by kCodeModuleEntry, returning a table of types and their methods. Plain C layout, so a
// module built apart from the launcher still agrees with it. The table lives as long as the module.

namespace engine {
class GameObject;
} // namespace engine

extern "C" {

enum NoltMethodFlags : unsigned { NOLT_METHOD_PUBLIC = 1u, NOLT_METHOD_STATIC = 2u };

// Every exported method takes the launcher's scene object and a flag.
using NoltSceneObjectBoolMethod = void (*)(engine::GameObject* sceneObject, bool flag);

struct NoltCodeMethod {
    const char* name;
    unsigned flags;
    NoltSceneObjectBoolMethod invoke;
};

struct NoltCodeType {
    const char* name;
    const NoltCodeMethod* methods;
    unsigned methodCount;
};

struct NoltCodeModuleTable {
    unsigned abiVersion;
    const NoltCodeType* types;
    unsigned typeCount;
};

using NoltCodeModuleEntry = const NoltCodeModuleTable* (*)();
}

namespace engine {
inline constexpr const char* kCodeModuleEntry = "nolt_code_module_table";
inline constexpr unsigned kCodeModuleAbiVersion = 1;
} // namespace engine
