#pragma once
// The frame's command log: every command of every executed buffer, plus the pipeline's own marks
// (cameras begun and ended, passes run, temporaries taken back), in execution order. The frame
// loop empties it when a frame starts rendering; tests read it after the frame. Main thread only.

#include "engine/render/RenderCommand.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// One renderer material that a DrawRenderers command drew, with the pass tag it matched.
struct DrawPick {
    std::string_view renderer;
    std::string_view material;
    std::string_view tag;
    std::shared_ptr<const MaterialState> materialState;
};

class RenderCommandLog {
public:
    [[nodiscard]] static const std::vector<RenderCommand>& Commands();
    [[nodiscard]] static std::span<const DrawPick> Picks(const RenderCommand& drawRenderers);
    // The commands of one kind, in order.
    [[nodiscard]] static std::vector<const RenderCommand*> OfType(RenderCommandType type);

    static void Clear();
    static RenderCommand& Append(const RenderCommand& command);
    // Appends count empty records; they stay valid until the next append.
    static std::span<RenderCommand> Append(std::size_t count);
    static RenderCommand& Append(RenderCommandType type);
    static void AddPick(RenderCommand& drawRenderers, DrawPick pick);
};

} // namespace engine
