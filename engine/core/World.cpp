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
    // A hook may register another (a singleton first used while the world tears down); the
    // list can then move, so each hook runs from a copy, and the late ones run too.
    std::size_t begin = 0;
    for (std::size_t end = hooks().size(); begin < end; end = hooks().size()) {
        for (std::size_t i = end; i-- > begin;) {
            auto run = hooks()[i].run;
            run();
        }
        begin = end;
    }
    Engine::Instance().ResetState();
}

} // namespace engine
