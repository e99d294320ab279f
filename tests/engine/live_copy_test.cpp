// Field values read back through the registry, copies of live objects, and template values
// changed at run time.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/render/RenderSystem.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TestPart.h"

// A pool whose items share one name, as bullet pools do.
class TestPool : public kp::Component {
  KP_COMPONENT(TestPool)
  std::vector<kp::Ptr<kp::Object>> items;
  kp::Ptr<kp::Object> outside;
  // Not registered as a field, so a copy does not inherit the count: a value of 1 in a copy means
  // its own Awake ran once.
  int awakes = 0;
  void Awake() override { ++awakes; }
};
// Copies carry registered fields over. Both the references into the pool's own tree and the one
// out of it must be listed here for the tests below to follow them.
KP_REGISTER(TestPool) {
  t.Field("items", &TestPool::items);
  t.Field("outside", &TestPool::outside);
}

namespace {

// The whole of a value, for comparisons.
std::string Show(const kp::Value& v) {
  // Arrays and maps are written recursively with a comma after each element, so [1,2,0,] is the
  // full form of three numbers. A reference to a component has the type name after the path.
  std::ostringstream os;
  switch (v.kind) {
    case kp::Value::Kind::Array:
      os << "[";
      for (auto& i : v.items) os << Show(i) << ",";
      os << "]";
      return os.str();
    case kp::Value::Kind::Map:
      os << "{";
      for (auto& [k, i] : v.entries) os << k << ":" << Show(i) << ",";
      os << "}";
      return os.str();
    case kp::Value::Kind::Ref:
      return "ref " + v.text + (v.component.empty() ? "" : "." + v.component);
    default:
      return v.Describe();
  }
}

std::string FieldOf(const kp::Component& c, const std::string& field) {
  const kp::FieldInfo* f = c.Type().FindField(field);
  // An unknown field gives a text that no expected value matches, so a misspelt name fails its
  // comparison instead of dereferencing null.
  return f ? Show(f->get(c)) : "(no field)";
}

TestPart* PartOf(kp::Object* o) { return o ? o->Get<TestPart>() : nullptr; }

class LiveCopy : public ::testing::Test {
 protected:
  kp::Object* Template(const std::string& path) {
    std::string error;
    kp::Object* o = engine.Instantiate(path, {}, kp::Quat{}, nullptr, &error);
    // A fatal assertion can only be used in a function returning void, so this one records the
    // failure and returns null.
    EXPECT_NE(o, nullptr) << error;
    return o;
  }
  kp::Engine engine{kptest::ConfigFor(kptest::DataDir("content"))};
};

// Every field of every registered component reads back what it holds, in a form that writing it
// back leaves unchanged.
TEST(FieldValues, EveryRegisteredFieldReadsBackWhatItWrites) {
  kp::Engine engine(kptest::ConfigFor(kptest::DataDir("content")));
  // Stands in for the lookup of references. A fresh component should hold none, so any lookup is
  // turned into an error text, which the check on set then reports.
  class None : public kp::RefResolver {
   public:
    kp::Object* Resolve(const kp::Value& v, std::string& error) const override {
      error = "unexpected reference " + v.text;
      return nullptr;
    }
  } none;
  int fields = 0;
  for (const kp::TypeInfo* type : kp::Registry::All()) {
    // Types without a create function cannot be built here and are passed over.
    if (!type->create) continue;
    // One instance is read and the other written, so the value has to survive the trip through
    // kp::Value and cannot simply be found in place.
    auto a = type->create(), b = type->create();
    for (const kp::FieldInfo& f : type->fields) {
      ASSERT_TRUE(f.get) << type->name << "." << f.name;
      kp::Value v = f.get(*a);
      // An empty string from set means success; anything else is the reason for refusal.
      EXPECT_EQ(f.set(*b, v, none), "") << type->name << "." << f.name << " = " << Show(v);
      EXPECT_EQ(Show(f.get(*b)), Show(v)) << type->name << "." << f.name;
      ++fields;
    }
  }
  // Guards against an empty registry, with which the loops above would pass without checking
  // anything.
  EXPECT_GT(fields, 100) << "the game's and the engine's components are all registered";
}

TEST_F(LiveCopy, FieldsReadBackAsContentValues) {
  kp::Object* k = Template("Kinds");
  TestPart* p = PartOf(k);
  const std::pair<const char*, const char*> cases[] = {
      {"label", "\"kinds\""}, {"count", "-4"},
      {"speed", "2.5"},       {"flag", "true"},
      {"offset", "[1,2,0,]"}, {"shade", "[0,0.5,1,1,]"},
      {"list", "[]"},         {"spawn", "\"Fleet/Pair\""},
      {"target", "null"},     {"peer", "null"},
  };
  for (auto& [field, shown] : cases) EXPECT_EQ(FieldOf(*p, field), shown) << field;
  // Seven characters cover the bracket and three components with their commas. The alpha value is
  // left open.
  EXPECT_EQ(FieldOf(*p, "tint").substr(0, 7), "[1,0,0,") << "colours as [r, g, b, a]";

  kp::Object* ship = Template("Ship");
  EXPECT_EQ(FieldOf(*PartOf(ship), "target"), "ref Ship (copy)/Gun");
  EXPECT_EQ(FieldOf(*PartOf(ship), "peer"), "ref Ship (copy)/Gun.TestPart");
  // Besides the readable path, the value holds a pointer to the live object. The comparison of
  // copied fields further down depends on it.
  EXPECT_EQ(PartOf(ship)->Type().FindField("target")->get(*PartOf(ship)).object, ship->Find("Gun"));
}

TEST_F(LiveCopy, CopiesTheTreeWithCurrentValuesAndRepointsInnerReferences) {
  kp::Object* outside = engine.CreateObject("Outside");
  kp::Object* ship = Template("Ship");
  TestPart* part = PartOf(ship);
  // From here on the ship differs from its template in fields, position, active flags, tag and
  // enabled state, so a copy made from the template instead of the live object would fail below.
  part->count = 99;
  part->list.push_back(4);
  part->label = "changed";
  PartOf(ship->Find("Gun"))->target = outside;
  ship->Find("Gun")->transform.localPosition = {5, 5, 0};
  ship->Find("Hull")->SetActive(false);
  ship->Find("Hull/Core")->tag = "Core";
  PartOf(ship->Find("Gun"))->SetEnabled(false);

  kp::Object* copy = engine.Instantiate(ship);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, ship);
  // The ship is itself a copy, so its name already ends in the suffix and gets a second one.
  EXPECT_EQ(copy->name, "Ship (copy) (copy)");
  EXPECT_EQ(copy->tag, "Player");
  EXPECT_EQ(copy->layer, "Ships");
  EXPECT_EQ(PartOf(copy)->count, 99);
  // The first three numbers come from the template and the 4 was added above.
  EXPECT_EQ(PartOf(copy)->list, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(PartOf(copy)->label, "changed");
  ASSERT_NE(copy->Find("Gun"), nullptr);
  EXPECT_NE(copy->Find("Gun"), ship->Find("Gun"));
  EXPECT_EQ(copy->Find("Gun")->transform.localPosition, (kp::Vec3{5, 5, 0}));
  EXPECT_FALSE(copy->Find("Hull")->ActiveSelf());
  // Hull is inactive by its own flag, and Core is inactive because it lies below Hull.
  EXPECT_FALSE(copy->Find("Hull/Core")->ActiveInHierarchy());
  EXPECT_EQ(copy->Find("Hull/Core")->tag, "Core");
  EXPECT_FALSE(PartOf(copy->Find("Gun"))->Enabled());

  // The ship's target was its own Gun. A reference copied as it stands would still point into the
  // original tree.
  EXPECT_EQ(PartOf(copy)->target.Get(), copy->Find("Gun")) << "inner reference, into the copy";
  EXPECT_EQ(PartOf(copy)->peer.Get(), PartOf(copy->Find("Gun")));
  EXPECT_EQ(PartOf(copy->Find("Gun"))->target.Get(), outside) << "outer reference kept";

  // The two are independent.
  PartOf(copy)->count = 1;
  copy->Find("Gun")->transform.localPosition = {};
  EXPECT_EQ(part->count, 99);
  EXPECT_EQ(ship->Find("Gun")->transform.localPosition, (kp::Vec3{5, 5, 0}));
}

TEST_F(LiveCopy, ItemsOfOneNameMapToTheirOwnCopies) {
  kp::Object* outside = engine.CreateObject("Target");
  kp::Object* pool = engine.CreateObject("Pool");
  auto* p = pool->Add<TestPool>();
  // All three items have the same name under the same parent, so a path cannot tell them apart.
  // Mapping references by path would send every item to one bullet.
  for (int i = 0; i < 3; ++i) {
    kp::Object* b = engine.CreateObject("Bullet", pool);
    b->transform.localPosition = {static_cast<float>(i), 0, 0};
    p->items.push_back(b);
  }
  p->outside = outside;
  // The position applies to the copied root. The bullets keep their local x of 0, 1 and 2 and so
  // end up at (i, 10, 0).
  kp::Object* copy = engine.Instantiate(pool, {0, 10, 0});
  ASSERT_NE(copy, nullptr);
  auto* q = copy->Get<TestPool>();
  ASSERT_EQ(q->items.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(q->items[i].Get(), copy->Child(i)) << i;
    EXPECT_EQ(q->items[i]->transform.Position(), (kp::Vec3{static_cast<float>(i), 10, 0})) << i;
  }
  EXPECT_EQ(q->outside.Get(), outside);
  EXPECT_EQ(q->awakes, 1) << "the copy wakes like any new object";
}

TEST_F(LiveCopy, PlacedAndParentedLikeTemplateCopies) {
  kp::Object* holder = engine.CreateObject("Holder");
  holder->transform.localPosition = {10, 0, 0};
  kp::Object* ship = Template("Ship");
  ship->transform.localPosition = {1, 2, 0};

  // The given position is in world space: with the holder at x = 10, a world x of 3 becomes a
  // local x of 3 - 10 = -7.
  kp::Object* posed = engine.Instantiate(ship, {3, 4, 0}, kp::Quat::Euler(0, 0, 90), holder);
  ASSERT_NE(posed, nullptr);
  EXPECT_EQ(posed->Parent(), holder);
  EXPECT_NEAR(posed->transform.Position().x, 3, 1e-4);
  EXPECT_NEAR(posed->transform.localPosition.x, -7, 1e-4);
  // A quarter turn about z takes an offset (x, y) to (-y, x). The copy stands at x = 3, so the 2
  // means that Gun's turned offset is -1 along x.
  EXPECT_NEAR(posed->Find("Gun")->transform.Position().x, 2, 1e-4) << "turned with the copy";
  EXPECT_TRUE(posed->ActiveInHierarchy());

  // With only a parent given, the original's local position is kept relative to the new parent, so
  // this copy stands at x = 10 + 1 = 11 in the world.
  kp::Object* plain = engine.Instantiate(ship, holder);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->transform.localPosition, (kp::Vec3{1, 2, 0})) << "no pose: the original's";
  EXPECT_EQ(plain->Parent(), holder);
  kp::Object* root = engine.Instantiate(ship);
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(root->GetScene(), ship->GetScene());

