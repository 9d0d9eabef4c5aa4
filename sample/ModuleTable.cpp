// The type table the hot-update runtime reads from the sample module.

#include "engine/hotcode/CodeModuleAbi.h"
#include "sample/GameManager.h"

extern "C" __attribute__((visibility("default"))) const NoltCodeModuleTable* nolt_code_module_table() {
    static const NoltCodeMethod gameManagerMethods[] = {
        {"Initialize", NOLT_METHOD_PUBLIC | NOLT_METHOD_STATIC, &sample::GameManager::Initialize},
    };
    static const NoltCodeType types[] = {
        {"GameManager", gameManagerMethods, 1},
    };
    static const NoltCodeModuleTable table = {engine::kCodeModuleAbiVersion, types, 1};
    return &table;
}
