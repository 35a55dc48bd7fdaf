/*
 * Turns scene JSON into objects and checks both what is accepted and how the rest is refused.
 * parse() hands back object trees that the caller owns and that run nothing; engine().adopt()
 * takes a tree over, after which its components act and write to the shared journal. Accepted
 * fields are compared as printed text, and then written back from that text into a second
 * component. Refusals arrive as LoadError, whose message is matched against tables holding the
 * place and the problem. The last test follows a button click through to the methods it is bound
 * to.
 */
#include "tests/engine/EngineTestSupport.hpp"

#include <gmock/gmock.h>

#include <fstream>
#include <sys/stat.h>

#include "engine/FieldText.hpp"
#include "engine/LoadError.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/ui/Button.hpp"

namespace enginetest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SceneLoaderTest : public EngineTest {
protected:
    std::vector<std::unique_ptr<engine::Object>> parse(std::string_view json) {
        // No file is read here: "fixture.json" is just the name that error messages carry, which
        // the table of broken scenes relies on.
        return engine::SceneLoader(engine()).parseScene(json, "fixture.json");
    }

    /// Every field of a component as the scenario runner prints it.
    std::vector<std::string> printed(engine::Component& component) {
        // describeFields calls field() once for each field, so the lines keep the order in which
        // the component describes them. Tests compare with ElementsAre, which makes that order
        // part of the expectation.
        struct Printer : engine::FieldVisitor {
            engine::Engine& engine;
            std::vector<std::string> lines;
            explicit Printer(engine::Engine& e) : engine(e) {}
            void field(std::string_view name, const engine::FieldRef& ref) override {
                lines.push_back(std::string(name) + " = " + engine::formatField(ref, engine));
            }
        } printer(engine());
        component.describeFields(printer);
        return printer.lines;
    }
};

// The raw string needs its own delimiter because "Car (red)" contains a parenthesis followed by a
// quote, which would end a plain raw string. Backslashes therefore reach the JSON parser
// untouched, and \n is a JSON escape here. The target and partner paths name a child that appears
// later in the text, so references must be resolved after the children are known.
constexpr std::string_view everyKind = R"json({"objects": [
    {"name": "Car (red)", "tag": "Player", "layer": "TrafficCarVolume", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Recorder", "flag": true, "count": -42, "speed": 0.1, "label": "two\nlines \\ slash",
                     "offset": [0.5, -1, 1e+05], "turn": [10, 20, 30], "tint": [1, 0.5, 0.25], "mode": "Bomb",
                     "target": "Car (red)/Wheel 1", "partner": "Car (red)/Wheel 1",
                     "route": [{"at": [1, 0, 0], "wait": 2}, {"at": [0, 0, 5]}], "names": ["a", "b c"],
                     "home": {"wait": 3}}],
     "children": [{"name": "Wheel 1", "active": false, "components": [{"type": "Recorder"}]}]}
]})json";

TEST_F(SceneLoaderTest, FieldsOfEveryKindReadAndPrintAsDescribed) {
    auto roots = parse(everyKind);
    ASSERT_EQ(roots.size(), 1u);
    engine::Object& car = *roots[0];
    EXPECT_EQ(car.tag(), "Player");
    EXPECT_EQ(car.layer(), 11);
    EXPECT_FALSE(car.child(0).activeSelf());
    EXPECT_TRUE(journal.empty()) << "a parsed scene runs nothing until it is adopted";

    // Fields the JSON leaves out print their defaults: copies, hideTargetOnStart, the second route
    // entry's wait and home's at. A tint of three numbers gains an alpha of 1. The label's line
    // break and backslash are printed escaped, which keeps every field on one line.
    EXPECT_THAT(printed(*car.components()[0]),
                ElementsAre("flag = true", "count = -42", "copies = 0", "speed = 0.1", "label = two\\nlines \\\\ slash",
                            "offset = 0.5 -1 1e+05", "turn = 10 20 30", "tint = 1 0.5 0.25 1", "mode = Bomb",
                            "target = Car (red)/Wheel 1", "partner = Car (red)/Wheel 1",
                            "route = [{at=1 0 0, wait=2}, {at=0 0 5, wait=0}]", "names = [a, b c]",
                            "home = {at=0 0 0, wait=3}", "hideTargetOnStart = false"));
}

