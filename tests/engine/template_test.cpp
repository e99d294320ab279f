// Template copies: independence, overrides, repeats and references inside copies.
#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Registry.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TestPart.h"

// Instantiates templates and loads scenes from the "content" fixture data, then checks the
// resulting object trees. Registration ties each field name to a member of TestPart, and the tests
// read those members back to see what the loader wrote, including the target and peer references.
// Each test gets its own engine from the fixture, makes its objects through Copy or Instantiate,
// and reaches their parts through PartOf. The expected names and numbers mirror the fixture data,
// so the two have to change together.
KP_REGISTER(TestPart) {
  t.Field("label", &TestPart::label);
  t.Field("count", &TestPart::count);
  t.Field("speed", &TestPart::speed);
  t.Field("flag", &TestPart::flag);
  t.Field("offset", &TestPart::offset);
  t.Field("tint", &TestPart::tint);
  t.Field("shade", &TestPart::shade);
  t.Field("list", &TestPart::list);
  t.Field("spawn", &TestPart::spawn);
  t.Field("target", &TestPart::target);
  t.Field("peer", &TestPart::peer);
}

namespace {

// Absolute tolerance for each axis; the positions compared here are small, so float rounding stays
// well below it.
constexpr float kEps = 1e-4f;

// A failure is reported at a line in this helper, so the text passed in is what tells which call
// it came from.
void ExpectNear(kp::Vec3 a, kp::Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, kEps) << what;
  EXPECT_NEAR(a.y, b.y, kEps) << what;
  EXPECT_NEAR(a.z, b.z, kEps) << what;
}

// Accepts null so that the result of a Find that missed can be passed straight in. The result is
// then null too, and callers that go on to dereference it need the object to exist.
TestPart* PartOf(kp::Object* o) { return o ? o->Get<TestPart>() : nullptr; }

// GoogleTest builds a new fixture for each test, so a scene loaded or a copy edited in one is not
// seen by another.
class ContentTemplates : public ::testing::Test {
 protected:
  // Passes a pose even when the caller gives none, so the root lands at the origin and not where
  // the template puts it; tests of the template's own pose call Instantiate directly. On failure
  // it reports the loader's message and returns null without ending the test, so callers assert on
  // the result where they need it.
  kp::Object* Copy(const std::string& path, kp::Vec3 at = {}, kp::Object* parent = nullptr) {
    std::string error;
    kp::Object* o = engine.Instantiate(path, at, kp::Quat{}, parent, &error);
    EXPECT_NE(o, nullptr) << error;
    return o;
  }
  kp::Engine engine{kptest::ConfigFor(kptest::DataDir("content"))};
};

TEST_F(ContentTemplates, CopiesAreIndependentOfEachOtherAndOfTheTemplate) {
  kp::Object* a = Copy("Ship");
  kp::Object* b = Copy("Ship");
  ASSERT_TRUE(a && b);
  ASSERT_NE(a, b);
  ASSERT_NE(a->Find("Gun"), b->Find("Gun"));
  // The edits to the first copy touch a plain field, a list, a child's transform, a child's active
  // switch and the name, since each could be shared by mistake in its own way.
  PartOf(a)->count = 99;
  PartOf(a)->list.push_back(4);
  a->Find("Gun")->transform.localPosition = {5, 5, 0};
  a->Find("Hull")->SetActive(false);
  a->name = "Changed";

  // The second copy was made before the edits, so a change here would mean that the two copies
  // share data.
  EXPECT_EQ(PartOf(b)->count, 1);
  EXPECT_EQ(PartOf(b)->list, (std::vector<int>{1, 2, 3}));
  ExpectNear(b->Find("Gun")->transform.localPosition, {0, 1, 0}, "other copy");
  EXPECT_TRUE(b->Find("Hull")->ActiveSelf());

  // A copy made after the edits shows whether any of them reached the stored template.
  kp::Object* c = Copy("Ship");
  EXPECT_EQ(c->name, "Ship (copy)") << "the template is untouched";
  EXPECT_EQ(PartOf(c)->count, 1);
  EXPECT_EQ(PartOf(c)->list.size(), 3u);
  ExpectNear(c->Find("Gun")->transform.localPosition, {0, 1, 0}, "fresh copy");
  EXPECT_EQ(c->tag, "Player");
  EXPECT_EQ(c->layer, "Ships");
}

