/*
 * Pins the values a SkillViewConfig has right after it is added to an object: its scalar defaults,
 * ten action steps grouped under three flows, and two hurt frames. The steps are compared in order
 * with a table, and a second config then proves that the lists are not shared between instances.
 */
#include "presentation/SkillViewConfig.h"

#include "engine/core/GameObject.h"
#include "presentation/Skill_Editor.h"
#include "tests/support/FreshWorld.h"

namespace {

using nolt::Skill_Editor::BaseFlow;
using nolt::Skill_Editor::SkillAction;

class SkillViewConfigTest : public nolt::test::FreshWorld {};

TEST_F(SkillViewConfigTest, ANewConfigCarriesTheDefaultFlowAndHurtFrames) {
    auto* config = engine::GameObject::Create("skill")->AddComponent<nolt::SkillViewConfig>();
    EXPECT_EQ(config->standPos, 1);
    EXPECT_EQ(config->moveSpeed, (engine::Vector3{10, 10, 2}));
    EXPECT_EQ(config->aniJumpFlow, static_cast<int>(BaseFlow::PlayAnimation));
    EXPECT_EQ(config->hurtColor, (engine::Color{1, 1, 1, 1}));
    // Order is part of the expectation. An empty list and a list with one entry are different
    // results here, so a step such as PlaySound under PlayAnimation, which has a text but no
    // number, must not gain one.
    const struct {
        BaseFlow flow;
        SkillAction action;
        std::vector<int> ints;
        std::vector<std::string> texts;
    } steps[] = {
        {BaseFlow::MoveForward, SkillAction::PlayAnimation, {}, {""}},
        {BaseFlow::MoveForward, SkillAction::ChangeForward, {0}, {}},
        {BaseFlow::MoveForward, SkillAction::PlaySound, {1}, {""}},
        {BaseFlow::PlayAnimation, SkillAction::ChangeForward, {1}, {}},
        {BaseFlow::PlayAnimation, SkillAction::PlayAnimation, {}, {""}},
        {BaseFlow::PlayAnimation, SkillAction::PlaySound, {}, {""}},
        {BaseFlow::PlayAnimation, SkillAction::PlayVFX, {}, {""}},
        {BaseFlow::MoveBack, SkillAction::PlayAnimation, {}, {""}},
        {BaseFlow::MoveBack, SkillAction::ChangeForward, {0}, {}},
        {BaseFlow::MoveBack, SkillAction::PlaySound, {1}, {""}},
    };
    // Has to stop the test on a mismatch, because the loop indexes actionFlow by the length of the
    // table.
    ASSERT_EQ(config->actionFlow.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& step = config->actionFlow[i];
        // The config stores flow and action as plain integers, hence the casts. Steps are numbered
        // from 1 in the messages.
        EXPECT_EQ(step.refFlow, static_cast<int>(steps[i].flow)) << "step " << i + 1;
        EXPECT_EQ(step.action, static_cast<int>(steps[i].action)) << "step " << i + 1;
        EXPECT_EQ(step.intList, steps[i].ints) << "step " << i + 1;
        EXPECT_EQ(step.strList, steps[i].texts) << "step " << i + 1;
        EXPECT_EQ(step.delay, 0) << "step " << i + 1;
    }
    ASSERT_EQ(config->hurtList.size(), 2u);
    EXPECT_EQ(config->hurtList[0].delay, 500);
    EXPECT_EQ(config->hurtList[1].delay, 600);

    // Changes the first config before the second is made. If the defaults lived in a shared list,
    // the new config would start with two texts in place of one.
    config->actionFlow[0].strList.push_back("x");
    auto* other = engine::GameObject::Create("other")->AddComponent<nolt::SkillViewConfig>();
    EXPECT_EQ(other->actionFlow[0].strList.size(), 1u) << "each config has its own lists";
}

} // namespace
