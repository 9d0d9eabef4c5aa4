// Sends each line of arbitrary text as a message of the platform side: to the app package
// download's monitor, where exactly the "complete:" lines finish the download and the "failed:"
// lines fail it; and, first line only, as the reply to the splash, which ends the splash once and
// raises the review mark only for a reply that asks for it.
#include "engine/app/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "foundation/Debuger.h"
#include "startup/AndroidAppUpdaterMonitor.h"
#include "startup/NoltGameSplash.h"
#include "startup/NoltVersionConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    nolt::Debuger::able = false;
    return 0;
}

namespace {

struct Counts {
    int completed = 0;
    int failed = 0;
};

void sendToMonitor(std::string_view text) {
    auto* monitor = nolt::AndroidAppUpdaterMonitor::GetInstance();
    Counts seen;
    Counts expected;
    monitor->Init([&seen] { ++seen.completed; }, [&seen] { ++seen.failed; });
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string line(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        expected.completed += line.starts_with("complete:") ? 1 : 0;
        expected.failed += line.starts_with("failed:") ? 1 : 0;
        if (!monitor->gameObject()->SendMessage(nolt::AndroidAppUpdaterMonitor::MonitorFuncName, line)) {
            __builtin_trap();
        }
    }
    if (seen.completed != expected.completed || seen.failed != expected.failed) {
        __builtin_trap();
    }
}

void replyToSplash(std::string_view text) {
    const std::string reply(text.substr(0, text.find('\n')));
    nolt::NoltGameSplash::texArr().clear();
    const engine::Handle<engine::GameObject> object = engine::GameObject::Create(nolt::NoltGameSplash::kReceiverName);
    int ended = 0;
    object->AddComponent<nolt::NoltGameSplash>()->Init([&ended] { ++ended; });
    // Only the first reply counts; the splash may be gone before the second.
    for (int i = 0; i < 2 && object; ++i) {
        (void)object->SendMessage("DoSplash", reply);
    }
    const bool asksMark = reply.find("slient") != std::string::npos || reply.find("mark") != std::string::npos;
    if (ended != 1 || nolt::NoltVersionConfig::IsUnderMark() != asksMark) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::World::Reset();
    sendToMonitor(text);
    replyToSplash(text);
    engine::World::Reset();
    return 0;
}
