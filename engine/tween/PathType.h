#pragma once
// How a path joins its points: Linear runs straight segments between them.

namespace engine {

enum class PathType { Linear };

} // namespace engine
