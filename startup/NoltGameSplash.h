#pragma once
// The channel's splash pictures on a black screen before the start-up sequence runs. Show puts
// the component on the receiver object "[SplashReciever]" and, on channels with the platform's
// SDK, waits for the platform side's reply to DoSplash; the callback runs once when the last
// picture is over. It never waits for ever: a failed platform call counts as an empty reply and
// a reply that does not come within kReplyWaitSeconds of real time is taken as empty with a
// warning. A reply with "slient" or "mark" sets the review mark. Main thread; the pictures and
// timers run on the task manager (NoltCoroutineManager), which must exist before Show.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltGameSplash final : public engine::Behaviour {
public:
    static constexpr const char* kReceiverName = "[SplashReciever]";
    // Longest wait for the platform side's reply, in real seconds.
    static constexpr float kReplyWaitSeconds = 10;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.5f;
    // Game time after which the splash ends even when a picture stalls.
    static constexpr float kSecondsPerPicture = 2.5f;
    static constexpr int kSortingOrder = 10;

    // Resource names of the pictures, chosen by channel in Show; a channel the table does not
    // name keeps what was set before.
    static std::vector<std::string>& texArr();

    NoltGameSplash();

    static void Show(engine::Action callBack);
    void Init(engine::Action callBack);
    // The platform side's reply; only the first one counts.
    void DoSplash(const std::string& msg);

private:
    static void chooseTexArr(std::string_view channelName);
    // Asks the platform side to reply when its own splash is over; false when the call failed.
    [[nodiscard]] static bool waitSplash();
    void waitForReply();
    void showPicture(std::size_t index);
    void end();
    void stopTimers();

    std::shared_ptr<engine::ui::GComponent> view;
    std::shared_ptr<engine::ui::GGraph> bgMask;
    std::shared_ptr<engine::ui::GImage> img;
    engine::Action callback;
    bool splashFlag = false;
    std::vector<std::int64_t> timers;
};

} // namespace nolt
