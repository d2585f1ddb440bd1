// Sharing as a person does it from a conversation with the demo's contact:
// the Share button opens the session window's share view; files go through
// the file chooser driven with the keyboard and show their progress and
// end, and the contact's clipboard arrives; a page is pushed through the
// web-push dialog and the contact pushes one back; the whiteboard opens,
// a line drawn on it reaches the contact, whose drawing appears in answer.
// Between the conversation and the share view a person goes back and forth.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

constexpr const char* kShareRoadAnaAddress = "sip:ana.ribeiro@demo.quenby.test";
constexpr const char* kSessionTitle = Road::kAnasSessionTitle;
// In the session window's coordinates (its menu bar above the skin): the
// Share button, and the share view's buttons in the section it opens.
constexpr int kShareButtonX = 197, kShareButtonY = 103;
constexpr int kShareSendFileX = 31, kShareWhiteboardX = 65, kShareWebPageX = 133, kShareButtonsY = 143;
// The buttons the road clicks are left out of the pictures (in the window's
// coordinates): the pointer rests elsewhere, but what a button shows under
// it is not what these pictures are about.
constexpr ScreenRect kShareButtonRect{162, 91, 70, 24};
constexpr ScreenRect kShareViewButtonsRect{14, 126, 170, 34};
constexpr ScreenRect kBoardLineToolRect{38, 27, 26, 26};
constexpr const char* kFileChooserTitle = "Open";
// Where the pointer rests for a picture: the session window's header.
constexpr int kShareRoadRestX = 280, kShareRoadRestY = 60;
constexpr const char* kWebPushTitle = "Push Web Page";
constexpr int kWebPushOkX = 222, kWebPushOkY = 123;
// The board names the party by her address.
constexpr const char* kSharedBoardTitle = "Whiteboard - Ana Ribeiro";
// In the whiteboard's coordinates: the line tool, and the sketch area's
// origin inside its sunken edge, below the menu bar.
constexpr int kBoardLineToolX = 8 + 30 + 13, kBoardLineToolY = 19 + 8 + 13;
constexpr int kBoardSketchX = 68 + 2, kBoardSketchY = 19 + 6 + 2;

class SharingRoad : public Road {
 protected:
  // Ana's sharing in the road's scenario: she answers at once, takes two
  // bytes a second in steps ten minutes apart, so that a file of 3,000
  // bytes holds at 40% while one of 1,000 completes in its first step;
  // she sends `files` and pushes `pushes`, and draws `draws`.
  void useSharingScenario(const nlohmann::json& files, const nlohmann::json& pushes, const nlohmann::json& draws) {
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    for (nlohmann::json& party : scenario["messaging"]["parties"]) {
      if (party["address"] != kShareRoadAnaAddress) continue;
      party["collab"] = {{"answerMs", 300},       {"taskMs", 200},     {"bytesPerSecond", 2},
                         {"progressMs", 600000},  {"files", files},    {"pushes", pushes},
                         {"draws", draws},        {"drawMs", 300}};
    }
    std::ofstream(scenario_) << scenario.dump(2);
  }

  // Ana's conversation opened, and Share in its session window, which then
  // shows its share view (the picture of that name).
  void openAnasShareView(unsigned long& mainWindow, const std::string& picture) {
    ASSERT_NO_FATAL_FAILURE(openAnasConversation(mainWindow));
    clickIn(kSessionTitle, kShareButtonX, kShareButtonY);
    restThePointer();
    expectShowsBlanking(kSessionTitle, picture, {kShareButtonRect});
  }

  // Off the buttons, onto the session window's header, so that its picture
  // holds no hover look.
  void restThePointer() {
    const ScreenRect at = desk_.geometry(desk_.findWindow(kSessionTitle));
    desk_.pointTo(at.x + kShareRoadRestX, at.y + kShareRoadRestY);
  }

  // The file chosen as a person would: Send File, the path typed into the
  // chooser's name field, Enter.
  void sendFile(const std::string& path) {
    clickIn(kSessionTitle, kShareSendFileX, kShareButtonsY);
    const unsigned long chooser = desk_.waitForWindow(kFileChooserTitle, kWindowGuard);
    ASSERT_NE(0u, chooser) << "Send File opened no chooser\n" << client_->output();
    desk_.type(path);
    desk_.press("Return");
    ASSERT_TRUE(desk_.waitUntilGone(chooser, kWindowGuard)) << "the chooser stayed";
    restThePointer();
  }

  // A file of that size beside the road's folders, outside the client's.
  std::string paper(const std::string& name, size_t size) {
    std::filesystem::create_directories(root_.file("papers"));
    const std::string path = root_.file("papers/" + name);
    std::ofstream(path) << std::string(size, 'x');
    return path;
  }
};

