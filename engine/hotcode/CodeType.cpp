#include "engine/hotcode/CodeType.h"

namespace engine {

CodeType::CodeType(std::string name, std::vector<MethodInfo> methods)
    : typeName(std::move(name)), methodList(std::move(methods)) {}

const MethodInfo* CodeType::GetMethod(std::string_view name, BindingFlags flags) const {
    for (const auto& method : methodList) {
        if (method.name() != name) {
            continue;
        }
        const bool visible = HasFlag(flags, method.IsPublic() ? BindingFlags::Public : BindingFlags::NonPublic);
        const bool kind = HasFlag(flags, method.IsStatic() ? BindingFlags::Static : BindingFlags::Instance);
        if (visible && kind) {
            return &method;
        }
    }
    return nullptr;
}

} // namespace engine