TEST_F(SceneLoaderTest, PrintedValuesWriteBackToTheSameValues) {
    auto roots = parse(everyKind);
    // Taken before the move below, since roots[0] must not be used afterwards. The component stays
    // where it is while ownership of its object passes to the engine.
    Recorder& original = static_cast<Recorder&>(*roots[0]->components()[0]);
    // Target and partner are compared as pointers at the end, so their path text has to lead back
    // to this car's wheel, which is part of the engine's scene from here on.
    engine().adopt(std::move(roots[0]));
    Recorder& copy = engine().createObject("Copy").addComponent<Recorder>();

    // Visits the fields of the copy and, for each, searches the original for the field of the same
    // name. Both are Recorders, so the search succeeds and source.found can be dereferenced. Lists
    // and structs are passed over, which is why route, names and home are not compared below.
    struct Copier : engine::FieldVisitor {
        engine::Engine& engine;
        Recorder& from;
        std::vector<std::string> problems;
        Copier(engine::Engine& e, Recorder& f) : engine(e), from(f) {}
        void field(std::string_view name, const engine::FieldRef& to) override {
            engine::FieldFinder source(name);
            from.describeFields(source);
            if (to.kind == engine::FieldKind::List || to.kind == engine::FieldKind::Struct) return;
            // parseField returns an empty text on success and otherwise the problem, which is
            // collected so that one bad field does not hide the next.
            const std::string problem = engine::parseField(to, engine::formatField(*source.found, engine), engine);
            if (!problem.empty()) problems.push_back(std::string(name) + ": " + problem);
        }
    } copier(engine(), original);
    copy.describeFields(copier);

    EXPECT_THAT(copier.problems, IsEmpty());
    EXPECT_EQ(copy.label, original.label);
    EXPECT_EQ(copy.speed, original.speed);
    EXPECT_EQ(copy.offset, original.offset);
    // The rotation goes through text as angles in degrees and is rebuilt from them, so rounding is
    // allowed for. The other values must come back exactly, even a speed of 0.1.
    EXPECT_LT(engine::angleBetween(copy.turn, original.turn), 1e-3f);
    EXPECT_EQ(copy.tint, original.tint);
    EXPECT_EQ(copy.mode, original.mode);
    EXPECT_EQ(copy.target, original.target);
    EXPECT_EQ(copy.partner, original.partner);
}

// One refused scene: `what` labels the case in failure output and plays no part in the matching.
struct BrokenScene {
    const char* what;
    std::string json;
    std::string where;    // the JSON pointer named in the message
    std::string problem;  // a part of the message saying what is wrong
};

// The fixed part ends in a comma, so `fields` must hold at least one member. The component is the
// first of the first object, so a field "count" is found at /objects/0/components/0/count.
std::string oneComponent(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Recorder", )" + fields + "}]}]}";
}

// Copies are joined without a separator, so the text must bring its own. In the list case below,
// 70000 copies ending in a comma plus one last "a" make 70001 entries.
std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

/// An object whose children nest `depth` objects deep.
std::string nestedChildren(int depth) {
    // Each level opens one object and one array, and the second half closes them in the same
    // number; the innermost children list is empty. A depth of 10000 thus nests 20000 levels, far
    // past the 128 allowed.
    return repeated(R"({"name": "A", "children": [)", depth) + repeated("]}", depth);
}

