#pragma once
// A wizard run in this process: start-up as far as the wizard (payloads,
// English tables, the setup files unpacked, the pages skinned), the action
// window of the run, the frame as the main window. Message boxes are
// answered from a list of buttons (No once it is empty) and their texts and
// captions kept.

#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SetupWorld.h"
#include "Setup/PageManager.h"
#include "Setup/PropertyPage.h"
#include "Setup/ScreenSettings.h"
#include "Setup/WizardPages.h"

#include "support/WindowTexts.h"

namespace SetupTest {

struct Box {
  std::wstring text;
  std::wstring caption;
  HWND owner;
};

using VRQTest::windowText;
inline std::wstring windowText(const CWnd& window) { return windowText(window.GetSafeHwnd()); }
inline void click(CWnd& button) { ::SendMessageW(button.GetSafeHwnd(), BM_CLICK, 0, 0); }
inline bool checked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }
inline bool enabled(const CWnd& window) { return ::IsWindowEnabled(window.GetSafeHwnd()) != FALSE; }

class WizardWorld : public SetupWorld {
 protected:
  WizardWorld();
  ~WizardWorld() override;

  // Runs the thread's messages until `done` holds (a guard of a minute
  // against a hang).
  bool runUntil(const std::function<bool()>& done);
  // Whether the finish posted its quit (taken off the queue).
  bool takeQuit();
  template <class Page>
  Page& page(VRQ::Setup::Dialogs::Enum id) {
    auto* found = dynamic_cast<Page*>(pages.getDialog(id));
    EXPECT_NE(found, nullptr);
    return *found;
  }
  VRQ::Setup::Dialogs::Enum current();

  // The screen switches from the text of a "Screens.ini".
  void useScreens(const std::string& ini);

  VRQ::Setup::PageManager& pages;
  std::unique_ptr<VRQ::Setup::ScreenSettings> screens;
  std::deque<int> buttons;
  std::vector<Box> boxes;
  // Called for a modal loop that is not a message box.
  std::function<void(win::ModalLoop&)> onDialog;

 private:
  win::ScopedModalAnswer answer_;
};

}  // namespace SetupTest
