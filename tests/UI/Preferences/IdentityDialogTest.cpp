// The preferred-identity dialog run modally through the view manager, as
// the preferences controller runs it, and its controller's handling of the
// identities the service sends.
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/MainWindow/IdentityDialogController.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/Preferences/IdentityDialog.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/CaptureLogger.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedModals.h"
#include "support/ThemedViewsTest.h"
#include "support/ViewHost.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"

namespace {

using VRQ::Controller::IdentityDialogController;
using VRQ::Data::PreferencesManager;
using VRQ::UI::IdentityDialog;
using Uris = std::vector<std::wstring>;


// Passed to showModalDialog as the opening controller. Both callbacks are empty because the tests
// look only at the dialog's result and the stored data.
struct Opener : VRQ::Controller::IController {
  void viewAttached() override {}
  void viewDetached() override {}
};

// FromHandlePermanent finds only windows that already have a CWnd object, so a foreign handle
// gives null instead of a temporary wrapper. The dynamic_cast turns a window of another class into
// null as well, and run() asserts on that.
IdentityDialog* dialogOf(HWND hwnd) { return dynamic_cast<IdentityDialog*>(CWnd::FromHandlePermanent(hwnd)); }

// Texts of column 0 from top to bottom, so a comparison checks the order of the rows as well as
// their content.
std::vector<std::wstring> rows(IdentityDialog& dialog) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < dialog.identityList_.GetItemCount(); ++i) texts.push_back(dialog.identityList_.GetItemText(i, 0));
  return texts;
}

// A list control keeps its selection mark apart from the selected state of its items, so both are
// set. The mask names the same two bits as the state, so other state bits of the row stay as they
// are.
void select(IdentityDialog& dialog, int row) {
  dialog.identityList_.SetSelectionMark(row);
  dialog.identityList_.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

class IdentityDialogTest : public VRQTest::ThemedViewsTest {
 protected:
  IdentityDialogTest() {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    EXPECT_TRUE(prefs().loadPrefs(folder_.wfile("profile"), false)) << prefs().getLastError();
    VRQ::Data::NetworkConfig server;
    server.proxyAddress = L"proxy.demo.test";
    server.domain = L"demo.test";
    prefs().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, false, false);
    user().setSipUserName(L"ann");
    openViews();
    // Needs the view manager, so it comes after openViews(). run() can show the dialog by its id
    // only once the view is registered.
    VRQ::UI::registerIdentityDialogView(*views_);
    answer_.reset(new VRQTest::ScriptedModals(steps_, &boxes_));
  }
  // The scripted answers go first, so they are no longer in place while the views are closed.
  ~IdentityDialogTest() override {
    answer_.reset();
    closeViews();
  }

  static PreferencesManager& prefs() { return PreferencesManager::instance(); }
  static VRQ::Data::UserPrefs& user() { return prefs().getUserPrefs(); }

  // Runs the dialog, `step` acting on it while it is up.
  int run(const std::function<void(IdentityDialog&)>& step) {
    // assign replaces whatever an earlier run left behind, so exactly one step is waiting when the
    // dialog comes up. The ASSERT leaves only the lambda, which is enough to keep a null dialog
    // from reaching the step.
    steps_.assign(1, [step](HWND hwnd) {
      IdentityDialog* dialog = dialogOf(hwnd);
      ASSERT_NE(nullptr, dialog);
      step(*dialog);
    });
    // The call is modal and returns once the dialog has ended, so the step has to end it: the
    // callers click OK or send WM_CLOSE. The value returned is the dialog's result, Confirmed or
    // Closed.
    return views_->showModalDialog(IdentityDialogController::kViewId, &opener_, nullptr);
  }

  // What the profile's file holds now.
  std::wstring storedIdentity() const {
    // A second manager reads the file itself. Asking the shared instance would also accept a value
    // that was changed in memory but never saved.
    PreferencesManager stored;
    EXPECT_TRUE(stored.loadPrefs(folder_.wfile("profile"), false));
    const std::wstring identity = stored.getUserPrefs().getPreferredIdentity();
    stored.close();
    return identity;
  }

  VRQTest::ScratchFolder folder_;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  Opener opener_;
  // The scripted modals are built over steps_ and boxes_. Both are declared before answer_, so
  // they outlive it.
  std::deque<std::function<void(HWND)>> steps_;
  std::vector<std::wstring> boxes_;
  std::unique_ptr<VRQTest::ScriptedModals> answer_;
};

