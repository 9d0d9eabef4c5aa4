#include "engine/core/World.h"

#include "engine/core/Engine.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct Hook {
    const void* key;
    std::function<void()> run;
};

std::vector<Hook>& hooks() {
    static std::vector<Hook> list;
    return list;
}
} // namespace

void World::OnReset(const void* key, std::function<void()> hook) {
    for (const auto& h : hooks()) {
        if (h.key == key) {
            return;
        }
    }
    hooks().push_back({key, std::move(hook)});
}

void World::Reset() {
    Engine::Instance().DestroyAllObjects();
    // A hook may register another (a singleton first used while one is dropped), which can move
    // the list: walk it by index and run a copy. Hooks added meanwhile start fresh already.
    for (std::size_t i = hooks().size(); i-- > 0;) {
        const auto run = hooks()[i].run;
        run();
    }
    Engine::Instance().ResetState();
}

} // namespace engine
