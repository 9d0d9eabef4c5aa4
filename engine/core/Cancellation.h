/*
 * Shares one atomic flag between a source and its tokens through a shared pointer, so a token
 * still works after its source is gone. Running work has to poll its token or call the throwing
 * check; nothing interrupts it in between.
 */
#pragma once
// Cooperative cancellation: a source cancels, every token copied from it sees it. A default
// token can never be cancelled. Thread-safe.

#include <atomic>
#include <memory>
#include <stdexcept>

namespace engine {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

class CancellationToken {
public:
    CancellationToken() = default;
    [[nodiscard]] bool IsCancellationRequested() const { return flag && flag->load(); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) {
            throw OperationCanceledException();
        }
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> flag) : flag(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool>> flag;
};

class CancellationTokenSource {
public:
    // Nothing sets the flag back to false, so cancelling is final and repeating it changes
    // nothing.
    void Cancel() { flag->store(true); }
    [[nodiscard]] bool IsCancellationRequested() const { return flag->load(); }
    [[nodiscard]] CancellationToken Token() const { return CancellationToken(flag); }

private:
    // Copying a source shares this flag, so either copy cancels the same tokens.
    std::shared_ptr<std::atomic<bool>> flag = std::make_shared<std::atomic<bool>>(false);
};

} // namespace engine