TEST_F(SceneLoaderTest, BrokenScenesAreRefusedNamingFilePlaceAndProblem) {
    // Places count from zero, and "/" stands for the text as a whole, as when it does not parse. A
    // button's bad binding is reported at its root object, not at the binding. Numbers meet
    // several limits in turn: 1e400 exceeds a double and fails in the parser, 1e39 fits a double
    // but not a float (about 3.4e38 at most), and 3e38 fits a float but is refused as implausible.
    // Likewise 3000000000 is over the 2147483647 of a 32-bit integer.
    const std::vector<BrokenScene> cases = {
        {"not JSON", R"({"objects": [)", "/", "not valid JSON"},
        {"no object list", R"({"things": []})", "/", "\"objects\""},
        {"object not an object", R"({"objects": [1]})", "/objects/0", "JSON object"},
        {"nameless object", R"({"objects": [{"tag": "x"}]})", "/objects/0", "needs a name"},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour", "unknown key"},
        {"unknown layer", R"({"objects": [{"name": "A", "layer": "Sky"}]})", "/objects/0/layer", "\"Sky\""},
        {"layer out of range", R"({"objects": [{"name": "A", "layer": 32}]})", "/objects/0/layer", "0 to 31"},
        {"active not a bool", R"({"objects": [{"name": "A", "active": 1}]})", "/objects/0/active", "true or false"},
        {"short position", R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/objects/0/position", "3 numbers"},
        {"component without type", R"({"objects": [{"name": "A", "components": [{}]}]})", "/objects/0/components/0",
         "\"type\""},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Rocket"}]}]})",
         "/objects/0/components/0/type", "\"Rocket\""},
        {"abstract component", R"({"objects": [{"name": "A", "components": [{"type": "Component"}]}]})",
         "/objects/0/components/0/type", ""},
        {"unknown field", oneComponent(R"("fuel": 1)"), "/objects/0/components/0/fuel", "no field \"fuel\""},
        {"text for an int", oneComponent(R"("count": "x")"), "/objects/0/components/0/count", "integer"},
        {"fraction for an int", oneComponent(R"("count": 1.5)"), "/objects/0/components/0/count", "integer"},
        {"int out of range", oneComponent(R"("count": 3000000000)"), "/objects/0/components/0/count", "32-bit"},
        {"text for a float", oneComponent(R"("speed": "fast")"), "/objects/0/components/0/speed", "number"},
        {"number for a text", oneComponent(R"("label": 3)"), "/objects/0/components/0/label", "text"},
        {"unknown enum value", oneComponent(R"("mode": "Fly")"), "/objects/0/components/0/mode", "\"Fly\""},
        {"colour of two", oneComponent(R"("tint": [1, 1])"), "/objects/0/components/0/tint", "3 to 4"},
        {"rotation of five", oneComponent(R"("turn": [1, 2, 3, 4, 5])"), "/objects/0/components/0/turn", "3 to 4"},
        {"dangling reference", oneComponent(R"("target": "A/Nowhere")"), "/objects/0/components/0/target",
         "\"A/Nowhere\""},
        {"reference of the wrong class",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "partner": "B"}]}, {"name": "B"}]})",
         "/objects/0/components/0/partner", "has no Recorder"},
        {"bad list element", oneComponent(R"("route": [{"at": [0, 0, 0]}, {"at": [0, 0]}])"),
         "/objects/0/components/0/route/1/at", "3 numbers"},
        {"unknown struct field", oneComponent(R"("home": {"speed": 1})"), "/objects/0/components/0/home/speed",
         "\"speed\""},
        {"list for a struct", oneComponent(R"("home": [1])"), "/objects/0/components/0/home", "JSON object"},
        {"deep child", R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "components":
            [{"type": "Recorder", "count": false}]}]}]})",
         "/objects/0/children/1/components/0/count", "integer"},
        {"missing template", R"({"objects": [{"name": "A", "template": "Nope"}]})", "/objects/0/template", "\"Nope\""},
        {"button bound to an unknown method",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "Button",
            "onClick": [{"target": "A", "component": "Recorder", "method": "fly"}]}]}]})",
         "/objects/0", "no method \"fly\""},
        // Each of these used to be taken as infinity, leaving what it placed at NaN.
        {"float beyond float range", oneComponent(R"("speed": 1e39)"), "/objects/0/components/0/speed",
         "1e+39 is out of the range of a 32-bit float"},
        {"position beyond float range", R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
         "/objects/0/position/1", "out of the range of a 32-bit float"},
        // Used to escape the loader as an error of another kind, and end the game.
        {"scale beyond double range", R"({"objects": [{"name": "A", "scale": [1, 1, 1e400]}]})", "/",
         "not valid JSON: number overflow parsing '1e400'"},
        {"rotation beyond float range", oneComponent(R"("turn": [0, 4e38, 0])"), "/objects/0/components/0/turn/1",
         "out of the range of a 32-bit float"},
        // Finite figures far beyond any plausible one used to load, and left a car stuck at 1,059 km/h
        // under a NaN camera.
        {"scale of 1e30", R"({"objects": [{"name": "A", "scale": [1, 1e30, 1]}]})", "/objects/0/scale/1",
         "1e+30 is not a plausible scale (0.001 to 1000 either way)"},
        {"scale of 0", R"({"objects": [{"name": "A", "scale": [1, 1, 0]}]})", "/objects/0/scale/2",
         "0 is not a plausible scale"},
        {"position of 3e38", R"({"objects": [{"name": "A", "position": [3e38, 0, 0]}]})", "/objects/0/position/0",
         "3e+38 is not a plausible position or offset in world units (0 to 100000 either way)"},
        {"angle of a billion degrees", R"({"objects": [{"name": "A", "rotation": [0, -1e9, 0]}]})",
         "/objects/0/rotation/1", "-1e+09 is not a plausible angle in degrees"},
        {"quaternion of length 0", R"({"objects": [{"name": "A", "rotation": [0, 0, 0, 0]}]})", "/objects/0/rotation",
         "a quaternion of length 0 is no rotation"},
        {"field measuring a speed", oneComponent(R"("speed": 5000)"), "/objects/0/components/0/speed",
         "5000 is not a plausible speed in units per second or km/h (0 to 1000 either way)"},
        {"field measuring an offset", oneComponent(R"("offset": [0, 0, -2e5])"), "/objects/0/components/0/offset/2",
         "-200000 is not a plausible position"},
        {"pool of a billion", oneComponent(R"("copies": 1000000000)"), "/objects/0/components/0/copies",
         "1e+09 is not a plausible number of copies in a pool (0 to 10000)"},
        {"figure of any other field", oneComponent(R"("route": [{"at": [0, 0, 0], "wait": 1e7}])"),
         "/objects/0/components/0/route/0/wait", "1e+07 is not a plausible figure (0 to 1e+06 either way)"},
        // Reading it used to overflow the stack.
        {"children nested 10,000 deep", R"({"objects": [)" + nestedChildren(10000) + "]}", "/",
         "nested deeper than 128 arrays and objects"},
        {"list of too many entries", oneComponent(R"("names": [)" + repeated("\"a\", ", 70000) + "\"a\"]"),
         "/objects/0/components/0/names", "a list of 70001 entries; at most 65536"},
        {"button argument of the wrong kind",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "Button",
            "onClick": [{"target": "A", "component": "Recorder", "method": "add", "argument": "lots"}]}]}]})",
         "/objects/0", "takes int"},
    };
    for (const BrokenScene& c : cases) {
        try {
            parse(c.json);
            // Does not end the test, so the remaining cases still run. An exception other than
            // LoadError is not caught here and fails the test.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::LoadError& e) {
            const std::string message = e.what();
            // The colon after the place makes the match exact: "/objects/0: " is not found in a
            // message about "/objects/0/colour: ".
            EXPECT_THAT(message, HasSubstr("fixture.json: " + c.where + ": ")) << c.what;
            EXPECT_THAT(message, HasSubstr(c.problem)) << c.what;
        }
    }
    EXPECT_THAT(journal, IsEmpty()) << "nothing half-loaded ran";
}

