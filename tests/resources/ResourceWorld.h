#pragma once
// Fixture of the resource manager's tests: a fresh world with the task manager running and
// debugging on, and plain build-in bundles written to the package as separate files. Every
// bundle holds a text asset named like it whose text is its name; more assets can be added.
// Declare the bundles (and their dependencies), then Pack() once before the first load: it packs
// the dependency table beside them and has the dependency manager load it.

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltBibManager.h"
#include "resources/NoltPathUtil.h"
#include "resources/NoltResDepManager.h"
#include "resources/NoltResManager.h"
#include "resources/PackedTables.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepWhileLoading.h"
#include "tools/nolt-pack/BundleBuilder.h"

#include <functional>
#include <string>
#include <vector>

namespace nolt::test {

class ResourceWorld : public FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        engine::GameObject::Create("launcher")->AddComponent<NoltCoroutineManager>();
        Debuger::SetWorking();
    }

    // A bundle of the build-in container; extra adds assets after the text asset.
    void Bundle(const std::string& name, std::vector<std::string> deps = {},
                const std::function<void(pack::BundleBuilder&)>& extra = {}) {
        pack::BundleBuilder builder(name + ".9");
        builder.AddText(name, name);
        if (extra) {
            extra(builder);
        }
        write(name, std::move(deps), builder);
    }
    // A bundle that holds only a prefab of its name.
    void PrefabBundle(const std::string& name, std::vector<std::string> deps = {}) {
        pack::BundleBuilder builder(name + ".9");
        engine::Prefab::Node root;
        root.name = name;
        builder.Add(engine::Prefab(root));
        write(name, std::move(deps), builder);
    }
    // A name the dependency table lists but no source holds.
    void Missing(const std::string& name, std::vector<std::string> deps = {}) {
        if (!deps.empty()) {
            table.emplace_back(name, std::move(deps));
        }
    }
    void Pack() {
        const std::string tableName = NoltPathUtil::BuildinDepConfName;
        engine::File::WriteAllBytes(
            packageFolder() / "StreamingAssets" / tableName,
            pack::BundleBuilder(tableName).AddBytes(tableName, PackedTables::WriteDependencyTable(table)).Build());
        names[tableName] = tableName;
        NoltBibManager::Singleton().Init(false, names);
        NoltResDepManager::Singleton().LoadDeps(true);
    }

    static NoltResManager& manager() { return NoltResManager::Singleton(); }
    static NoltGameAsset* record(const std::string& name) { return manager().loadedAssetsMap.Find(name); }
    static int refs(const std::string& name) {
        const auto* found = record(name);
        return found ? found->refNum() : -1000;
    }
    static bool LoadsEnded() {
        return manager().loadingTaskMap.empty() && NoltBibManager::Singleton().loading().empty();
    }

    // How many logged lines contain the text, since the last Forget().
    static int Logged(const std::string& part) { return LogCapture::Count(part); }
    static std::vector<std::string> LinesWith(const std::string& part) { return LogCapture::LinesWith(part); }
    static void Forget() { LogCapture::Forget(); }

private:
    void write(const std::string& name, std::vector<std::string> deps, const pack::BundleBuilder& builder) {
        engine::File::WriteAllBytes(packageFolder() / "StreamingAssets" / (name + ".9"), builder.Build());
        names[name + ".9"] = name + ".9";
        Missing(name, std::move(deps));
    }

    NoltBibManager::NameMap names;
    DependencyList table;
    static inline std::size_t forgotten = 0;
};

} // namespace nolt::test
