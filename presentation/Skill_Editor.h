/*
 * Fixes the number behind each name, since the data stores numbers: renumbering an entry changes
 * the meaning of data already saved.
 */
#pragma once
// The enumerations of the skill authoring tool, as the game's skill view data stores them
// (16-bit fields holding these values).

namespace nolt::Skill_Editor {

enum class SkillViewType {
    NormalAttack = 0,
    Skill_1 = 1,
    Skill_2 = 2,
    Skill_3 = 3,
    Skill_4 = 4,
    Skill_5 = 5,
    Skill_6 = 6,
    Skill_7 = 7,
    Skill_8 = 8,
    Skill_9 = 9
};

enum class HurtType { Normal = 0, JiDao = 1, FuKong = 2, JiFei = 3, Nothing = 4 };

enum class StandPos {
    Orginal = 0,
    FaceToFace = 1,
    RowAssit = 2,
    AssitCenter = 3,
    OppositeCenter = 4,
    TargetLineCenter = 5
};

enum class ThourderPos { Target = 0, OppositeCenter = 1, RowCenter = 2, LineCenter = 3 };

enum class BulletDirection { Front = 0, Target = 1, Target1By1 = 2 };

// Stored in SkillFlow::refFlow, so a MoveBack step holds 2. The default flow has no Prepare step.
enum class BaseFlow { MoveForward = 0, PlayAnimation = 1, MoveBack = 2, Prepare = 3 };

// Stored in SkillFlow::action. PlayAnimation is 1 here and in BaseFlow alike; the scoped enums
// keep the two from being mixed up before the cast to 16 bits.
enum class SkillAction {
    PlayVFX = 0,
    PlayAnimation = 1,
    PlaySound = 2,
    PlayTimeLine = 3,
    LoadTimeLine = 4,
    ShowAddBuff = 5,
    Bullet = 6,
    Thunder = 7,
    ShakeCamera = 8,
    FreezeCamera = 9,
    AniMove = 10,
    ChangeForward = 11,
    BrainBlend = 12,
    ToggleScene = 13,
    Attack1By1 = 14,
    CameraVFX = 15,
    ToggleHpUI = 16,
    ToggleLight = 17
};

} // namespace nolt::Skill_Editor
