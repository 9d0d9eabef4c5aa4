/*
 * Reads text fields into variables that already hold defaults and checks that unreadable numbers
 * leave these untouched. A number, a vector and a color are tried with each bad text, and each
 * failed read has to log one error naming the component, the field and the text.
 */
#include "engine/assets/ComponentFields.h"

#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class ComponentFieldsTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        errors.Listen({engine::LogType::Error});
    }
    nolt::test::EngineLogCapture errors;
};

TEST_F(ComponentFieldsTest, NumbersThatAreNotFiniteOrNotWholeKeepTheDefaultWithOneError) {
    // Covers not-a-number and infinity in several spellings, values too large for the type, and a
    // number with a trailing letter.
    const char* const texts[] = {"nan", "NaN", "-nan", "inf", "-inf", "infinity", "INF", "1e999", "-1e999", "1.5x"};
    for (const char* text : texts) {
        errors.Clear();
        const engine::ComponentRegistry::Fields fields{
            {"speed", text}, {"offset", std::string("1,") + text}, {"tint", std::string("0,0,") + text + ",1"}};
        const engine::ComponentFields read("Spinner", fields);
        float speed = 7.5f;
        engine::Vector2 offset{2, 3};
        engine::Color tint{0.25f, 0.5f, 0.75f, 1};
        read.Read("speed", speed);
        read.Read("offset", offset);
        read.Read("tint", tint);

        EXPECT_EQ(speed, 7.5f) << text;
        EXPECT_TRUE(offset.x == 2 && offset.y == 3) << text;
        // The bad text is the third part, after two readable zeros. Red staying at 0.25 shows that
        // nothing is stored until the whole value has been read.
        EXPECT_TRUE(tint.r == 0.25f && tint.g == 0.5f && tint.b == 0.75f && tint.a == 1) << text;
        const auto error = [&fields](const std::string& key) {
            return "Spinner: field \"" + key + "\" has the unreadable value \"" + fields.at(key) +
                   "\"; the default is kept";
        };
        // Compares the whole list, so the errors must also come in the order of the reads.
        EXPECT_EQ(errors.Texts(), (std::vector<std::string>{error("speed"), error("offset"), error("tint")})) << text;
    }
}

} // namespace
