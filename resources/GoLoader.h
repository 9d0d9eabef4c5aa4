#pragma once
// Places a resource's scene object template under itself on its first frame, at once or after an
// asynchronous load, optionally moving it to a named layer, and gives the reference back when it
// is destroyed. Destroyed before an asynchronous load arrives, it places nothing and takes no
// reference. Main thread only.

#include "engine/core/Behaviour.h"
#include "resources/ResObject.h"

#include <string>

namespace nolt {

class GoLoader : public engine::Behaviour {
public:
    std::string layer;
    std::string resName;
    bool async = false;

    [[nodiscard]] bool loaded() const { return loadedFlag; }
    [[nodiscard]] bool killed() const { return killedFlag; }

    void onABLoaded(const std::string& res);
    void onResLoaded(const std::string& res, const std::string& dep, const ResType& type);

    void Start() override;
    void OnDestroy() override;

private:
    // Moves every transform under the object, inactive ones included, to the named layer.
    void applyLayer(engine::GameObject& placed) const;

    bool loadedFlag = false;
    bool killedFlag = false;
    // LoadGoSync took a reference that destruction gives back.
    bool holdsReference = false;
};

} // namespace nolt