  // An inactive original gives an inactive copy that has not woken.
  kp::Object* pool = engine.CreateObject("Pool");
  // The pool is active when the component is added, so it wakes once here. It is put to sleep only
  // afterwards, which leaves the original's count at 1.
  auto* p = pool->Add<TestPool>();
  pool->SetActive(false);
  kp::Object* asleep = engine.Instantiate(pool);
  ASSERT_NE(asleep, nullptr);
  EXPECT_FALSE(asleep->ActiveSelf());
  EXPECT_EQ(asleep->Get<TestPool>()->awakes, 0);
  EXPECT_EQ(p->awakes, 1);
}

TEST_F(LiveCopy, CopyNamesEndInTheSevenCharacterSuffix) {
  // The suffix is a space and "(copy)", 1 + 6 characters. Cutting seven characters off a copy's
  // name therefore gives back the original's name.
  ASSERT_EQ(kp::kCopySuffix.size(), 7u);
  // A template path may have folders; the copy is named after its last part, here Pair.
  kp::Object* fromTemplate = Template("Fleet/Pair");
  kp::Object* fromLive = engine.Instantiate(engine.CreateObject("TerrainPreset3"));
  for (auto [copy, original] : {std::pair{fromTemplate, "Pair"}, {fromLive, "TerrainPreset3"}}) {
    ASSERT_NE(copy, nullptr);
    ASSERT_GT(copy->name.size(), 7u);
    EXPECT_EQ(copy->name.substr(0, copy->name.size() - 7), original);
  }
  EXPECT_NE(fromTemplate->Find("Left"), nullptr) << "objects inside a copy keep their names";
}

