#pragma once
// The game's configuration tables by name, merged from the packaged table package, the updated
// files and the code-package container. Process-wide singleton; main thread.
// Not yet built: the tables; LoadBeans only records that it ran.

namespace nolt {

class NoltConfigManager {
public:
    static NoltConfigManager& Singleton();

    void LoadBeans(bool forceReload);

    int loadCount = 0;
    bool lastForceReload = false;
};

} // namespace nolt
