/*
 * Keeps a JSON object of file keys and MD5 texts and writes it to disk from a recorder thread.
 * SaveWhenDue decides on the calling thread and save turns the object into a string there; the
 * queued handler syncs the folder and then writes that string. The atomic flag recording links
 * both threads.
 */
#include "startup/NoltLoadedFileRecord.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "foundation/NoltThreadHandler.h"

#include <cstdint>
#include <exception>
#include <span>
#include <sstream>

namespace nolt {

namespace {
constexpr int kRecorderPeriodMs = 1;
constexpr std::int64_t kRecorderIdleStop = 30000;
} // namespace

NoltLoadedFileRecord::NoltLoadedFileRecord(std::string path, std::string folder)
    : path(std::move(path)), folder(std::move(folder)), tmpJson(std::make_shared<JSONClass>()),
      recorder(std::make_unique<NoltThreadHandler>(kRecorderPeriodMs)) {}

NoltLoadedFileRecord::~NoltLoadedFileRecord() {
    recorder->Stop();
}

void NoltLoadedFileRecord::Reset(std::shared_ptr<JSONClass> stored) {
    tmpJson = std::move(stored);
}

bool NoltLoadedFileRecord::Holds(const std::string& key, const std::string& md5) const {
    return tmpJson->ContainsKey(key) && tmpJson->Get(key)->Value() == md5;
}

void NoltLoadedFileRecord::Add(const std::string& key, const std::string& md5) {
    tmpJson->Add(key, JSONNodePtr(md5));
}

void NoltLoadedFileRecord::SaveWhenDue() {
    const float now = engine::Time::time();
    // lastWirteTime starts at 0, so the first save waits until game time passes 5 s. A call
    // refused because of recording leaves the time alone, so the next call after the save ends can
    // go ahead.
    if (now - lastWirteTime > kSavePeriod && !recording) {
        lastWirteTime = now;
        save();
    }
}

void NoltLoadedFileRecord::save() {
    std::ostringstream stored;
    tmpJson->SaveToStream(stored);
    // Raised before the push: raised inside the handler, it would leave a gap in which a second
    // save could be queued.
    recording = true;
    if (!recorder->IsRunning()) {
        recorder->Start(kRecorderIdleStop);
    }
    recorder->PushHandler([this, record = std::move(stored).str()](const std::any&) {
        // Exceptions end here so that the flag below is cleared after a failed write too, and a
        // later due save tries again.
        try {
            recordable();
            engine::File::WriteAllBytes(path,
                                        std::span(reinterpret_cast<const std::uint8_t*>(record.data()), record.size()));
        } catch (const std::exception& e) {
            engine::MainThreadQueue::Instance().Post([message = std::string(e.what())] {
                Debuger::Err("NoltForceFileList resume record not saved", message);
            });
        }
        recording = false;
    });
}

void NoltLoadedFileRecord::Stop() {
    recorder->Stop();
}

void NoltLoadedFileRecord::Remove() const {
    engine::File::Delete(path);
}

void NoltLoadedFileRecord::recordable() const {
    engine::File::SyncFileSystem(folder);
}

} // namespace nolt
