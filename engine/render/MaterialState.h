#pragma once
// The values of a material at one moment: its properties of every kind, enabled keywords and render
// queue. Materials share their state copy-on-write, so the command log keeps the state a material
// had when a command drew with it at the cost of a pointer.

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

#include <map>
#include <set>
#include <string>

namespace engine {

struct MaterialState {
    template <class T> using Properties = std::map<std::string, T, std::less<>>;

    std::string shaderName;
    Properties<float> floats;
    Properties<int> ints;
    Properties<Vector4> vectors;
    Properties<Color> colors;
    Properties<Matrix4x4> matrices;
    Properties<std::string> textures;
    std::set<std::string, std::less<>> keywords;
    int renderQueue = 2000;
};

} // namespace engine
