#include "startup/NoltLanguageFileList.h"

#include "engine/core/ResetSingleton.h"
#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"
#include "resources/EncryptFileWriter.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltBackFileList.h"
#include "startup/NoltForceFileList.h"
#include "startup/NoltForceManager.h"
#include "startup/NoltVersionConfig.h"

#include <exception>
#include <filesystem>

namespace nolt {

namespace {

// Spacing of the saves during a run: an interruption loses only the records made since the last
// one.
constexpr int kSaveEvery = 10;

// The same "folder/name" text serves as lookup key, as the tail of the URL and as the path below
// the update folder.
std::string keyOf(const NoltFileEntry& entry) {
    return entry.folder + "/" + entry.resName;
}

// Fills the first "{0}" of the mirror and leaves a mirror without it unchanged. With version 12,
// "res_{0}/" becomes "res_12/". The file key is appended directly, so the mirror has to bring its
// own closing slash.
std::string replaceVersion(std::string mirror, int version) {
    if (const auto at = mirror.find("{0}"); at != std::string::npos) {
        mirror.replace(at, 3, std::to_string(version));
    }
    return mirror;
}

// A listed name becomes a path in an update folder: it must stay inside it.
std::vector<NoltFileEntry> safeOnly(std::optional<std::vector<NoltFileEntry>> entries) {
    std::vector<NoltFileEntry> kept;
    // An absent list is treated like an empty one.
    for (auto& entry : entries.value_or(std::vector<NoltFileEntry>{})) {
        if (const auto problem = engine::SafeName::ProblemOfRelativePath(keyOf(entry))) {
            Debuger::Err("LanguageFileList refused the listed file", keyOf(entry), *problem);
            continue;
        }
        kept.push_back(std::move(entry));
    }
    return kept;
}

// Whole, by rename over any old file: a failed write keeps what was there.
void write(const std::string& path, const NoltWWWLoader::Bytes& data) {
    // Creates the parent folder first, since a language's first file may arrive before its folder
    // exists. Exceptions are left to onFileLoaded, which counts the file as failed.
    engine::Directory::Create(std::filesystem::path(path).parent_path().string());
    if (path.ends_with(NoltPathUtil::abSuffix)) {
        EncryptFileWriter::Write(path, *data);
        return;
    }
    engine::File::WriteAllBytes(path, *data);
}

} // namespace

NoltLanguageFileList& NoltLanguageFileList::Singleton() {
    return engine::ResetSingleton<NoltLanguageFileList>();
}

bool NoltLanguageFileList::needsForced(const NoltFileEntry& entry) {
    // Any difference in MD5 asks for the file, whatever the version numbers say.
    return NoltABManager::Singleton().GetForceFileMD5(keyOf(entry)) != entry.md5;
}

bool NoltLanguageFileList::needsBack(const NoltFileEntry& entry) {
    // Only a higher listed version counts: local 4 against listed 5 is fetched, 5 against 5 is
    // not.
    return NoltABManager::Singleton().GetLocalVersion(entry.resName, entry.folder) < entry.version;
}

std::vector<NoltFileEntry> NoltLanguageFileList::forcedEntries(const std::string& language) {
    return safeOnly(NoltForceFileList::Singleton().GetToDownloadLanguageFileList(language));
}

std::vector<NoltFileEntry> NoltLanguageFileList::backEntries(const std::string& language) {
    return safeOnly(NoltBackFileList::Singleton().GetToDownloadLanguageFileList(language));
}

// Applies the same tests as start, so files already up to date add nothing. With forced files of
// 100 (changed) and 50 (unchanged) bytes and a newer background file of 30, the result is 130.
std::int64_t NoltLanguageFileList::ServerLanguageResSize(const std::string& language, bool includeBackRes) {
    std::int64_t size = 0;
    for (const auto& entry : forcedEntries(language)) {
        size += needsForced(entry) ? entry.size : 0;
    }
    if (!includeBackRes) {
        return size;
    }
    for (const auto& entry : backEntries(language)) {
        size += needsBack(entry) ? entry.size : 0;
    }
    return size;
}

// When this returns false, the completion callback is not called. When it returns true, the
// callback may already have run, because start completes at once if every file is up to date.
bool NoltLanguageFileList::Download(const std::string& language, CompleteFunc compleFunc,
                                    ProgressFunc updateProgressFunc, bool includeBackRes) {
    // Raised before anything else, so answers of the previous run are void even if this call
    // starts nothing.
    ++runId;
    onComplete = std::move(compleFunc);
    onProgress = std::move(updateProgressFunc);
    resLanguage = language;
    fileList = forcedEntries(language);
    toDownloadList.clear();
    const auto& config = NoltVersionConfig::Singleton();
    if (config.ForceDownloadUrlList.empty()) {
        return false;
    }
    for (const auto& entry : fileList) {
        // Only the first mirror of the list is used.
        toDownloadList.push_back(replaceVersion(config.ForceDownloadUrlList.front(), entry.version) + keyOf(entry));
    }
    // Marks the border between the two lists: with 3 forced files it is 3, and indexes from 3
    // upwards are background files.
    backStartIdx = static_cast<std::int32_t>(toDownloadList.size());
    // Background files without a mirror have nowhere to come from: they are left out.
    if (includeBackRes && !config.BackDownloadUrlList.empty()) {
        for (auto& entry : backEntries(language)) {
            // The URL is built before the entry is moved into fileList, as the move empties its
            // strings.
            toDownloadList.push_back(replaceVersion(config.BackDownloadUrlList.front(), entry.version) + keyOf(entry));
            fileList.push_back(std::move(entry));
        }
    }
    if (toDownloadList.empty()) {
        return false;
    }
    start();
    return true;
}

void NoltLanguageFileList::start() {
    loadedNum = 0;
    failedNum = 0;
    totalSize = 0;
    loadedSize = 0;
    const std::uint64_t run = runId;
    for (std::size_t i = 0; i < fileList.size(); ++i) {
        const NoltFileEntry& entry = fileList[i];
        totalSize += entry.size;
        const bool forced = fromForced(i);
        if (!(forced ? needsForced(entry) : needsBack(entry))) {
            // A file that is up to date counts as loaded, with its size, so progress starts from
            // what is already there.
            ++loadedNum;
            loadedSize += entry.size;
            continue;
        }
        NoltWWWLoader::Singleton().Download(
            toDownloadList[i],
            [this, run, i](const std::string&, bool ok, const NoltWWWLoader::Bytes& data) {
                onFileLoaded(run, i, ok, data);
            },
            {}, forced ? entry.md5 : std::to_string(entry.version), false, false);
    }
    // Needed when no file had to be requested: no answer would come to finish the run.
    checkCmp();
}

void NoltLanguageFileList::onFileLoaded(std::uint64_t run, std::size_t index, bool success,
                                        const NoltWWWLoader::Bytes& data) {
    // An answer for a download that was replaced since.
    if (run != runId || index >= fileList.size()) {
        return;
    }
    const std::string& url = toDownloadList[index];
    if (!success || !data) {
        fileFailed();
        return;
    }
    const NoltFileEntry& entry = fileList[index];
    const bool forced = fromForced(index);
    // Checked on the bytes as received, before write, because a bundle is stored in another form
    // on disk. Entries without an MD5 skip the check.
    if (CheckMD5 && !entry.md5.empty() && NoltPathUtil::GetMd5(*data) != entry.md5) {
        Debuger::Err("LanguageFileList>md5码对不>", url);
        fileFailed();
        return;
    }
    const std::string key = keyOf(entry);
    try {
        write(forced ? NoltPathUtil::GetForceABPath(key) : NoltPathUtil::GetBackABPath(key), data);
    } catch (const std::exception& e) {
        Debuger::Err("error writing file LanguageFileList", url, e.what());
        fileFailed();
        return;
    }
    if (forced) {
        auto& router = NoltABManager::Singleton();
        auto& bookkeeping = NoltForceManager::Singleton();
        // The forced update keeps only its own language in the forced table: without this
        // record a second download would fetch the file again.
        if (!entry.md5.empty()) {
            router.AddForceFile(key, entry.version, entry.md5);
        }
        bookkeeping.AddUpdateFile(key, entry.version);
        // Tested before loadedNum is raised, so a run of 25 forced files with none skipped saves
        // after the 1st, 11th and 21st. checkCmp saves the rest at the end.
        if (loadedNum % kSaveEvery == 0) {
            bookkeeping.UpdateEnd();
            router.SaveForceFile();
        }
    } else {
        NoltABManager::Singleton().RemoveServerToLocal(key);
    }
    ++loadedNum;
    loadedSize += entry.size;
    if (onProgress) {
        onProgress(loadedSize, totalSize);
    }
    checkCmp();
}

// A failed file still counts towards the end of the run, otherwise the run would never complete.
// Its size is not added to loadedSize.
void NoltLanguageFileList::fileFailed() {
    ++failedNum;
    checkCmp();
}

void NoltLanguageFileList::checkCmp() {
    // Skipped, loaded and failed files together must reach the list's size: 7 loaded and 2 failed
    // out of 10 still wait for one answer.
    if (loadedNum + failedNum < static_cast<std::int32_t>(toDownloadList.size())) {
        return;
    }
    auto& bookkeeping = NoltForceManager::Singleton();
    const bool downloaded = failedNum == 0;
    if (downloaded) {
        // Entered before UpdateEnd is called below. UpdateEnd stands first in its condition, so it
        // runs even when a file failed and the finished files are still recorded.
        bookkeeping.AddUpdateLanguage(resLanguage);
    }
    // Files that are not recorded are fetched again next time: not a success.
    const bool allDone = bookkeeping.UpdateEnd() && downloaded;
    NoltABManager::Singleton().SaveForceFile();
    // Ended: late answers of this run are ignored.
    ++runId;
    if (onComplete) {
        onComplete(allDone);
    }
}

} // namespace nolt
