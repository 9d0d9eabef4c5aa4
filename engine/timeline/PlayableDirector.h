#pragma once
// Plays a timeline on its game object in game time (scaled). Play builds the graph (each clip's
// asset creates its behaviour, given this object as owner) and evaluates at once; each Update
// advances the time, pauses the clips that left their range ([start, end)), then starts those
// whose range holds it. At the end of the timeline, on Stop and when the director is disabled or
// destroyed, every clip is paused, started or not, and the graph is torn down. The director is the
// binding table of its graph. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/timeline/ExposedPropertyTable.h"
#include "engine/timeline/PlayableGraph.h"
#include "engine/timeline/TimelineAsset.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class PlayState { Paused, Playing };

class PlayableDirector final : public Behaviour, public ExposedPropertyTable {
public:
    std::shared_ptr<TimelineAsset> playableAsset;

    void Play();
    // Pauses the clips that are playing and holds the time; Resume goes on from there.
    void Pause();
    void Resume();
    void Stop();
    // Tears the graph down (pausing every clip) and builds it anew at the current time.
    void RebuildGraph();

    [[nodiscard]] double time() const { return currentTime; }
    [[nodiscard]] PlayState state() const { return playState; }
    // Null while no graph is built.
    [[nodiscard]] PlayableGraph* playableGraph() const { return graph.get(); }

    void SetReferenceValue(std::string_view id, Object* value) override;
    void ClearReferenceValue(std::string_view id) override;
    [[nodiscard]] Object* GetReferenceValue(std::string_view id, bool& idValid) const override;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct ClipInstance {
        double start;
        double end;
        PlayableBehaviour* behaviour;
        bool playing = false;
    };

    void buildGraph();
    void teardown();
    void evaluate();
    [[nodiscard]] bool holdsCurrentTime(const ClipInstance& clip) const;
    void pauseClip(ClipInstance& clip);

    std::unique_ptr<PlayableGraph> graph;
    std::vector<ClipInstance> clips;
    std::map<std::string, Handle<Object>, std::less<>> bindings;
    double currentTime = 0;
    PlayState playState = PlayState::Paused;
};

} // namespace engine