TEST_F(ContentTemplates, ReferencesPointIntoTheirOwnCopy) {
  kp::Object* a = Copy("Ship");
  kp::Object* b = Copy("Ship");
  for (kp::Object* s : {a, b}) {
    EXPECT_EQ(PartOf(s)->target.Get(), s->Find("Gun"));
    // A peer refers to a component and a target to an object, so the two are compared with
    // different things.
    EXPECT_EQ(PartOf(s)->peer.Get(), PartOf(s->Find("Gun")));
    EXPECT_EQ(PartOf(s->Find("Gun"))->target.Get(), s->Find("Hull/Core"));
  }
  // Copies nested in another template, and that template copied twice.
  kp::Object* p1 = Copy("Fleet/Pair");
  kp::Object* p2 = Copy("Fleet/Pair");
  for (kp::Object* p : {p1, p2}) {
    // Both sides are ships in one tree with the same inner names, so Right's gun must find Right's
    // core and not Left's.
    for (const char* side : {"Left", "Right"}) {
      kp::Object* s = p->Find(side);
      ASSERT_NE(s, nullptr) << side;
      EXPECT_EQ(PartOf(s)->target.Get(), s->Find("Gun")) << side;
      EXPECT_EQ(PartOf(s->Find("Gun"))->target.Get(), s->Find("Hull/Core")) << side;
    }
    // This reference belongs to the outer template, so its path passes through the nested copy.
    EXPECT_EQ(PartOf(p)->target.Get(), p->Find("Right/Gun"));
    kp::Object* hull = p->Find("Right/Hull");
    // Exactly one component means the override added a part and did not add it twice.
    ASSERT_EQ(hull->Components().size(), 1u);
    // The part sits inside Right but points into Left, so a reference added by an override is not
    // confined to the nested copy it lands in.
    EXPECT_EQ(PartOf(hull)->target.Get(), p->Find("Left/Hull/Core")) << "added by an override";
  }
}

TEST_F(ContentTemplates, OverridesChangeFieldsPropsAndChildren) {
  kp::Object* p = Copy("Fleet/Pair");
  kp::Object* left = p->Find("Left");
  // Only Right is overridden; Left is the same template in the same tree and serves as the
  // control.
  kp::Object* right = p->Find("Right");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(right->tag, "Enemy");
  EXPECT_EQ(left->tag, "Player");
  ExpectNear(right->transform.localPosition, {2, 0, 0}, "copy position");
  EXPECT_EQ(PartOf(right)->count, 5);
  // A list is replaced as a whole: the template's 1, 2, 3 do not remain beside the 9.
  EXPECT_EQ(PartOf(right)->list, (std::vector<int>{9}));
  EXPECT_EQ(PartOf(right)->label, "ship") << "fields not overridden keep the template's value";
  EXPECT_EQ(PartOf(left)->count, 1);

  kp::Object* gun = right->Find("Gun");
  EXPECT_FALSE(gun->ActiveSelf());
  ExpectNear(gun->transform.localPosition, {0, 3, 0}, "overridden gun");
  EXPECT_EQ(PartOf(gun)->label, "bigGun");
  EXPECT_TRUE(left->Find("Gun")->ActiveSelf());
  EXPECT_EQ(PartOf(left->Find("Gun"))->label, "gun");

  ExpectNear(right->Find("Hull")->transform.localScale, {2, 2, 2}, "uniform scale");
  EXPECT_NE(right->Find("Hull/Armor"), nullptr) << "child added by an override";
  EXPECT_EQ(left->Find("Hull/Armor"), nullptr);
  EXPECT_NE(right->Find("Flag"), nullptr) << "child added beside the template's";
  // Gun, Hull and Flag. A higher count would mean that an override of an existing child had added
  // a second one.
  EXPECT_EQ(right->ChildCount(), 3);
  EXPECT_EQ(right->Find("Hull/Core")->tag, "Core");
  EXPECT_EQ(right->Find("Hull/Core")->layer, "Inner");

  // The Ship template itself is unchanged by Pair's overrides.
  kp::Object* s = Copy("Ship");
  EXPECT_TRUE(s->Find("Gun")->ActiveSelf());
  EXPECT_EQ(PartOf(s)->count, 1);
  EXPECT_EQ(s->Find("Hull/Armor"), nullptr);
}

