#pragma once
// A scene component that does nothing at start and nothing per frame. Scenes of the game carry
// it; its presence only keeps the binary serializer package referenced by the game's build.

#include "engine/core/Behaviour.h"

namespace nolt {

class SerializerRef final : public engine::Behaviour {};

} // namespace nolt
