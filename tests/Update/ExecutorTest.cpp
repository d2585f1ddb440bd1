// The executor's own behaviour: construction, result names, the dialogue
// with the user through message boxes, the abort confirmation, the one
// error notice, the user's folders.

#include <gtest/gtest.h>
#include <kernel/errors.h>
#include <kernel/files.h>
#include <kernel/utf8.h>
#include <kernel/winsock.h>
#include <mfc/MessageBox.h>
#include <sys/stat.h>
#include <unistd.h>
#include <win/dialogs.h>
#include <win/keys.h>
#include <win/messages.h>
#include <win/modal.h>
#include <win/queue.h>
#include <win/testing.h>
#include <win/window.h>

#include <vector>

#include "EngineLogFixture.h"
#include "Update/ASUScriptExecutor.h"
#include "Update/UpdateScript.h"
#include "support/ScopedQuenbyHome.h"

namespace {

using namespace ASUScriptEngine;

// Makes the inherited members public for the tests and overrides nothing, so what is tested is the
// behaviour of ASUScriptExecutor itself.
class OpenExecutor : public ASUScriptExecutor {
 public:
  using ASUScriptExecutor::cultures_;
  using ASUScriptExecutor::moduleFolder_;
  using ASUScriptExecutor::workFolder_;
};

// A user's press on a box: a key (Return chooses the first button, Escape
// the Cancel button or a lone button, a letter the button it underlines),
// or the box ended with a given answer.
struct Press {
  // Tells how to read value: a virtual key code when true, the id the box ends with when false.
  bool isKey;
  int value;
};
Press key(int k) { return Press{true, k}; }
Press boxEnds(int id) { return Press{false, id}; }
// What a box answers when the key pressed chose none of its buttons.
const int kNoSuchButton = 4242;

// Answers every box with the next press of the script, noting its text.
class ScriptedBoxes {
 public:
  // Installs the answer for as long as the object lives. Each box that comes up uses one press, in
  // order; declare the object before the call that opens the box.
  explicit ScriptedBoxes(std::vector<Press> presses)
      : presses_(std::move(presses)), scope_([this](win::ModalLoop& loop) {
          shown_.push_back(loop.description);
          // A box beyond the end of the script is closed with IDCANCEL. It is still noted in
          // shown_, so an unexpected box fails the comparison instead of blocking the test.
          const Press press = next_ < presses_.size() ? presses_[next_++] : boxEnds(IDCANCEL);
          if (press.isKey) ::SendMessageW(loop.window(), WM_KEYDOWN, static_cast<WPARAM>(press.value), 0);
          if (!press.isKey) loop.end(press.value);
          // Reached with the loop still open when the key chose no button, such as A on a
          // Retry/Cancel box. Ending it with kNoSuchButton keeps the test going and gives an id
          // that belongs to no button.
          if (!loop.hasEnded()) loop.end(kNoSuchButton);
        }) {}
  const std::vector<std::wstring>& shown() const { return shown_; }