TEST_F(ContentTemplates, OverridesApplyInWrittenOrder) {
  kp::Object* r = Copy("Renamed");
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->Find("S/Cannon"), nullptr);
  EXPECT_EQ(r->Find("S/Cannon")->tag, "Renamed");
  // Needed beside the check for Cannon: a Gun still present would mean a child was added and not
  // renamed.
  EXPECT_EQ(r->Find("S/Gun"), nullptr);
}

TEST_F(ContentTemplates, RepeatNumbersNamesAndSteps) {
  kp::Object* row = Copy("Row");
  ASSERT_NE(row, nullptr);
  // Four slots, two ships and the marker.
  ASSERT_EQ(row->ChildCount(), 7);
  for (int i = 1; i <= 4; ++i) {
    kp::Object* slot = row->Find("Slot" + std::to_string(i));
    ASSERT_NE(slot, nullptr) << i;
    // Slot numbers start at 1 but the step starts at 0: Slot1 stands at x = 1, and Slot3 at 1 +
    // 1.5 * 2 = 4.
    ExpectNear(slot->transform.localPosition, {1 + 1.5f * (i - 1), 2, 0}, slot->name);
    EXPECT_EQ(PartOf(slot)->target.Get(), row->Find("Marker")) << "forward reference";
  }
  // Together with the child count, this shows that numbering begins at the given start.
  EXPECT_EQ(row->Find("Slot0"), nullptr);
  for (int i = 0; i < 2; ++i) {
    kp::Object* s = row->Find("Ship" + std::to_string(i));
    ASSERT_NE(s, nullptr);
    ExpectNear(s->transform.localPosition, {0, 5.0f * i, 0}, s->name);
    EXPECT_EQ(PartOf(s)->target.Get(), s->Find("Gun")) << "each repeated copy keeps its own refs";
    EXPECT_EQ(PartOf(s->Find("Gun"))->target.Get(), s->Find("Hull/Core"));
  }
}

TEST_F(ContentTemplates, CopiesInASceneFile) {
  ASSERT_TRUE(engine.LoadSceneNow("Arena"));
  kp::Object* ship = engine.FindPath("SceneShip");
  ASSERT_NE(ship, nullptr);
  ExpectNear(ship->transform.Position(), {0, -3, 0}, "scene copy");
  kp::Object* pointer = engine.FindPath("Pointer");
  // The scene's own object reaches into a copy by a path from the scene's roots.
  EXPECT_EQ(PartOf(pointer)->target.Get(), engine.FindPath("SceneShip/Gun"))
      << "scene references count from the scene, forward too";
  EXPECT_EQ(PartOf(pointer)->peer.Get(), PartOf(ship));
  EXPECT_EQ(PartOf(engine.FindPath("InScene"))->target.Get(), engine.FindPath("World/Anchor"));
  kp::Object* t0 = engine.FindPath("Twin0");
  kp::Object* t1 = engine.FindPath("Twin1");
  ASSERT_TRUE(t0 && t1);
  // Ships placed by a scene still resolve their inner references within themselves, even with
  // several "Gun" children in the scene.
  EXPECT_EQ(PartOf(t0)->target.Get(), t0->Find("Gun"));
  EXPECT_EQ(PartOf(t1)->target.Get(), t1->Find("Gun"));
  EXPECT_EQ(PartOf(ship)->target.Get(), ship->Find("Gun"));
}

