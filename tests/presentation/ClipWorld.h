#pragma once
// Fixture of the skill clip tests: the resource world (task manager, build-in bundles, debugging
// on) and a director on its own object that plays tracks of clips in game time on the manual
// clock. Play builds the graph from the clips added so far and starts at time 0.

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "tests/resources/ResourceWorld.h"
#include "tests/support/LogCapture.h"

#include <cstddef>
#include <memory>

namespace nolt::test {

class ClipWorld : public ResourceWorld {
protected:
    void SetUp() override {
        ResourceWorld::SetUp();
        engineLog.Listen({engine::LogType::Error, engine::LogType::Log});
        NewTimeline();
    }

    // A new, empty timeline on a new director; the previous director is destroyed (its clips
    // pause).
    void NewTimeline() {
        if (director) {
            engine::Object::Destroy(director->gameObject());
        }
        timeline = std::make_shared<engine::TimelineAsset>();
        timeline->tracks.push_back({"clips", {}});
        director = engine::GameObject::Create("timeline")->AddComponent<engine::PlayableDirector>();
        director->playableAsset = timeline;
    }

    // On the first track unless another is named; missing tracks are added.
    template <class Asset> std::shared_ptr<Asset> AddClip(double start, double duration, std::size_t track = 0) {
        auto asset = std::make_shared<Asset>();
        while (timeline->tracks.size() <= track) {
            timeline->tracks.push_back({"clips", {}});
        }
        timeline->tracks[track].clips.push_back({start, duration, asset});
        return asset;
    }
    void Play() { director->Play(); }

    // Two clips where one begins as the other ends, laid out so that the later clip comes first in
    // the timeline's order: its start is met before the other's end.
    struct AdjacentLayout {
        const char* name;
        std::size_t laterTrack, earlierTrack;
    };
    static constexpr AdjacentLayout kAdjacentLayouts[] = {{"two tracks", 0, 1}, {"one track out of time order", 0, 0}};
    // The editor's timeline preview: the game is not running.
    void Preview() {
        engine::ApplicationSettings settings;
        settings.isPlaying = false;
        ConfigureApplication(settings);
    }
    // A root object, or a child of parent.
    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* object = engine::GameObject::Create(name);
        if (parent) {
            object->transform()->SetParent(parent->transform());
        }
        return object;
    }

    std::shared_ptr<engine::TimelineAsset> timeline;
    engine::PlayableDirector* director = nullptr;
    EngineLogCapture engineLog;
};

} // namespace nolt::test
