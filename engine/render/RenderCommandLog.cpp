/*
 * Stores the frame's executed commands and the picks of its DrawRenderers commands in two flat
 * lists. A command refers to its picks by start index and count, so both lists are emptied
 * together and the picks of one command must lie side by side. Appending hands back references
 * into the command list, which a later append can invalidate by moving the storage.
 */
#include "engine/render/RenderCommandLog.h"

#include "engine/core/ResetSingleton.h"

namespace engine {

namespace {
struct Log {
    std::vector<RenderCommand> commands;
    std::vector<DrawPick> picks;
};

Log& log() {
    return ResetSingleton<Log>();
}
} // namespace

const std::vector<RenderCommand>& RenderCommandLog::Commands() {
    return log().commands;
}

std::span<const DrawPick> RenderCommandLog::Picks(const RenderCommand& drawRenderers) {
    const auto& picks = log().picks;
    // A range that reaches past the list gives an empty span: firstPick 4 with pickCount 3 needs
    // at least 7 picks.
    if (drawRenderers.firstPick + drawRenderers.pickCount > picks.size()) {
        return {};
    }
    return std::span<const DrawPick>(picks).subspan(drawRenderers.firstPick, drawRenderers.pickCount);
}

std::vector<const RenderCommand*> RenderCommandLog::OfType(RenderCommandType type) {
    std::vector<const RenderCommand*> found;
    for (const auto& command : log().commands) {
        if (command.type == type) {
            // Points into the log itself, so the result is good only until the next append or
            // Clear.
            found.push_back(&command);
        }
    }
    return found;
}

void RenderCommandLog::Clear() {
    auto& l = log();
    l.commands.clear();
    l.picks.clear();
}

RenderCommand& RenderCommandLog::Append(const RenderCommand& command) {
    return log().commands.emplace_back(command);
}

std::span<RenderCommand> RenderCommandLog::Append(std::size_t count) {
    auto& list = log().commands;
    const std::size_t first = list.size();
    list.resize(first + count);
    return std::span<RenderCommand>(list).subspan(first);
}

RenderCommand& RenderCommandLog::Append(RenderCommandType type) {
    auto& command = log().commands.emplace_back();
    command.type = type;
    return command;
}

void RenderCommandLog::AddPick(RenderCommand& drawRenderers, DrawPick pick) {
    auto& picks = log().picks;
    // The first pick fixes where the range starts: with 5 picks logged already, firstPick becomes
    // 5. Later picks only raise the count, so finish one command's picks before adding to another.
    if (drawRenderers.pickCount == 0) {
        drawRenderers.firstPick = static_cast<std::uint32_t>(picks.size());
    }
    picks.push_back(std::move(pick));
    ++drawRenderers.pickCount;
}

} // namespace engine
