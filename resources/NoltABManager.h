#pragma once
// The bundle router: decides where each bundle comes from and keeps the version tables.
// Not yet built: the version tables and their saving, and routing: LoadAB asks the build-in
// container only (at once, as nothing, for a bundle it does not hold). Its construction reads
// the build-in container's configuration (the head bundle at offset 0 of the container file,
// its text asset named like the file without extension), hands the tables to NoltBibManager
// and keeps the container's MD5s; a missing or damaged configuration is logged and leaves the
// container empty. Process-wide singleton, built on first use; main thread only.

#include "resources/NoltABRequest.h"
#include "resources/ResPriority.h"

#include <map>
#include <memory>
#include <string>

namespace nolt {

class NoltABManager {
public:
    static NoltABManager& Singleton();

    NoltABManager();

    // Brings one bundle in; callback gets (resName, bundle or null). Sync completes inside the call.
    void LoadAB(const std::string& resName, const NoltABRequest::Callback& callback, ResPriority priority);

    // MD5 of every bundle of the build-in container, by its list key.
    std::map<std::string, std::string, std::less<>> buildInMD5Map;

private:
    void loadBuildInConfig();
};

} // namespace nolt
