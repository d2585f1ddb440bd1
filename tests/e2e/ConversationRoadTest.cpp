// A conversation as a person holds one: after the demo's sign-in, Send
// Instant Message in a contact's context menu opens the session window; a
// message typed with an emoticon and sent with Enter shows, the contact is
// seen composing, and the contact's answer follows. Her second answer names
// local files as pictures: the client opens none of them. Alt and the
// arrows then walk the session window's menu bar.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// The session window bears the party's name and presence.
constexpr const char* kConversationTitle = Road::kAnasSessionTitle;
constexpr const char* kAnaAddress = "sip:ana.ribeiro@demo.quenby.test";
// Her first scripted reply after her name, as the conversation draws it: a
// run of text a word, one a line in the record of drawn texts.
constexpr const char* kAnasAnswer = "Ana\nRibeiro:\nHi\nDana!\nGive\nme\na\nsecond.\n";

class ConversationRoad : public Road {
 protected:
  // Ana composes for a while before she answers, so that her composing line
  // stays long enough to be drawn on a loaded machine.
  void useSlowTypistScenario() {
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    for (nlohmann::json& party : scenario["messaging"]["parties"]) {
      if (party["address"] != kAnaAddress) continue;
      party["replyMs"] = 5000;
      party["typingMs"] = 4000;
      party["replies"][1] = peerPictures();
    }
    std::ofstream(scenario_) << scenario.dump(2);
  }

  // A reply whose pictures name files outside the theme, each in another
  // way, among them a FIFO that would block whoever opens it for reading.
  std::string peerPictures() {
    peerFiles_ = root_.file("peer-files");
    root_.write("peer-files/probe.png", "not a picture");
    root_.write("peer-files/hostname", "host");
    ::mkfifo((peerFiles_ + "/fifo.png").c_str(), 0600);
    return "Picture attached.<img src=\"file://" + peerFiles_ + "/probe.png\"><img src=\"file://localhost" +
           peerFiles_ + "/hostname\"><img src=\"" + peerFiles_ + "/fifo.png\"><span style=\"background:url(file:" +
           peerFiles_ + "/probe.png)\">.</span>";
  }

  std::string peerFiles_;
};

// With QUENBY_README_PICTURE set to a file, the road runs with the machine's
// fonts and the session window, once the answer has been drawn and the window
// has held still, goes to that file (the README's picture); nothing is
// compared.
TEST_P(ConversationRoad, AMessageTypedToTheDemosContactIsAnswered) {
  const char* readmePicture = std::getenv("QUENBY_README_PICTURE");
  realFonts_ = readmePicture != nullptr;
  useSlowTypistScenario();
  unsigned long mainWindow = 0;
  ASSERT_NO_FATAL_FAILURE(openAnasConversation(mainWindow));
  // The session window belongs to no other window: it opens in the middle
  // of the screen (give or take a window manager's frame), not over the
  // main window at the screen's corner.
  const ScreenRect session = desk_.geometry(desk_.waitForWindow(kConversationTitle, kWindowGuard));
  const ScreenRect main = desk_.geometry(mainWindow);
  EXPECT_NEAR(session.x + session.width / 2, desk_.screenWidth() / 2, 12);
  EXPECT_NEAR(session.y + session.height / 2, desk_.screenHeight() / 2, 24);
  EXPECT_GE(session.x, main.x + main.width / 2) << "over the main window";

  // The entry field has the keyboard as the window opens.
  desk_.type("Hello Ana :-)");
  expectShows(kConversationTitle, "conversation-typed.png");
  desk_.press("Return");
  EXPECT_TRUE(waitUntilDrawn("Ana Ribeiro is composing a message", kWindowGuard)) << "no composing line";
  // Her answer is drawn in the conversation; the picture shows it under the
  // message sent, with the composing line gone.
  EXPECT_TRUE(waitUntilDrawn(kAnasAnswer, kWindowGuard)) << "no answer";
  expectShows(kConversationTitle, "conversation.png");
  if (readmePicture != nullptr) {
    EXPECT_TRUE(saveOnceStill(kConversationTitle, readmePicture));
  }

  // Her second answer is drawn, and none of the files it names was opened.
  desk_.type("The picture?");
  desk_.press("Return");
  EXPECT_TRUE(waitUntilDrawn("Picture\nattached.", kWindowGuard)) << "no second answer";
  EXPECT_TRUE(readsUnder(peerFiles_).empty()) << readsUnder(peerFiles_).front();

  // The session window's menu bar from the keyboard: Alt highlights its
  // first menu, Right the one beside it and Left the first again; Down
  // opens the menu highlighted, and Escape closes it.
  desk_.press("Alt_L");
  desk_.press("Right");
  expectShows(kConversationTitle, "session-menu-right.png");
  desk_.press("Left");
  expectShows(kConversationTitle, "session-menu-left.png");
  const std::vector<unsigned long> before = desk_.shownWindows();
  desk_.press("Down");
  ASSERT_TRUE(desk_.waitForNewWindow(before, kWindowGuard)) << "Down opened no menu";
  const std::vector<unsigned long> menu = desk_.windowsSince(before);
  desk_.press("Escape");
  ASSERT_TRUE(desk_.waitUntilGone(menu, kWindowGuard)) << "Escape left the menu open";

  // The session window stays open beside the main window while the person
  // leaves through its Login menu.
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, ConversationRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