TEST_F(ContentTemplates, AbsoluteReferencesLookInTheLoadedScene) {
  std::string error;
  // Must come before the scene is loaded, since the failure depends on there being no
  // "World/Anchor" to find.
  EXPECT_EQ(engine.Instantiate("Anchored", {}, {}, nullptr, &error), nullptr)
      << "nothing is loaded to point at";
  // The message has to name both the path that was not found and the file that asked for it.
  EXPECT_NE(error.find("World/Anchor"), std::string::npos) << error;
  EXPECT_NE(error.find("Anchored.json"), std::string::npos) << error;

  ASSERT_TRUE(engine.LoadSceneNow("Arena"));
  kp::Object* a = Copy("Anchored");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(PartOf(a)->target.Get(), engine.FindPath("World/Anchor"));
}

TEST_F(ContentTemplates, CopyTakesPoseAndParent) {
  kp::Object* holder = engine.CreateObject("Holder");
  holder->transform.localPosition = {10, 0, 0};
  std::string error;
  kp::Object* s = engine.Instantiate("Ship", {3, 4, 0}, kp::Quat::Euler(0, 0, 90), holder, &error);
  ASSERT_NE(s, nullptr) << error;
  EXPECT_EQ(s->Parent(), holder);
  // The pose given is a world pose even with a parent, so the local x becomes 3 - 10 = -7.
  ExpectNear(s->transform.Position(), {3, 4, 0}, "world position");
  ExpectNear(s->transform.localPosition, {-7, 4, 0}, "local position");
  // The gun's local (0, 1, 0), turned 90 degrees about Z, becomes (-1, 0, 0), which puts it at (3
  // - 1, 4, 0).
  ExpectNear(s->Find("Gun")->transform.Position(), {2, 4, 0}, "child turned with the copy");
  EXPECT_TRUE(s->ActiveInHierarchy());

  // This overload takes a parent but no pose, so the template's position is kept as a local one
  // under the holder.
  kp::Object* plain = engine.Instantiate("Kinds", holder);
  ASSERT_NE(plain, nullptr);
  ExpectNear(plain->transform.localPosition, {1, 2, 3}, "no pose given: the template's");
}

TEST_F(ContentTemplates, FieldsOfEveryKindAreRead) {
  kp::Object* k = engine.Instantiate("Kinds");  // no pose given: the template's own
  ASSERT_NE(k, nullptr);
  ExpectNear(k->transform.LocalEulerAngles(), {0, 0, 90}, "rotation");
  ExpectNear(k->transform.localScale, {2, 3, 1}, "scale");
  TestPart* p = PartOf(k);
  EXPECT_EQ(p->count, -4);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "kinds");
  EXPECT_TRUE(p->flag);
  ExpectNear(p->offset, {1, 2, 0}, "two numbers make a vector");
  EXPECT_EQ(p->tint.r, 1.0f);
  EXPECT_EQ(p->tint.g, 0.0f);
  // The tolerance is tight enough to tell 128 / 255, about 0.502, from one half.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->shade, kp::Color(0, 0.5f, 1, 1));
  EXPECT_TRUE(p->list.empty());
  // The field keeps the template's path; it is compared as text here and nothing is instantiated
  // from it.
  EXPECT_EQ(p->spawn.path, "Fleet/Pair");
  // A reference that points at nothing tests as false.
  EXPECT_FALSE(p->target);
}

TEST_F(ContentTemplates, ComponentsWrittenSwitchedOffAndOverridden) {
  kp::Object* s = Copy("Switched");
  kp::Object* b = Copy("SwitchedBack");
  ASSERT_TRUE(s && b);
  EXPECT_FALSE(PartOf(s)->Enabled());
  EXPECT_FALSE(PartOf(s)->IsActiveAndEnabled());
  // Switching a component off does not deactivate its object, so a part on a child stays active.
  EXPECT_TRUE(PartOf(s->Find("On"))->IsActiveAndEnabled());
  EXPECT_TRUE(PartOf(b)->IsActiveAndEnabled()) << "switched on by an override";
  EXPECT_FALSE(PartOf(b->Find("On"))->Enabled()) << "switched off by an override";
  EXPECT_EQ(PartOf(b)->label, "off") << "the copy keeps its other values";
}