TEST_F(LiveCopy, NothingToCopy) {
  // The typed null selects the overload for live objects and not the one that takes a template
  // path.
  const kp::Object* none = nullptr;
  std::string error;
  EXPECT_EQ(engine.Instantiate(none, {}, {}, nullptr, &error), nullptr);
  EXPECT_FALSE(error.empty());
  kptest::LogCapture logs;
  // The capture starts after the first call, so the single line belongs to this one, which passes
  // no place for an error text.
  EXPECT_EQ(engine.Instantiate(none), nullptr);
  EXPECT_EQ(logs.lines.size(), 1u) << "one line, when no error text is asked for";
}

// `o`'s path below `root`, or empty when it is not inside it.
std::string PathUnder(const kp::Object* o, const kp::Object* root) {
  std::string path;
  for (; o; o = o->Parent()) {
    // The leading slash keeps the root itself, which gives "/", apart from an object outside the
    // tree, which gives an empty string. Core below Hull gives "/Hull/Core".
    if (o == root) return "/" + path;
    path = o->name + (path.empty() ? "" : "/" + path);
  }
  return {};
}

// Whether `b`, read from a copy of `root`, is `a` carried over: the same, except that
// references into the tree point to the same place in the copy.
bool Carried(const kp::Value& a, const kp::Value& b, const kp::Object* root,
             const kp::Object* copy) {
  if (a.kind != b.kind) return false;
  if (a.kind == kp::Value::Kind::Ref) {
    std::string inside = PathUnder(a.object, root);
    // A reference that leaves the tree must be the very same object in both. One that stays inside
    // must have the same path below the copy as it had below the original.
    return inside.empty() ? b.object == a.object : PathUnder(b.object, copy) == inside;
  }
  // Arrays are compared item by item because they may hold references, whose text differs between
  // original and copy. Other kinds are compared by their text.
  if (a.kind != kp::Value::Kind::Array) return Show(a) == Show(b);
  if (a.items.size() != b.items.size()) return false;
  for (size_t i = 0; i < a.items.size(); ++i)
    if (!Carried(a.items[i], b.items[i], root, copy)) return false;
  return true;
}

