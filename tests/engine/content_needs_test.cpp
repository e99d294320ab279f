// What components look up by name is in the content: every object, child, template, scene and
// clip that a component declares is held by each scene it is used in (and by each template the
// scene copies). The check runs on fixtures that show each fault, then on the game's content.
#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "tests/engine/ContentNeeds.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

class NeedyPlane : public kp::Component {
  KP_COMPONENT(NeedyPlane)
};

KP_REGISTER(NeedyPlane) {
  t.NeedsObject("Bounds/BoundUpLeft");
  t.NeedsChild("Body/[0]");
  t.NeedsChildClip("Body", "Roll");
  t.NeedsTemplate("Pools/Pool{1..2}");
  t.NeedsScene("Hangar");
}

class NeedyBullet : public kp::Component {
  KP_COMPONENT(NeedyBullet)
};

KP_REGISTER(NeedyBullet) {
  t.NeedsObject("Bounds");
  t.NeedsChild("Sprite");
}

// Copies the template its field names.
class NeedySpawner : public kp::Component {
  KP_COMPONENT(NeedySpawner)
  std::string spawn;
};

KP_REGISTER(NeedySpawner) { t.Field("spawn", &NeedySpawner::spawn); }

class NeedyHeir : public NeedyBullet {
  KP_COMPONENT(NeedyHeir)
};

KP_REGISTER(NeedyHeir) {
  t.Base<NeedyBullet>();
  t.NeedsChild("Trail");
}

TEST(ContentNeeds, FamiliesExpand) {
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"Bounds", {"Bounds"}},
      {"Bullets/BulletPool{0..2}",
       {"Bullets/BulletPool0", "Bullets/BulletPool1", "Bullets/BulletPool2"}},
      {"EnemyWave{9..10}/Row", {"EnemyWave9/Row", "EnemyWave10/Row"}},
      {"PowerUp{Tesla,Laser}Holder", {"PowerUpTeslaHolder", "PowerUpLaserHolder"}},
      {"A{1..2}{x,y}", {"A1x", "A1y", "A2x", "A2y"}},
      {"Tile{i}", {"Tile{i}"}},  // not a family: kept as written
      {"Down{3..1}", {"Down3", "Down2", "Down1"}},
      {"Open{1..2", {"Open{1..2"}},  // no closing brace
  };
  for (const Case& c : cases) EXPECT_EQ(kp::ExpandFamily(c.pattern), c.names) << c.pattern;
}

TEST(ContentNeeds, DeclarationsLandInTheTypeAndPassToHeirs) {
  const kp::TypeInfo& heir = NeedyHeir::StaticType();
  ASSERT_EQ(heir.needs.size(), 3u);
  EXPECT_EQ(heir.needs[0].kind, kp::NeedInfo::Kind::Object);
  EXPECT_EQ(heir.needs[0].path, "Bounds");
  EXPECT_EQ(heir.needs[2].kind, kp::NeedInfo::Kind::Child);
  EXPECT_EQ(heir.needs[2].path, "Trail");
  const kp::TypeInfo& plane = NeedyPlane::StaticType();
  ASSERT_EQ(plane.needs.size(), 5u);
  EXPECT_EQ(plane.needs[2].path, "Body");
  EXPECT_EQ(plane.needs[2].clip, "Roll");
  EXPECT_EQ(plane.needs[4].kind, kp::NeedInfo::Kind::Scene);
}

TEST(ContentNeeds, ARenamedObjectIsNamedWithComponentPathAndScene) {
  kp::Engine engine(kptest::ConfigFor(kptest::DataDir("needs")));
  kptest::NeedsCheck check(engine.Content());
  EXPECT_EQ(check.Scene("Hangar"), std::vector<std::string>{});
  EXPECT_EQ(
      check.Scene("Renamed"),
      (std::vector<std::string>{
          R"(scene "Renamed": NeedyPlane on "Plane": no object "Bounds/BoundUpLeft")",
          R"(template "Pools/Pool1" (copied in scene "Renamed"): NeedyBullet on "Pool1/Bullet0": no object "Bounds")",
          R"(template "Pools/Pool2" (copied in scene "Renamed"): NeedyBullet on "Pool2/Bullet0": no object "Bounds")",
      }));
}

