#pragma once
// One download of one URL (http, https or file://) behind a polling surface: progress, finished
// flag, error text and body. It starts as an awaitable task (StartAsync), as a routine for the
// task manager (Start) or synchronously (StartWaitComplete); one start form per object. The
// transfer runs on the engine's network thread and the result lands on the main thread, error or
// body first and the finished flag last. A dropped object lets its transfer run to its end.

#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/net/WebRequest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nolt {

class NoltWWWNet {
public:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    // The wait object of the routine form: paused, frame by frame, until isDone is set.
    class WWWNetEnumerator final : public engine::Routine {
    public:
        bool MoveNext() override { return !isDone; }
        [[nodiscard]] engine::YieldValue Current() const override { return {}; }
        bool isDone = false;
    };

    // Stores the URL and makes the request; nothing is sent yet.
    explicit NoltWWWNet(std::string url);

    // A task that completes with true when the transfer has ended; the same task on later calls,
    // a completed one once the transfer is over.
    engine::Task<bool> StartAsync();
    // A routine that ends when the transfer has ended.
    [[nodiscard]] engine::RoutinePtr Start();
    // Downloads on the calling thread; a failure throws engine::WebException and leaves isDone unset.
    void StartWaitComplete();
    // Ends a running transfer; it then finishes with the error "canceld".
    void Cancel();

    // The client's whole percentage / 100: 0 at start, in steps of 0.01.
    [[nodiscard]] float progress() const;
    // Body bytes received so far, also while the length is unknown.
    [[nodiscard]] std::uint64_t receivedBytes() const;
    [[nodiscard]] const std::string& url() const { return state->url; }
    // Empty on success; "canceld" after Cancel; else the client's error text.
    [[nodiscard]] const std::string& error() const { return state->error; }
    // The body on success; null otherwise.
    [[nodiscard]] const Bytes& bytes() const { return state->bytes; }
    [[nodiscard]] bool isDone() const { return state->isDone; }
    void setIsDone(bool value) { state->isDone = value; }
    // The body as UTF-8 text, decoded on first use and kept.
    [[nodiscard]] const std::string& text();

private:
    struct State {
        std::string url;
        engine::WebRequestPtr web;
        bool isDone = false;
        std::string error;
        Bytes bytes;
        std::string text;
        std::shared_ptr<WWWNetEnumerator> entor;
        std::optional<engine::TaskCompletionSource<bool>> taskSource;

        void onLoadCmp(engine::WebRequest& request);
    };

    void subscribe();
    static engine::Coroutine waitRoutine(std::shared_ptr<State> state);

    std::shared_ptr<State> state;
};

} // namespace nolt