// `make` is a plain function pointer, so the lambdas that fill it cannot capture; all they need
// comes in through the path.
struct UnreadableFile {
    const char* what;
    void (*make)(const std::filesystem::path& file);
    const char* problem;
};

// Reading a FIFO used to block the load forever, and a file of any size was read whole.
TEST_F(SceneLoaderTest, AFileThatIsNotARegularFileOrTooLargeIsRefusedUnread) {
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so the
    // loader has to look at the kind of file before it opens it.
    const std::vector<UnreadableFile> cases = {
        {"FIFO", [](const std::filesystem::path& file) { ::mkfifo(file.c_str(), 0644); }, "a FIFO, not a regular file"},
        {"folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "a folder, not a regular file"},
        {"larger than 16 MiB",
         [](const std::filesystem::path& file) {
             // The stream creates the file, and the comma operator then yields the path. The
             // stream lives until the whole statement ends, so its buffered text may be written
             // after the resize; it lands at the start and leaves the size alone. The shift binds
             // before the bitwise or, giving 16777216 | 1 = 16777217 bytes, one more than 16 MiB.
             std::filesystem::resize_file((std::ofstream(file) << R"({"objects": []})", file), 16u << 20 | 1);
         },
         "larger than the 16 MiB"},
    };
    for (const UnreadableFile& c : cases) {
        const std::string asset = std::string(c.what) + ".json";
        // The loader is given only the name relative to folder(), yet its message must show the
        // full path.
        const std::filesystem::path file = folder() / asset;
        c.make(file);
        try {
            engine::SceneLoader(engine()).loadScene(asset);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::LoadError& e) {
            EXPECT_THAT(e.what(), HasSubstr(file.string() + ": /: cannot be read: " + c.problem)) << c.what;
        }
    }
}

TEST_F(SceneLoaderTest, AMissingFileIsNamed) {
    try {
        engine::SceneLoader(engine()).loadScene("scenes/Gone.json");
        ADD_FAILURE() << "accepted";
    } catch (const engine::LoadError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Gone.json"));
        EXPECT_THAT(e.what(), HasSubstr("cannot be read"));
    }
}

TEST_F(SceneLoaderTest, AButtonRunsItsBindingsWithTheirArguments) {
    // Targets are paths from the root object, so the button names its sibling as "Menu/Score".
    // Arguments are written as text and converted to what the method takes: "5" reaches add as an
    // integer, while "lots" is refused in the table above.
    auto roots = parse(R"({"objects": [{"name": "Menu", "children": [
        {"name": "Score", "components": [{"type": "Recorder"}]},
        {"name": "Play", "components": [{"type": "Button", "onClick": [
            {"target": "Menu/Score", "component": "Recorder", "method": "add", "argument": "5"},
            {"target": "Menu/Score", "component": "Recorder", "method": "say", "argument": "go"}]}]}]}]})");
    engine::Object& menu = engine().adopt(std::move(roots[0]));
    // Adoption lets the Recorder's own hooks write to the journal, so it is emptied to leave just
    // the calls made by the click, in the order of the bindings.
    journal.clear();
    auto* button = menu.find("Play")->getComponent<engine::Button>();
    button->click();
    EXPECT_THAT(journal, ElementsAre("Score.add 5", "Score.say go"));

    button->interactable = false;
    button->click();
    // Still the two entries of the first click: a button that is not interactable runs no
    // bindings.
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
}  // namespace enginetest
