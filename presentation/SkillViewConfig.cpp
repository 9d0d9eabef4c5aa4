/*
 * Supplies the starting contents of a new skill configuration, built afresh on each call so that
 * configurations share no lists.
 */
#include "presentation/SkillViewConfig.h"

#include "presentation/Skill_Editor.h"

namespace nolt {

namespace {
using Skill_Editor::BaseFlow;
using Skill_Editor::SkillAction;

SkillFlow step(BaseFlow flow, SkillAction action, std::vector<int> ints, std::vector<std::string> texts) {
    // delay, isJumpAni and hangPoint keep their SkillFlow defaults: no delay, false and no object.
    SkillFlow s;
    s.refFlow = static_cast<std::int16_t>(flow);
    s.action = static_cast<std::int16_t>(action);
    s.intList = std::move(ints);
    s.strList = std::move(texts);
    return s;
}
} // namespace

std::vector<SkillFlow> SkillViewConfig::DefaultActionFlow() {
    // One empty string, not an empty list: steps given this have a strList of size 1, while the
    // ChangeForward steps have size 0.
    const std::vector<std::string> emptyText{""};
    // Steps are grouped by phase, in the order MoveForward, PlayAnimation, MoveBack.
    return {
        step(BaseFlow::MoveForward, SkillAction::PlayAnimation, {}, emptyText),
        step(BaseFlow::MoveForward, SkillAction::ChangeForward, {0}, {}),
        step(BaseFlow::MoveForward, SkillAction::PlaySound, {1}, emptyText),
        step(BaseFlow::PlayAnimation, SkillAction::ChangeForward, {1}, {}),
        step(BaseFlow::PlayAnimation, SkillAction::PlayAnimation, {}, emptyText),
        step(BaseFlow::PlayAnimation, SkillAction::PlaySound, {}, emptyText),
        step(BaseFlow::PlayAnimation, SkillAction::PlayVFX, {}, emptyText),
        step(BaseFlow::MoveBack, SkillAction::PlayAnimation, {}, emptyText),
        step(BaseFlow::MoveBack, SkillAction::ChangeForward, {0}, {}),
        step(BaseFlow::MoveBack, SkillAction::PlaySound, {1}, emptyText),
    };
}

std::vector<FrameHurtInfo> SkillViewConfig::DefaultHurtList() {
    // Only delay is set on either entry; the other fields keep what FrameHurtInfo gives them.
    FrameHurtInfo first;
    first.delay = 500;
    FrameHurtInfo second;
    second.delay = 600;
    return {first, second};
}

} // namespace nolt
