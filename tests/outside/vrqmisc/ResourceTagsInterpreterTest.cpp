/*
 * Loads two texts from a scratch properties file into the shared ResourcesManager and checks how
 * {res:KEY} tags are replaced. The loaded text is escaped for HTML, and an unknown key shows its
 * own name.
 */
#include <gtest/gtest.h>

#include "Misc/ResourcesManager.h"
#include "support/ScratchFolder.h"
#include "vrqmisc/ResourceTagsInterpreter.h"

namespace {

TEST(ResourceTagsInterpreter, TagsBecomeTheLocalesTextsAsHtmlText) {
  VRQTest::ScratchFolder folder;
  VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
      folder.write("Strings.en.properties", "IM_WELCOME=Welcome to the chat\nIM_RULES=Tom & Jerry <b>only</b>\n"));
  // An empty key, a key with a blank and a tag without its closing brace stay as written. A
  // doubled opening brace comes out as one, and the tag behind it is then plain text.
  const struct {
    const wchar_t* text;
    const wchar_t* expected;
  } cases[] = {
      {L"<p class=\"infoSystem\">{res:IM_WELCOME}</p>", L"<p class=\"infoSystem\">Welcome to the chat</p>"},
      {L"{res:IM_RULES}", L"Tom &amp; Jerry &lt;b&gt;only&lt;/b&gt;"},
      {L"{res:NO_SUCH_KEY}!", L"NO_SUCH_KEY!"},
      {L"{res:IM_WELCOME}{res:IM_WELCOME}", L"Welcome to the chatWelcome to the chat"},
      {L"p {color: red} {res:} {res:A B} {res:IM_WELCOME", L"p {color: red} {res:} {res:A B} {res:IM_WELCOME"},
      {L"{{res:IM_WELCOME}", L"{res:IM_WELCOME}"},
      {L"", L""},
  };
  const VRQ::ResourceTagsInterpreter interpreter;
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, interpreter.interpretString(c.text, nullptr, VRQ::NetProvAction(0))) << c.text;
  }
}

}  // namespace
