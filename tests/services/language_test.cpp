// The language's texts: read from the resource of the stored language when that language
// exists; a stored value that is no language never becomes part of a path.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "shell/LanguageManager.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/services/ServicesFixture.h"

namespace {

// The returned pointer refers to one static string, so it holds only until the next call; each
// result has to be used before another document is made.
const char* Texts(const char* name, const char* invite) {
  static std::string doc;
  doc = std::string("<texts><a>") + name + "</a><b>" + invite + "</b></texts>";
  return doc.c_str();
}

class Language : public kptest::ServicesTest {
 protected:
  Language() {
    content.Write("build.json", R"({"scenes": ["One"]})");
    content.Write(
        "scenes/One.json",
        R"({"objects": [{"name": "Holder", "components": [{"type": "LanguageManager"}]}]})");
    // These texts differ from the built-in defaults, "Kobbin Plane" and "Invite Your Friend", so a
    // test can tell a file that was read from one that was not.
    content.Write("xmls/inGameText/Language_en.xml", Texts("Kobbin Plane EN", "Invite EN"));
    content.Write("xmls/inGameText/Language_sr.xml", Texts("Kobin avion", "Pozovi"));
    // What a stored "/../../../evil" or "_en/../../../evil" would reach if it were joined as
    // it stands.
    content.Write("xmls/inGameText/Language/x.xml", Texts("no", "no"));
    // The directory must exist for a path through "Language_en/.." to resolve. From there three
    // steps up lead to the content directory, where evil.xml lies.
    content.Write("xmls/inGameText/Language_en/x.xml", Texts("no", "no"));
    content.Write("evil.xml", Texts("EVIL", "EVIL"));
    // The sink writes into this fixture's list, so it must be taken out before the fixture goes
    // away.
    previous = kp::Log::SetSink([this](const std::string& level, const std::string& line) {
      lines.push_back(level + line);
    });
  }
  // This body runs before the members are destroyed, so whatever the engine logs while it is torn
  // down goes to the previous sink and not into lines.
  ~Language() override { kp::Log::SetSink(previous); }
  // Starts a fresh engine, replacing the one before, so the manager reads the store and the
  // resource again. Both must be set up before the call, and a manager returned by an earlier Open
  // must not be used after it.
  LanguageManager* Open() {
    lines.clear();
    engine.emplace(kptest::ConfigFor(content.Dir()));
    EXPECT_TRUE(engine->LoadSceneNow("One"));
    engine->Frame();
    return LanguageManager::Instance();
  }
  kptest::ScratchContent content{"language"};
  std::optional<kp::Engine> engine;
  std::vector<std::string> lines;
  kp::Log::Sink previous;
};

TEST_F(Language, TheStoredLanguageIsReadOnlyWhenItExists) {
  struct Case {
    // Without a value the key is left unset, which gives English without a log line; an unusable
    // stored value gives English with one.
    std::optional<std::string> stored;
    const char *language, *appName, *invite;
    bool told;
  } cases[] = {
      {std::nullopt, "_en", "Kobbin Plane EN", "Invite EN", false},
      {"_sr", "_sr", "Kobin avion", "Pozovi", false},
      {"_en", "_en", "Kobbin Plane EN", "Invite EN", false},
      {"/../../../evil", "_en", "Kobbin Plane EN", "Invite EN", true},
      {"_en/../../../evil", "_en", "Kobbin Plane EN", "Invite EN", true},
      {"/x", "_en", "Kobbin Plane EN", "Invite EN", true},
      {"/etc/passwd", "_en", "Kobbin Plane EN", "Invite EN", true},
      {"_de", "_en", "Kobbin Plane EN", "Invite EN", true},
      {"", "_en", "Kobbin Plane EN", "Invite EN", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(none)"));
    // The store is emptied for each case, so the choice of the case before cannot reach the one
    // with nothing stored.
    kp::Store::UseMemory();
    if (c.stored) kp::Store::SetString("choosenLanguage", *c.stored);
    LanguageManager* l = Open();
    ASSERT_TRUE(l);
    // The scene calls this object "Holder", so the new name comes from the manager itself.
    EXPECT_EQ(l->GetObject()->name, "LanguageManager");
    EXPECT_EQ(l->chosenLanguage, c.language);
    EXPECT_EQ(l->AppName, c.appName);
    EXPECT_EQ(l->FacebookInviteMsg, c.invite);
    // The sink takes lines of every level, so any other message logged during the load would fail
    // this too.
    EXPECT_EQ(lines.size(), c.told ? 1u : 0u);
  }
}

TEST_F(Language, AResourceThatCannotGiveTwoTextsKeepsTheDefaultsWithOneLine) {
  struct Case {
    const char* file;  // null: no resource at all
    const char* told;
  } cases[] = {
      {nullptr, "no resource \"xmls/inGameText/Language_en\""},
      {"<texts><a>Only one</a></texts>", "holds 1 texts"},
      {"<texts><a>never closed", "not a readable XML document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    // The fixture has already written this file; it is removed first so that the null case finds
    // none.
    std::filesystem::remove(content.Dir() + "/xmls/inGameText/Language_en.xml");
    if (c.file) content.Write("xmls/inGameText/Language_en.xml", c.file);
    LanguageManager* l = Open();
    // Both texts fall back together: the single text in the second case is not taken as the name.
    EXPECT_EQ(l->AppName, "Kobbin Plane");
    EXPECT_EQ(l->FacebookInviteMsg, "Invite Your Friend");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.told), std::string::npos) << lines[0];
  }
}

TEST_F(Language, ALaterScenesCopyStepsAside) {
  LanguageManager* first = Open();
  for (int i = 0; i < 3; ++i) {
    // The same scene is loaded again each time, bringing another Holder; the frames let the load
    // and the removal of the copy finish before the count.
    engine->LoadScene("One");
    kptest::RunFrames(*engine, 2);
  }
  int managers = 0;
  engine->ForEachObject([&](kp::Object& o) { managers += o.Get<LanguageManager>() != nullptr; });
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(LanguageManager::Instance(), first);
}

}  // namespace
