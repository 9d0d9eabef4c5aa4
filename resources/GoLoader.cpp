#include "resources/GoLoader.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "foundation/Debuger.h"
#include "resources/NoltResManager.h"

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* loader = object.AddComponent<GoLoader>();
    const engine::ComponentFields read("GoLoader", fields);
    read.Read("layer", loader->layer);
    read.Read("resName", loader->resName);
    read.Read("async", loader->async);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("GoLoader", build), true);
} // namespace

namespace {
void setLayer(engine::Transform& node, int layer) {
    node.gameObject()->layer = layer;
    for (auto* child : node.children()) {
        setLayer(*child, layer);
    }
}
} // namespace

void GoLoader::Start() {
    if (resName.empty()) {
        return;
    }
    if (!async) {
        onResLoaded(resName, resName, {});
        return;
    }
    // The callbacks may come after this component is gone: they hold it weakly.
    engine::Handle<GoLoader> self(this);
    (void)NoltResManager::Singleton().innerRequst(resName, NoltResManager::Callback([self](const std::string& res) {
                                                      if (auto* loader = self.get()) {
                                                          loader->onABLoaded(res);
                                                      }
                                                  }),
                                                  ResPriority::Async, true);
}

void GoLoader::onABLoaded(const std::string& /*res*/) {
    if (killedFlag) {
        return;
    }
    engine::Handle<GoLoader> self(this);
    NoltResManager::Singleton().RequestDep(
        resName, resName, {},
        NoltResManager::AssetCallback([self](const std::string& res, const std::string& dep, const ResType& type) {
            if (auto* loader = self.get()) {
                loader->onResLoaded(res, dep, type);
            }
        }),
        ResPriority::Async);
}

void GoLoader::onResLoaded(const std::string& /*res*/, const std::string& /*dep*/, const ResType& /*type*/) {
    if (killedFlag) {
        return;
    }
    loadedFlag = true;
    auto& manager = NoltResManager::Singleton();
    auto* placed = manager.LoadGoSync(resName, transform()->position(), engine::Quaternion::identity(), false);
    // A record after the call means LoadGoSync took its reference, placed object or not.
    holdsReference = manager.IsResLoaded(resName);
    if (!placed) {
        return;
    }
    placed->transform()->SetParent(transform());
    placed->transform()->localPosition = {};
    placed->transform()->localRotation = engine::Quaternion::identity();
    if (!layer.empty()) {
        applyLayer(*placed);
    }
}

void GoLoader::applyLayer(engine::GameObject& placed) const {
    const int number = engine::LayerMask::NameToLayer(layer);
    if (number < 0) {
        Debuger::Err("GoLoader no layer is named " + layer + " >> " + resName);
        return;
    }
    setLayer(*placed.transform(), number);
}

void GoLoader::OnDestroy() {
    killedFlag = true;
    if (loadedFlag && holdsReference) {
        NoltResManager::Singleton().ReturnObj(resName);
    }
}

} // namespace nolt
