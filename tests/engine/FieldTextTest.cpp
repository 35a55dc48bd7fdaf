/*
 * Checks the text form of fields in both directions: values are printed, parsed back and compared,
 * and unusable text has to come back with a problem message. An empty message from parseField
 * means success. Fields are reached either through fieldRef on a plain variable or by name, by
 * handing a FieldFinder to the recorder's describeFields. The parser also takes the engine, since
 * references to objects and components are written as paths that must be looked up.
 */
#include "engine/FieldText.hpp"
#include "engine/Method.hpp"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "tests/engine/EngineTestSupport.hpp"

namespace enginetest {
namespace {

TEST(FieldTextTest, FloatsPrintInTheShortestFormThatReadsBack) {
    // One third needs eight digits to be told from its neighbouring floats, while 0.1 needs one.
    // Negative zero keeps its sign, because dropping it would read back as different bits.
    const std::vector<std::pair<float, std::string>> cases = {
        {200.0f, "200"},   {0.5f, "0.5"},     {0.1f, "0.1"},          {-3.25f, "-3.25"},
        {1.0f / 3, "0.33333334"}, {1e20f, "1e+20"}, {0.0f, "0"},      {-0.0f, "-0"},
        {16777216.0f, "16777216"}, {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(engine::formatFloat(value), text);
}

TEST(FieldTextTest, TextsEscapeBackslashesAndLineBreaks) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"two\nlines", "two\\nlines"},
        {"a\\b", "a\\\\b"},
        {"\\n", "\\\\n"},
        {"ends with \\", "ends with \\\\"},
        {"", ""},
        {"时间 200", "时间 200"},
    };
    for (const auto& [raw, escaped] : cases) {
        EXPECT_EQ(engine::escapeText(raw), escaped);
        EXPECT_EQ(engine::unescapeText(escaped), raw) << escaped;
    }
    EXPECT_EQ(engine::unescapeText("a\\tb"), "a\\tb") << "unknown escapes stay as written";
    EXPECT_EQ(engine::unescapeText("end\\"), "end\\");
}

class FieldParseTest : public EngineTest {};

TEST_F(FieldParseTest, EveryPrintedFloatReadsBackToTheSameBits) {
    // The fixed seed gives the same bit patterns on each run, so a failure can be repeated.
    std::mt19937 bits(7);
    float value = 0;
    for (int i = 0; i < 20000; ++i) {
        const float original = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        // Infinities and NaNs are among the random patterns, and parseField refuses them.
        if (!std::isfinite(original)) continue;
        const std::string text = engine::formatFloat(original);
        ASSERT_TRUE(engine::parseField(engine::fieldRef(value), text, engine()).empty())
            << text;
        // Comparing bits tells 0 from -0, which compare equal as floats.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(original)) << text;
    }
}

TEST_F(FieldParseTest, RefusedTextLeavesTheFieldAsItWas) {
    Recorder& recorder = addRecorder(makeObject("Car"));
    recorder.count = 5;
    recorder.speed = 2;
    recorder.offset = {1, 2, 3};
    recorder.mode = Mode::Chase;
    struct Case {
        const char* field;
        const char* text;
        const char* problem;
    };
    // 1e39 is a well-formed number but lies beyond the largest float, about 3.4e38, so it is
    // refused instead of becoming infinity. A single bad component, as in "1 nan 3", refuses the
    // whole vector.
    const std::vector<Case> cases = {
        {"count", "12x", "integer"},        {"count", "", "integer"},       {"count", "99999999999", "integer"},
        {"count", "1.5", "integer"},        {"speed", "fast", "float"},     {"speed", "1,5", "float"},
        {"speed", "1e39", "32-bit float"}, {"speed", "inf", "finite"},  {"speed", "-inf", "finite"},
        {"speed", "nan", "finite"},        {"offset", "1 nan 3", "finite"}, {"offset", "inf 0 0", "finite"},
        {"flag", "yes", "true or false"},   {"offset", "1 2", "three"},     {"offset", "1 2 x", "three"},
        {"mode", "Fly", "\"Fly\""},         {"target", "Nowhere", "\"Nowhere\""},
        {"partner", "Car", ""},             {"route", "[]", "cannot"},
    };
    for (const Case& c : cases) {
        // The finder keeps the field whose name matches, and parsing through it writes straight
        // into the recorder's member.
        engine::FieldFinder finder(c.field);
        recorder.describeFields(finder);
        ASSERT_TRUE(finder.found) << c.field;
        const std::string problem = engine::parseField(*finder.found, c.text, engine());
        // This is the one text in the table that is accepted. Its expected problem is empty, and
        // every string contains the empty string, so the check below would prove nothing for it.
        if (std::string_view(c.field) == "partner") {
            EXPECT_TRUE(problem.empty()) << "a component reference by its object's path";
            continue;
        }
        EXPECT_THAT(problem, testing::HasSubstr(c.problem)) << c.field << " " << c.text;
    }
    EXPECT_EQ(recorder.count, 5);
    EXPECT_EQ(recorder.speed, 2.0f);
    EXPECT_EQ(recorder.offset, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(recorder.mode, Mode::Chase);
    // The target was null from the start and stays so after the unknown name. The partner did
    // change, as its path led to the object that holds this recorder.
    EXPECT_EQ(recorder.target, nullptr);
    EXPECT_EQ(recorder.partner, &recorder);
}

TEST(MethodArgumentTest, AFloatArgumentMustBeAFiniteNumber) {
    // Parsing to a float must use the whole text and end in a finite value: "1x" has a leftover
    // character and 1e39 overflows.
    for (const char* text : {"inf", "-inf", "infinity", "nan", "-nan", "1e39", "", "1x"}) {
        EXPECT_FALSE(engine::parseArgument(engine::ArgumentKind::Float, text)) << text;
    }
    const auto argument = engine::parseArgument(engine::ArgumentKind::Float, "-2.5");
    ASSERT_TRUE(argument);
    EXPECT_EQ(std::get<float>(*argument), -2.5f);
}

TEST_F(FieldParseTest, RotationsWrittenInWholeDegreesPrintInWholeDegrees) {
    // The text goes from degrees to a quaternion and back, so rounding must not show up as
    // 89.99999, and 270 or 330 must not come back as -90 or -30.
    const std::vector<std::string> cases = {"0 0 0", "0 90 0", "0 180 0", "0 270 0", "45 0 0", "330 0 0",
                                            "0 0 90", "10 20 30", "15 300 5", "12.5 0 0", "0 123.4567 0"};
    engine::Quat rotation;
    for (const std::string& text : cases) {
        ASSERT_EQ(engine::parseField(engine::fieldRef(rotation), text, engine()), "") << text;
        EXPECT_EQ(engine::formatField(engine::fieldRef(rotation), engine()), text);
    }
}

TEST_F(FieldParseTest, ValuesWriteFromTheirPrintedForm) {
    engine::Object& car = makeObject("Car (red)");
    Recorder& recorder = addRecorder(car);
    // The cases run in order on one recorder: "null" comes after "Car (red)" and so has a set
    // reference to clear.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"flag", "true"},        {"count", "-7"},          {"speed", "0.25"},     {"label", "a\\nb"},
        {"offset", "1 -2 3.5"},  {"tint", "0.5 0.5 0.5 1"}, {"mode", "Bomb"},      {"target", "Car (red)"},
        {"target", "null"},      {"turn", "0 90 0"},
    };
    for (const auto& [field, text] : cases) {
        engine::FieldFinder finder(field);
        recorder.describeFields(finder);
        ASSERT_EQ(engine::parseField(*finder.found, text, engine()), "") << field;
        EXPECT_EQ(engine::formatField(*finder.found, engine()), text) << field;
    }
    // The field holds a real line break; only its printed form has the backslash and the letter n.
    EXPECT_EQ(recorder.label, "a\nb");
    engine::parseField(engine::fieldRef(recorder.tint), "1 0 0", engine());
    EXPECT_EQ(recorder.tint, (engine::Color{1, 0, 0, 1})) << "alpha defaults to opaque";
}

}  // namespace
}  // namespace enginetest
