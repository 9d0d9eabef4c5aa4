/*
 * Checks a number on its own, without the parser: how it prints, how text picks its integer or
 * floating form, and what is lost when a value is read in the other form. The first two tests walk
 * tables and stream the row's input, so a failure names its row. The conversion test changes one
 * object through several setters, so its later checks depend on their order.
 */
#include "foundation/JSONNumber.h"

#include "foundation/JSONNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using nolt::JSONNode;
using nolt::JSONNumber;

TEST(JSONNumber, PrintsFloatingFormRoundedWithoutExponent) {
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    // Halves round away from zero, so 0.125 gives 0.13 and -2.5 gives -3. The double nearest to
    // 2.675 lies slightly below it, yet 2.68 is expected: rounding follows the decimal digits, not
    // the exact binary value. A precision below 0 acts like 0, and a result of zero loses its
    // minus sign.
    const Case cases[] = {
        {2.5, 5, "2.5"},
        {1.0 / 3.0, 5, "0.33333"},
        {2.0, 5, "2"},
        {1e20, 5, "100000000000000000000"},
        {1.23456789, 5, "1.23457"},
        {1.23456789, 2, "1.23"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {2.675, 2, "2.68"},
        {9.999996, 5, "10"},
        {-0.000004, 5, "0"},
        {0.000006, 5, "0.00001"},
        {0.1 + 0.2, 5, "0.3"},
        {2.5, 0, "3"},
        {-2.5, -3, "-3"},
        {123.456, 0, "123"},
        {1e-7, 10, "0.0000001"},
        {0.0, 5, "0"},
        {-0.0, 5, "0"},
        {std::numeric_limits<double>::quiet_NaN(), 5, "NaN"},
        {-std::numeric_limits<double>::infinity(), 5, "-Infinity"},
    };
    for (const Case& c : cases) {
        JSONNumber number(c.value);
        number.SetToStringPrecisionIfFloat(c.precision);
        EXPECT_EQ(number.Value(), c.text) << c.value << " at precision " << c.precision;
        EXPECT_EQ(number.ToString(), c.text) << c.value;
    }
    EXPECT_EQ(JSONNumber(std::int64_t{-9223372036854775807 - 1}).Value(), "-9223372036854775808");
}

TEST(JSONNumber, TakesItsFormFromText) {
    struct Case {
        const char* text;
        bool isFloat;
        double value;
    };
    // 9223372036854775808 is one above the largest 64-bit integer, so it falls back to the
    // floating form. Text that is no number also ends as floating, with the value 0.
    const Case cases[] = {
        {" 42 ", false, 42}, {"-7", false, -7},   {"+3", false, 3},
        {"2.5", true, 2.5},  {"1e3", true, 1000}, {"9223372036854775808", true, 9223372036854775808.0},
        {"abc", true, 0},    {"", true, 0},       {"1,5", true, 0},
        {"1e-400", true, 0},
    };
    for (const Case& c : cases) {
        JSONNumber number{std::string_view(c.text)};
        EXPECT_EQ(number.IsFloat(), c.isFloat) << c.text;
        // The form decides which field holds the value: data for floating, data2 for integer.
        EXPECT_EQ(number.isFloat ? number.data : static_cast<double>(number.data2), c.value) << c.text;
    }
}

TEST(JSONNumber, ConvertsBetweenForms) {
    JSONNumber large(std::int64_t{4294967297});
    EXPECT_EQ(large.AsInt(), 1) << "the low 32 bits";
    EXPECT_EQ(large.AsLong(), 4294967297);

    // Conversion cuts toward zero; rounding down would give -3.
    JSONNumber negative(-2.7);
    EXPECT_EQ(negative.AsInt(), -2);
    EXPECT_EQ(negative.AsLong(), -2);
    EXPECT_EQ(JSONNumber(1e20).AsInt(), std::numeric_limits<int>::max()) << "saturates instead of overflowing";
    EXPECT_EQ(JSONNumber(-1e30).AsLong(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(JSONNumber(std::nan("")).AsInt(), 0);

    JSONNumber tenth(0.1);
    EXPECT_EQ(tenth.AsFloat(), 0.1f);
    EXPECT_EQ(tenth.AsDouble(), static_cast<double>(0.1f)) << "AsDouble goes through single precision";
    EXPECT_NE(tenth.AsDouble(), 0.1);

    JSONNumber number(5);
    number.SetAsDouble(0.5);
    EXPECT_TRUE(number.IsFloat());
    number.SetAsLong(6);
    EXPECT_TRUE(number.IsInterger());
    number.SetValue("7.25");
    EXPECT_TRUE(number.IsFloat());
    EXPECT_EQ(number.Value(), "7.25");
    number.SetAsFloat(2.0f);
    EXPECT_EQ(number.Value(), "2") << "a set floating value keeps the floating form";
    EXPECT_TRUE(number.IsFloat());
}

TEST(JSONNumber, KnowsPlainNumberKinds) {
    EXPECT_TRUE(JSONNumber::IsNumeric(std::int8_t{1}));
    EXPECT_TRUE(JSONNumber::IsNumeric(std::uint64_t{1}));
    EXPECT_TRUE(JSONNumber::IsNumeric(1.0f));
    EXPECT_TRUE(JSONNumber::IsNumeric(1.0L));
    // bool and char are arithmetic types in C++, so a plain type trait would accept them as
    // numbers.
    EXPECT_FALSE(JSONNumber::IsNumeric(true));
    EXPECT_FALSE(JSONNumber::IsNumeric('a'));
    EXPECT_FALSE(JSONNumber::IsNumeric(std::string("1")));
}
