#pragma once
// The load function the start-up windows add their UI packages with: every resource of the
// package is taken from the resource manager by its lower-cased name, and the name is written
// to the window's list (once per load, repeats included), so the window gives every reference
// back when it closes. Alpha atlases ("!a") are not loaded. The toolkit is told to leave what
// it gets to the resource manager. Main thread only.

#include "engine/ui/GComponent.h"
#include "engine/ui/UIPackage.h"

#include <memory>
#include <string>
#include <vector>

namespace nolt {

class NoltUIResLoader {
public:
    // resList must outlive the package (the window removes the package before it goes).
    [[nodiscard]] static engine::ui::UIPackage::LoadResource Make(std::shared_ptr<std::vector<std::string>> resList);
    // Returns one reference for each name and empties the list.
    static void ReturnAll(std::vector<std::string>& resList);
    // Adds the window's package with this load function and creates its component; null, with
    // the reason logged under the window's name, when either fails. Each window made counts as a
    // user of the package.
    [[nodiscard]] static std::shared_ptr<engine::ui::GComponent>
    CreateWindow(const std::string& windowName, const std::string& packageName, const std::string& componentName,
                 std::shared_ptr<std::vector<std::string>> resList);
    // One window of the package is gone; the package is removed with the last.
    static void ReleasePackage(const std::string& packageName);
};

} // namespace nolt