TEST_F(IdentityDialogTest, TheIdentityIsShownWithoutBracketsOrAsTheUsersOwnAddress) {
  const struct {
    const wchar_t* stored;
    const wchar_t* sipUserName;
    const wchar_t* shown;
  } cases[] = {
      {L"<sip:ann.work@demo.test>", L"ann", L"sip:ann.work@demo.test"},
      {L"tel:+15550100", L"ann", L"tel:+15550100"},
      {L"", L"ann", L"sip:ann@demo.test"},
      {L"", L"ann@elsewhere.test", L"sip:ann@elsewhere.test"},
  };
  for (const auto& c : cases) {
    user().setSipUserName(c.sipUserName);
    user().setPreferredIdentity(c.stored);
    EXPECT_EQ(c.shown, IdentityDialogController::getPreferredIdentityForDisplay()) << VRQ::toUtf8(c.stored);
  }
}

// The empty URI gets no row, so three URIs make two rows and the tel one, third in the list, is
// row 1. A stored identity that is not in the list selects row 0.
TEST_F(IdentityDialogTest, TheListShowsEveryIdentityAndSelectsTheStoredOneElseTheFirst) {
  user().setAssociatedURIs({L"<sip:ann@demo.test>", L"", L"<tel:+15550100>"});
  const struct {
    const wchar_t* stored;
    int selected;
  } cases[] = {{L"<tel:+15550100>", 1}, {L"sip:gone@demo.test", 0}};
  for (const auto& c : cases) {
    user().setPreferredIdentity(c.stored);
    std::vector<std::wstring> listed;
    int mark = -1;
    // The rows and the mark are copied out while the dialog is up, since its list control can be
    // read only then. They are compared after the run.
    EXPECT_EQ(IdentityDialogController::Closed, run([&](IdentityDialog& dialog) {
                listed = rows(dialog);
                mark = dialog.identityList_.GetSelectionMark();
                dialog.SendMessage(WM_CLOSE);
              }));
    EXPECT_EQ((Uris{L"sip:ann@demo.test", L"tel:+15550100"}), listed);
    EXPECT_EQ(c.selected, mark) << VRQ::toUtf8(c.stored);
  }
}

