#include <string>

#include "SmallDialogFixture.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MsgBox.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqmisc/KeswinIni.h"

namespace dialogtest {
namespace {

namespace InfoBoxKeys = VRQ::InfoBoxKeys;
using VRQ::MessageBoxResult;
namespace RememberResultKeys = VRQ::RememberResultKeys;

const auto kHangUpKey = static_cast<RememberResultKeys::Enum>(42);

void tickCheckBox(HWND box) {
  HWND check = ::GetDlgItem(box, VRQ::UI::MsgBox::CHECKBOX_ID);
  ASSERT_NE(nullptr, check);
  ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(VRQ::UI::MsgBox::CHECKBOX_ID, BN_CLICKED),
                 reinterpret_cast<LPARAM>(check));
}

class UIUtilsBoxesTest : public SmallDialogFixture {
 protected:
  // While the first box is up, the re-entrant queue runs what came after
  // it, as the application's queue does inside a modal loop.
  void runQueuedBoxesNested() {
    answerBox_ = [this](win::ModalLoop& loop) {
      if (shown_.size() == 1) recursiveQueue_.runAll();
      loop.end(IDOK);
    };
    recursiveQueue_.runAll();
  }
};

TEST_F(UIUtilsBoxesTest, InformationBoxesWaitForTheQueueAndASecondOfTheSameKeyIsDropped) {
  struct Case {
    InfoBoxKeys::Enum key;
    std::size_t shown;
  } cases[] = {{InfoBoxKeys::NOT_CONNECTED, 1}, {InfoBoxKeys::NONE, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    shown_.clear();
    VRQ::infoBox(L"first", L"title", 1, c.key);
    VRQ::infoBox(L"second", L"title", 1, c.key);
    EXPECT_TRUE(shown_.empty()) << "infoBox never shows a box in place";
    runQueuedBoxesNested();
    ASSERT_EQ(c.shown, shown_.size());
    EXPECT_NE(std::wstring::npos, shown_[0].find(L"first"));
  }
  // Once the first box has closed, its key is free again.
  shown_.clear();
  VRQ::infoBox(L"again", L"title", 1, InfoBoxKeys::NOT_CONNECTED);
  recursiveQueue_.runAll();
  EXPECT_EQ(1u, shown_.size());
}

TEST_F(UIUtilsBoxesTest, DifferentKeysStack) {
  VRQ::infoBox(L"not connected", L"title", 0, InfoBoxKeys::NOT_CONNECTED);
  VRQ::infoBox(L"too many", L"title", 0, InfoBoxKeys::TOO_MANY_OPEN_WINDOWS);
  runQueuedBoxesNested();
  EXPECT_EQ(2u, shown_.size());
}

TEST_F(UIUtilsBoxesTest, ATickedAnswerIsRememberedAndShownNoMore) {
  answerBox_ = [](win::ModalLoop& loop) {
    tickCheckBox(loop.window());
    loop.end(IDYES);
  };
  MessageBoxResult answer = VRQ::messageBox(&asker_, L"Hang up?", L"Call", 2, 2, kHangUpKey, L"Don't ask again", 0);
  EXPECT_EQ(2, answer.result);
  EXPECT_TRUE(answer.checkBoxValue);
  ASSERT_EQ(1u, shown_.size());

  answer = VRQ::messageBox(&asker_, L"Hang up?", L"Call", 2, 2, kHangUpKey, L"Don't ask again", 0);
  EXPECT_EQ(2, answer.result) << "the stored answer";
  EXPECT_EQ(1u, shown_.size()) << "without a box";

  VRQ::infoBox(L"Hang up?", L"Call", 1, kHangUpKey, L"Don't show again");
  EXPECT_EQ(0u, recursiveQueue_.runAll()) << "the remembered information box queues nothing";
}

TEST_F(UIUtilsBoxesTest, AnUntickedOrUnansweredBoxForgetsTheStoredAnswer) {
  struct Case {
    const char* name;
    bool tick;
    int end;
  } cases[] = {{"answered, box clear", false, IDOK}, {"not answered", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    answerBox_ = [&c, this](win::ModalLoop& loop) {
      answers_.answers[kHangUpKey] = 2;  // stored meanwhile, elsewhere
      if (c.tick) tickCheckBox(loop.window());
      loop.end(c.end);
    };
    VRQ::infoBox(L"Read this", L"Note", 1, kHangUpKey, L"Don't show again");
    recursiveQueue_.runAll();
    EXPECT_EQ(1u, shown_.size());
    EXPECT_EQ(0u, answers_.answers.count(kHangUpKey));
  }
}

TEST_F(UIUtilsBoxesTest, NotConnectedGuardShowsItsBoxOnce) {
  VRQ::Data::ConnectionManager& connection = VRQ::Data::ConnectionManager::instance();
  connection.setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  EXPECT_FALSE(VRQ::verifyConnection());
  EXPECT_FALSE(VRQ::isServicePackageInilialized());
  runQueuedBoxesNested();
  ASSERT_EQ(1u, shown_.size()) << "both boxes have the not-connected key";
  EXPECT_NE(std::wstring::npos, shown_[0].find(L"Please login first and then try this action again."));

  shown_.clear();
  connection.setConnectionState(VRQ::Data::ConnectionManager::Connected);
  EXPECT_TRUE(VRQ::verifyConnection());
  EXPECT_EQ(0u, recursiveQueue_.runAll());
  connection.setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
}

TEST_F(UIUtilsBoxesTest, TooManyWindowsNamesTheLimitInTheText) {
  VRQ::showTooManyOpenWindowsBox();
  recursiveQueue_.runAll();
  ASSERT_EQ(1u, shown_.size());
  const std::wstring limit = std::to_wstring(VRQ::getMaxInSessionWindows());
  EXPECT_NE(std::wstring::npos,
            shown_[0].find(L"allowed session windows (" + limit + L").  Please close some windows."))
      << shown_[0];
}

TEST_F(UIUtilsBoxesTest, WithoutAViewManagerBoxesAreRefused) {
  VRQ::setUIUtilsServices(nullptr, nullptr);
  EXPECT_EQ(-1, VRQ::messageBox(nullptr, L"text", L"title", 0, 0));
  VRQ::infoBox(L"text", L"title", 0, InfoBoxKeys::NONE);
  EXPECT_EQ(0u, recursiveQueue_.runAll());
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
}  // namespace dialogtest
