#pragma once
// The publishing channel of this build, read from the packaged text asset "channel" (a JSON
// object: "current" names the channel, the member of that name holds its id). Until an id is
// read the id is "-1" and the name "editor"; Init reads the asset again until it finds one.
// Process-wide; main thread.

#include <string>

namespace nolt {

class NoltChannelManager {
public:
    static void Init();
    [[nodiscard]] static std::string Channel();
    [[nodiscard]] static std::string ChannelName();
};

} // namespace nolt
