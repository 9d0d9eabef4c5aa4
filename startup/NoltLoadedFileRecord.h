#pragma once
// The resume record of a forced update: the key and MD5 of every file already written, kept in
// "tmpLoaded.conf" so that an update cut short goes on where it stopped. Saves run on a recorder
// thread of their own, at most every kSavePeriod of game time and never two at once, each only
// after the files it names reached the disk. The contents are main-thread state; a save works on
// a copy taken on the main thread.

#include <atomic>
#include <memory>
#include <string>

namespace nolt {

class JSONClass;
class NoltThreadHandler;

class NoltLoadedFileRecord {
public:
    static constexpr float kSavePeriod = 5;

    // path: the record's file; folder: where the files it names are written.
    NoltLoadedFileRecord(std::string path, std::string folder);
    ~NoltLoadedFileRecord();
    NoltLoadedFileRecord(const NoltLoadedFileRecord&) = delete;
    NoltLoadedFileRecord& operator=(const NoltLoadedFileRecord&) = delete;

    // Starts from what an earlier run stored (an empty object when there was nothing readable).
    void Reset(std::shared_ptr<JSONClass> stored);
    // The file was written for this MD5.
    [[nodiscard]] bool Holds(const std::string& key, const std::string& md5) const;
    void Add(const std::string& key, const std::string& md5);
    // Saves the record as it stands when the last save is kSavePeriod old and done.
    void SaveWhenDue();
    // Waits for a save still running, which would otherwise bring the file back after Remove.
    void Stop();
    void Remove() const;

private:
    void save();
    // The written files reach the disk before a record names them.
    void recordable() const;

    std::string path;
    std::string folder;
    std::shared_ptr<JSONClass> tmpJson;
    float lastWirteTime = 0;
    std::atomic<bool> recording = false;
    // Declared last: stopped before the flag goes.
    std::unique_ptr<NoltThreadHandler> recorder;
};

} // namespace nolt
