#pragma once
// Base of every start-up document downloader: a list of alternative URLs (mirrors) for one
// document, the document's version, the completion callback and the cache flag. Subclasses are
// process-wide singletons; main thread only.
// Not yet built: the requests. Download only logs, so a pass never ends and no callback runs.

#include "engine/core/Delegate.h"

#include <string>
#include <vector>

namespace nolt {

class NoltBaseDownloader {
public:
    virtual ~NoltBaseDownloader() = default;

    virtual void CheckUpdate(engine::Action callback, bool useCache);
    virtual void ReDownload();
    virtual void Download();
    // URL index 0, the version, an empty URL list.
    virtual void Reset(int version);
    // An empty list changes nothing; otherwise the downloader keeps a copy.
    void SetUrlList(const std::vector<std::string>& list);

    [[nodiscard]] virtual const char* className() const = 0;

    int urlIdx = 0;
    std::vector<std::string> urlList;
    bool Loaded = false;
    engine::Action mCallback;
    int mVersion = 0;
    bool loadCache = false;
};

} // namespace nolt