TEST_P(SharingRoad, FilesSentToTheDemosContactShowTheirProgressAndHerClipboardArrives) {
  // Her clipboard text answers the first file once it has arrived, so that
  // its row follows that file's.
  useSharingScenario(nlohmann::json::array({{{"at", 300}, {"format", "13"}, {"text", "Room 4 at 10:30"},
                                             {"answering", true}}}),
                     nlohmann::json::array(), nlohmann::json::array());
  unsigned long mainWindow = 0;
  ASSERT_NO_FATAL_FAILURE(openAnasShareView(mainWindow, "share-view-open.png"));

  ASSERT_NO_FATAL_FAILURE(sendFile(paper("minutes.txt", 1000)));
  ASSERT_TRUE(waitUntilDrawn("Completed", kWindowGuard)) << drawnSoFar();
  ASSERT_TRUE(waitUntilDrawn("Copy to Clipboard", kWindowGuard)) << drawnSoFar();
  ASSERT_NO_FATAL_FAILURE(sendFile(paper("slides.pdf", 3000)));
  ASSERT_TRUE(waitUntilDrawn("40%", kWindowGuard)) << drawnSoFar();
  expectShowsBlanking(kSessionTitle, "share-files.png", {kShareButtonRect, kShareViewButtonsRect});

  exitThroughTheLoginMenu(mainWindow, "exit-question-during-a-collaboration.png", ExitDuring::ACollaboration);
  expectCleanEnd();
}

