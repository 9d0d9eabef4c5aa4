#pragma once
// What a camera renders for. Game cameras are the player's; the others are editor, preview and
// reflection views. The values are the engine's flags.

namespace engine {

enum class CameraType : int { Game = 1, SceneView = 2, Preview = 4, VR = 8, Reflection = 16 };

} // namespace engine
