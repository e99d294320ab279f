// Broken content: one clear line naming the file, the object and the field; nothing is lost.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "tests/engine/EngineTestSupport.h"

// Feeds the content loader deliberately broken JSON and checks how the failure is reported and
// what survives it. A table of cases pairs small content folders with one thing to load and the
// fragments the message must hold. For each row the parameterised test writes the folder, loads a
// good scene, then tries the bad load twice, once taking the error itself and once leaving it to
// the log. The component declared here gives the JSON typed fields to get wrong and counts
// awakenings, which the test resets before the bad load. Three separate tests cover the build
// list, repeated reads and files that are not regular.
class TestErrPart : public kp::Component {
  KP_COMPONENT(TestErrPart)
  static inline int awakes = 0;
  // A float, so a value can be a good double and still not fit: 1e300 parses but must be refused
  // with the range -3.4e38 to 3.4e38, while 1e400 must already fail as a number.
  float speed = 0;
  // An int, which lets rows tell two refusals apart: 1.5 must be rejected as not whole, and 1e300
  // as outside -2147483648 to 2147483647.
  int count = 0;
  // Errors inside a list name the item counting from zero. In [1, 2147483648] the second entry is
  // one past the largest int, and the message must say "item 1".
  std::vector<int> list;
  kp::Vec3 offset;
  // Written in JSON as a text; the row with "#12" expects a complaint that mentions a colour.
  kp::Color tint;
  // Can point at any object, so a reference fails here only when the path finds nothing or when
  // the JSON also names a component that the object lacks.
  kp::Ptr<kp::Object> target;
  // Typed to this component, so the object found must carry one. A reference to "Outer" resolves
  // to an existing object, but the scene helper gives it no components, and the message must say
  // it has no TestErrPart.
  kp::Ptr<TestErrPart> peer;
  // The counter is static and shared by all instances in the process, so it also counts parts
  // woken by good content. A test has to set it to zero after its good scene has loaded, or the
  // count says nothing about the bad one.
  void Awake() override { ++awakes; }
};
// The names given here are the keys the JSON uses and the ones messages repeat after the type, as
// in "TestErrPart.speed". A key that is not registered, such as the misspelt "sped", must be
// reported as no such field. Renaming an entry means changing the table rows that use it. The key
// "enabled" is not registered here, yet a row expects it to be checked as a true or false switch.
KP_REGISTER(TestErrPart) {
  t.Field("speed", &TestErrPart::speed);
  t.Field("count", &TestErrPart::count);
  t.Field("list", &TestErrPart::list);
  t.Field("offset", &TestErrPart::offset);
  t.Field("tint", &TestErrPart::tint);
  t.Field("target", &TestErrPart::target);
  t.Field("peer", &TestErrPart::peer);
}

namespace {

// One row of the table: what to write to disk, what to load, and what the failure must say. The
// test itself adds the good scene and the build list, so a row holds only the broken content and
// whatever that content needs, such as a working template to copy.
struct ErrorCase {
  // Doubles as the test's name once its other characters become underscores. Two rows must
  // therefore still differ after that replacement, because gtest refuses duplicate parameterised
  // test names.
  const char* what;
  // Pairs of file path and file text, with the path relative to the content folder. It may be
  // empty, as for the missing scene and the build index out of range, where the failure needs no
  // file at all.
  std::vector<std::pair<std::string, std::string>> files;
  std::string load;                 // "scene:Name" or "template:Path"
  std::vector<std::string> expect;  // parts the message must contain
};

// A scene "Bad" with one object "Outer" holding `inner` as its child.
std::pair<std::string, std::string> BadScene(const std::string& inner) {
  return {"scenes/Bad.json", R"({"objects": [{"name": "Outer", "children": [)" + inner + "]}]}"};
}

// A null default makes a parameter required: rows expect a copy without "calibre" to fail with a
// message that it needs a value. "barrels" defaults to 1 and may be left out. The two placeholders
// fill an int field and a list item, so numbers passed in "with" have to arrive as numbers. Rows
// also misspell these names, as "barels" and "calibur", to see the wrong name reported.
const char* kGunTemplate = R"({"params": {"calibre": null, "barrels": 1}, "name": "Gun",
  "components": [{"type": "TestErrPart", "count": "{calibre}", "list": ["{barrels}"]}]})";

// Valid on its own, so a failure in a row that copies it comes from the copy's overrides. The
// component sits on the root and "Inside" has none. That is why overriding TestErrPart on "Inside"
// must fail, while the override path "" reaches the root's component and fails only on a bad field
// or value.
const char* kGoodTemplate = R"({"name": "Good", "children": [{"name": "Inside"}],
  "components": [{"type": "TestErrPart", "target": {"ref": "Inside"}}]})";

// `text` written `n` times.
std::string Times(const std::string& text, int n) {
  // For lists the caller repeats the item with its comma and adds the last item by hand, since
  // JSON allows no trailing comma: 999 times "1, " and then "1" makes 1000 items. In the parameter
  // row, a holds 1000 values, b holds 1000 copies of a, which is 1000000, and c would hold 1000
  // copies of b. That is 1000000000, past the limit of 2000000, so the message must name
  // "params.c".
  std::string out;
  // With n of 0 or less the loop does not run and the result is empty.
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// A whole number too long for a double: 1 and 400 zeros.
const std::string kTooLong = "1" + std::string(400, '0');

// Family members each copying the next: a chain as long as the family.
const char* kChainFamily = R"({"family": "Chain/C{i}", "repeat": 5000, "each": {"next": "{i} + 1"},
  "member": {"name": "C{i}", "children": [{"template": "Chain/C{next}", "name": "Next"}]}})";

