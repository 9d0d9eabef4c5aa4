#pragma once
// The behaviours of one build of a timeline, and the binding table they resolve exposed
// references through. The graph owns its behaviours (shared, so that work a behaviour scheduled
// can keep it alive past the graph). Main thread only.

#include "engine/timeline/ExposedPropertyTable.h"
#include "engine/timeline/PlayableBehaviour.h"

#include <memory>
#include <vector>

namespace engine {

class PlayableGraph {
public:
    explicit PlayableGraph(const ExposedPropertyTable* resolver) : table(resolver) {}

    template <class T> T* CreateBehaviour() {
        auto behaviour = std::make_shared<T>();
        T* raw = behaviour.get();
        behaviours.push_back(std::move(behaviour));
        return raw;
    }
    [[nodiscard]] const ExposedPropertyTable* GetResolver() const { return table; }
    [[nodiscard]] int behaviourCount() const { return static_cast<int>(behaviours.size()); }

private:
    const ExposedPropertyTable* table;
    std::vector<std::shared_ptr<PlayableBehaviour>> behaviours;
};

} // namespace engine
