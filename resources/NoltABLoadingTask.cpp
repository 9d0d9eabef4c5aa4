/*
 * Takes one bundle from request to delivery. Init stores the request and runs Setup, which asks
 * the resource manager for the dependencies; their reports come in through OnDepResLoaded, and
 * once all are in, askRouter asks for the bundle itself and onSelfLoaded ends the load. A bundle
 * without dependencies goes straight to the router. Reports may arrive inside the request that
 * caused them, so the delivered flag is tested again between steps. The object must already be
 * owned by a shared_ptr when Init runs, because the callbacks capture shared_from_this.
 */
#include "resources/NoltABLoadingTask.h"

#include "foundation/Debuger.h"
#include "resources/NoltABManager.h"
#include "resources/NoltResManager.h"

#include <algorithm>

namespace nolt {

namespace {
// Dependency lists are short: looking back over the names kept beats hashing them.
std::vector<std::string> withoutDuplicates(std::vector<std::string> names) {
    // Compacts in place and keeps the first occurrence of each name in order: a, b, a, c becomes
    // a, b, c, with kept marking the end of the unique part.
    auto kept = names.begin();
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (std::find(names.begin(), kept, *it) == kept) {
            // Without a duplicate so far both iterators are equal, and moving a string onto itself
            // could lose its text.
            if (kept != it) {
                *kept = std::move(*it);
            }
            ++kept;
        }
    }
    names.erase(kept, names.end());
    return names;
}
} // namespace

engine::Task<> NoltABLoadingTask::CompletedTask() {
    static const engine::Task<> done = [] {
        engine::TaskCompletionSource<> source;
        source.SetResult();
        return source.task();
    }();
    return done;
}

NoltABLoadingTask::NoltABLoadingTask() = default;

NoltABLoadingTask::~NoltABLoadingTask() {
    // The source is empty when nobody asked for the task or when onSelfLoaded has completed it, so
    // only an awaited, unfinished load is cancelled.
    if (tcs) {
        tcs->TrySetCanceled();
    }
}

void NoltABLoadingTask::Init(std::string res, ResCallback onResLoaded, const OutCallback& outCb,
                             std::optional<std::vector<std::string>> dependences, ResPriority priority) {
    name = std::move(res);
    resCallBack = std::move(onResLoaded);
    outCallBack.Clear();
    outCallBack.Add(outCb);
    deps = dependences ? std::optional(withoutDuplicates(std::move(*dependences))) : std::nullopt;
    currentPriority = priority;
    reportedCount = 0;
    // One flag per place in deps; the two lists must keep the same length and order. The delivered
    // flag is not reset here, so an object serves a single load.
    reported.assign(deps ? deps->size() : 0, false);
    Setup();
}

void NoltABLoadingTask::AddCallback(ResPriority priority, const OutCallback& callback) {
    outCallBack.Add(callback);
    if (static_cast<int>(priority) <= static_cast<int>(currentPriority)) {
        return;
    }
    currentPriority = priority;
    Setup();
}

engine::Task<> NoltABLoadingTask::GetLoadingTask() const {
    // Tests taskDone, not delivered: while the callbacks of onSelfLoaded still run, a task asked
    // for here is created now and completed at the end of that method.
    if (taskDone) {
        return CompletedTask();
    }
    // Made on first need: a load that ends inside its request needs none.
    if (!tcs) {
        tcs.emplace();
    }
    return tcs->task();
}

std::vector<std::string> NoltABLoadingTask::ReferencedDependences() const {
    if (deps && static_cast<std::size_t>(reportedCount) == deps->size()) {
        return *deps;
    }
    return dependencesWhere(true);
}

std::vector<std::string> NoltABLoadingTask::PendingDependences() const {
    return dependencesWhere(false);
}

std::optional<std::size_t> NoltABLoadingTask::placeOf(const std::string& dependency) const {
    if (!deps) {
        return std::nullopt;
    }
    const auto at = std::find(deps->begin(), deps->end(), dependency);
    return at == deps->end() ? std::nullopt : std::optional(static_cast<std::size_t>(at - deps->begin()));
}

std::vector<std::string> NoltABLoadingTask::dependencesWhere(bool hasReported) const {
    std::vector<std::string> names;
    // Without a dependency list the flags are empty too, so deps is not dereferenced.
    for (std::size_t i = 0; i < reported.size(); ++i) {
        if (reported[i] == hasReported) {
            names.push_back((*deps)[i]);
        }
    }
    return names;
}