// Declared ahead of its definition so that the accessor below can call it while the long table
// stays underneath.
std::vector<ErrorCase> AllCases();

// Built once: some rows hold large hostile files, and every test process names every row.
const std::vector<ErrorCase>& Cases() {
  // A function-local static is built on the first call and kept until the process ends, so the
  // reference handed out stays good and later calls cost nothing.
  static const std::vector<ErrorCase> cases = AllCases();
  return cases;
}

// Several rows pin where a limit is hit, not just that it is. With 10000 rows of 10000 cells, each
// finished row adds 10001 objects, so Row0 to Row8 make 90009 and the limit of 100000 falls among
// the cells of Row9; that fragment leaves its quote open because the cell number is not checked.
// With the repeating template, each copy is 5001 objects: 19 copies make 95019 and the twentieth,
// Row19, goes over. Changing a count or a limit means working these names out again.
std::vector<ErrorCase> AllCases() {
  // Shared by the rows whose message must name the scene file. Many rows whose mistake sits in a
  // template or the styles file list this path as well as the other file, so the message has to
  // lead from the scene to the place of the mistake. A few, such as the error inside an included
  // part, check only the inner file.
  const std::string scene = "content-errors/scenes/Bad.json";
  // Sizes are chosen to pass one limit clearly. Forty nested objects each holding a list make 80
  // levels against a limit of 64. A step of 3e38 is a valid position by itself, and copy 1 still
  // fits at 3e38, but copy 2 would stand at 6e38, past the float range, so that copy is named. The
  // chain family has 5000 members, each containing the next, against a depth of 32. The row of
  // 300000 minus signs expects "division by zero", so a long run of signs must be worked through
  // and not refused as nesting.
  return {
      {"number beyond the range of a double in a scene",
       {BadScene(R"({"name": "Inner", "position": [0, 1e400, 0]})")},
       "scene:Bad",
       {scene, "line 1", "column 79", "1e400", "beyond the range"}},
      {"whole number too long for a double in a template",
       {{"templates/Long.json",
         "{\"name\": \"Long\",\n \"components\": [{\"type\": \"TestErrPart\", \"count\": " +
             kTooLong + "}]}"}},
       "template:Long",
       {"content-errors/templates/Long.json", "line 2", "beyond the range"}},
      {"number beyond the range of a double in the styles",
       {{"styles.json", R"({"styles": {"Fast": {"for": "TestErrPart", "speed": -1e999}}})"},
        BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "style": "Fast"}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "TestErrPart.style", "content-errors/styles.json", "-1e999",
        "beyond the range"}},
      {"number beyond the range of a double in a family",
       {{"templates/Waves/Wave.family.json",
         R"({"family": "Waves/Wave{i}", "repeat": 1e309, "member": {"name": "W"}})"}},
       "template:Waves/Wave0",
       {"content-errors/templates/Waves/Wave.family.json", "1e309", "beyond the range"}},
      {"lists nested too deep",
       {BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "list": )" +
                 std::string(200000, '[') + std::string(200000, ']') + "}]}")},
       "scene:Bad",
       {scene, "field \"list\"", "nested more than 64 deep"}},
      {"objects nested too deep",
       {{"templates/Deep.json",
         Times(R"({"name": "D", "children": [)", 40) + "{}" + Times("]}", 40)}},
       "template:Deep",
       {"content-errors/templates/Deep.json", "field \"children\"", "nested more than 64 deep"}},
      {"repeat inside a repeat",
       {BadScene(R"({"name": "Row{i}", "repeat": 10000, "children": [)"
                 R"({"name": "Cell{i}", "repeat": 10000}]})")},
       "scene:Bad",
       {scene, "object \"Outer/Row9/Cell", "field \"repeat\"", "more than 100000 objects"}},
      {"repeated copies of a repeating template",
       {{"templates/Row.json",
         R"({"name": "Row", "children": [{"name": "C{i}", "repeat": 5000}]})"},
        BadScene(R"({"template": "Row", "name": "Row{i}", "repeat": 5000})")},
       "scene:Bad",
       {scene, "object \"Outer/Row19\"", "field \"template\"", "more than 100000 objects"}},
      {"repeat count too large",
       {BadScene(R"({"name": "Inner{i}", "repeat": 20000})")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"repeat\"", "from 0 to 10000", "got 20000"}},
      {"repeat count that is not whole",
       {BadScene(R"({"name": "Inner{i}", "repeat": 2.5})")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"repeat\"", "whole number"}},
      {"first index out of range",
       {BadScene(R"({"name": "Inner{i}", "repeat": 2, "repeatFrom": 3e9})")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"repeatFrom\"", "from -1000000000 to 1000000000"}},
      {"first index from arithmetic beyond any number",
       {BadScene(R"({"name": "Row{i}", "repeat": 2, "each": {"start": ")" + kTooLong + " - " +
                 kTooLong +
                 R"("}, "children": [{"name": "C{i}", "repeat": 2, "repeatFrom": "{start}"}]})")},
       "scene:Bad",
       {scene, "Outer/Row{i}", "field \"each.start\"", "beyond the range of a number"}},
      {"arithmetic whose result is beyond any number",
       {BadScene(R"({"name": "Row{i}", "repeat": 2, "each": {"y": "{i} * )" +
                 std::string(200, '9') + " * " + std::string(200, '9') + R"("}})")},
       "scene:Bad",
       {scene, "Outer/Row{i}", "field \"each.y\"", "beyond the range of a number"}},
      {"arithmetic nested too deep",
       {BadScene(R"({"name": "Row{i}", "repeat": 2, "each": {"y": ")" + std::string(100000, '(') +
                 "{i}" + std::string(100000, ')') + R"("}})")},
       "scene:Bad",
       {scene, "Outer/Row{i}", "field \"each.y\"", "nested more than 32 deep"}},
      {"arithmetic of many signs",
       {BadScene(R"({"name": "Row{i}", "repeat": 2, "each": {"y": "1 - )" +
                 std::string(300000, '-') + R"(2 / 0"}})")},
       "scene:Bad",
       {scene, "Outer/Row{i}", "field \"each.y\"", "division by zero"}},
      {"number in arithmetic that is not a number",
       {BadScene(R"({"name": "Row{i}", "repeat": 2, "each": {"y": "{i} + 1.2.3"}})")},
       "scene:Bad",
       {scene, "Outer/Row{i}", "field \"each.y\"", "\"1.2.3\" is not a number"}},
      {"step beyond the range of a position",
       {BadScene(R"({"name": "Inner{i}", "repeat": 2, "step": [1e300, 0]})")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"step\"", "from -3.4e38 to 3.4e38"}},
      {"repeat whose step carries copies beyond any position",
       {BadScene(R"({"name": "Inner{i}", "repeat": 3, "step": [3e38, 0]})")},
       "scene:Bad",
       {scene, "Outer/Inner2", "field \"step\"", "copy 2"}},
      {"scale beyond the range of a float",
       {BadScene(R"({"name": "Inner", "scale": 1e39})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"scale\"", "from -3.4e38 to 3.4e38"}},
      {"number field beyond the range of a float",
       {BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "speed": 1e300}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"TestErrPart.speed\"", "from -3.4e38 to 3.4e38"}},
      {"whole number field beyond any whole number",
       {BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "count": 1e300}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"TestErrPart.count\"", "from -2147483648 to 2147483647"}},
      {"whole number field just past its type",
       {BadScene(
           R"({"name": "Inner", "components": [{"type": "TestErrPart", "list": [1, 2147483648]}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"TestErrPart.list\"", "item 1",
        "from -2147483648 to 2147483647"}},
      {"template chain deeper than any content needs",
       {{"templates/Chain/C.family.json", kChainFamily}},
       "template:Chain/C0",
       {"content-errors/templates/Chain/C.family.json", "object \"Next\"", "field \"template\"",
        "more than 32 deep"}},
      {"parameter defaults that multiply each other",
       {{"templates/Laughs.json", R"({"params": {"a": [)" + Times("1, ", 999) + R"(1], "b": [)" +
                                      Times(R"("{a}", )", 999) + R"("{a}"], "c": [)" +
                                      Times(R"("{b}", )", 999) + R"("{b}"]}, "name": "Laughs"})"}},
       "template:Laughs",
       {"content-errors/templates/Laughs.json", "field \"params.c\"", "more than 2000000 values"}},
      {"repeated copies of a long list",
       {BadScene(R"({"name": "Inner{i}", "repeat": 10000, "components": [{"type": "TestErrPart", )"
                 R"("list": [)" +
                 Times("1, ", 999) + "1]}]}")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"TestErrPart.list\"", "more than 2000000 values"}},
      {"styles based on styles without end",
       {{"styles.json", R"({"styles": {"S0": {"base": "S1"}, )" +
                            [] {
                              // Writes the middle of the styles object. Each entry ends in a comma
                              // and a space, which is valid only because the final style is added
                              // after the lambda returns.
                              std::string out;
                              // Runs from S1 to S99999, each based on the next number. S0 is
                              // written before the loop and S100000, which has no base, after it.
                              // The chain is therefore 100000 links long but does end, so the
                              // expected message speaks of more than 16 levels, not of a style
                              // based on itself.
                              for (int i = 1; i < 100000; ++i)
                                out += "\"S" + std::to_string(i) + "\": {\"base\": \"S" +
                                       std::to_string(i + 1) + "\"}, ";
                              return out;
                            }() +
                            R"("S100000": {}}})"},
        BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "style": "S0"}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "TestErrPart.style", "style \"S0\"", "more than 16 deep"}},
      {"line break in a template path",
       {BadScene(R"({"template": "Two\nLines\u0000", "name": "Inner"})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"template\"", "no template \"Two\\nLines\\u0000\""}},
      {"line break in a text where a number belongs",
       {BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "speed": "1\n2"}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "TestErrPart.speed", "got \"1\\n2\""}},
      {"template path longer than any file name",
       {BadScene(R"({"template": ")" + std::string(5000, 'a') + R"(", "name": "Inner"})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"template\"", "no template \"aaaa"}},
      {"family declaring one member twice",
       {{"templates/Waves/Wave.family.json",
         R"({"family": "Waves/Wave", "repeat": 2, "member": {"name": "W"}})"}},
       "template:Waves/Wave",
       {"templates/Waves/Wave.family.json", "object \"Waves/Wave\"", "field \"family\"",
        "declares it twice"}},
      {"parts including each other",
       {{"templates/PartA.json", R"({"objects": [{"include": "PartB"}]})"},
        {"templates/PartB.json", R"({"objects": [{"include": "PartA"}]})"},
        BadScene(R"({"include": "PartA"})")},
       "scene:Bad",
       {scene, "templates/PartB.json", "field \"include\"", "itself"}},
      {"bad JSON syntax",
       {{"scenes/Bad.json", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}"}},
       "scene:Bad",
       {scene, "line 2", "column"}},
      {"unknown key",
       {BadScene(R"({"name": "Inner", "colour": "red"})")},
       "scene:Bad",
       {scene, "object \"Outer/Inner\"", "field \"colour\"", "unknown key"}},
      {"unknown component type",
       {BadScene(R"({"name": "Inner", "components": [{"type": "TestNoSuchType"}]})")},
       "scene:Bad",
       {scene, "object \"Outer/Inner\"", "field \"type\"", "TestNoSuchType"}},
      {"unknown field",
       {BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "sped": 1}]})")},
       "scene:Bad",
       {scene, "object \"Outer/Inner\"", "TestErrPart.sped", "no such field"}},
      {"text for a number",
       {BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "speed": "fast"}]})")},
       "scene:Bad",
       {scene, "object \"Outer/Inner\"", "field \"TestErrPart.speed\"", "expected a number"}},
      {"fraction for a whole number",
       {BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "count": 1.5}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "TestErrPart.count", "whole number"}},
      {"wrong item in a list",
       {BadScene(
           R"({"name": "Inner", "components": [{"type": "TestErrPart", "list": [1, "x"]}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "TestErrPart.list", "item 1"}},
      {"bad colour",
       {BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "tint": "#12"}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "TestErrPart.tint", "colour"}},
      {"switch that is not true or false",
       {BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "enabled": "no"}]})")},
       "scene:Bad",
       {scene, "object \"Outer/Inner\"", "TestErrPart.enabled", "true or false"}},
      {"wrong type for a transform",
       {BadScene(R"({"name": "Inner", "position": "up"})")},
       "scene:Bad",
       {scene, "object \"Outer/Inner\"", "field \"position\""}},
      {"wrong type for the active flag",
       {BadScene(R"({"name": "Inner", "active": 1})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"active\""}},
      {"reference to a missing object",
       {BadScene(
           R"({"name": "Inner", "components": [{"type": "TestErrPart", "target": {"ref": "Outer/Nope"}}]})")},
       "scene:Bad",
       {scene, "object \"Outer/Inner\"", "field \"TestErrPart.target\"", "\"Outer/Nope\""}},
      {"reference to an object without the component",
       {BadScene(
           R"({"name": "Inner", "components": [{"type": "TestErrPart", "peer": {"ref": "Outer"}}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "TestErrPart.peer", "has no TestErrPart"}},
      {"reference naming a component the object lacks",
       {BadScene(
           R"({"name": "Inner", "components": [{"type": "TestErrPart", "target": {"ref": "Outer", "component": "TestErrPart"}}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "TestErrPart.target", "no TestErrPart"}},
      {"missing template",
       {BadScene(R"({"template": "Nowhere/Thing", "name": "Inner"})")},
       "scene:Bad",
       {scene, "object \"Outer/Inner\"", "field \"template\"", "Nowhere/Thing"}},
      {"template containing itself",
       {{"templates/Loop.json",
         R"({"name": "Loop", "children": [{"template": "Loop", "name": "Again"}]})"}},
       "template:Loop",
       {"content-errors/templates/Loop.json", "object \"Again\"", "field \"template\"", "itself"}},
      {"templates containing each other",
       {{"templates/A.json", R"({"name": "A", "children": [{"template": "B", "name": "ToB"}]})"},
        {"templates/B.json", R"({"name": "B", "children": [{"template": "A", "name": "ToA"}]})"}},
       "template:A",
       {"templates/B.json", "object \"ToA\"", "field \"template\"", "itself"}},
      {"override of a missing child",
       {{"templates/Good.json", kGoodTemplate},
        BadScene(
            R"({"template": "Good", "name": "Copy", "overrides": {"Nope": {"active": false}}})")},
       "scene:Bad",
       {scene, "object \"Outer/Copy/Nope\"", "field \"overrides\"", "no such object"}},
      {"override of a component the child lacks",
       {{"templates/Good.json", kGoodTemplate},
        BadScene(
            R"({"template": "Good", "name": "Copy", "overrides": {"Inside": {"TestErrPart": {"speed": 1}}}})")},
       "scene:Bad",
       {scene, "Outer/Copy/Inside", "field \"TestErrPart\""}},
      {"override of an unknown field",
       {{"templates/Good.json", kGoodTemplate},
        BadScene(
            R"({"template": "Good", "name": "Copy", "overrides": {"": {"TestErrPart": {"sped": 1}}}})")},
       "scene:Bad",
       {scene, "Outer/Copy", "TestErrPart.sped"}},
      {"override with a value of the wrong type",
       {{"templates/Good.json", kGoodTemplate},
        BadScene(
            R"({"template": "Good", "name": "Copy", "overrides": {"": {"TestErrPart": {"speed": [1]}}}})")},
       "scene:Bad",
       {scene, "Outer/Copy", "TestErrPart.speed", "expected a number"}},
      {"error inside a template a scene copies",
       {{"templates/Broken.json",
         R"({"name": "Broken", "children": [{"name": "Part", "bogus": 1}]})"},
        BadScene(R"({"template": "Broken", "name": "Copy"})")},
       "scene:Bad",
       {scene, "templates/Broken.json", "object \"Part\"", "field \"bogus\""}},
      {"bad value inside a template",
       {{"templates/Slow.json",
         R"({"name": "Slow", "children": [{"name": "Part", "components": [{"type": "TestErrPart", "speed": true}]}]})"}},
       "template:Slow",
       {"content-errors/templates/Slow.json", "object \"Slow/Part\"",
        "field \"TestErrPart.speed\""}},
      {"template file that is not an object",
       {{"templates/List.json", "[1, 2, 3]"}},
       "template:List",
       {"templates/List.json", "expected an object"}},
      {"scene without objects",
       {{"scenes/Bad.json", R"({"things": []})"}},
       "scene:Bad",
       {scene, "objects"}},
      {"missing scene", {}, "scene:Absent", {"Absent", "content-errors/scenes/Absent.json"}},
      {"build index out of range", {}, "scene:9", {"build index 9"}},
      {"children that are not a list",
       {BadScene(R"({"name": "Inner", "children": {"name": "X"}})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"children\""}},
      {"components that are not a list",
       {BadScene(R"({"name": "Inner", "components": {"type": "TestErrPart"}})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"components\""}},
      {"component that is not an object",
       {BadScene(R"({"name": "Inner", "components": ["TestErrPart"]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"components\""}},
      {"component without a type",
       {BadScene(R"({"name": "Inner", "components": [{"speed": 1}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "type"}},
      {"child that is not an object",
       {BadScene(R"(12)")},
       "scene:Bad",
       {scene, "Outer", "expected an object"}},
      {"name that is not a text",
       {BadScene(R"({"name": 5})")},
       "scene:Bad",
       {scene, "Outer", "field \"name\""}},
      {"negative repeat",
       {BadScene(R"({"name": "Inner{i}", "repeat": -2})")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"repeat\""}},
      {"bad step",
       {BadScene(R"({"name": "Inner{i}", "repeat": 2, "step": "right"})")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"step\""}},
      {"overrides that are not an object",
       {{"templates/Good.json", kGoodTemplate},
        BadScene(R"({"template": "Good", "name": "Copy", "overrides": ["Inside"]})")},
       "scene:Bad",
       {scene, "Outer/Copy", "field \"overrides\""}},
      {"reference path that is not a text",
       {BadScene(
           R"({"name": "Inner", "components": [{"type": "TestErrPart", "target": {"ref": 3}}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "TestErrPart.target"}},
      {"template path that is not a text",
       {BadScene(R"({"template": 3, "name": "Inner"})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"template\""}},
      {"unknown template parameter",
       {{"templates/Gun.json", kGunTemplate},
        BadScene(R"({"template": "Gun", "name": "Copy", "with": {"calibre": 9, "barels": 2}})")},
       "scene:Bad",
       {scene, "object \"Outer/Copy\"", "field \"with.barels\"", "no parameter", "calibre"}},
      {"missing template parameter",
       {{"templates/Gun.json", kGunTemplate},
        BadScene(R"({"template": "Gun", "name": "Copy", "with": {"barrels": 2}})")},
       "scene:Bad",
       {scene, "object \"Outer/Copy\"", "field \"with\"", "needs a value for \"calibre\""}},
      {"parameter values that are not an object",
       {{"templates/Gun.json", kGunTemplate},
        BadScene(R"({"template": "Gun", "name": "Copy", "with": [9]})")},
       "scene:Bad",
       {scene, "Outer/Copy", "field \"with\""}},
      {"parameter values for an object that copies nothing",
       {BadScene(R"({"name": "Inner", "with": {"calibre": 9}})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"with\"", "copies no template"}},
      {"parameters declared below a template's root",
       {{"templates/Deep.json",
         R"({"name": "Deep", "children": [{"name": "Low", "params": {}}]})"}},
       "template:Deep",
       {"content-errors/templates/Deep.json", "object \"Low\"", "field \"params\"", "root"}},
      {"bad parameter name",
       {{"templates/Odd.json", R"({"params": {"two words": 1}, "name": "Odd"})"}},
       "template:Odd",
       {"templates/Odd.json", "object \"Odd\"", "field \"params.two words\""}},
      {"unknown value in a text",
       {{"templates/Gun.json", kGunTemplate},
        BadScene(
            R"({"template": "Gun", "name": "Copy", "with": {"calibre": 9}, "overrides": {"": {"TestErrPart": {"list": ["{calibur}"]}}}})")},
       "scene:Bad",
       {scene, "Outer/Copy", "field \"overrides\"", "no value named \"calibur\""}},
      {"unknown value inside a template",
       {{"templates/Gun.json",
         R"({"params": {"calibre": null}, "name": "Gun", "components": [{"type": "TestErrPart", "count": "{calibr}"}]})"},
        BadScene(R"({"template": "Gun", "name": "Copy", "with": {"calibre": 9}})")},
       "scene:Bad",
       {scene, "templates/Gun.json", "object \"Gun\"", "field \"TestErrPart.count\"", "\"calibr\"",
        "calibre"}},
      {"index used outside a repeat",
       {BadScene(R"({"name": "Inner{i}"})")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"name\"", "no value named \"i\""}},
      {"list written into a text",
       {BadScene(
           R"({"name": "Inner{i}", "repeat": 2, "each": {"pair": [[1, 2], [3, 4]]}, "tag": "t{pair}"})")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"tag\"", "cannot be written into a text"}},
      {"repeat list of the wrong length",
       {BadScene(R"({"name": "Inner{i}", "repeat": 3, "each": {"tier": [1, 2]}})")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"each.tier\"", "2 values for 3 copies"}},
      {"repeat values that are not an object",
       {BadScene(R"({"name": "Inner{i}", "repeat": 3, "each": [1, 2, 3]})")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"each\""}},
      {"repeat value named i",
       {BadScene(R"({"name": "Inner{i}", "repeat": 2, "each": {"i": [5, 6]}})")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"each.i\""}},
      {"bad arithmetic in a repeat value",
       {BadScene(R"({"name": "Inner{i}", "repeat": 2, "each": {"y": "{i} * (2 + 1"}})")},
       "scene:Bad",
       {scene, "Outer/Inner{i}", "field \"each.y\"", "not closed"}},
      {"repeat count from a value that is not a number",
       {{"templates/Gun.json", kGunTemplate},
        {"templates/Rack.json",
         R"({"params": {"n": "three"}, "name": "Rack", "children": [{"template": "Gun", "name": "G{i}", "repeat": "{n}", "with": {"calibre": 1}}]})"}},
       "template:Rack",
       {"templates/Rack.json", "object \"G{i}\"", "field \"repeat\"", "a count"}},
      {"include of a single object",
       {{"templates/Gun.json", kGunTemplate},
        BadScene(R"({"include": "Gun", "with": {"calibre": 1}})")},
       "scene:Bad",
       {scene, "object \"Outer/Gun\"", "field \"include\"", "not a part"}},
      {"template copy of a part",
       {{"templates/Pair.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})"},
        BadScene(R"({"template": "Pair", "name": "Copy"})")},
       "scene:Bad",
       {scene, "object \"Outer/Copy\"", "field \"template\"", "include"}},
      {"unknown key in an include",
       {{"templates/Pair.json", R"({"objects": [{"name": "A"}]})"},
        BadScene(R"({"include": "Pair", "name": "P"})")},
       "scene:Bad",
       {scene, "object \"Outer/Pair\"", "field \"name\""}},
      {"error inside an included part",
       {{"templates/Pair.json",
         R"({"objects": [{"name": "A", "components": [{"type": "TestErrPart", "speed": "x"}]}]})"},
        BadScene(R"({"include": "Pair"})")},
       "scene:Bad",
       {"templates/Pair.json", "object \"Outer/A\"", "field \"TestErrPart.speed\""}},
      {"unknown style",
       {{"styles.json", R"({"styles": {"Fast": {"for": "TestErrPart", "speed": 9}}})"},
        BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "style": "Slow"}]})")},
       "scene:Bad",
       {scene, "object \"Outer/Inner\"", "field \"TestErrPart.style\"", "no style \"Slow\"",
        "content-errors/styles.json"}},
      {"style for another component type",
       {{"styles.json", R"({"styles": {"Big": {"for": "Text", "fontSize": 90}}})"},
        BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "style": "Big"}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "field \"TestErrPart.style\"", "style \"Big\"", "for Text"}},
      {"style with a field the type lacks",
       {{"styles.json", R"({"styles": {"Fast": {"for": "TestErrPart", "sped": 9}}})"},
        BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "style": "Fast"}]})")},
       "scene:Bad",
       {"content-errors/styles.json", "style \"Fast\"", "field \"TestErrPart.sped\"", scene,
        "Outer/Inner"}},
      {"style based on itself",
       {{"styles.json", R"({"styles": {"A": {"base": "B"}, "B": {"base": "A"}}})"},
        BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "style": "A"}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "TestErrPart.style", "based on itself"}},
      {"style without a styles file",
       {BadScene(R"({"name": "Inner", "components": [{"type": "TestErrPart", "style": "A"}]})")},
       "scene:Bad",
       {scene, "Outer/Inner", "TestErrPart.style", "styles.json"}},
      {"family member of a broken family",
       {{"templates/Waves/Wave.family.json",
         R"({"family": "Waves/Wave{i}", "repeat": 3, "each": {"speed": [1, 2]}, "member": {"name": "W"}})"}},
       "template:Waves/Wave1",
       {"content-errors/templates/Waves/Wave.family.json", "Waves/Wave{i}", "field \"each.speed\"",
        "2 values for 3 copies"}},
      {"family member outside the family's folder",
       {{"templates/Waves/Wave.family.json",
         R"({"family": "Other/Wave{i}", "repeat": 2, "member": {"name": "W"}})"}},
       "template:Waves/Wave0",
       {"templates/Waves/Wave.family.json", "object \"Other/Wave0\"", "field \"family\"",
        "folder"}},
      {"family member that is also a file",
       {{"templates/Waves/Wave.family.json",
         R"({"family": "Waves/Wave{i}", "repeat": 2, "member": {"name": "W"}})"},
        {"templates/Waves/Wave1.json", R"({"name": "W1"})"}},
       "template:Waves/Wave0",
       {"templates/Waves/Wave.family.json", "object \"Waves/Wave1\"", "field \"family\"",
        "a file as well"}},
      {"family without a count",
       {{"templates/Waves/Wave.family.json",
         R"({"family": "Waves/Wave{i}", "member": {"name": "W"}})"}},
       "template:Waves/Wave0",
       {"templates/Waves/Wave.family.json", "field \"repeat\""}},
      {"error inside a family member",
       {{"templates/Waves/Wave.family.json",
         R"({"family": "Waves/Wave{i}", "repeat": 2, "member": {"name": "W{i}", "components": [{"type": "TestErrPart", "count": "{nope}"}]}})"}},
       "template:Waves/Wave1",
       {"templates/Waves/Wave.family.json", "object \"W{i}\"", "field \"TestErrPart.count\"",
        "\"nope\""}},
  };
}

// Added to failed checks, so that a missing fragment is shown together with the whole message that
// was produced.
std::string Describe(const std::string& error) { return "\n  message: " + error; }

// The parameter is a row number, not the row. gtest copies and prints parameters, and some rows
// hold hundreds of thousands of characters.
class ContentErrors : public ::testing::TestWithParam<size_t> {};

// The order of steps carries the checks: load good content, reset the counter, start capturing the
// log, then fail. Anything logged or woken after that point belongs to the bad load. The same
// failure is then caused again without an error argument, which must move the message from the
// caller to the log.
TEST_P(ContentErrors, OneLineNamingFileObjectAndField) {
  const ErrorCase c = Cases()[GetParam()];
  SCOPED_TRACE(c.what);
  // Declared before the engine and so destroyed after it, which keeps the folder object alive for
  // as long as the engine may read from it.
  kptest::ScratchContent dir("content-errors");
  // The folder's name shows in messages; keep it fixed.
  std::string root = dir.Dir() + "/content-errors";
  // Puts paths from a row under the fixed folder name, the same prefix that expected messages such
  // as "content-errors/styles.json" begin with.
  auto write = [&](const std::string& rel, const std::string& text) {
    dir.Write("content-errors/" + rel, text);
  };
  // Two scenes are listed, so the valid build indexes are 0 and 1 and a row asking for "9" is out
  // of range. "Absent" is not listed, and its row expects the message to name the scene file that
  // was looked for.
  write("build.json", R"({"scenes": ["Good", "Bad"]})");
  // The survivor carries the counting component too, so the good scene wakes one part of its own
  // before the counter is reset.
  write("scenes/Good.json",
        R"({"objects": [{"name": "Survivor", "components": [{"type": "TestErrPart"}]}]})");
  // The files go to disk before the engine exists, so its first look at the folder already finds
  // the broken content.
  for (auto& [rel, text] : c.files) write(rel, text);

  kp::Engine engine(kptest::ConfigFor(root));
  // An assertion, not an expectation: without a loaded scene the later checks on what survived
  // would mean nothing, and the active scene could not be asked for its name.
  ASSERT_TRUE(engine.LoadSceneNow("Good"));
  // The count is left over from the good scene just loaded and from rows run earlier in the same
  // process.
  TestErrPart::awakes = 0;
  // Starts after the good load, so the line counts below cover only what the bad content causes.
  kptest::LogCapture logs;
  std::string error;
  bool ok;
  // The prefix picks the entry point and is then cut off by length: 6 characters for "scene:" and
  // 9 for "template:". So "template:Waves/Wave0" instantiates "Waves/Wave0". A row with any other
  // prefix would fall into the template branch.
  if (c.load.rfind("scene:", 0) == 0) {
    ok = engine.LoadSceneNow(c.load.substr(6), &error);
  } else {
    ok = engine.Instantiate(c.load.substr(9), {}, {}, nullptr, &error) != nullptr;
  }
  // Stops the test here if the broken content loaded after all, since the scene checks below
  // assume that nothing replaced the good one.
  ASSERT_FALSE(ok);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos) << Describe(error);
  // Each fragment only has to appear somewhere in the message. Their order and the words between
  // them are not checked, so wording can change around them.
  for (auto& part : c.expect)
    EXPECT_NE(error.find(part), std::string::npos) << part << Describe(error);
  // With an error argument given, the log must stay silent or the failure would be reported twice.
  // Reading the first line in the failure text is sound because gtest evaluates what is streamed
  // only when the check fails, which here means that the list is not empty.
  EXPECT_TRUE(logs.lines.empty()) << "the caller was given the error: " << logs.lines.front();

  // Nothing is lost: the scene that was loaded stays, and nothing of the bad file woke.
  EXPECT_EQ(engine.ActiveScene()->Name(), "Good");
  // Exactly one root means that a failed instantiate left no half-built object in the scene.
  // Finding the survivor alone would not show that.
  EXPECT_EQ(engine.ActiveScene()->RootCount(), 1);
  EXPECT_NE(engine.Find("Survivor"), nullptr);
  // Many rows break halfway through a file, after valid parts have been read, so this checks that
  // no such part wakes before the whole load has succeeded.
  EXPECT_EQ(TestErrPart::awakes, 0);
  // Runs a frame on the surviving scene after the failure. Anything it logged would spoil the
  // exact line count further down.
  engine.Frame();

  // The same error again, without an out-parameter: one log line.
  if (c.load.rfind("scene:", 0) == 0) {
    // This branch uses LoadScene, which is given no error argument here, and runs a frame before
    // the log is checked, so the report counts whether it is made during the call or during the
    // frame.
    engine.LoadScene(c.load.substr(6));
    engine.Frame();
  } else {
    // Without an error argument the null result is all the caller gets, and the reason has to be
    // in the log.
    EXPECT_EQ(engine.Instantiate(c.load.substr(9)), nullptr);
  }
  // Counts everything since the capture began, so it proves both that the second attempt logged
  // once and that the first stayed silent. It has to stop the test on failure, because the next
  // lines index the first entry.
  ASSERT_EQ(logs.lines.size(), 1u);
  EXPECT_EQ(logs.lines[0].find('\n'), std::string::npos);
  // Compares the log with the message from the first attempt. The log line may add text around it,
  // but the message must appear in it whole, so both ways of reporting say the same thing and a
  // repeated failure reads the same.
  EXPECT_NE(logs.lines[0].find(error), std::string::npos) << logs.lines[0] << Describe(error);
  EXPECT_NE(engine.Find("Survivor"), nullptr);
}

// Range leaves out its end value, so the parameters run from 0 to the last row and a new row in
// the table becomes a test without a change here. Asking for the size builds the table when gtest
// evaluates this generator.
INSTANTIATE_TEST_SUITE_P(ContentLoad, ContentErrors, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name;
                           // gtest accepts only letters, digits and underscores in these names, so
                           // everything else is replaced: "family member outside the family's
                           // folder" becomes "family_member_outside_the_family_s_folder". The cast
                           // is needed because std::isalnum is undefined for negative values,
                           // which a plain char can hold.
                           for (char ch : std::string(Cases()[info.param].what))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// The scene list is a text where a list belongs. It must not be taken as a list of one scene: the
// result is empty and the message names the file and the field.
TEST(ContentErrorsMisc, UnreadableBuildListIsReported) {
  kptest::ScratchContent dir("content-errors");
  dir.Write("content-errors/build.json", R"({"scenes": "Main"})");
  kp::Engine engine(kptest::ConfigFor(dir.Dir() + "/content-errors"));
  std::string error;
  EXPECT_TRUE(engine.Content().BuildList(&error).empty());
  EXPECT_NE(error.find("content-errors/build.json"), std::string::npos) << error;
  EXPECT_NE(error.find("field \"scenes\""), std::string::npos) << error;
  // "0" asks for a scene by its build index, which needs the list, so the load must fail with a
  // message that points at build.json and not at some scene file.
  EXPECT_FALSE(engine.LoadSceneNow("0", &error));
  EXPECT_NE(error.find("build.json"), std::string::npos) << error;
}

// Asks the library directly, without an engine load in between. The second request must give the
// same answer as the first, whether the library reads the file again or remembers the failure.
TEST(ContentErrorsMisc, ReadingTheSameBrokenFileTwiceGivesTheSameMessage) {
  kptest::ScratchContent dir("content-errors");
  dir.Write("content-errors/templates/T.json",
            R"({"name": "T", "children": [{"name": "C", "oops": 1}]})");
  kp::Engine engine(kptest::ConfigFor(dir.Dir() + "/content-errors"));
  std::string first, second;
  EXPECT_EQ(engine.Content().Template("T", &first), nullptr);
  EXPECT_EQ(engine.Content().Template("T", &second), nullptr);
  EXPECT_EQ(first, second);
  // Without this, two empty messages would pass the comparison above.
  EXPECT_FALSE(first.empty());
}

// Both scenes exist on disk under the right names but are not regular files. The loader has to
// find that out before it reads, and the message must state the kind of problem and not a JSON
// syntax error.
TEST(ContentErrorsMisc, ContentFileThatIsNotARegularFileIsRefusedUnread) {
  kptest::ScratchContent dir("content-errors");
  dir.Write("content-errors/build.json", R"({"scenes": ["Endless", "Folder"]})");
  // Also creates the scenes folder on the way, which the symlink on the next line needs, so the
  // two lines cannot be swapped.
  std::filesystem::create_directories(dir.Dir() + "/content-errors/scenes/Folder.json");
  // Reading /dev/zero never reaches an end, so a loader that tried to take in the whole file would
  // hang or run out of memory and never return an error.
  std::filesystem::create_symlink("/dev/zero", dir.Dir() + "/content-errors/scenes/Endless.json");
  kp::Engine engine(kptest::ConfigFor(dir.Dir() + "/content-errors"));
  std::string error;
  EXPECT_FALSE(engine.LoadSceneNow("Endless", &error));
  EXPECT_NE(error.find("content-errors/scenes/Endless.json: is not a regular file"),
            std::string::npos)
      << error;
  // Reuses the same error text, so the message about the folder has to be written even though an
  // earlier one is still in it.
  EXPECT_FALSE(engine.LoadSceneNow("Folder", &error));
  EXPECT_NE(error.find("content-errors/scenes/Folder.json: is a folder"), std::string::npos)
      << error;
}

}  // namespace
