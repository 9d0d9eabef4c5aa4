#pragma once
// Which axes a path moves the object along: Full3D moves all three.

namespace engine {

enum class PathMode { Full3D };

} // namespace engine