TEST_F(ContentTemplates, ParametersReachNamesFieldsPathsAndNestedCopies) {
  kp::Object* fort = Copy("Fort");
  ASSERT_NE(fort, nullptr);
  // Gate, Turret2 and Guard.
  ASSERT_EQ(fort->ChildCount(), 3);
  // A value given by the copy, one left at its default, and a template named by a value.
  kp::Object* gate = fort->Find("Gate");
  kp::Object* tower = fort->Find("Turret2");
  ASSERT_TRUE(gate && tower);
  EXPECT_EQ(PartOf(gate)->label, "left-gate");
  // The value must arrive as a number and not as text, because it fills an integer field.
  EXPECT_EQ(PartOf(gate)->count, 3) << "a whole placeholder keeps its number";
  EXPECT_EQ(PartOf(gate)->tint, kp::Color(0, 1, 0, 1)) << "and a list stays a list";
  EXPECT_EQ(PartOf(tower)->label, "left-tower");
  EXPECT_EQ(PartOf(tower)->count, 2);
  EXPECT_EQ(PartOf(tower)->tint, kp::Color(1, 0, 0, 1));
  // A gun below Guard shows that the parameter's value was used as a template path and that the
  // template was really built.
  ASSERT_NE(fort->Find("Guard/Gun"), nullptr) << "\"{guard}\" named the Ship template";
  EXPECT_EQ(PartOf(fort->Find("Guard"))->target.Get(), fort->Find("Guard/Gun"));

  // The repeat count comes from a parameter, each copy's values from arithmetic of {i}.
  ASSERT_EQ(gate->ChildCount(), 3);
  // The number of barrels follows each turret's own value, 3 for the gate and 2 for this one, the
  // same numbers as in their count fields.
  ASSERT_EQ(tower->ChildCount(), 2);
  for (int i = 0; i < 3; ++i) {
    kp::Object* barrel = gate->Find("Barrel" + std::to_string(i));
    ASSERT_NE(barrel, nullptr) << i;
    // Barrel2, for example, stands at (2, 1 + 0.5 * 2, 0) = (2, 2, 0) and has a count of 2 * 2 =
    // 4.
    ExpectNear(barrel->transform.localPosition, {1.0f * i, 1 + 0.5f * i, 0}, barrel->name);
    EXPECT_EQ(PartOf(barrel)->label, "left-gate-barrel" + std::to_string(i));
    EXPECT_EQ(PartOf(barrel)->count, 2 * i);
    // The target is the turret that holds the barrel, not the fort around it.
    EXPECT_EQ(PartOf(barrel)->target.Get(), gate) << "references count from their own copy";
  }
  // The second turret's barrels carry its own label, so values given to one copy do not leak into
  // another.
  EXPECT_EQ(PartOf(tower->Find("Barrel1"))->label, "left-tower-barrel1");
}

TEST_F(ContentTemplates, RepeatValuesReachFieldsAndNestedRepeatsHaveTheirOwnIndex) {
  kp::Object* row = Copy("Row");
  EXPECT_EQ(PartOf(row->Find("Slot3"))->label, "slot3");

  kp::Object* wave = Copy("Waves/Wave2");
  ASSERT_NE(wave, nullptr);
  // The copy is named after the last part of the path, without the folder.
  EXPECT_EQ(wave->name, "Wave2 (copy)");
  EXPECT_FLOAT_EQ(PartOf(wave)->speed, 1.0f) << "the member's item of the family's list";
  EXPECT_EQ(PartOf(wave)->count, 2);
  ASSERT_EQ(wave->ChildCount(), 2);
  for (int r = 0; r < 2; ++r)
    for (int s = 0; s < 2; ++s) {
      std::string path = "Row" + std::to_string(r) + "/Slot" + std::to_string(s);
      kp::Object* slot = wave->Find(path);
      ASSERT_NE(slot, nullptr) << path;
      // The label uses both indexes at once, so the inner repeat must leave the outer one
      // readable: row 1, slot 0 gives "r1s0".
      EXPECT_EQ(PartOf(slot)->label, "r" + std::to_string(r) + "s" + std::to_string(s));
      // Slot 0 stands at x = -2 and slot 1 at x = 2, while the row's own offset stays on the
      // parent.
      ExpectNear(slot->transform.localPosition, {4.0f * s - 2, 0, 0}, path);
      ExpectNear(slot->Parent()->transform.localPosition, {0, 1.0f * r, 0}, path);
    }
  // The first and third members differ from the second only by their number here: each has as many
  // rows as its number says.
  EXPECT_EQ(Copy("Waves/Wave1")->ChildCount(), 1);
  EXPECT_EQ(Copy("Waves/Wave3")->ChildCount(), 3);
  std::string error;
  // The family ends at three members, so the next number must fail and name the path that was
  // asked for.
  EXPECT_EQ(engine.Instantiate("Waves/Wave4", {}, {}, nullptr, &error), nullptr);
  EXPECT_NE(error.find("Waves/Wave4"), std::string::npos) << error;
}