TEST_P(SharingRoad, APagePushedAndTheWhiteboardSharedWithTheDemosContactComeBackFromHer) {
  useSharingScenario(
      nlohmann::json::array(),
      nlohmann::json::array({{{"at", 500}, {"url", "http://demo.quenby.test/agenda"}, {"answering", true}}}),
      nlohmann::json::array({"<Oval name=\"comm_final#5002\" color=\"-65536\" width=\"2\" startx=\"0.55\" "
                             "starty=\"0.5\" endx=\"0.85\" endy=\"0.85\"/>"}));
  unsigned long mainWindow = 0;
  ASSERT_NO_FATAL_FAILURE(openAnasShareView(mainWindow, "share-view-open.png"));

  // A page pushed through the dialog; Ana pushes her agenda back.
  clickIn(kSessionTitle, kShareWebPageX, kShareButtonsY);
  const unsigned long dialog = desk_.waitForWindow(kWebPushTitle, kWindowGuard);
  ASSERT_NE(0u, dialog) << client_->output();
  desk_.type("http://demo.quenby.test/minutes");
  expectShows(kWebPushTitle, "web-push-dialog.png");
  clickIn(kWebPushTitle, kWebPushOkX, kWebPushOkY);
  ASSERT_TRUE(desk_.waitUntilGone(dialog, kWindowGuard)) << "OK left the web-push dialog open";
  restThePointer();
  ASSERT_TRUE(waitUntilDrawn("Web page received", kWindowGuard)) << drawnSoFar();
  expectShowsBlanking(kSessionTitle, "share-web-push-received.png", {kShareButtonRect, kShareViewButtonsRect});

  // The whiteboard: its window opens with the session; Ana draws only in
  // answer to a line of the user's, so her oval shows that the line reached
  // her.
  clickIn(kSessionTitle, kShareWhiteboardX, kShareButtonsY);
  const unsigned long board = desk_.waitForWindow(kSharedBoardTitle, kWindowGuard);
  ASSERT_NE(0u, board) << ::testing::PrintToString(desk_.shownTitles()) << "\n" << drawnSoFar();
  const ScreenRect at = desk_.geometry(board);
  desk_.click(at.x + kBoardLineToolX, at.y + kBoardLineToolY);
  // Off the tool with the button up, as a hand moves to the sketch: the
  // tool loses its hover look before the drag takes the pointer.
  desk_.pointTo(at.x + kBoardSketchX + 30, at.y + kBoardSketchY + 40);
  desk_.drag(at.x + kBoardSketchX + 30, at.y + kBoardSketchY + 40, at.x + kBoardSketchX + 200,
             at.y + kBoardSketchY + 120);
  // The pointer rests in the sketch's corner, away from the tools.
  desk_.pointTo(at.x + kBoardSketchX + 500, at.y + kBoardSketchY + 400);
  expectShowsBlanking(kSharedBoardTitle, "whiteboard-shared.png", {kBoardLineToolRect});

  exitThroughTheLoginMenu(mainWindow, "exit-question-during-a-collaboration.png", ExitDuring::ACollaboration);
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, SharingRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

// The conversation and the share view take one place in the session window:
// after a file shared, Message brings the conversation back while the file's
// row stays listed, and so does View > Instant Message; after a file the
// other side refuses, her refusal keeps to its own line, clear of the
// information below it.
class SharingAndTheConversationRoad : public SharingRoad {
 protected:
  // Her first scripted reply, a word a line in the record of drawn texts.
  static constexpr const char* kAnasAnswer = "Ana\nRibeiro:\nHi\nDana!\nGive\nme\na\nsecond.\n";
  // The Message button, in the session window's coordinates.
  static constexpr int kMessageX = 121, kMessageY = 103;
  static constexpr ScreenRect kMessageButtonRect{86, 91, 70, 24};

  // Hello typed to Ana and her answer drawn, then Share: the share view in
  // front of the conversation.
  void helloThenShare(unsigned long& mainWindow) {
    ASSERT_NO_FATAL_FAILURE(openAnasConversation(mainWindow));
    desk_.type("Hello Ana");
    desk_.press("Return");
    ASSERT_TRUE(waitUntilDrawn(kAnasAnswer, kWindowGuard)) << drawnSoFar();
    clickIn(kSessionTitle, kShareButtonX, kShareButtonY);
    restThePointer();
  }

  void message() {
    clickIn(kSessionTitle, kMessageX, kMessageY);
    restThePointer();
  }

  // View > Instant Message from the keyboard: Alt, the third menu, its
  // second entry.
  void viewInstantMessage() {
    desk_.press("Alt_L");
    desk_.press("Right");
    desk_.press("Right");
    const std::vector<unsigned long> before = desk_.shownWindows();
    desk_.press("Down");
    ASSERT_TRUE(desk_.waitForNewWindow(before, kWindowGuard)) << "Down opened no View menu";
    const std::vector<unsigned long> menu = desk_.windowsSince(before);
    desk_.press("Down");
    desk_.press("Return");
    ASSERT_TRUE(desk_.waitUntilGone(menu, kWindowGuard)) << "the View menu stayed";
  }
};

TEST_P(SharingAndTheConversationRoad, AfterAFileSharedMessageAndTheViewMenuBringTheConversationBack) {
  useSharingScenario(nlohmann::json::array(), nlohmann::json::array(), nlohmann::json::array());
  unsigned long mainWindow = 0;
  ASSERT_NO_FATAL_FAILURE(helloThenShare(mainWindow));
  ASSERT_NO_FATAL_FAILURE(sendFile(paper("minutes.txt", 1000)));
  ASSERT_TRUE(waitUntilDrawn("Completed", kWindowGuard)) << drawnSoFar();

  message();
  expectShowsBlanking(kSessionTitle, "share-then-conversation.png", {kShareButtonRect, kMessageButtonRect});
  clickIn(kSessionTitle, kShareButtonX, kShareButtonY);
  restThePointer();
  expectShowsBlanking(kSessionTitle, "share-after-conversation.png",
                      {kShareButtonRect, kMessageButtonRect, kShareViewButtonsRect});
  ASSERT_NO_FATAL_FAILURE(viewInstantMessage());
  expectShowsBlanking(kSessionTitle, "share-then-conversation.png", {kShareButtonRect, kMessageButtonRect});

  // The conversation open, the question is the one of a conversation.
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

TEST_P(SharingAndTheConversationRoad, AFileRefusedKeepsItsStatusToItsLineAndMessageBringsTheConversationBack) {
  useSharingScenario(nlohmann::json::array(), nlohmann::json::array(), nlohmann::json::array());
  {
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    for (nlohmann::json& party : scenario["messaging"]["parties"]) {
      if (party["address"] != kShareRoadAnaAddress) continue;
      party["collab"]["answer"] = "reject";
      party["collab"]["rejectCode"] = 10;
    }
    std::ofstream(scenario_) << scenario.dump(2);
  }
  unsigned long mainWindow = 0;
  ASSERT_NO_FATAL_FAILURE(helloThenShare(mainWindow));
  ASSERT_NO_FATAL_FAILURE(sendFile(paper("minutes.txt", 1000)));
  // Shortened on its line, whole in its tool tip.
  ASSERT_TRUE(waitUntilDrawn("The other side does not", kWindowGuard)) << drawnSoFar();
  expectShowsBlanking(kSessionTitle, "share-refused.png", {kShareButtonRect, kShareViewButtonsRect});

  message();
  expectShowsBlanking(kSessionTitle, "share-refused-then-conversation.png", {kShareButtonRect, kMessageButtonRect});

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, SharingAndTheConversationRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