// Every root object of every scene of the game copies with every field equal to the
// original's, references into the copied tree moved to the same place in the copy.
TEST(LiveCopyOfGameScenes, EveryFieldOfEveryObjectCarriesOver) {
  kp::EngineConfig config = kptest::ConfigFor(kp::DefaultContentDir());
  std::vector<std::string> scenes;
  {
    // This engine only reads the list of scenes. The inner block destroys it before the engines
    // for the scenes are made.
    kp::Engine probe(config);
    scenes = probe.Content().BuildList();
  }
  if (scenes.empty()) GTEST_SKIP() << "the game has no build list yet";
  int checked = 0;
  for (const std::string& scene : scenes) {
    kp::Engine engine(config);
    engine.AddModule(kp::CreateRenderModule(config, nullptr));
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow(scene, &error)) << error;
    // The roots are gathered before any copying, because a copy without a parent becomes a root of
    // the same scene. A loop over the live list would go on to copy the copies.
    std::vector<kp::Object*> roots;
    for (int i = 0; i < engine.ActiveScene()->RootCount(); ++i)
      roots.push_back(engine.ActiveScene()->Root(i));
    for (kp::Object* root : roots) {
      kp::Object* copy = engine.Instantiate(root, {}, {}, nullptr, &error);
      ASSERT_NE(copy, nullptr) << scene << ": " << error;
      std::vector<kp::Component*> from, to;
      root->GetAllInChildren(from, true);
      copy->GetAllInChildren(to, true);
      // Components are paired by index below, which needs equal counts and the same order in both
      // trees. The type check confirms each pair.
      ASSERT_EQ(from.size(), to.size()) << root->name;
      for (size_t i = 0; i < from.size(); ++i) {
        const kp::TypeInfo& type = from[i]->Type();
        // Types are compared by address, so both components must share one TypeInfo.
        ASSERT_EQ(&type, &to[i]->Type());
        EXPECT_EQ(from[i]->Enabled(), to[i]->Enabled());
        for (const kp::FieldInfo& f : type.fields) {
          kp::Value a = f.get(*from[i]), b = f.get(*to[i]);
          std::string what =
              scene + ": " + from[i]->GetObject()->Path() + ": " + type.name + "." + f.name;
          EXPECT_TRUE(Carried(a, b, root, copy)) << what << ": " << Show(a) << " / " << Show(b);
          ++checked;
        }
      }
    }
    kptest::RunFrames(engine, 2);  // the copies wake and run beside their originals
  }
  // Scenes without any objects would pass the loops untested, so a minimum number of compared
  // fields is required.
  EXPECT_GT(checked, 100);
}

