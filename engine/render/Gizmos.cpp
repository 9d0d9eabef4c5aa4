/*
 * Keeps the registered drawers, the recorded lines and the current colour in one shared state; a
 * pass runs the drawers, whose DrawLine calls append to the lines.
 */
#include "engine/render/Gizmos.h"

#include "engine/core/ResetSingleton.h"

namespace engine {

namespace {
struct Drawer {
    Handle<Behaviour> owner;
    std::function<void()> draw;
};

struct State {
    std::vector<Drawer> drawers;
    std::vector<Gizmos::Line> lines;
    Color color{1, 1, 1, 1};
};

State& state() {
    return ResetSingleton<State>();
}
} // namespace

void Gizmos::AddDrawer(Behaviour& owner, std::function<void()> draw) {
    state().drawers.push_back({&owner, std::move(draw)});
}

void Gizmos::DrawPass() {
    auto& s = state();
    s.lines.clear();
    std::erase_if(s.drawers, [](const Drawer& d) { return !d.owner; });
    // The loop runs over a copy, since a drawer may call AddDrawer and reallocate the list. The
    // owner is checked again per drawer because an earlier one may have destroyed or disabled it.
    const auto drawers = s.drawers;
    for (const auto& d : drawers) {
        if (auto* owner = d.owner.get(); owner && owner->isActiveAndEnabled()) {
            // Each drawer starts from white, so a colour set by the previous one does not carry
            // over.
            s.color = {1, 1, 1, 1};
            d.draw();
        }
    }
}

std::span<const Gizmos::Line> Gizmos::lines() {
    return state().lines;
}

void Gizmos::SetColor(Color value) {
    state().color = value;
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
    auto& s = state();
    s.lines.push_back({from, to, s.color});
}

} // namespace engine
