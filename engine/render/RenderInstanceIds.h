#pragma once
// Instance ids of pipeline objects (renderers, features): counted up from 1, never reused in a
// process, so a cache keyed by one can never mistake a new object for a freed one.

namespace engine {

class RenderInstanceIds {
public:
    [[nodiscard]] static int Next();
};

} // namespace engine
