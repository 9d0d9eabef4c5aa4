#pragma once
// The loading screen as the start-up code uses it: a status line and a progress fraction
// (0 to 1; -1 when there is no measurable progress).

#include <string>

namespace nolt {

class ILoadingUI {
public:
    virtual ~ILoadingUI() = default;
    virtual void Dispose() = 0;
    virtual void SetProgress(float progress) = 0;
    virtual void Tip(const std::string& tip) = 0;
};

} // namespace nolt
