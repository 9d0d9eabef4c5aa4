#pragma once
// Base of every asset a bundle or the packaged resources hand out: textures, text, shaders,
// prefabs and the rest. Assets are shared by whoever loaded them; a bundle unloaded together
// with its objects marks the assets it made as unloaded, so code still holding one can tell.

#include <atomic>
#include <string>

namespace engine {

class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    [[nodiscard]] virtual const std::string& name() const = 0;

    [[nodiscard]] bool IsUnloaded() const { return unloaded.load(); }
    void MarkUnloaded() { unloaded.store(true); }

private:
    std::atomic<bool> unloaded{false};
};

} // namespace engine
