#include "foundation/NoltWWWNet.h"

#include "engine/app/Debug.h"
#include "engine/io/Utf8.h"
#include "engine/net/WebException.h"

#include <cmath>

namespace nolt {

namespace {

// The client's error as the run-time library prints one: kind, then message.
std::string errorText(const std::string& message) {
    return engine::Debug::TypeName(engine::WebException(message)) + ": " + message;
}

} // namespace

NoltWWWNet::NoltWWWNet(std::string url) : state(std::make_shared<State>()) {
    state->url = std::move(url);
    state->web = engine::WebRequest::Get(state->url);
}

void NoltWWWNet::State::onLoadCmp(engine::WebRequest& request) {
    if (request.isAborted()) {
        error = "canceld";
    } else if (!request.error().empty()) {
        error = errorText(request.error());
    } else {
        bytes = std::make_shared<const std::vector<std::uint8_t>>(request.TakeData());
    }
    isDone = true;
    if (entor) {
        entor->isDone = true;
    }
    if (taskSource) {
        taskSource->TrySetResult(true);
    }
}

void NoltWWWNet::subscribe() {
    state->web->OnCompleted([weak = std::weak_ptr<State>(state)](engine::WebRequest& request) {
        if (const auto alive = weak.lock()) {
            alive->onLoadCmp(request);
        }
    });
    state->web->Send();
}

engine::Task<bool> NoltWWWNet::StartAsync() {
    if (state->isDone) {
        engine::TaskCompletionSource<bool> completed;
        completed.SetResult(true);
        return completed.task();
    }
    if (state->taskSource) {
        return state->taskSource->task();
    }
    state->taskSource.emplace();
    subscribe();
    return state->taskSource->task();
}

engine::Coroutine NoltWWWNet::waitRoutine(std::shared_ptr<State> state) {
    if (state->isDone) {
        co_return;
    }
    const auto wait = state->entor;
    co_yield engine::RoutinePtr(wait);
}

engine::RoutinePtr NoltWWWNet::Start() {
    if (!state->isDone && !state->entor) {
        state->entor = std::make_shared<WWWNetEnumerator>();
        subscribe();
    }
    return waitRoutine(state);
}

void NoltWWWNet::StartWaitComplete() {
    if (state->isDone) {
        return;
    }
    const auto request = engine::WebRequest::Get(state->url);
    request->SendAndWait();
    if (!request->error().empty()) {
        throw engine::WebException(request->error());
    }
    state->bytes = std::make_shared<const std::vector<std::uint8_t>>(request->TakeData());
    state->isDone = true;
}

void NoltWWWNet::Cancel() {
    state->web->Abort();
}

float NoltWWWNet::progress() const {
    // Whole percent, as the client reports it; the small bias keeps 0.29 from reading as 28 %.
    return std::floor(state->web->downloadProgress() * 100.0f + 1e-3f) / 100.0f;
}

std::uint64_t NoltWWWNet::receivedBytes() const {
    return state->web->downloadedBytes();
}

const std::string& NoltWWWNet::text() {
    if (state->text.empty() && state->bytes) {
        state->text = engine::Utf8::Decode(*state->bytes);
    }
    return state->text;
}

} // namespace nolt
