#pragma once
// A view manager over the installed default theme with the small shared
// views registered as the program registers them, a manual re-entrant queue
// for the information boxes, and answers remembered in memory.

#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ViewKit/Views/IController.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "ViewKit/Views/WindowSettings.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/ViewHost.h"
#include "support/WindowTexts.h"

namespace dialogtest {

struct MemoryAnswers : VRQ::UI::IRememberedAnswerStore {
  bool findAnswer(int key) override { return answers.count(key) != 0; }
  int getAnswer(int key) override { return answers[key]; }
  void setAnswer(int key, int result) override { answers[key] = result; }
  void remAnswer(int key) override { answers.erase(key); }
  std::map<int, int> answers;
};

// The controller that asks, as feature code would.
struct Asker : VRQ::Controller::IController {
  void viewAttached() override {}
  void viewDetached() override {}
};

class SmallDialogFixture : public ::testing::Test {
 protected:
  SmallDialogFixture();
  ~SmallDialogFixture() override;

  // Runs `dialogId` modally over `data`; `drive` acts on the dialog's
  // window while it runs and must end it (or leave it to the guard, which
  // ends it with -1).
  int runDialog(unsigned long dialogId, void* data, const std::function<void(HWND dialog)>& drive);

  // What every modal loop asked, in order; boxes are answered by `answerBox`.
  std::vector<std::wstring> shown_;
  std::function<void(win::ModalLoop&)> answerBox_;

  VRQTest::ThemeListener names_;
  VRQTest::ViewHost host_;
  VRQTest::ManualActionQueue recursiveQueue_;
  MemoryAnswers answers_;
  Asker asker_;
  std::unique_ptr<VRQ::UI::ViewManager> views_;

 private:
  std::function<void(HWND)> drive_;
  std::unique_ptr<win::ScopedModalAnswer> modalAnswer_;
};

// Typing as the edit control receives it, one character at a time.
void typeChars(HWND edit, const std::wstring& text);
inline std::wstring textOf(HWND hwnd) { return VRQTest::windowText(hwnd); }
// The dialog's control of that id, wherever the skin put it (a failure when none).
HWND item(HWND dialog, int id);
void click(HWND button);

}  // namespace dialogtest
