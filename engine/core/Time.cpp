#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::time() {
    return Engine::Instance().timeState().time;
}
float Time::unscaledTime() {
    return Engine::Instance().timeState().unscaledTime;
}
float Time::deltaTime() {
    return Engine::Instance().timeState().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Instance().timeState().unscaledDeltaTime;
}
float Time::timeScale() {
    return Engine::Instance().timeState().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Instance().SetTimeScale(scale);
}
int Time::frameCount() {
    return Engine::Instance().timeState().frameCount;
}

double Time::realtimeSinceStartup() {
    const Engine& engine = Engine::Instance();
    return engine.clock().Seconds() - engine.timeState().startSeconds;
}

} // namespace engine
