#pragma once
// Base of every start-up document downloader: a list of alternative URLs (mirrors) for one
// document, the document's version, the completion callback and the cache flag. A pass tries
// the URLs in order, one request at a time, and ends (Loaded) at the first success or after the
// last URL failed; the base never reports failure itself, each subclass decides what follows.
// URL patterns take {0} = channel id and {1} = configuration tag. Subclasses are process-wide
// singletons; main thread only, completions arrive through the HTTP loader's frames.

#include "engine/core/Delegate.h"
#include "foundation/NoltWWWLoader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nolt {

class NoltBaseDownloader {
public:
    using Bytes = NoltWWWLoader::Bytes;

    virtual ~NoltBaseDownloader() = default;

    virtual void CheckUpdate(engine::Action callback, bool useCache);
    // A new pass with the same callback.
    virtual void ReDownload();
    virtual void Download();
    // Loaded = a body arrived or every URL was tried; otherwise the next URL is requested.
    virtual void onLoadCmp(const std::string& path, bool success, const Bytes& data);
    virtual void onLoadUpdate(const std::string& path, float progress, std::uint64_t loadedBytes);
    // The next URL pattern with the channel id and configuration tag filled in.
    [[nodiscard]] virtual std::string getDownloadUrl();
    // The next URL pattern, wrapping round; "" (and urlIdx 1) for an empty list.
    [[nodiscard]] virtual std::string getOrgUrl();
    // URL index 0, the version, an empty URL list.
    virtual void Reset(int version);

    [[nodiscard]] bool AllUrlTried() const { return urlIdx >= static_cast<int>(urlList.size()); }
    // An empty list changes nothing; otherwise the downloader keeps a copy.
    void SetUrlList(const std::vector<std::string>& list);

    [[nodiscard]] virtual const char* className() const = 0;

    int urlIdx = 0;
    std::vector<std::string> urlList;
    bool Loaded = false;
    engine::Action mCallback;
    int mVersion = 0;
    bool loadCache = false;

protected:
    // A body as UTF-8 text; "" for none.
    [[nodiscard]] static std::string textOf(const Bytes& data);
    // The common request of a subclass's Download: url through the HTTP loader with this
    // object's completion and progress, the given version text and the cache flag; `priority`
    // puts it at the head of the loader's queue.
    void request(const std::string& url, const std::string& version, bool priority = false);
};

} // namespace nolt