TEST_F(ContentTemplates, PartsPlaceTheirObjectsWhereTheyAreIncluded) {
  ASSERT_TRUE(engine.LoadSceneNow("Parts"));
  // Collected in scene order, so the comparison below also checks that a part's objects stand
  // between their neighbours, at the place of the include.
  std::vector<std::string> roots;
  for (int i = 0; i < engine.ActiveScene()->RootCount(); ++i)
    roots.push_back(engine.ActiveScene()->Root(i)->name);
  EXPECT_EQ(roots, (std::vector<std::string>{"First", "Duo0", "Duo1", "DuoWatcher", "Last"}));
  ExpectNear(engine.FindPath("Duo1")->transform.localPosition, {3, 0, 0}, "value given");
  // The same part is included a second time below "Last" without the value, so its spacing falls
  // back to 2.
  ExpectNear(engine.FindPath("Last/Duo1")->transform.localPosition, {2, 0, 0}, "default");
  EXPECT_EQ(PartOf(engine.FindPath("DuoWatcher"))->target.Get(), engine.FindPath("Duo1"));
  // A "Duo1" also exists beside this watcher, yet the one at the scene's root is meant: the place
  // of the include does not shift the path.
  EXPECT_EQ(PartOf(engine.FindPath("Last/DuoWatcher"))->target.Get(), engine.FindPath("Duo1"))
      << "references in a part count from the scene";
}

TEST_F(ContentTemplates, StylesGiveFieldsThatTheUseAndOverridesCanChange) {
  kp::Object* s = Copy("Styled");
  // The three checks walk the order of precedence: the base style is weakest, then the style built
  // on it, then the fields written at the use.
  EXPECT_EQ(PartOf(s)->label, "loud") << "from the base style";
  EXPECT_FLOAT_EQ(PartOf(s)->speed, 9.0f) << "the style wins over its base";
  EXPECT_EQ(PartOf(s)->count, 2) << "the use wins over the style";
  EXPECT_EQ(PartOf(s->Find("Quiet"))->count, 1);

  // Restyles a child of another template, so the new style has to replace the values that child
  // had before.
  kp::Object* r = Copy("Restyled");
  TestPart* quiet = PartOf(r->Find("Quiet"));
  EXPECT_EQ(quiet->count, 7) << "an override can set a style";
  EXPECT_FLOAT_EQ(quiet->speed, 1.5f);
  EXPECT_EQ(quiet->label, "own") << "and fields beside it win, in any order";
  // A new copy of the original is made after the restyled one, so a style written back into the
  // template would show here.
  EXPECT_EQ(PartOf(Copy("Styled")->Find("Quiet"))->count, 1) << "the template is untouched";
}

TEST_F(ContentTemplates, EveryFixtureTemplateIsListed) {
  // Compares the full list in order, so adding, renaming or removing a fixture template means
  // editing it here as well. The wave family appears as one entry per member.
  EXPECT_EQ(engine.Content().AllTemplatePaths(),
            (std::vector<std::string>{"Anchored", "Fleet/Pair", "Fort", "Kinds", "Parts/Duo",
                                      "Plain", "Renamed", "Restyled", "Row", "Ship", "Styled",
                                      "Switched", "SwitchedBack", "Turret", "Waves/Wave1",
                                      "Waves/Wave2", "Waves/Wave3"}));
}

}  // namespace
