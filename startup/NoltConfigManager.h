#pragma once
// The game's configuration tables by name: the table package "cb_pkg_926_.bytes" of the build-in
// container, overlaid by the updated tables of the forced update; a table of the name in the
// code-package container wins over both. A missing package gives an error line and keeps what
// the map had; a name that is not present answers null. Process-wide singleton; main thread.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltConfigManager {
public:
    using Bytes = std::vector<std::uint8_t>;

    static NoltConfigManager& Singleton();

    void LoadBeans(bool forceReload);
    [[nodiscard]] const Bytes* GetData(std::string_view name) const;
    // Like GetData, loading the updated tables and then the packaged table on demand.
    [[nodiscard]] const Bytes* LoadBean(std::string_view name);
    void Clear();

    std::map<std::string, Bytes, std::less<>> byteMap;

private:
    void applyUpdated();
};

} // namespace nolt