// The rows show URIs without brackets, but OK has to store the URI as the service sent it.
// Choosing the row tel:+15550100 therefore stores the bracketed form.
TEST_F(IdentityDialogTest, OkStoresTheChosenRowsUriAtOnceCloseStoresNothing) {
  const struct {
    const char* name;
    Uris uris;
    int row;  // -1: no selection
    bool ok;
    const wchar_t* stored;
  } cases[] = {
      {"ok on a row", {L"<sip:ann@demo.test>", L"<tel:+15550100>"}, 1, true, L"<tel:+15550100>"},
      // Both URIs hold the second row's text; the row's own one is stored.
      {"ok on a row another uri holds", {L"<sip:ann@demo.test;line=2>", L"<sip:ann@demo.test>"}, 1, true,
       L"<sip:ann@demo.test>"},
      {"ok without a selection", {}, -1, true, L"sip:before@demo.test"},
      {"close", {L"<sip:ann@demo.test>", L"<tel:+15550100>"}, 1, false, L"sip:before@demo.test"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    user().setAssociatedURIs(c.uris);
    user().setPreferredIdentity(L"sip:before@demo.test");
    ASSERT_TRUE(prefs().savePrefs(true));
    const int result = run([&](IdentityDialog& dialog) {
      // Row -1 leaves the list alone. That case also has no URIs, so there is no row the dialog
      // could select by itself.
      if (c.row >= 0) select(dialog, c.row);
      // BM_CLICK makes the button act as if it were pressed, so OK takes its usual way through the
      // dialog. SendMessage returns only after the click has been handled.
      if (c.ok)
        ::SendMessageW(dialog.okButton_.m_hWnd, BM_CLICK, 0, 0);
      else
        dialog.SendMessage(WM_CLOSE);
    });
    // OK without a selection still counts as Confirmed, although the identity stays as it was.
    EXPECT_EQ(c.ok ? IdentityDialogController::Confirmed : IdentityDialogController::Closed, result);
    EXPECT_EQ(c.stored, user().getPreferredIdentity());
    EXPECT_EQ(c.stored, storedIdentity()) << "stored at once";
  }
}

// Calls the controller directly, because the dialog's list offers only texts that come from the
// URIs and could not produce this choice.
TEST_F(IdentityDialogTest, AChoiceNoUriHoldsKeepsTheIdentity) {
  // Has to exist before the controller is called, or the line checked at the end would not be
  // captured.
  VRQTest::ScopedCapture capture;
  user().setAssociatedURIs({L"<sip:ann@demo.test>"});
  user().setPreferredIdentity(L"<sip:ann@demo.test>");
  IdentityDialogController controller;
  controller.onOKButtonClicked(L"sip:someone@else.test");
  EXPECT_EQ(L"<sip:ann@demo.test>", user().getPreferredIdentity());
  EXPECT_TRUE(capture.logger().contains(
      "Could not find a matching preferred identity. The previous preferred identity is kept."));
}

TEST_F(IdentityDialogTest, TheServicesListIsStoredAndAStaleIdentityIsToldOnce) {
  const struct {
    const char* name;
    const wchar_t* before;
    Uris uris;
    const wchar_t* after;
    size_t boxes;
    // Whether the log must hold the line about the missing subscriber address. It is checked in
    // both directions, so an unexpected line fails the row too.
    bool errorLine;
  } cases[] = {
      // With none stored, every URI naming the user's address is taken in
      // turn: the last one stays.
      {"none stored", L"", {L"sip:ann@demo.test", L"tel:+15550100", L"<sip:ann@demo.test>"}, L"<sip:ann@demo.test>", 0,
       false},
      {"still listed", L"tel:+15550100", {L"sip:ann@demo.test", L"tel:+15550100"}, L"tel:+15550100", 0, false},
      {"stale", L"sip:old@demo.test", {L"sip:ann@demo.test", L"tel:+15550100"}, L"sip:old@demo.test", 1, false},
      {"stale with an empty list", L"sip:old@demo.test", {}, L"sip:old@demo.test", 0, false},
      {"empty list, none stored", L"", {}, L"", 0, true},
      {"the user's address missing", L"", {L"tel:+15550100"}, L"", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VRQTest::ScopedCapture capture;
    // boxes_ gathers texts for the whole test, so it is emptied to count this row's boxes alone.
    boxes_.clear();
    user().setPreferredIdentity(c.before);
    IdentityDialogController::onAssociatedUrisReceived(c.uris);
    EXPECT_TRUE(boxes_.empty()) << "the box waits for the current work";
    // Runs the queued actions, among them the one that shows the box. The check before it proves
    // that the box is not shown from inside onAssociatedUrisReceived.
    recursive_.runAll();
    // The list is kept exactly as received, with brackets, order and the empty list unchanged.
    EXPECT_EQ(c.uris, user().getAssociatedURIs());
    EXPECT_EQ(c.after, user().getPreferredIdentity());
    // An ASSERT, so that boxes_[0] is not read when the expected box is missing.
    ASSERT_EQ(c.boxes, boxes_.size());
    if (c.boxes == 1) {
      EXPECT_NE(std::wstring::npos, boxes_[0].find(L"The preferred identity is no longer valid."));
    }
    EXPECT_EQ(c.errorLine,
              capture.logger().contains("Subscriber SIP address was not received in the list of associated URIs."));
    PreferencesManager stored;
    ASSERT_TRUE(stored.loadPrefs(folder_.wfile("profile"), false));
    EXPECT_EQ(c.uris, stored.getUserPrefs().getAssociatedURIs()) << "saved";
    stored.close();
  }
}

TEST_F(IdentityDialogTest, TheDialogIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  // The theme is chosen before the dialog is created, so that its controls take their skins from
  // it.
  VRQTest::useDefaultTheme(theme_);
  // The second of three identities is the stored one, so the picture shows a selected row other
  // than the first.
  user().setAssociatedURIs({L"<sip:ann@demo.test>", L"<sip:ann.smith@demo.test>", L"<tel:+15550100>"});
  user().setPreferredIdentity(L"<sip:ann.smith@demo.test>");
  ::testing::AssertionResult drawn = ::testing::AssertionFailure() << "the dialog did not come up";
  // drawn starts as a failure and is overwritten only inside the step, so a dialog that never
  // opens fails the test instead of passing unseen.
  run([&](IdentityDialog& dialog) {
    // UpdateWindow paints the dialog's pending area now, and the pump then works off the messages
    // still waiting, so the comparison sees a finished picture.
    dialog.UpdateWindow();
    VRQTest::pumpUntilIdle();
    drawn = look.drawnAsReference(dialog.m_hWnd, QUENBY_UIPREFERENCES_DATA, "identity-dialog.png");
    dialog.SendMessage(WM_CLOSE);
  });
  EXPECT_TRUE(drawn);
}

}  // namespace
