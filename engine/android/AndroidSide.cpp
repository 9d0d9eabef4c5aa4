/*
 * Answers calls to Java classes from a table of C++ handlers, so that code written against the
 * Android bridge runs without a device. InvokeStatic and Invoke both lead to invoke, which records
 * the call, finds class and method, checks the arguments, applies a configured failure and then
 * runs the handler. Settings, call records and running downloads share one State, which a world
 * reset puts back to its defaults. A download outlives the call that starts it: a frame hook
 * reports its progress, and a completion callback writes the file, sends the final message and
 * drops the job.
 */
#include "engine/android/AndroidSide.h"

#include "engine/android/AndroidJavaClass.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "engine/io/SafeName.h"
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

namespace engine {

namespace {

constexpr const char* kDownloader = "com.gruv.gamesdk.Downloader";
constexpr const char* kGlobal = "com.gruv.gamesdk.Global";
constexpr const char* kNotify = "com.gruv.gamesdk.Notify";
constexpr const char* kCurrentActivityField = "currentActivity";
constexpr const char* kEnvironment = "android.os.Environment";
constexpr const char* kFile = "java.io.File";
constexpr const char* kPackageManager = "android.content.pm.PackageManager";
constexpr const char* kPackageInfo = "android.content.pm.PackageInfo";

struct DownloadJob {
    WebRequestPtr request;
    std::string savePath;
    std::string receiver;
    std::string method;
    // Starts at a count no transfer has, so that a first count of 0 differs from it and is
    // reported too.
    std::uint64_t reported = std::numeric_limits<std::uint64_t>::max();
    int hook = 0;
    // Set when the job is created, so the wait for the first byte counts towards a stall as well.
    double lastArrival = Time::realtimeSinceStartup();
    std::uint64_t arrived = 0;
    // Tells an abort made by watchStall from one made elsewhere, so the receiver is given the
    // right reason.
    bool stalled = false;
};

struct State {
    AndroidSide::Settings settings;
    std::vector<AndroidSide::Call> calls;
    std::string clipboard;
    // Counts from 1 because a target of 0 marks a static call in invoke.
    std::uint64_t activityId = 1;
    // These are the lasting owners of the jobs. The callbacks hold weak pointers, so a job dropped
    // from here is no longer reported on.
    std::vector<std::shared_ptr<DownloadJob>> downloads;
    std::vector<std::string> installs;
    int storeOpenings = 0;
};

State& state() {
    static State s;
    // The static initializer runs once, on first use, so the reset callback is registered a single
    // time however often state() is called.
    static const bool registered = (World::OnReset(&s,
                                                   [] {
                                                       for (const auto& job : s.downloads) {
                                                           job->request->Abort();
                                                       }
                                                       // Assigned in place, so the State keeps its address
                                                       // and references to its settings stay usable after a
                                                       // reset.
                                                       s = State{};
                                                   }),
                                    true);
    (void)registered;
    return s;
}

// Parameter kinds of the simulated methods: the calling activity, a String or an int.
enum class Param { Activity, Text, Int };

// Classes whose methods are instance methods; every other class has static ones. Objects of
// these classes but the activity have one instance each.
bool isInstanceClass(std::string_view className) {
    return className == AndroidSide::kActivityClass || className == kFile || className == kPackageManager ||
           className == kPackageInfo;
}

// The id 1 is not 0, so invoke treats calls on the returned object as instance calls.
JavaValue object(const char* className) {
    return AndroidJavaObject(className, 1);
}

std::string storageDirectory() {
    const std::string& configured = state().settings.externalStorageDirectory;
    return configured.empty() ? (std::filesystem::path(Application::persistentDataPath()) / "external").string()
                              : configured;
}

using Handler = std::function<JavaValue(const JavaArgs&)>;

// Arguments are matched to params by position and count. Lookup takes the first entry with a
// matching name, so a second entry of that name in the same class would not be reached.
struct Method {
    std::string_view name;
    std::vector<Param> params;
    Handler run;
};

// Relies on checkArgs having confirmed the count and the String type; std::get throws on another
// type. The reference points into args and must not be kept after the call.
const std::string& text(const JavaArgs& args, std::size_t index) {
    return std::get<std::string>(args[index]);
}

void send(const std::string& receiver, const std::string& method, const std::string& message) {
    SendMessage(receiver, method, message);
}

// No value means the path is accepted. With the data folder "/data/app", the path
// "/data/app/a/b.zip" passes the prefix test and "a/b.zip" goes on to SafeName. A relative save
// path is refused, because the prefix is absolute.
std::optional<std::string> savePathProblem(std::string_view savePath) {
    std::string prefix = std::filesystem::absolute(Application::persistentDataPath()).lexically_normal().string();
    // Without the closing slash, "/data/app2/x" would pass as lying inside "/data/app".
    if (!prefix.ends_with('/')) {
        prefix += '/';
    }
    if (!savePath.starts_with(prefix)) {
        return "the save path is outside the app's data folder";
    }
    return SafeName::ProblemOfRelativePath(savePath.substr(prefix.size()));
}

// A transfer that received nothing for the configured time is ended as failed.
void watchStall(DownloadJob& job) {
    const double now = Time::realtimeSinceStartup();
    const std::uint64_t loaded = job.request->downloadedBytes();
    // Any change in the byte count restarts the clock, so a slow transfer that keeps moving is not
    // ended.
    if (loaded != job.arrived) {
        job.arrived = loaded;
        job.lastArrival = now;
        return;
    }
    // With a limit of 30 seconds and the last bytes seen at 10, the job still runs at 40 and is
    // ended by the first check after that. The flag keeps a later frame from aborting it again.
    if (!job.stalled && now - job.lastArrival > state().settings.downloadStallSeconds) {
        // Set before Abort, so the reason is already in place should the completion callback run
        // from inside it.
        job.stalled = true;
        job.request->Abort();
    }
}

void reportProgress(DownloadJob& job) {
    // Comes before the early return below, so a transfer of unknown length is watched for stalls
    // although it reports no progress.
    watchStall(job);
    const std::int64_t total = job.request->contentLength();
    const std::uint64_t loaded = job.request->downloadedBytes();
    // Without a positive total there is nothing to measure against, and an unchanged count is not
    // sent twice. 4096 of 10000 bytes gives "progress:4096+10000", once.
    if (total <= 0 || loaded == job.reported) {
        return;
    }
    job.reported = loaded;
    send(job.receiver, job.method, "progress:" + std::to_string(loaded) + "+" + std::to_string(total));
}

// An empty result means the body is complete. An abort is named ahead of any error text the
// request also holds.
std::string transferProblem(const WebRequest& request) {
    if (request.isAborted()) {
        return "the download was aborted";
    }
    if (!request.error().empty()) {
        return request.error();
    }
    const std::int64_t announced = request.contentLength();
    // A negative length means none was announced, so the body is taken as it is. If 1000 bytes
    // were announced and 600 came, the result is "short body: 600 of 1000 bytes".
    if (announced >= 0 && static_cast<std::int64_t>(request.data().size()) != announced) {
        return "short body: " + std::to_string(request.data().size()) + " of " + std::to_string(announced) + " bytes";
    }
    return {};
}

// Returns an empty string on success and the error's text on an IoError; other exceptions pass
// through to the caller.
std::string writeWhole(const std::string& savePath, const std::vector<std::uint8_t>& body) {
    try {
        // The save path may name a subfolder that does not exist yet, so its parent is created
        // before the write.
        Directory::Create(std::filesystem::path(savePath).parent_path());
        File::WriteAllBytes(savePath, body);
    } catch (const IoError& error) {
        return error.what();
    }
    return {};
}

// The caller must hold its own shared_ptr and not pass a reference to an element of downloads,
// because the erase below would destroy that element while job is still in use.
void finishDownload(const std::shared_ptr<DownloadJob>& job, const WebRequest& request) {
    // Hook and list entry go before any message is sent, so a receiver that reacts by asking for
    // ActiveDownloads no longer finds this job counted.
    Engine::Instance().RemoveFrameHook(job->hook);
    std::erase(state().downloads, job);
    // The stall is tested first because it was carried out as an abort, which transferProblem
    // would report as a plain one.
    std::string failure = job->stalled ? "the download stalled" : transferProblem(request);
    if (failure.empty()) {
        failure = writeWhole(job->savePath, request.data());
    }
    if (!failure.empty()) {
        send(job->receiver, job->method, "failed:" + failure);
        return;
    }
    const std::string size = std::to_string(request.data().size());
    // The size stands twice to keep the loaded and total shape of the progress messages, as in
    // "complete:10000+10000".
    send(job->receiver, job->method, "complete:" + size + "+" + size);
}

// Argument 0 is the activity, which checkArgs has already examined. The outcome reaches the
// receiver as messages, so the call itself returns an empty value.
JavaValue startDownload(const JavaArgs& args) {
    const std::string& url = text(args, 1);
    const std::string& savePath = text(args, 2);
    const std::string& receiver = text(args, 3);
    const std::string& method = text(args, 4);
    // A refused path is answered with a message and not an exception, and no request is created
    // for it.
    if (const auto problem = savePathProblem(savePath)) {
        send(receiver, method, "failed:" + *problem);
        return {};
    }
    auto job = std::make_shared<DownloadJob>();
    job->request = WebRequest::Get(url);
    job->savePath = savePath;
    job->receiver = receiver;
    job->method = method;
    // The job owns the request and the request keeps the completion callback, so a strong pointer
    // captured there would form a cycle and the job would never be freed.
    const std::weak_ptr<DownloadJob> weak = job;
    job->hook = Engine::Instance().AddFrameHook(FrameStage::EndOfFrame, [weak] {
        // The lock keeps the job alive through the report, even if a stall found there ends it and
        // takes it off the list.
        if (const auto running = weak.lock()) {
            reportProgress(*running);
        }
    });
    job->request->OnCompleted([weak](WebRequest& request) {
        if (const auto running = weak.lock()) {
            finishDownload(running, request);
        }
    });
    // Listed before Send, so that a completion arriving during Send finds the job still alive and
    // can remove it.
    state().downloads.push_back(job);
    job->request->Send();
    return {};
}

JavaValue urlFileSize(const JavaArgs& args) {
    // A configured size answers at once, without touching the network.
    if (const auto configured = state().settings.urlFileSize) {
        return *configured;
    }
    const auto request = WebRequest::Head(text(args, 0));
    // Blocks the caller until the HEAD request has ended, since the Java method returns its result
    // directly.
    request->SendAndWait();
    const std::int64_t length = request->contentLength();
    // The result is an int, so a length beyond INT_MAX counts as unknown: 2147483647 is returned
    // as it is, 3000000000 gives -1.
    if (!request->error().empty() || length < 0 || length > INT_MAX) {
        return -1;
    }
    return static_cast<int>(length);
}

JavaValue installApp(const JavaArgs& args) {
    // Tested before the file, so when both would fail the caller sees the missing installer. A
    // package is recorded after both tests have passed.
    if (!state().settings.installAccepted) {
        throw AndroidJavaException(
            "android.content.ActivityNotFoundException: no activity handles the package installer");
    }
    if (!File::Exists(text(args, 1))) {
        throw AndroidJavaException("java.io.FileNotFoundException: " + text(args, 1));
    }
    state().installs.push_back(text(args, 1));
    return {};
}

// A missing key gives an empty string and no exception. The third argument of GetMetaValue and
// GetStringValue is type-checked but plays no part in the answer.
JavaValue lookedUp(const std::map<std::string, std::string, std::less<>>& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

JavaValue nothing(const JavaArgs&) {
    return {};
}

// Built once; the handlers read the settings when they run, so a changed setting shows in the next
// call. Keys and method names are views, so a new one must be a literal or other text that
// outlives the table. A new class with instance methods must also be named in isInstanceClass, or
// invoke rejects calls on its objects.
const std::map<std::string_view, std::vector<Method>>& classes() {
    using P = Param;
    static const std::map<std::string_view, std::vector<Method>> table = {
        {AndroidJavaClass::kPlayerClass, {}},
        {AndroidSide::kActivityClass,
         {
             {"WaitSplash",
              {P::Text},
              [](const JavaArgs& a) {
                  send(text(a, 0), "DoSplash", state().settings.splashReply);
                  return JavaValue{};
              }},
             {"do_record_role_info", {P::Text}, nothing},
             {"GetSDKChannel", {}, [](const JavaArgs&) { return JavaValue{state().settings.sdkChannel}; }},
             {"getPackageName", {}, [](const JavaArgs&) { return JavaValue{Application::identifier()}; }},
             {"getPackageManager", {}, [](const JavaArgs&) { return object(kPackageManager); }},
         }},
        {kPackageManager,
         {{"getPackageInfo", {P::Text, P::Int}, [](const JavaArgs&) { return object(kPackageInfo); }}}},
        {kPackageInfo,
         {{"getLongVersionCode", {}, [](const JavaArgs&) { return JavaValue{state().settings.versionCode}; }}}},
        {kEnvironment,
         {
             {"getExternalStorageState",
              {},
              [](const JavaArgs&) { return JavaValue{state().settings.externalStorageState}; }},
             {"getExternalStorageDirectory", {}, [](const JavaArgs&) { return object(kFile); }},
         }},
        {kFile, {{"getPath", {}, [](const JavaArgs&) { return JavaValue{storageDirectory()}; }}}},
        {kDownloader,
         {
             {"Download", {P::Activity, P::Text, P::Text, P::Text, P::Text}, startDownload},
             {"GetURLFileSize", {P::Text}, urlFileSize},
         }},
        {kGlobal,
         {
             {"InstallApp", {P::Activity, P::Text}, installApp},
             {"FullNotchScreen", {P::Activity}, nothing},
             {"JoinQQGroup",
              {P::Activity, P::Text},
              [](const JavaArgs&) { return JavaValue{state().settings.qqGroupJoins}; }},
             {"GoComment", {P::Activity}, nothing},
             {"SetClipBoardText",
              {P::Activity, P::Text},
              [](const JavaArgs& a) {
                  state().clipboard = text(a, 1);
                  return JavaValue{true};
              }},
             {"GetMetaValue",
              {P::Activity, P::Text, P::Text},
              [](const JavaArgs& a) { return lookedUp(state().settings.metaValues, text(a, 1)); }},
             {"GetStringValue",
              {P::Activity, P::Text, P::Text},
              [](const JavaArgs& a) { return lookedUp(state().settings.stringValues, text(a, 1)); }},
             {"JumpToAppStore",
              {P::Activity},
              [](const JavaArgs&) {
                  // A refused opening returns false and leaves the count unchanged.
                  state().storeOpenings += state().settings.appStoreOpens ? 1 : 0;
                  return JavaValue{state().settings.appStoreOpens};
              }},
             {"GetAvailbaleMemory",
              {P::Activity},
              [](const JavaArgs&) { return JavaValue{state().settings.availableBytes}; }},
             {"getCountry", {P::Activity}, [](const JavaArgs&) { return JavaValue{state().settings.countryCode}; }},
         }},
        {kNotify, {{"Init", {P::Activity, P::Text}, nothing}}},
    };
    return table;
}

// Handles to replaced activities stay usable. After two replacements the current id is 3, so 1, 2
// and 3 are accepted while 0 and 4 are not.
bool isCurrentOrEarlierActivity(const AndroidJavaObject& object) {
    return object.className() == AndroidSide::kActivityClass && object.instanceId() >= 1 &&
           object.instanceId() <= state().activityId;
}

// Throws as the Java side would when the arguments fit no overload of the method.
void checkArgs(const Method& method, std::string_view className, const JavaArgs& args) {
    const auto noMethod = [&] {
        return AndroidJavaException("java.lang.NoSuchMethodError: no method " + std::string(method.name) +
                                    " with these arguments in " + std::string(className));
    };
    // The counts must agree before the loop, which uses one index for both lists.
    if (args.size() != method.params.size()) {
        throw noMethod();
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (method.params[i] == Param::Text && !std::holds_alternative<std::string>(args[i])) {
            throw noMethod();
        }
        // The variant must hold exactly an int; a 64-bit value does not match.
        if (method.params[i] == Param::Int && !std::holds_alternative<int>(args[i])) {
            throw noMethod();
        }
        if (method.params[i] != Param::Activity) {
            continue;
        }
        const auto* object = std::get_if<AndroidJavaObject>(&args[i]);
        // An empty value stands for Java null and gets the null error below, whereas a string or
        // number in the activity's place fits no method at all.
        if (!object && !std::holds_alternative<std::monostate>(args[i])) {
            throw noMethod();
        }
        if (!object || object->IsNull()) {
            throw AndroidJavaException("java.lang.NullPointerException: " + std::string(method.name) +
                                       " was given a null activity");
        }
        if (!isCurrentOrEarlierActivity(*object)) {
            throw noMethod();
        }
    }
}

JavaValue invoke(std::string_view className, std::string_view methodName, const JavaArgs& args, std::uint64_t target) {
    auto& s = state();
    std::vector<std::string> shown;
    std::transform(args.begin(), args.end(), std::back_inserter(shown), JavaValueText);
    // Recorded ahead of every check, so calls that end in an exception appear in Calls() too.
    s.calls.push_back({std::string(className), std::string(methodName), std::move(shown), target});

    const auto found = classes().find(className);
    if (found == classes().end()) {
        throw AndroidJavaException("java.lang.ClassNotFoundException: " + std::string(className));
    }
    const auto& methods = found->second;
    const auto method =
        std::find_if(methods.begin(), methods.end(), [methodName](const Method& m) { return m.name == methodName; });
    if (method == methods.end()) {
        throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + std::string(methodName) + " in " +
                                   std::string(className));
    }
    // The activity's and the objects' methods are instance methods, the other classes' static ones.
    if ((target != 0) != isInstanceClass(className)) {
        throw AndroidJavaException("java.lang.NoSuchMethodError: " + std::string(methodName) + " of " +
                                   std::string(className) + (target != 0 ? " is static" : " is not static"));
    }
    checkArgs(*method, className, args);
    // The key joins both names, as in "com.gruv.gamesdk.Global.InstallApp". Checked after the
    // arguments, so a malformed call still gets its own error, and before the handler, so a
    // configured failure has no side effects.
    const auto failure = s.settings.failures.find(std::string(className) + "." + std::string(methodName));
    if (failure != s.settings.failures.end()) {
        throw AndroidJavaException(failure->second);
    }
    return method->run(args);
}

} // namespace

bool AndroidSide::Present() {
    return Application::platform() == RuntimePlatform::Android;
}

AndroidSide::Settings& AndroidSide::settings() {
    return state().settings;
}

// This is the live list: a further call may move its elements, so keep no reference to one across
// calls.
const std::vector<AndroidSide::Call>& AndroidSide::Calls() {
    return state().calls;
}

const std::string& AndroidSide::clipboard() {
    return state().clipboard;
}

int AndroidSide::StoreOpenings() {
    return state().storeOpenings;
}

const std::vector<std::string>& AndroidSide::Installs() {
    return state().installs;
}

std::size_t AndroidSide::ActiveDownloads() {
    return state().downloads.size();
}

AndroidJavaObject AndroidSide::ReplaceActivity() {
    // Incremented first, so the first replacement has id 2 and GetStatic hands out the same id
    // from then on.
    return {kActivityClass, ++state().activityId};
}

bool AndroidSide::HasClass(std::string_view className) {
    return Present() && classes().contains(className);
}

JavaValue AndroidSide::GetStatic(std::string_view className, std::string_view field) {
    state().calls.push_back({std::string(className), std::string(field), {}, 0});
    if (className == AndroidJavaClass::kPlayerClass && field == kCurrentActivityField) {
        return AndroidJavaObject(kActivityClass, state().activityId);
    }
    throw AndroidJavaException("java.lang.NoSuchFieldError: no static field " + std::string(field) + " in " +
                               std::string(className));
}

JavaValue AndroidSide::InvokeStatic(std::string_view className, std::string_view method, const JavaArgs& args) {
    return invoke(className, method, args, 0);
}

JavaValue AndroidSide::Invoke(const AndroidJavaObject& target, std::string_view method, const JavaArgs& args) {
    // This refusal and the next come before invoke, so they leave no entry in Calls().
    if (!Present()) {
        throw AndroidJavaException("no Java side on this platform");
    }
    // Catches an activity id that was never issued, such as 5 while the current one is 2.
    if (target.className() == kActivityClass && !isCurrentOrEarlierActivity(target)) {
        throw AndroidJavaException("java.lang.IllegalStateException: no such activity");
    }
    return invoke(target.className(), method, args, target.instanceId());
}

} // namespace engine
