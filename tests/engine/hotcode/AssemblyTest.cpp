#include "engine/hotcode/Assembly.h"
#include "engine/hotcode/CodeLoadError.h"
#include "engine/io/File.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Assembly;
using engine::BindingFlags;

class AssemblyTest : public nolt::test::FreshWorld {};

std::vector<std::uint8_t> moduleBytes(const char* path) {
    return engine::File::ReadAllBytes(path);
}

std::string loadError(const std::vector<std::uint8_t>& bytes) {
    try {
        (void)Assembly::Load(bytes);
    } catch (const engine::CodeLoadError& error) {
        return error.what();
    }
    return "";
}

TEST_F(AssemblyTest, LoadsTheSampleModuleFromMemoryAndFindsItsPublicStaticEntry) {
    const auto assembly = Assembly::Load(moduleBytes(NOLT_SAMPLE_MODULE_PATH));
    const auto* type = assembly->GetType("GameManager");
    ASSERT_NE(type, nullptr);
    const auto* entry = type->GetMethod("Initialize", BindingFlags::Public | BindingFlags::Static);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsPublic());
    EXPECT_TRUE(entry->IsStatic());
    EXPECT_EQ(assembly->GetType("Missing"), nullptr);
}

TEST_F(AssemblyTest, TwoLoadsOfDifferentModulesGiveTheirOwnTables) {
    const auto sample = Assembly::Load(moduleBytes(NOLT_SAMPLE_MODULE_PATH));
    const auto other = Assembly::Load(moduleBytes(NOLT_FIXTURE_MODULE_2));
    const auto sampleAgain = Assembly::Load(moduleBytes(NOLT_SAMPLE_MODULE_PATH));
    EXPECT_NE(sample->GetType("GameManager"), nullptr);
    EXPECT_EQ(other->GetType("GameManager"), nullptr);
    EXPECT_NE(other->GetType("OtherManager"), nullptr);
    EXPECT_NE(sampleAgain->GetType("GameManager"), nullptr);
}

TEST_F(AssemblyTest, MethodLookupHonoursVisibilityAndKind) {
    const auto assembly = Assembly::Load(moduleBytes(NOLT_FIXTURE_MODULE_3));
    const auto* type = assembly->GetType("GameManager");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetMethod("Initialize", BindingFlags::Public | BindingFlags::Static), nullptr);
    const auto* hidden = type->GetMethod("Initialize", BindingFlags::NonPublic | BindingFlags::Static);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsPublic());
    const auto* instance = type->GetMethod("Initialize", BindingFlags::Public | BindingFlags::Instance);
    ASSERT_NE(instance, nullptr);
    EXPECT_THROW(instance->Invoke(nullptr, false), engine::CodeLoadError) << "an instance method needs a target";
}

TEST_F(AssemblyTest, RefusesBytesThatAreNoModuleWithAClearReason) {
    const std::string text = "not a module, just text that is long enough to pass the size check of the loader";
    const std::vector<std::uint8_t> notElf(text.begin(), text.end());
    auto truncated = moduleBytes(NOLT_SAMPLE_MODULE_PATH);
    truncated.resize(200);

    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"no bytes", {}, "no bytes"},
        {"text", notElf, "no shared object"},
        {"truncated object", truncated, "refused by the loader"},
        {"object without a table", moduleBytes(NOLT_FIXTURE_MODULE_1),
         "exports no type table (nolt_code_module_table)"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(loadError(c.bytes).find(c.reason), std::string::npos) << c.what << ": " << loadError(c.bytes);
    }
}

} // namespace
