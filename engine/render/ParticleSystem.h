#pragma once
// A particle emitter as effects drive it: it plays, pauses and stops; the headless backend
// simulates no particles. Main thread only.

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem final : public Component {
public:
    void Play() { playing = true, paused = false; }
    // Keeps the particles where they are.
    void Pause() { playing = false, paused = true; }
    void Stop() { playing = false, paused = false; }
    [[nodiscard]] bool isPlaying() const { return playing; }
    [[nodiscard]] bool isPaused() const { return paused; }

private:
    bool playing = true;
    bool paused = false;
};

} // namespace engine
