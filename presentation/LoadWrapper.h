#pragma once
// Marks an object for the game's loader with a kind and a parameter. Each enabling calls the
// game's WrapperEnableAction (when installed) with the marker and the count of earlier
// enablings, then counts this one; destruction calls WrapperDesroyAction. A fresh world drops
// both callbacks. Main thread only.

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>

namespace nolt {

class LoadWrapper final : public engine::Behaviour {
public:
    enum class WrapperKind {
        RoleModel = 1,
        Shadow = 2,
        AuditingHide = 3,
        Sound = 4,
        RainRole = 5,
        ChildNoShadow = 6,
        FreezeTimeLine = 7,
        MirrorDontRotate = 8,
        ChangeMatTexture = 9
    };

    static std::function<void(LoadWrapper*, int)>& WrapperEnableAction();
    static std::function<void(LoadWrapper*)>& WrapperDesroyAction();

    WrapperKind wrapperType = WrapperKind::RoleModel;
    std::string param;
    int num = 0;

    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace nolt
