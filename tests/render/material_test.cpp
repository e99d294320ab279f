// Material float parameters: set and read from code and content, one material per renderer.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/engine/EngineTestSupport.h"

namespace kp {
namespace {

// Follows material floats from direct calls on a Material, through two renderers in one engine, to
// a template loaded from JSON in a scratch folder. Values are held as pairs of name and number in
// the order they were first set. The content tests write the files first, then build an engine on
// that folder, load the scene and instantiate the template; a bad value makes Instantiate return
// null and fill in an error.
TEST(MaterialFloats, SetReadAndOverwrite) {
  Material m;
  EXPECT_FALSE(m.HasFloat("_StartSeed"));
  EXPECT_EQ(m.GetFloat("_StartSeed"), 0) << "a parameter never set reads 0";
  m.SetFloat("_StartSeed", 417.5f);
  m.SetFloat("_Glow", -2);
  m.SetFloat("_StartSeed", 12);  // overwritten in place, not added twice
  EXPECT_TRUE(m.HasFloat("_StartSeed"));
  EXPECT_EQ(m.GetFloat("_StartSeed"), 12);
  EXPECT_EQ(m.GetFloat("_Glow"), -2);
  EXPECT_EQ(m.GetFloat("_startseed"), 0) << "names are exact";
  // Three sets of two names leave two entries, and the overwritten one keeps its first place.
  ASSERT_EQ(m.floats.entries.size(), 2u);
  EXPECT_EQ(m.floats.entries[0].first, "_StartSeed");
}

TEST(MaterialFloats, EachRendererOwnsItsMaterial) {
  Engine engine;
  auto* a = engine.CreateObject("BoltA")->Add<SpriteRenderer>();
  auto* b = engine.CreateObject("BoltB")->Add<SpriteRenderer>();
  a->material.SetFloat("_StartSeed", 1);
  b->material.SetFloat("_StartSeed", 2);
  // A copy changed and handed back changes only the renderer it is given to.
  Material m = a->material;
  m.SetFloat("_StartSeed", 900);
  EXPECT_EQ(a->material.GetFloat("_StartSeed"), 1);
  // Assignment copies the floats, so b takes 900 while a keeps its 1.
  b->material = m;
  EXPECT_EQ(a->material.GetFloat("_StartSeed"), 1);
  EXPECT_EQ(b->material.GetFloat("_StartSeed"), 900);
}

class MaterialContent : public ::testing::Test {
 protected:
  kptest::ScratchContent dir{"material"};
  // The text goes into the template as given, unchecked, so a test can pass JSON of the wrong
  // shape, such as a list.
  void Write(const std::string& floats) {
    dir.Write("build.json", R"({"scenes": ["Sky"]})");
    dir.Write("scenes/Sky.json", R"({"objects": [{"name": "Sky"}]})");
    dir.Write("templates/Bolt.json",
              R"({"name": "Bolt", "components": [{"type": "LineRenderer",
                  "shader": "Particles/Additive", "floats": )" +
                  floats + "}]}");
  }
};

TEST_F(MaterialContent, TemplateValuesReachEveryCopySeparately) {
  Write(R"({"_StartSeed": 250, "_Width": 0.5})");
  Engine engine(kptest::ConfigFor(dir.Dir()));
  ASSERT_TRUE(engine.LoadSceneNow("Sky"));
  Object* first = engine.Instantiate("Bolt", Vec3{});
  Object* second = engine.Instantiate("Bolt", Vec3{});
  ASSERT_TRUE(first && second);
  Material& m1 = first->Get<LineRenderer>()->material;
  Material& m2 = second->Get<LineRenderer>()->material;
  EXPECT_EQ(m1.GetFloat("_StartSeed"), 250);
  EXPECT_EQ(m1.GetFloat("_Width"), 0.5f);
  EXPECT_TRUE(m1.Additive()) << "the other material fields load beside the floats";
  // m1 is a reference, so this changes the live component; 250 must remain in the second copy and
  // in one made later.
  m1.SetFloat("_StartSeed", 7);
  EXPECT_EQ(m2.GetFloat("_StartSeed"), 250);
  Object* third = engine.Instantiate("Bolt", Vec3{});
  EXPECT_EQ(third->Get<LineRenderer>()->material.GetFloat("_StartSeed"), 250)
      << "a copy changed at run time leaves the template alone";
}

TEST_F(MaterialContent, BadValuesNameTheParameter) {
  struct Case {
    const char* floats;
    const char* expect;
  };
  const Case cases[] = {
      {R"({"_StartSeed": "high"})", "_StartSeed"},
      {R"([1, 2])", "floats"},
      {R"({"_A": 1, "_StartSeed": true})", "_StartSeed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floats);
    Write(c.floats);
    // A new engine for each case, built after the files are rewritten, so that no case meets a
    // template loaded by the one before.
    Engine engine(kptest::ConfigFor(dir.Dir()));
    ASSERT_TRUE(engine.LoadSceneNow("Sky"));
    kptest::LogCapture logs;
    std::string error;
    EXPECT_EQ(engine.Instantiate("Bolt", {}, {}, nullptr, &error), nullptr);
    EXPECT_NE(error.find("Bolt"), std::string::npos) << error;
    EXPECT_NE(error.find("floats"), std::string::npos) << error;
    // In the last case _A is valid, so the error has to name _StartSeed, the value that failed.
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace kp
