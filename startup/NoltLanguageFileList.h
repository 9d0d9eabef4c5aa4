#pragma once
// Downloads, on the game's request, the files of one more language: the language-folder entries
// of the forced list and, optionally, of the background list. Forced-list files are verified by
// MD5 and go to the forced folder with a record in the forced-update bookkeeping and in the
// router's forced table, so a second download fetches only what changed; background-list files
// go to the background folder and are verified when they carry an MD5. Bundles are stored in the
// key-prefixed stream form, every file written whole. Completion reports true only when every
// file succeeded, and only then is the language recorded. One download at a time: a new one
// replaces the last, whose late answers are ignored. Process-wide singleton; main thread.

#include "engine/core/Delegate.h"
#include "foundation/NoltFileEntry.h"
#include "foundation/NoltWWWLoader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nolt {

class NoltLanguageFileList {
public:
    using CompleteFunc = std::function<void(bool success)>;
    using ProgressFunc = std::function<void(std::int64_t loaded, std::int64_t total)>;

    static NoltLanguageFileList& Singleton();

    // Bytes still to download for the language.
    [[nodiscard]] std::int64_t ServerLanguageResSize(const std::string& language, bool includeBackRes);
    // False when nothing was started: no forced mirror, or no file of the language.
    [[nodiscard]] bool Download(const std::string& language, CompleteFunc compleFunc, ProgressFunc updateProgressFunc,
                                bool includeBackRes);

    // Between a started download and its completion.
    [[nodiscard]] bool IsDownloading() const {
        return loadedNum + failedNum < static_cast<std::int32_t>(toDownloadList.size());
    }

    bool CheckMD5 = true;
    CompleteFunc onComplete;
    ProgressFunc onProgress;
    std::string resLanguage;
    std::vector<NoltFileEntry> fileList;
    std::vector<std::string> toDownloadList;
    std::int32_t backStartIdx = 0;
    std::int32_t loadedNum = 0;
    std::int32_t failedNum = 0;
    std::int64_t totalSize = 0;
    std::int64_t loadedSize = 0;

private:
    // Entries before backStartIdx come from the forced list.
    [[nodiscard]] bool fromForced(std::size_t index) const { return index < static_cast<std::size_t>(backStartIdx); }
    [[nodiscard]] static bool needsForced(const NoltFileEntry& entry);
    [[nodiscard]] static bool needsBack(const NoltFileEntry& entry);
    [[nodiscard]] static std::vector<NoltFileEntry> forcedEntries(const std::string& language);
    [[nodiscard]] static std::vector<NoltFileEntry> backEntries(const std::string& language);
    void start();
    void onFileLoaded(std::uint64_t run, std::size_t index, bool success, const NoltWWWLoader::Bytes& data);
    void fileFailed();
    void checkCmp();

    // Counts downloads, so that answers of a replaced one are known.
    std::uint64_t runId = 0;
};

} // namespace nolt
