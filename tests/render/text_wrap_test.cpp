// Interface texts that wrap: broken at spaces into lines that fit their rectangle, colour runs
// and given line breaks kept; texts that do not wrap keep their lines.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RichText.h"
#include "platform/render/Text.h"

namespace kp {
namespace {

class TextWrap : public ::testing::Test {
 protected:
  void SetUp() override {
    render =
        static_cast<RenderSystem*>(engine.AddModule(CreateRenderModule(engine.Config(), nullptr)));
    canvas = engine.CreateObject("Canvas");
    canvas->Add<Canvas>();
  }
  Text* Label(const std::string& text, float width, bool wrap) {
    Object* o = engine.CreateObject("Label", canvas);
    auto* r = o->Add<UIRect>();
    r->sizeDelta = {width, 200};
    auto* t = o->Add<Text>();
    t->text = text;
    t->fontSize = 20;
    t->wrap = wrap;
    return t;
  }
  // The laid-out lines, each as its runs' texts joined.
  static std::vector<std::string> Lines(const Text& t) {
    std::vector<std::string> lines;
    size_t first = 0;
    for (size_t end : t.layout.lineEnds) {
      std::string line;
      for (size_t i = first; i < end; ++i) line += t.layout.runs[i].text;
      lines.push_back(line);
      first = end;
    }
    return lines;
  }

  Engine engine;
  RenderSystem* render = nullptr;
  Object* canvas = nullptr;
};

TEST_F(TextWrap, ALongTextBreaksAtSpacesIntoLinesThatKeepEveryWordAndTheGivenBreaks) {
  const std::string text =
      "<color=#0000ff>Manual activation</color>\n\nUnlock Blades super weapon which circles "
      "around plane and provides additional damage.\n\nUpgrade to increase damage.";
  Text* wrapped = Label(text, 300, true);
  Text* plain = Label(text, 300, false);
  render->DrawNow();
  std::vector<std::string> lines = Lines(*wrapped);
  EXPECT_EQ(Lines(*plain).size(), 5u) << "without wrap: only the text's own line breaks";
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Manual activation");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(wrapped->layout.runs[0].color, Color(0, 0, 1, 1)) << "the colour run is kept";
  std::string joined;
  for (const std::string& l : lines) {
    EXPECT_TRUE(l.empty() || (l.front() != ' ' && l.back() != ' ')) << "\"" << l << "\"";
    joined += (joined.empty() ? "" : "\n") + l;
  }
  // Every word is there, in order: the lines joined with spaces where they were broken.
  std::string words = StripRichText(text);
  for (char& c : words)
    if (c == '\n') c = ' ';
  for (char& c : joined)
    if (c == '\n') c = ' ';
  auto squeeze = [](std::string s) {
    std::string out;
    for (char c : s)
      if (c != ' ') out += c;
    return out;
  };
  EXPECT_EQ(squeeze(joined), squeeze(words));
  EXPECT_EQ(lines.back(), "Upgrade to increase damage.");

  // A wider rectangle takes fewer lines.
  Text* wide = Label(text, 520, true);
  render->DrawNow();
  EXPECT_LT(Lines(*wide).size(), lines.size());
}

}  // namespace
}  // namespace kp
