#include "engine/core/World.h"

#include "engine/core/Engine.h"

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
    // A hook may make a singleton that registers its own hook: that one is fresh and added at
    // the end, so the walk goes by position over the hooks that were there, each run from a copy.
    for (std::size_t i = hooks().size(); i-- > 0;) {
        const auto run = hooks()[i].run;
        run();
    }
    Engine::Instance().ResetState();
}

} // namespace engine
