#pragma once
// The preferences window over a chosen set of the real pages, on a fresh
// profile with the default theme: message boxes are recorded (and answered
// OK), other modal runs (the file chooser) are driven by queued steps, and
// the sounds that start playing are recorded.

#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Controller/MainWindow/PreferencesController.h"
#include "Misc/Runtime.h"
#include "UI/Preferences/PreferencesWindow.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedModals.h"
#include "support/ViewHost.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/PreferencesManager.h"

namespace prefspagetest {


struct Play {
  std::wstring file;
  std::string device;  // the device's GUID text
};

// Writes a short wave file (a tenth of a second of silence at 8 kHz) and
// returns its path.
std::string writeWave(const std::string& path);

class PrefsPageFixture : public ::testing::Test {
 protected:
  using MakePages = std::function<std::vector<VRQ::UI::PreferencesWindow::PageSlot>(
      VRQ::Controller::PreferencesController*, const VRQ::UI::PreferencesServices&,
      std::vector<std::unique_ptr<VRQ::UI::PreferencesPage>>&)>;

  PrefsPageFixture();
  ~PrefsPageFixture() override;

  // Opens the window over the pages `make` builds, at `category` (a page name).
  VRQ::UI::PreferencesWindow* open(const MakePages& make, const std::wstring& category);
  VRQ::UI::PreferencesWindow* window() const;
  void closeWindow();
  // Presses OK (the window closes when the pages allow it).
  void pressOk();

  // The texts of the boxes shown since the last call.
  std::vector<std::wstring> takeBoxes();
  std::vector<Play> takePlays();

  VRQTest::ScratchFolder folder_;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  VRQTest::ThemeListener theme_;
  VRQTest::ViewHost host_;
  VRQTest::ManualActionQueue recursive_;
  std::unique_ptr<VRQ::UI::ViewManager> views_;
  MakePages make_;
  std::wstring category_;
  std::vector<std::unique_ptr<VRQ::UI::PreferencesPage>> pages_;
  // Run on the next modal runs that are not message boxes, in turn.
  std::deque<std::function<void(HWND)>> steps_;
  std::vector<std::wstring> boxes_;
  // Answers and check-box states of the next boxes (OK and unticked when none).
  std::deque<bool> tickNextBoxes_;
  std::unique_ptr<VRQTest::ScriptedModals> answer_;
  std::mutex playsMutex_;
  std::vector<Play> plays_;
};

inline VRQ::Data::AudioPrefs& audio() { return VRQ::Data::PreferencesManager::instance().getAudioPrefs(); }

// The text of a window.
std::wstring textOf(const CWnd& window);
// Types into an edit as a user would (the edit then reports itself modified).
void typeInto(CWnd& edit, const std::wstring& text);
void clickButton(CWnd& parent, int id);

}  // namespace prefspagetest