// ---------------------------------------------------------------- template values

class TemplateValues : public LiveCopy {
 protected:
  bool Set(const std::string& path, const std::string& object, const std::string& field,
           const kp::Value& v, std::string* error = nullptr) {
    // The component type is fixed to TestPart. An empty object path means the template's root, as
    // the count of 40 in the first test shows.
    return engine.SetTemplateField(path, object, "TestPart", field, v, error);
  }
};

TEST_F(TemplateValues, LaterCopiesTakeTheValueUntilTheSceneThatSetItUnloads) {
  // The changed values last as long as the scene that was active when they were set, so a scene
  // has to be loaded first.
  ASSERT_TRUE(engine.LoadSceneNow("Arena"));
  kp::Object* before = Template("Ship");
  std::string error;
  ASSERT_TRUE(Set("Ship", "Gun", "label", kp::Value::String("laser"), &error)) << error;
  ASSERT_TRUE(Set("Ship", "", "count", kp::Value::Number(40), &error)) << error;
  ASSERT_TRUE(Set("Ship", "Gun", "count", kp::Value::Number(7), &error)) << "not set by the file";
  // Sets the same field a second time: the later value replaces "laser", and the later reload
  // still has to bring back the file's "gun".
  ASSERT_TRUE(Set("Ship", "Gun", "label", kp::Value::String("cannon"), &error)) << "twice";

  kp::Object* after = Template("Ship");
  EXPECT_EQ(PartOf(after->Find("Gun"))->label, "cannon");
  EXPECT_EQ(PartOf(after)->count, 40);
  EXPECT_EQ(PartOf(after->Find("Gun"))->count, 7);
  EXPECT_EQ(PartOf(after)->label, "ship") << "other values stay";
  EXPECT_EQ(PartOf(before->Find("Gun"))->label, "gun") << "copies made before keep theirs";
  // Fleet/Pair holds a ship of its own under Left. Changing the Ship template does not reach into
  // it.
  kp::Object* pair = Template("Fleet/Pair");
  EXPECT_EQ(PartOf(pair->Find("Left/Gun"))->label, "gun")
      << "a template that holds a copy of it keeps the file's values";

  // Loading the scene again under the same name also unloads the old one, and this ends all the
  // changes made above.
  ASSERT_TRUE(engine.LoadSceneNow("Arena"));
  kp::Object* reset = Template("Ship");
  EXPECT_EQ(PartOf(reset->Find("Gun"))->label, "gun");
  EXPECT_EQ(PartOf(reset)->count, 1);
  // The file gives no count for Gun, so dropping the change must fall back to the component's
  // default and not to the 7.
  EXPECT_EQ(PartOf(reset->Find("Gun"))->count, 0) << "back to the default";
  kp::Object* inScene = engine.FindPath("SceneShip/Gun");
  EXPECT_EQ(PartOf(inScene)->label, "gun");
}

TEST_F(TemplateValues, MissingPartsAndUnfitValuesAreRefused) {
  struct Case {
    std::string path, object, type, field;
    kp::Value value;
    std::string expect;  // a part of the error
  };
  // Each case breaks one step of the lookup: the template, the object in it, the component, the
  // field, and last the kind of the value. TestPool is a registered type, so that case shows that
  // the component must be on the object itself.
  const Case cases[] = {
      {"Nope", "", "TestPart", "count", kp::Value::Number(1), "Nope"},
      {"Ship", "Wing", "TestPart", "count", kp::Value::Number(1), "Wing"},
      {"Ship", "Hull", "TestPart", "count", kp::Value::Number(1), "no TestPart"},
      {"Ship", "Gun", "TestPool", "items", kp::Value::Number(1), "no TestPool"},
      {"Ship", "Gun", "TestPart", "power", kp::Value::Number(1), "power"},
      {"Ship", "Gun", "TestPart", "count", kp::Value::String("many"), "whole number"},
  };
  for (const Case& c : cases) {
    // A fresh text for each case, so that the message of an earlier one cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(engine.SetTemplateField(c.path, c.object, c.type, c.field, c.value, &error))
        << c.expect;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
  // The last case aimed at this very field, so a default of 0 shows that the refused text left no
  // trace.
  EXPECT_EQ(PartOf(Template("Ship")->Find("Gun"))->count, 0) << "nothing changed";
}

}  // namespace