void NoltABLoadingTask::Setup() {
    if (delivered) {
        return;
    }
    if (!deps || deps->empty()) {
        askRouter();
        return;
    }
    dependencyCount = static_cast<std::int32_t>(deps->size());
    const OutCallback onReported([self = shared_from_this()](const std::string& res) { self->OnDepResLoaded(res); });
    // Reports inside the loop may re-enter this task; the list itself never changes after Init.
    for (std::size_t i = 0; i < deps->size(); ++i) {
        const std::string& dependency = (*deps)[i];
        // On a second pass after a raise, the first report can already finish the load, which
        // makes the remaining requests pointless.
        if (delivered) {
            return;
        }
        if (!reported[i]) {
            if (const auto chain = cycleThrough(dependency); !chain.empty()) {
                failCycle(chain);
                return;
            }
        }
        NoltResManager::Singleton().Request(dependency, onReported, currentPriority, false);
    }
}

void NoltABLoadingTask::OnDepResLoaded(const std::string& res) {
    // A load that already failed takes no reference on what reports late.
    if (delivered) {
        return;
    }
    // A raise makes dependencies report again; the flag keeps the count right and the reference
    // single. ReferencedDependences relies on flag and reference going together.
    if (const auto place = placeOf(res); place && !reported[*place]) {
        reported[*place] = true;
        ++reportedCount;
        NoltResManager::Singleton().AddRef(res);
    }
    // Repeated reports after a raise pass this test as well, which is how the router gets asked
    // again at the raised priority.
    if (reportedCount >= dependencyCount) {
        askRouter();
    }
}

void NoltABLoadingTask::askRouter() {
    NoltABManager::Singleton().LoadAB(
        name,
        ResCallback(
            [self = shared_from_this()](const std::string& res, const std::shared_ptr<engine::AssetBundle>& ab) {
                self->onSelfLoaded(res, ab);
            }),
        currentPriority);
}

void NoltABLoadingTask::onSelfLoaded(const std::string&, const std::shared_ptr<engine::AssetBundle>& ab) {
    // Every ask after a raise delivers once; only the first one makes the record.
    if (delivered) {
        NoltResManager::LogDuplicate(name);
        return;
    }
    // Set before the callback runs, so a raise from inside it finds Setup closed.
    delivered = true;
    if (resCallBack) {
        resCallBack(name, ab);
    }
    taskDone = true;
    if (!tcs) {
        return;
    }
    // The member is emptied before completion, so code that resumes on the result meets a finished
    // task and no half-used source.
    auto source = std::move(*tcs);
    tcs.reset();
    source.SetResult();
}

std::vector<std::string> NoltABLoadingTask::cycleThrough(const std::string& dependency) const {
    if (dependency == name) {
        return {name, name};
    }
    const auto& loading = NoltResManager::Singleton().loadingTaskMap;
    // A dependency that is not loading waits for nothing yet, so it cannot close a cycle now.
    if (!loading.contains(dependency)) {
        return {};
    }
    // Depth-first over loads in flight that wait for each other; parent links rebuild the chain.
    std::unordered_map<std::string, std::string> parentOf{{dependency, name}};
    std::vector<std::string> toVisit{dependency};
    while (!toVisit.empty()) {
        const std::string current = std::move(toVisit.back());
        toVisit.pop_back();
        const auto it = loading.find(current);
        if (it == loading.end()) {
            continue;
        }
        for (const auto& waitsFor : it->second->PendingDependences()) {
            if (waitsFor == name) {
                std::vector<std::string> chain{name};
                // Walks the parent links backwards and inserts each at place 1. If A needs B, B
                // waits for C and C for A, the chain grows from A to A, C, then A, B, C, and the
                // closing A is added last.
                for (std::string at = current; at != name; at = parentOf.at(at)) {
                    chain.insert(chain.begin() + 1, at);
                }
                chain.push_back(name);
                return chain;
            }
            // Only the first visit of a name is recorded, so the search ends even when other loads
            // form a cycle that does not pass through this bundle.
            if (parentOf.try_emplace(waitsFor, current).second) {
                toVisit.push_back(waitsFor);
            }
        }
    }
    return {};
}

void NoltABLoadingTask::failCycle(const std::vector<std::string>& chain) {
    std::string text;
    for (const auto& step : chain) {
        text += (text.empty() ? "" : " -> ") + step;
    }
    Debuger::Err("the resource dependences form a cycle, the load fails:", text);
    // Ends through the normal delivery step, so the callback and any awaiter hear of the failure
    // and a running Setup loop stops.
    onSelfLoaded(name, nullptr);
}

} // namespace nolt
