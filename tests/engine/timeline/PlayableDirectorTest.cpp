/*
 * Checks how a director plays timed clips by recording the callbacks it makes. The fixture puts a
 * director on a new object and gives it an empty timeline; Clip fills that timeline with recording
 * assets, and Play turns them into behaviours that append their tag and callback name to one
 * shared list. Tests then step frames or call the director and compare the whole list, so order
 * and repeats count as much as presence. Clips are added before Play, because that call builds the
 * graph from the timeline.
 */
#include "engine/timeline/PlayableDirector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/timeline/ExposedReference.h"
#include "tests/support/FreshWorld.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;

// The static list outlives a single test, so SetUp has to clear it.
std::vector<std::string>& events() {
    static std::vector<std::string> list;
    return list;
}

class Recorder final : public engine::PlayableBehaviour {
public:
    std::string tag;
    void OnGraphStart() override { events().push_back(tag + ":graph"); }
    void OnBehaviourPlay() override { events().push_back(tag + ":play"); }
    void OnBehaviourPause() override { events().push_back(tag + ":pause"); }
};

class RecordingAsset final : public engine::PlayableAsset {
public:
    explicit RecordingAsset(std::string name) : tag(std::move(name)) {}
    engine::ExposedReference<engine::Transform> node;
    engine::Transform* resolved = nullptr;
    engine::GameObject* owner = nullptr;

    // Runs on each graph build and overwrites resolved and owner, so a test reads the result of
    // the latest Play or RebuildGraph. The tag is set before returning, in time for OnGraphStart,
    // which already uses it.
    engine::PlayableBehaviour* CreatePlayable(engine::PlayableGraph& graph, engine::GameObject* owner_) override {
        auto* behaviour = graph.CreateBehaviour<Recorder>();
        behaviour->tag = tag;
        resolved = node.Resolve(graph.GetResolver());
        owner = owner_;
        return behaviour;
    }

private:
    std::string tag;
};

class PlayableDirectorTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        events().clear();
        timeline = std::make_shared<engine::TimelineAsset>();
        director = engine::GameObject::Create("player")->AddComponent<engine::PlayableDirector>();
        director->playableAsset = timeline;
    }
    // Gives the clip a track of its own, so clips may overlap in time. The expected callbacks
    // follow the order of these calls.
    std::shared_ptr<RecordingAsset> Clip(const std::string& tag, double start, double duration) {
        auto asset = std::make_shared<RecordingAsset>(tag);
        timeline->tracks.push_back({tag, {{start, duration, asset}}});
        return asset;
    }

    std::shared_ptr<engine::TimelineAsset> timeline;
    engine::PlayableDirector* director = nullptr;
};

TEST_F(PlayableDirectorTest, ClipsPlayInTheirRangeOfGameTimeAndTheEndPausesEveryClip) {
    const auto a = Clip("a", 0, 0.5);
    Clip("b", 0.25, 0.5);
    // A frame is 1/60 s of real time, so at scale 0.5 it moves the director by 1/120 s: 30 frames
    // reach 0.25, 61 reach about 0.508 and 91 about 0.758, past the end at 0.75. The single extra
    // frame steps clear of the boundary at 0.25, where rounding could decide either way.
    engine::Time::SetTimeScale(0.5f);
    director->Play();
    EXPECT_EQ(a->owner, director->gameObject());
    EXPECT_THAT(events(), ElementsAre("a:graph", "b:graph", "a:play"));
    StepFrames(30);
    EXPECT_NEAR(director->time(), 0.25, 1e-5) << "half a second of real time at scale 0.5";
    StepFrames(1);
    EXPECT_THAT(events(), ElementsAre("a:graph", "b:graph", "a:play", "b:play"));
    StepFrames(30);
    EXPECT_THAT(events(), ElementsAre("a:graph", "b:graph", "a:play", "b:play", "a:pause"));
    StepFrames(30);
    // The first b:pause closes b's own range; the a:pause and b:pause after it come from the end
    // of the timeline.
    EXPECT_THAT(events(),
                ElementsAre("a:graph", "b:graph", "a:play", "b:play", "a:pause", "b:pause", "a:pause", "b:pause"))
        << "the end pauses every clip, also one already paused";
    EXPECT_EQ(director->playableGraph(), nullptr);
    EXPECT_EQ(director->state(), engine::PlayState::Paused);
}

TEST_F(PlayableDirectorTest, StopAndDestructionPauseClipsThatNeverBegan) {
    Clip("early", 0, 1);
    Clip("late", 5, 1);
    director->Play();
    director->Stop();
    EXPECT_THAT(events(), ElementsAre("early:graph", "late:graph", "early:play", "early:pause", "late:pause"));
    events().clear();
    director->Play();
    // The list is read with no frame in between, so the pauses must happen during Destroy itself.
    engine::Object::Destroy(director->gameObject());
    EXPECT_THAT(events(), ElementsAre("early:graph", "late:graph", "early:play", "early:pause", "late:pause"));
}

TEST_F(PlayableDirectorTest, PauseHoldsTheTimeAndResumeStartsTheClipAgain) {
    Clip("a", 0, 2);
    director->Play();
    StepFrames(30);
    director->Pause();
    StepFrames(30);
    EXPECT_NEAR(director->time(), 0.5, 1e-5);
    director->Resume();
    // Resume plays the clip within the existing graph: a second a:play, but no second a:graph.
    EXPECT_THAT(events(), ElementsAre("a:graph", "a:play", "a:pause", "a:play"));
}

TEST_F(PlayableDirectorTest, ExposedReferencesResolveThroughTheBindingTableElseTheDefault) {
    auto* bound = engine::GameObject::Create("bound");
    auto* fallback = engine::GameObject::Create("fallback");
    const auto a = Clip("a", 0, 1);
    a->node.exposedName = "slot";
    a->node.defaultValue = fallback->transform();
    director->Play();
    EXPECT_EQ(a->resolved, fallback->transform()) << "not in the table";

    director->SetReferenceValue("slot", bound->transform());
    // References are resolved in CreatePlayable, so a changed table shows only after the graph is
    // built again.
    director->RebuildGraph();
    EXPECT_EQ(a->resolved, bound->transform());

    // An entry of the wrong type yields null; it does not fall back to the default, which is still
    // alive here.
    director->SetReferenceValue("slot", bound);
    director->RebuildGraph();
    EXPECT_EQ(a->resolved, nullptr) << "bound to something that is not a transform";

    director->ClearReferenceValue("slot");
    engine::Object::Destroy(fallback);
    director->RebuildGraph();
    EXPECT_EQ(a->resolved, nullptr) << "a destroyed default reads as null";
}

} // namespace
