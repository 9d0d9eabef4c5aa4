/*
 * Awake finds the camera settings, and the other methods do nothing while that handle is empty,
 * which is how a failed Awake keeps the effect off.
 */
#include "rendering/CameraImageBase.h"

#include "engine/app/Debug.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace nolt {

namespace {
using PassList = std::vector<std::weak_ptr<engine::ScriptableRenderPass>>;

void removePass(PassList& list, const CameraImagePass* pass) {
    // An expired entry locks to null, so it would match a null pass; both callers check for null
    // first.
    std::erase_if(list, [pass](const auto& entry) { return entry.lock().get() == pass; });
}
} // namespace

void CameraImageBase::Awake() {
    auto* data = GetComponent<engine::AdditionalCameraData>();
    if (!GetComponent<engine::Camera>() || !data) {
        engine::Debug::LogError("The image effect on \"" + gameObject()->name() +
                                "\" needs a camera with its per-camera settings; the effect is off");
        return;
    }
    cameraData = data;
}

void CameraImageBase::OnEnable() {
    const auto pass = renderPass();
    auto* data = cameraData.get();
    if (!pass || !data) {
        return;
    }
    pass->renderPassEvent = Event;
    // Removing before adding keeps the pass from being listed twice and moves it to the end.
    removePass(data->standardPass, pass.get());
    data->standardPass.push_back(pass);
}

void CameraImageBase::OnDisable() {
    const auto pass = renderPass();
    if (auto* data = cameraData.get(); pass && data) {
        removePass(data->standardPass, pass.get());
    }
}

void CameraImageBase::ReplaceListedPass(const CameraImagePass* old,
                                        const std::shared_ptr<CameraImagePass>& replacement) {
    auto* data = cameraData.get();
    // A null old must stop here, or the search would take the first expired entry for it. A match
    // is overwritten in place, which keeps the order of the list.
    if (!old || !data) {
        return;
    }
    auto& list = data->standardPass;
    const auto it =
        std::find_if(list.begin(), list.end(), [old](const auto& entry) { return entry.lock().get() == old; });
    if (it == list.end()) {
        return;
    }
    replacement->renderPassEvent = Event;
    *it = replacement;
}

} // namespace nolt