// One fault per case, written over the fixture's good scene.
TEST(ContentNeeds, EachKindOfNeedIsChecked) {
  const std::string plane =
      R"({"name": "Plane", "components": [{"type": "NeedyPlane"}], "children": [BODY]})";
  const std::string body =
      R"({"name": "Body", "components": [{"type": "Animation", "clips": ["Test/Roll"]}], "children": [{"name": "Sprite"}]})";
  auto scene = [&](std::string b, std::string more = "") {
    std::string p = plane;
    p.replace(p.find("BODY"), 4, b);
    return R"({"objects": [{"name": "Bounds", "children": [{"name": "BoundUpLeft"}]}, )" + p +
           more + "]}";
  };
  const std::string spawner =
      R"(, {"name": "Spawner", "components": [{"type": "NeedySpawner", "spawn": "Drops/Star"}]})";
  auto replaced = [](std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    const char* what;
    std::string sceneText;
    bool withPool2;
    std::string buildList;
    std::string message;
  } cases[] = {
      {"a template of a family", scene(body), false, R"({"scenes": ["Hangar"]})",
       R"(scene "Hangar": NeedyPlane on "Plane": no template "Pools/Pool2" (of "Pools/Pool{1..2}"))"},
      {"a child by index", scene(replaced(body, R"({"name": "Sprite"})", "")), true,
       R"({"scenes": ["Hangar"]})",
       R"(scene "Hangar": NeedyPlane on "Plane": no child "Body/[0]")"},
      {"a clip", scene(replaced(body, "Test/Roll", "Test/Spin")), true, R"({"scenes": ["Hangar"]})",
       R"(scene "Hangar": NeedyPlane on "Plane": no clip or state "Roll" on child "Body")"},
      {"a scene", scene(body), true, R"({"scenes": ["Elsewhere", "Hangar2"]})",
       R"(scene "Hangar": NeedyPlane on "Plane": no scene "Hangar" in the build list)"},
      {"a template that a field names", scene(body, spawner), true, R"({"scenes": ["Hangar"]})",
       R"(template "Drops/Star" (copied in scene "Hangar"): NeedyBullet on "Star": no child "Sprite")"},
  };
  for (const Case& c : cases) {
    kptest::ScratchContent dir("needs");
    dir.Write("build.json", c.buildList);
    dir.Write("scenes/Hangar.json", c.sceneText);
    const char* pool =
        R"({"name": "Pool", "children": [{"name": "Bullet", "components": [{"type": "NeedyBullet"}], "children": [{"name": "Sprite"}]}]})";
    dir.Write("templates/Pools/Pool1.json", pool);
    if (c.withPool2) dir.Write("templates/Pools/Pool2.json", pool);
    dir.Write("templates/Drops/Star.json",
              R"({"name": "Star", "components": [{"type": "NeedyBullet"}]})");
    kp::Engine engine(kptest::ConfigFor(dir.Dir()));
    kptest::NeedsCheck check(engine.Content());
    EXPECT_EQ(check.Scene("Hangar"), std::vector<std::string>{c.message}) << c.what;
  }
}

// A template on its own: its children and templates; the objects it finds in a scene wait for
// a scene that copies it.
TEST(ContentNeeds, ATemplateAloneIsCheckedForItsChildren) {
  kptest::ScratchContent dir("needs-template");
  dir.Write(
      "templates/Pool.json",
      R"({"name": "Pool", "children": [{"name": "Bullet", "components": [{"type": "NeedyBullet"}]}]})");
  kp::Engine engine(kptest::ConfigFor(dir.Dir()));
  kptest::NeedsCheck check(engine.Content());
  EXPECT_EQ(check.Template("Pool"),
            std::vector<std::string>{
                R"(template "Pool": NeedyBullet on "Pool/Bullet": no child "Sprite")"});
}

// What today's game content lacks of what the game code looks up: screens and clips not built
// yet, missing alike from every gameplay scene (they share their screens), so written without
// the scene. The list only shrinks; a look-up broken by a change of content fails the test.
const std::vector<std::string> kKnownGaps = {};

TEST(ContentNeeds, TheGameContentHoldsWhatItsCodeLooksUp) {
  kp::Engine engine(kptest::ConfigFor(kp::DefaultContentDir()));
  std::string error;
  std::vector<std::string> scenes = engine.Content().BuildList(&error);
  if (scenes.empty()) GTEST_SKIP() << "the game has no build list yet";
  kptest::NeedsCheck check(engine.Content());
  std::vector<std::string> missing;
  for (const std::string& scene : scenes)
    for (std::string& line : check.Scene(scene)) missing.push_back(std::move(line));
  for (const std::string& path : engine.Content().AllTemplatePaths())
    for (std::string& line : check.Template(path)) missing.push_back(std::move(line));
  // A line without where it was found (`scene "Name": `, `template "Path": `) and without the
  // path of the component's object, which differs between a scene and a template alone.
  auto withoutScene = [](const std::string& line) {
    size_t end = line.find(": ");
    std::string rest = end == std::string::npos ? line : line.substr(end + 2);
    size_t on = rest.find(" on \"");
    size_t colon = on == std::string::npos ? std::string::npos : rest.find("\": ", on);
    if (colon != std::string::npos) rest = rest.substr(0, on) + rest.substr(colon + 1);
    return rest;
  };
  std::vector<std::string> seen;
  for (const std::string& line : missing) {
    std::string gap = withoutScene(line);
    if (std::find(kKnownGaps.begin(), kKnownGaps.end(), gap) == kKnownGaps.end())
      ADD_FAILURE() << line;
    else
      seen.push_back(gap);
  }
  for (const std::string& gap : kKnownGaps)
    if (std::find(seen.begin(), seen.end(), gap) == seen.end())
      ADD_FAILURE() << "now in the content, take it off the known gaps: " << gap;
}

}  // namespace