 private:
  std::vector<Press> presses_;
  std::size_t next_ = 0;
  std::vector<std::wstring> shown_;
  // Declared last on purpose: the handler uses the members above, so it is installed after they
  // are built and removed before they are destroyed.
  win::ScopedModalAnswer scope_;
};

class ExecutorTest : public UpdateTest::WithEngineLog {
 protected:
  // The order matters. The base class has opened the log before these are built and closes it
  // after they are gone, and the temporary home is in place before the executor is constructed.
  VRQTest::ScopedQuenbyHome home_;
  OpenExecutor executor_;
  UpdateScript script_;
};

// The numbers are fixed here one by one, with the gaps at 10 and 12 and the negative value, which
// give an empty name.
TEST(ExecutorResults, NamesAsATable) {
  const struct {
    int result;
    const char* name;
  } cases[] = {
      {0, "ProcessNone"},
      {1, "ProcessSuccess"},
      {2, "ProcessScriptNotFound"},
      {3, "ProcessFileNotFound"},
      {4, "ProcessParseError"},
      {5, "ProcessCancel"},
      {6, "ProcessAbort"},
      {7, "ProcessAbortRequested"},
      {8, "ProcessRecoveryDone"},
      {9, "ProcessAddinError"},
      {10, ""},
      {11, "ProcessError"},
      {12, ""},
      {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ASUScriptExecutor::resultName(c.result), c.name) << c.result;
}

TEST_F(ExecutorTest, ConstructionFillsTheCulturesAndTheModuleFolder) {
  const std::map<int, std::wstring> expected = {
      {1031, L"de"}, {1033, L"en"}, {1028, L"zh"}, {1036, L"fr"},    {1041, L"ja_JP"},
      {1042, L"ko"}, {2070, L"pt"}, {1049, L"ru"}, {2052, L"zh_CN"}, {3082, L"es_ES"},
  };
  EXPECT_EQ(executor_.cultures_, expected);
  char self[4096] = {};
  // readlink() writes no terminating zero, so the length it returns is what bounds the string
  // below.
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  std::wstring folder = win::fromUtf8(std::string(self, static_cast<std::size_t>(length)));
  folder = folder.substr(0, folder.rfind(L'/') + 1);
  for (wchar_t& c : folder)
    if (c == L'/') c = L'\\';
  EXPECT_EQ(executor_.moduleFolder_, folder);
  EXPECT_FALSE(isWow64());
  EXPECT_EQ(helperFileName, L"Orrick");
}

// Counts relative to the number found at the start, so users from elsewhere in the process do not
// matter. The inner block ends the executor's life before the last check.
TEST(ExecutorSockets, TheUseOfSocketsLastsAsLongAsTheExecutor) {
  const int before = win::winsockUsers();
  {
    ASUScriptExecutor executor;
    EXPECT_EQ(win::winsockUsers(), before + 1);
  }
  EXPECT_EQ(win::winsockUsers(), before);
}

// Each case opens one box with the given set of buttons, and the answer has to agree in three
// places: the value returned, the text shown and the line in the log. Ids without an answer of
// their own, such as 0 or kNoSuchButton, become AnswerOther.
TEST_F(ExecutorTest, AskUserShowsEachButtonSetAndMapsTheAnswer) {
  const struct {
    int buttons;
    Press press;
    MessageAnswer answer;
  } cases[] = {
      {ButtonsOk, key(VK_RETURN), AnswerOk},
      {ButtonsOk, key(VK_ESCAPE), AnswerOk},  // a lone button
      {ButtonsOkCancel, key(VK_RETURN), AnswerOk},
      {ButtonsOkCancel, key(VK_ESCAPE), AnswerCancel},
      {ButtonsYesNo, key('Y'), AnswerYes},
      {ButtonsYesNo, key('N'), AnswerNo},
      {ButtonsAbortRetryIgnore, key('A'), AnswerAbort},
      {ButtonsAbortRetryIgnore, key('R'), AnswerRetry},
      {ButtonsAbortRetryIgnore, key('I'), AnswerIgnore},
      {ButtonsRetryCancel, key('R'), AnswerRetry},
      {ButtonsRetryCancel, key(VK_ESCAPE), AnswerCancel},
      {ButtonsRetryCancel, key('A'), AnswerOther},  // no Abort here
      {ButtonsYesNo, boxEnds(IDCONTINUE), AnswerContinue},
      {ButtonsYesNo, boxEnds(IDTRYAGAIN), AnswerTryAgain},
      {ButtonsOk, boxEnds(0), AnswerOther},
      // An unknown set shows a lone OK button.
      {9, key(VK_ESCAPE), AnswerOk},
      {9, key(VK_RETURN), AnswerOk},
  };
  for (const auto& c : cases) {
    ScriptedBoxes boxes({c.press});
    // The log grows over all cases, so each text carries its own pair of numbers. Escape on the
    // unknown set gives \"Question 9/27\", and a line from an earlier case cannot satisfy the
    // search.
    const std::wstring text = L"Question " + std::to_wstring(c.buttons) + L"/" + std::to_wstring(c.press.value);
    EXPECT_EQ(executor_.askUser(text, L"Caption", static_cast<MessageButtons>(c.buttons), 2, &script_), c.answer)
        << c.buttons << " " << c.press.value;
    ASSERT_EQ(boxes.shown(), std::vector<std::wstring>{text});
    EXPECT_NE(log().find("Message to user: " + win::toUtf8(text) + " => " + std::to_string(c.answer) + ".\r\n"),
              std::string::npos)
        << log();
  }
}

// Follows the request through its states: without one no box appears, a No clears it, and a Yes
// makes it last. After a No it takes another requestAbort() before the user is asked again.
TEST_F(ExecutorTest, AnAbortIsConfirmedByTheUser) {
  script_.strings.setString("abortConfirmationText", L"Really abort?");
  {
    ScriptedBoxes none({});
    EXPECT_FALSE(executor_.isAbortRequested(script_));
    EXPECT_TRUE(none.shown().empty());
  }
  executor_.requestAbort();
  {
    ScriptedBoxes declined({key('N')});
    EXPECT_FALSE(executor_.isAbortRequested(script_));
    ASSERT_EQ(declined.shown().size(), 1u);
    EXPECT_EQ(declined.shown()[0], L"Really abort?");
    // Declined: nothing is pending any more.
    EXPECT_FALSE(executor_.isAbortRequested(script_));
    // Still one box after the second query, which shows that the declined request is gone and was
    // not simply declined again.
    EXPECT_EQ(declined.shown().size(), 1u);
  }
  executor_.requestAbort();
  {
    ScriptedBoxes confirmed({key('Y')});
    EXPECT_TRUE(executor_.isAbortRequested(script_));
    // Confirmed once, it stays so without asking again.
    EXPECT_TRUE(executor_.isAbortRequested(script_));
    EXPECT_EQ(confirmed.shown().size(), 1u);
  }
}

TEST_F(ExecutorTest, OneErrorNoticeInTheExecutorsLife) {
  // Two presses are scripted although one box is expected, so a second notice would be answered
  // like the first and then show up in the list.
  ScriptedBoxes boxes({key(VK_ESCAPE), key(VK_ESCAPE)});
  executor_.showErrorOnce(L"First failure", script_);
  executor_.showErrorOnce(L"Second failure", script_);
  EXPECT_EQ(boxes.shown(), std::vector<std::wstring>{L"First failure"});
  EXPECT_NE(log().find("Message to user: First failure => 0."), std::string::npos) << log();
}

TEST_F(ExecutorTest, HooksOfTheBase) {
  ScriptedBoxes boxes({key(VK_ESCAPE)});
  executor_.showMessage(L"Shown", L"Caption");
  EXPECT_EQ(boxes.shown(), std::vector<std::wstring>{L"Shown"});
  EXPECT_NE(log().find("Message to user: Shown => 0."), std::string::npos) << log();
  executor_.onError(L"it broke");
  EXPECT_NE(log().find("ASUScriptExecutor::onError: it broke.\r\n"), std::string::npos) << log();
  // With no override in place, a failed verification is answered with AnswerOther and launch()
  // reports success. Derived executors start from these results.
  EXPECT_EQ(executor_.onVerificationFailed(1, script_), AnswerOther);
  EXPECT_TRUE(executor_.launch(L"program", script_));
}

TEST_F(ExecutorTest, UserProfileFoldersAsATable) {
  // The function answers with backslashes, so the temporary home's path is turned the same way
  // before it is used in the expected values.
  std::wstring profile = win::fromUtf8(home_.path());
  for (wchar_t& c : profile)
    if (c == L'/') c = L'\\';
  const struct {
    const wchar_t* path;
    bool parent;
    std::wstring expected;
  } cases[] = {
      {L"/opt/Corvane/Quenby", false, profile + L"\\Quenby\\"},
      {L"/opt/Corvane/Quenby", true, profile + L"\\Corvane\\"},
      {L"C:\\Program Files\\Quenby\\\\", false, profile + L"\\Quenby\\"},
      {L"C:\\Program Files\\Quenby/", true, profile + L"\\Program Files\\"},
      {L"C:\\Quenby", true, profile + L"\\C:\\"},
      {L"Quenby", false, L""},
      {L"Quenby", true, L""},
      {L"Quenby\\", true, L""},
      {L"", false, L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(toUserProfileFolder(c.path, c.parent), c.expected) << win::toUtf8(c.path) << " " << c.parent;
}

TEST_F(ExecutorTest, TheUserFolderMustExist) {
  EXPECT_FALSE(executor_.setUserFolder(win::fromUtf8(home_.file("missing"))));
  // A refused folder leaves the work folder as it was, here still empty.
  EXPECT_TRUE(executor_.workFolder_.empty());
  ASSERT_EQ(::mkdir(home_.file("work").c_str(), 0700), 0);
  EXPECT_TRUE(executor_.setUserFolder(win::fromUtf8(home_.path()) + L"\\work"));
  // The work folder is kept with forward slashes and one at the end, whichever way it was given.
  // moduleFolder_ is kept the other way, with backslashes.
  EXPECT_EQ(executor_.workFolder_, win::fromUtf8(home_.path()) + L"/work/");
}

TEST(ExecutorSystemErrors, TextsOfTheSystemOrNone) {
  EXPECT_EQ(formatSystemError(5), L"Access denied.\r\n");
  EXPECT_FALSE(formatSystemError(5).empty());
  // A code the system has no text for gives a fixed sentence, without the line end that system
  // texts carry.
  EXPECT_EQ(formatSystemError(0x7FFFABCD), L"Error not found.");
  // Passing -1 asks for the thread's last error, so 5 is set here to make both calls give the same
  // text.
  SetLastError(5);
  EXPECT_EQ(formatSystemError(-1), formatSystemError(5));
}

}  // namespace
