/*
 * Checks how an image effect component keeps its pass in the standardPass list of the camera on
 * the same object. The tests switch the component off and on and compare the list by address,
 * order included. The list holds its passes weakly, so the effect and the test's own locals are
 * what keep them alive. Objects that lack a camera or its settings must produce a single error and
 * leave any list empty.
 */
#include "rendering/CameraImageBase.h"
#include "tests/rendering/EffectTestScene.h"

#include <gtest/gtest.h>

namespace {

// The smallest concrete effect: it hands out one fixed pass, so a list entry can be compared with
// its address.
class TestEffect final : public nolt::CameraImageBase {
public:
    std::shared_ptr<nolt::CameraImagePass> pass = std::make_shared<nolt::CameraImagePass>("effect");
    [[nodiscard]] std::shared_ptr<nolt::CameraImagePass> renderPass() const override { return pass; }
};

class CameraImageBaseTest : public nolt::test::EffectTest {
protected:
    engine::AdditionalCameraData* AddCameraWithData(const std::string& name) {
        return AddCamera(name)->gameObject()->AddComponent<engine::AdditionalCameraData>();
    }

    // An expired entry comes out as null instead of being skipped, so a leftover in the list makes
    // a comparison fail.
    static std::vector<const engine::ScriptableRenderPass*> Listed(const engine::AdditionalCameraData& data) {
        std::vector<const engine::ScriptableRenderPass*> list;
        for (const auto& entry : data.standardPass) {
            list.push_back(entry.lock().get());
        }
        return list;
    }
};

TEST_F(CameraImageBaseTest, WhileEnabledThePassIsListedOnceAndLast) {
    auto* data = AddCameraWithData("UI");
    auto other = std::make_shared<nolt::CameraImagePass>("other");
    data->standardPass.push_back(other);
    auto* effect = data->gameObject()->AddComponent<TestEffect>();
    effect->Event = engine::RenderPassEvent::AfterRendering;
    // Event was changed after the component was added, so an off and on cycle lets the enable step
    // run with the new value.
    effect->SetEnabled(false);
    effect->SetEnabled(true);
    EXPECT_EQ(Listed(*data), (std::vector<const engine::ScriptableRenderPass*>{other.get(), effect->pass.get()}));
    EXPECT_EQ(effect->pass->renderPassEvent, engine::RenderPassEvent::AfterRendering);

    auto later = std::make_shared<nolt::CameraImagePass>("later");
    data->standardPass.push_back(later);
    effect->SetEnabled(false);
    effect->SetEnabled(true);
    EXPECT_EQ(Listed(*data),
              (std::vector<const engine::ScriptableRenderPass*>{other.get(), later.get(), effect->pass.get()}))
        << "enabling again moves it to the end, once";

    // Called directly, with no disable in between, so the removal done on disabling can't hide a
    // duplicate.
    effect->OnEnable();
    EXPECT_EQ(Listed(*data).size(), 3u) << "an enable step run twice keeps one entry";

    effect->SetEnabled(false);
    EXPECT_EQ(Listed(*data), (std::vector<const engine::ScriptableRenderPass*>{other.get(), later.get()}));
    Step();
    // Both remaining passes have the default event, so they run between opaques and transparents,
    // in list order.
    EXPECT_EQ(Marks(engine::RenderCommandType::ExecutePass),
              (std::vector<std::string>{"UI:DrawOpaqueObjects", "UI:other", "UI:later", "UI:DrawTransparentObjects"}));
}

TEST_F(CameraImageBaseTest, WithoutACameraAndItsSettingsTheEffectReportsOnceAndStaysOff) {
    struct Case {
        const char* name;
        bool camera;
        bool settings;
    };
    const Case cases[] = {
        {"no camera", false, true},
        {"camera without settings", true, false},
        {"neither", false, false},
    };
    for (const auto& c : cases) {
        FreshScene();
        auto* object = engine::GameObject::Create("UI");
        if (c.camera) {
            object->AddComponent<engine::Camera>();
        }
        auto* data = c.settings ? object->AddComponent<engine::AdditionalCameraData>() : nullptr;
        auto* effect = object->AddComponent<TestEffect>();
        // The cycle and the frame after it give the effect more chances to report, so a count of
        // one shows that it doesn't repeat itself.
        effect->SetEnabled(false);
        effect->SetEnabled(true);
        Step();
        EXPECT_EQ(errors().size(), 1u) << c.name;
        EXPECT_EQ(effect->cameraData.get(), nullptr) << c.name;
        if (data) {
            EXPECT_TRUE(data->standardPass.empty()) << c.name;
        }
    }
}

} // namespace
