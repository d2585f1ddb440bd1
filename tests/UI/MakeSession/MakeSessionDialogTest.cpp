// The make-session dialog opened by the view manager in each of its modes:
// what each mode shows and where Enter goes, the codes its buttons end it
// with and what they record for the caller, the panels it keeps, the dial
// pad, the room types, the participants, and the boxes of refused starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Controller/IM/ChatServices.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "SmallDialogFixture.h"
#include "UI/MakeSession/MakeSessionDialog.h"
#include "support/Lines.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/QuickDialPrefs.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqnetwork/NewCallParams.h"
#include "support/ClientState.h"

namespace dialogtest {
namespace {

using VRQ::Controller::MakeSessionParams;
using VRQ::UI::MakeSessionDialog;
using VRQTest::Lines;

// Control ids of the element names the tests drive.
enum : int {
  // control() looks these ids up among the dialog's descendants and gives a null handle for one
  // the dialog does not have. kCalleeEdit holds the person to reach and kCalleeCombo the transfer
  // target; in mode 5809 the dial pad and the directory panel fill both.
  kHangup = 5817, kCalleeEdit = 5818, kDialPadButton = 5828, kRecentCallButton = 5830, kSubjectContainer = 5836,
  kMakePhoneCall = 5843, kAddParticipants = 5845, kParticipantsList = 5847, kStartIM = 5848,
  kShareWhiteBoard = 5859, kSelectFile = 5863, kCalleeCombo = 5864, kAnnounceCaller = 5865,
  kDirectTransfer = 5866, kToVoicemail = 5867, kRedirect = 5868, kInvite = 5869, kRoomNameEdit = 5870,
  kRoomTypeCombo = 5872, kPasswordEdit = 5873, kPasswordConfirmEdit = 5874, kCreateChatroom = 5876,
  kPhoneNumberCombo = 6051, kKey1 = 5035, kKey2 = 5036, kKey5 = 5039, kDirectoryButton = 5819,
  kDirectoryCollapsible = 5820, kDirectoryList = 5932, kFriendsTree = 5824,
};

// The boxes and starts the dialog asked for, as lines.
class TestServices : public VRQ::Controller::MakeSessionServices {
 public:
  // The tests compare the whole journal, so an unexpected extra box or start fails them as surely
  // as a missing one. Tests that loop over cases on one fixture clear it before each case.
  Lines journal;
  void showNotConnectedBox() override { journal.push_back("box not connected"); }
  void showInvalidAddressBox() override { journal.push_back("box invalid address"); }
  // Follows the connection state the test has set, and a refusal leaves the box in the journal
  // just as a direct call would.
  bool verifyConnection() override {
    if (VRQ::Data::ConnectionManager::instance().getConnectionStatus()) return true;
    showNotConnectedBox();
    return false;
  }
  void newCall(const VRQ::Net::NewCallParams& params) override {
    journal.push_back("call " + VRQ::toUtf8(params.target));
  }
  // Work posted here waits until a test calls runAll on the queue, which makes the moment it runs
  // part of the test.
  VRQ::ActionQueue* mainQueue() override { return &queue; }
  void activateIM(const std::wstring& contact) override { journal.push_back("im " + VRQ::toUtf8(contact)); }
  void activateCollaboration(const std::wstring& contact, int kind) override {
    journal.push_back("collab " + std::to_string(kind) + " " + VRQ::toUtf8(contact));
  }
  int showModalDialog(unsigned long viewId, VRQ::Controller::IController*, void*) override {
    journal.push_back("dialog " + std::to_string(viewId));
    // No nested dialog is really opened. Each is answered at once with 2, the value of IDCANCEL,
    // so a test meets the cancelled path.
    return 2;
  }
  // The fixture's view manager in place of the program's.
  void destroyView(unsigned long viewId) override { views->destroyView(viewId, false); }
  void removeController(unsigned long viewId) override { views->removeController(viewId); }
  VRQ::Controller::SessionListenersManager& sessions() override { return routing; }
  bool canOpenMoreWindows(int) override { return true; }
  VRQTest::ManualActionQueue queue;
  VRQ::Controller::SessionListenersManager routing;
  // Borrowed from the fixture, which sets it in its constructor; destroyView and removeController
  // need it to be set.
  VRQ::UI::ViewManager* views = nullptr;
};

class MakeSessionDialogTest : public SmallDialogFixture {
 protected:
  MakeSessionDialogTest() {
    // Column widths and panels kept by an earlier test must not reach this
    // one's pictures.
    VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(scratch_.path()), true);
    VRQ::UI::registerMakeSessionViews(*views_);
    // The directory panel's searches run on the main queue.
    VRQ::setMainActionQueue(&services_.queue);
    services_.views = views_.get();
    client_.context.use(services_);
    // Connected is the state each test starts from; the one about refused collaborations changes
    // it for each of its cases.
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
    VRQ::Data::NetworkConfig server;
    server.domain = L"example.test";
    VRQ::Data::PreferencesManager::instance().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, false, false);
    // Every feature, so that each mode's buttons are there to press.
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(0x7fffffffu, true));
  }
  // The search goes through nested children as well, which GetDlgItem would not do for a button
  // that sits inside a container.
  static HWND control(HWND dialog, int id) {
    CWnd* found = CWnd::FromHandle(dialog)->GetDescendantWindow(id);
    return found ? found->m_hWnd : nullptr;
  }
  static MakeSessionDialog* dialogOf(HWND dialog) {
    return dynamic_cast<MakeSessionDialog*>(CWnd::FromHandle(dialog));
  }
  // IsWindowVisible is also false when a parent is hidden. The width is checked too, because a
  // visible control may have been squeezed to nothing; a missing control counts as not shown.
  static bool shown(HWND dialog, int id) {
    HWND c = control(dialog, id);
    RECT r{};
    if (c != nullptr) ::GetWindowRect(c, &r);
    return c != nullptr && ::IsWindowVisible(c) && r.right > r.left;
  }
  // The text goes in as characters to the focused edit, the way a user enters it, rather than
  // being set in one piece.
  static void type(HWND dialog, int id, const std::wstring& text) {
    HWND edit = control(dialog, id);
    ::SetFocus(edit);
    typeChars(edit, text);
  }
  // Runs the mode over `params` while `drive` acts on it.
  int run(unsigned long mode, MakeSessionParams& params, const std::function<void(HWND)>& drive) {
    // The dialog is modal, so `drive` works from inside its loop and has to end it, usually with
    // kHangup, or the run would not return. The queue is emptied before `drive`, so that it meets
    // a finished dialog, and after it, so that what it posted is handled. The controls are gone
    // once this returns, so tests copy texts and states into locals inside `drive`.
    return runDialog(mode, &params, [&](HWND dialog) {
      VRQTest::pumpUntilIdle();
      drive(dialog);
      VRQTest::pumpUntilIdle();
    });
  }

  VRQTest::ScratchFolder scratch_;
  TestServices services_;
  // Declared after services_, which its context uses, so it is destroyed first.
  VRQTest::ClientState client_;
};

TEST_F(MakeSessionDialogTest, EachModeOpensWithItsSkinAndEndsWithItsButtonsCode) {
  struct Case {
    unsigned long mode;
    std::vector<int> shownControls;
    int defaultButton;  // 0: none
    int action;         // pressed after typing bob
    int result;
    const char* recorded;  // the caller's first target, "" for none
  };
  const Case cases[] = {
      {5803, {kCalleeEdit, kMakePhoneCall, kDialPadButton, kSubjectContainer}, kMakePhoneCall, kMakePhoneCall, 2,
       "bob@example.test"},
      {5804, {kCalleeEdit, kMakePhoneCall, kDialPadButton}, kMakePhoneCall, kMakePhoneCall, 2, "bob@example.test"},
      {5805, {kCalleeEdit, kAddParticipants, kParticipantsList, kStartIM}, kAddParticipants, kStartIM, 0, ""},
      {5807, {kCalleeEdit, kShareWhiteBoard}, 0, kShareWhiteBoard, 8, ""},
      {5808, {kCalleeEdit, kSelectFile}, 0, kSelectFile, 7, ""},
      // No default button: Enter in a transfer or a redirect does nothing.
      {5809, {kCalleeEdit, kCalleeCombo, kDirectTransfer, kAnnounceCaller}, 0, kDirectTransfer, 4,
       "bob@example.test"},
      {5810, {kCalleeEdit, kDirectTransfer}, 0, kAnnounceCaller, 5, "bob@example.test"},
      {5811, {kCalleeEdit, kMakePhoneCall}, kMakePhoneCall, kMakePhoneCall, 2, "bob@example.test"},
      {5812, {kCalleeEdit, kMakePhoneCall}, kMakePhoneCall, kHangup, 1, ""},
      {5813, {kCalleeEdit, kRedirect}, 0, kRedirect, 11, "bob@example.test"},
      {5814, {kCalleeEdit, kRedirect}, 0, kRedirect, 11, "bob@example.test"},
      {5815, {kCalleeEdit, kAddParticipants, kInvite}, kAddParticipants, kInvite, 12, "bob@example.test"},
      {5816, {kRoomNameEdit, kAddParticipants, kCreateChatroom}, kAddParticipants, kHangup, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    MakeSessionParams params;
    // Starts at -1 because 0 is a valid expectation, no default button; a callback that did not
    // run is thus noticed.
    int defaultButton = -1;
    HWND focus = nullptr;
    const int result = run(c.mode, params, [&](HWND dialog) {
      for (int id : c.shownControls) EXPECT_TRUE(shown(dialog, id)) << id;
      defaultButton = dialogOf(dialog)->getDefaultId();
      // Read before anything is typed, since typing moves the focus itself.
      focus = ::GetFocus();
      // The room mode is only cancelled here, so it needs no callee.
      if (c.mode != 5816) type(dialog, kCalleeEdit, L"bob");
      click(control(dialog, c.action));
    });
    EXPECT_EQ(c.defaultButton, defaultButton);
    EXPECT_EQ(c.result, result);
    // A caller without targets is compared as an empty string, so front() is not called on an
    // empty container.
    EXPECT_EQ(std::string(c.recorded), params.targets.empty() ? "" : VRQ::toUtf8(params.targets.front()));
    EXPECT_NE(nullptr, focus);
  }
}

TEST_F(MakeSessionDialogTest, ATransferAsksTheDialingPrefixAndItsCancelEndsTheDialogAsACancel) {
  // Has to be on before the transfer button is pressed. It is switched off again after the run
  // because the preferences are shared with other tests.
  VRQ::Data::PreferencesManager::instance().getCallsPrefs().setUseDialingPrefix(true);
  MakeSessionParams params;
  const int result = run(5809, params, [&](HWND dialog) {
    type(dialog, kCalleeEdit, L"5550100");
    click(control(dialog, kDirectTransfer));
  });
  VRQ::Data::PreferencesManager::instance().getCallsPrefs().setUseDialingPrefix(false);
  // The prefix dialog is answered with a cancel by TestServices, and that cancels the transfer as
  // a whole: the code is the same 1 that hanging up gives, no target is recorded, and the journal
  // shows that the prefix was asked for once.
  EXPECT_EQ(1, result);
  EXPECT_TRUE(params.targets.empty());
  EXPECT_EQ(Lines{"dialog 6377"}, services_.journal);
}

TEST_F(MakeSessionDialogTest, AnInvalidTargetKeepsTheDialogOpenWithItsBox) {
  struct Case {
    unsigned long mode;
    int action;
  };
  for (const Case& c : {Case{5809, kDirectTransfer}, Case{5813, kRedirect}, Case{5803, kMakePhoneCall}}) {
    SCOPED_TRACE(c.mode);
    // The services live as long as the fixture, so the box of the previous case would otherwise
    // still be in the journal.
    services_.journal.clear();
    MakeSessionParams params;
    bool stillOpen = false;
    run(c.mode, params, [&](HWND dialog) {
      // The space and the doubled at sign keep this from being completed to an address, as "bob"
      // would be.
      type(dialog, kCalleeEdit, L"bob smith@@");
      click(control(dialog, c.action));
      // The pump gives a close that the click may have posted the chance to happen, so that
      // stillOpen tells a dialog that stayed from one about to go.
      VRQTest::pumpUntilIdle();
      stillOpen = ::IsWindowVisible(dialog) != FALSE;
      // The refused start left the modal loop running, so the dialog has to be ended by hand.
      click(control(dialog, kHangup));
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Lines{"box invalid address"}, services_.journal);
  }
}

TEST_F(MakeSessionDialogTest, ACollaborationThatCannotStartKeepsTheDialogOpenWithItsBox) {
  struct Case {
    const char* name;
    bool connected;
    const wchar_t* callee;
    Lines journal;
    int result;
  };
  // A start ends the dialog with 7. The 1 of the other two rows is not the refusal's own code: it
  // comes from the hang-up that closes the dialog the refusal left open.
  const Case cases[] = {
      {"started", true, L"bob@example.test", {"collab 1 bob@example.test"}, 7},
      {"not connected", false, L"bob@example.test", {"box not connected"}, 1},
      {"no address", true, L"bob smith@@", {"box invalid address"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services_.journal.clear();
    VRQ::Data::ConnectionManager::instance().setConnectionState(
        c.connected ? VRQ::Data::ConnectionManager::Connected : VRQ::Data::ConnectionManager::Disconnected);
    MakeSessionParams params;
    const int result = run(5808, params, [&](HWND dialog) {
      type(dialog, kCalleeEdit, c.callee);
      click(control(dialog, kSelectFile));
      VRQTest::pumpUntilIdle();
      // Whatever the click put on the main queue must run before the dialog is asked whether it is
      // still there, because the start may depend on it.
      services_.queue.runAll();
      // A started collaboration has closed the dialog already, so there is nothing left to hang
      // up.
      if (::IsWindowVisible(dialog)) click(control(dialog, kHangup));
    });
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.journal, services_.journal);
  }
}

TEST_F(MakeSessionDialogTest, TheDialPadTypesIntoTheEditTheComboAndTheNumberField) {
  MakeSessionParams params;
  std::wstring edit, combo, number;
  run(5809, params, [&](HWND dialog) {
    // Each press must reach all three fields, so after the keys 1, 2 and 5 every one of them reads
    // "125".
    click(control(dialog, kKey1));
    click(control(dialog, kKey2));
    click(control(dialog, kKey5));
    edit = textOf(control(dialog, kCalleeEdit));
    combo = textOf(control(dialog, kCalleeCombo));
    number = textOf(control(dialog, kPhoneNumberCombo));
    click(control(dialog, kHangup));
  });
  EXPECT_EQ(L"125", edit);
  EXPECT_EQ(L"125", combo);
  EXPECT_EQ(L"125", number);
}

TEST_F(MakeSessionDialogTest, OnlyThePasswordRoomTypeTakesAPassword) {
  MakeSessionParams params;
  std::vector<bool> enabled;
  run(5816, params, [&](HWND dialog) {
    HWND types = control(dialog, kRoomTypeCombo);
    // Without a chat session the controller has no room types to offer.
    EXPECT_EQ(0, ::SendMessageW(types, CB_GETCOUNT, 0, 0));
    // The list is filled by hand, and the order matters: the password type has to be at index 2,
    // because the handler is told of a selection in this list.
    for (const wchar_t* type : {L"Public", L"Private", L"Password"})
      ::SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
    // The walk returns to type 0 at the end, to show that the password fields are disabled again
    // and not only enabled once. Setting the selection from code sends no notification, so
    // CBN_SELCHANGE is sent along with it.
    for (int type : {0, 1, 2, 0}) {
      ::SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
      ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kRoomTypeCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
      // One entry stands for both fields, so true means that the password and its confirmation can
      // both be typed.
      enabled.push_back(::IsWindowEnabled(control(dialog, kPasswordEdit)) &&
                        ::IsWindowEnabled(control(dialog, kPasswordConfirmEdit)));
    }
    click(control(dialog, kHangup));
  });
  EXPECT_EQ((std::vector<bool>{false, false, true, false}), enabled);
}

TEST_F(MakeSessionDialogTest, ParticipantsAreTrimmedMergedAndATelAddressIsRefused) {
  MakeSessionParams params;
  // Three entries come down to one: the first is trimmed, the telephone address is dropped, and
  // the third is the first again in capitals.
  params.participants = {L"  sip:ann@example.test ", L"tel:+15550100", L"SIP:ANN@example.test"};
  std::vector<std::wstring> listed, all;
  bool addEnabledWithTel = true;
  run(5805, params, [&](HWND dialog) {
    MakeSessionDialog* d = dialogOf(dialog);
    listed = d->getParticipantsFromParticipantsList();
    type(dialog, kCalleeEdit, L"  sip:bob@example.test");
    // The person typed in the callee field counts as a participant here, trimmed like the others,
    // although the add button was not pressed and the list itself still holds ann alone.
    all = d->getAllParticipants();
    ::SetWindowTextW(control(dialog, kCalleeEdit), L"tel:+15550199");
    // Brings the buttons in line with the text just set, before the add button's state is read.
    d->updateActionButtons();
    addEnabledWithTel = ::IsWindowEnabled(control(dialog, kAddParticipants)) != FALSE;
    click(control(dialog, kHangup));
  });
  EXPECT_EQ((std::vector<std::wstring>{L"sip:ann@example.test"}), listed);
  EXPECT_EQ((std::vector<std::wstring>{L"sip:ann@example.test", L"sip:bob@example.test"}), all);
  EXPECT_FALSE(addEnabledWithTel);
}

TEST_F(MakeSessionDialogTest, AWindowKeepsItsPanelsPerViewIdAndAModalRunStoresNothing) {
  VRQ::Data::UserSettings& settings = VRQ::Data::PreferencesManager::instance().getUserSettings();
  // Both settings start at 0, so the values found later can only come from this test's dialogs.
  settings.setMiscIntSetting(MakeSessionDialog::panelsSettingName(5803), 0);
  settings.setMiscIntSetting(MakeSessionDialog::panelsSettingName(5809), 0);
  // Created through the manager instead of run(), this dialog is an ordinary window, the kind that
  // stores its panels on closing.
  ASSERT_EQ(5803ul, views_->createView(5803, nullptr, false));
  auto* dialog = dynamic_cast<MakeSessionDialog*>(views_->getView(5803));
  ASSERT_NE(nullptr, dialog);
  dialog->setActivePanel(MakeSessionDialog::DialPad, true);
  dialog->setActivePanel(MakeSessionDialog::Directory, true);
  dialog->SendMessage(WM_CLOSE);
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(views_->hasView(5803));
  // One integer keeps both panels opened above.
  EXPECT_EQ(17, settings.getMiscIntSetting(MakeSessionDialog::panelsSettingName(5803), 0));
  // A second window with the same view id has to read that value and come up with its dial pad
  // button pressed.
  ASSERT_EQ(5803ul, views_->createView(5803, nullptr, false));
  dialog = dynamic_cast<MakeSessionDialog*>(views_->getView(5803));
  ASSERT_NE(nullptr, dialog);
  auto* dialPad = dynamic_cast<VRQ::UI::SkinButton*>(dialog->GetDescendantWindow(kDialPadButton));
  ASSERT_NE(nullptr, dialPad);
  EXPECT_TRUE(dialPad->getCheck());
  dialog->SendMessage(WM_CLOSE);
  VRQTest::pumpUntilIdle();

  MakeSessionParams params;
  const int result = run(5809, params, [&](HWND d) {
    // A panel is opened in the modal run too, so there is something that could be stored; the
    // setting for 5809 must still be 0 afterwards.
    click(control(d, kRecentCallButton));
    ::SendMessageW(d, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(1, result);
  EXPECT_EQ(0, settings.getMiscIntSetting(MakeSessionDialog::panelsSettingName(5809), 0));
}

TEST_F(MakeSessionDialogTest, RecentCalleesAreListedAndAMeetMeCallShowsAsAConference) {
  VRQ::Data::SessionLog& log = VRQ::Data::SessionLog::instance();
  const std::pair<const wchar_t*, const wchar_t*> made[] = {
      {L"Bob", L"sip:bob@example.test"}, {L"Bridge", L"sip:5550199@example.test;accesscode=1234"}};
  // The calls get the times 100 and 101. Bridge is therefore the newer one and is expected first
  // in the list, although it was logged last.
  VRQ::Data::CallLogger::Time when = 100;
  for (const auto& call : made) {
    VRQ::Data::CallLogger::CallLogEntry entry;
    entry.displayName = call.first;
    entry.address = VRQ::FullSipAddress(call.second);
    entry.callableUrl = VRQ::FullSipAddress(call.second);
    entry.time = entry.startTime = when++;
    log.addCallLogEntry(entry);
  }
  MakeSessionParams params;
  std::vector<std::wstring> callees;
  std::wstring picked;
  run(5809, params, [&](HWND dialog) {
    click(control(dialog, kRecentCallButton));
    CTreeCtrl* tree = dynamic_cast<CTreeCtrl*>(CWnd::FromHandle(dialog)->GetDescendantWindow(5833));
    ASSERT_NE(nullptr, tree);
    // The first root item is the heading of the calls made, and its children are the calls.
    HTREEITEM madeHeader = tree->GetRootItem();
    EXPECT_EQ(L"Last 5 Calls Made", tree->GetItemText(madeHeader));
    for (HTREEITEM item = tree->GetChildItem(madeHeader); item != nullptr; item = tree->GetNextSiblingItem(item))
      callees.push_back(tree->GetItemText(item));
    // Picking a callee fills both the field and the transfer target.
    tree->SelectItem(tree->GetChildItem(madeHeader));
    VRQTest::pumpUntilIdle();
    picked = textOf(control(dialog, kCalleeCombo));
    click(control(dialog, kHangup));
  });
  // The address with an access code is shown under a fixed conference label in place of its
  // display name, "Bridge".
  EXPECT_EQ((std::vector<std::wstring>{L"Meetme Conference", L"Bob"}), callees);
  // The label is for display only: picking the row hands over the full address, access code
  // included, because the transfer needs it.
  EXPECT_EQ(L"sip:5550199@example.test;accesscode=1234", picked);
}

TEST_F(MakeSessionDialogTest, AQuickDialFillsTheTransferTargetOrTheCalleeByMode) {
  VRQ::Data::PreferencesManager::instance().getQuickDialPrefs().setQuickDialMap({{L"Desk", L"5550100"}});
  struct Case {
    unsigned long mode;
    int filled;
    int empty;
  };
  // Mode 5810 is a transfer, so the number goes to the transfer target; mode 5814 is a redirect
  // and takes it as the callee. The other field has to stay empty in each.
  for (const Case& c : {Case{5810, kCalleeCombo, kCalleeEdit}, Case{5814, kCalleeEdit, kCalleeCombo}}) {
    SCOPED_TRACE(c.mode);
    MakeSessionParams params;
    std::wstring filled, empty;
    run(c.mode, params, [&](HWND dialog) {
      click(control(dialog, 5829));
      // Selecting a list box row by message does not notify the parent, so LBN_SELCHANGE is sent
      // after it to make the dialog react.
      HWND list = control(dialog, 5835);
      ::SendMessageW(list, LB_SETCURSEL, 0, 0);
      ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(5835, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      filled = textOf(control(dialog, c.filled));
      empty = textOf(control(dialog, c.empty));
      click(control(dialog, kHangup));
    });
    EXPECT_EQ(L"5550100", filled);
    EXPECT_EQ(L"", empty);
  }
  // The quick dials are kept in the shared preferences, so they are cleared for later tests.
  VRQ::Data::PreferencesManager::instance().getQuickDialPrefs().setQuickDialMap({});
}

TEST_F(MakeSessionDialogTest, TheMakeCallAndTransferDialogsLookAsTheirPictures) {
  for (const auto& picture : {std::make_pair(5803ul, "make-call.png"), std::make_pair(5809ul, "transfer.png")}) {
    SCOPED_TRACE(picture.second);
    // As the user left it last time: on the dial pad.
    VRQ::Data::PreferencesManager::instance().getUserSettings().setMiscIntSetting(
        MakeSessionDialog::panelsSettingName(picture.first), MakeSessionDialog::DialPad);
    // Made before the dialog opens, so that it is in force for everything the dialog draws.
    VRQTest::ReferenceLook look;
    MakeSessionParams params;
    bool same = false;
    run(picture.first, params, [&](HWND dialog) {
      // The typed number is part of the reference picture, so changing it here means a new
      // picture.
      type(dialog, kCalleeEdit, L"5550100");
      ::UpdateWindow(dialog);
      VRQTest::pumpUntilIdle();
      // Compared inside the run, because the window no longer exists once the dialog has ended.
      same = look.drawnAsReference(dialog, QUENBY_UIMAKESESSION_DATA, picture.second);
      click(control(dialog, kHangup));
    });
    EXPECT_TRUE(same);
  }
}

TEST(MakeSessionDialogPresenceImages, EachStateAndNoteHasItsPictureInBothImageSets) {
  struct Case {
    int state;
    const wchar_t* note;
    int classic, fresh;
  };
  // -1 means that the set has no picture for the state. The note is matched with its exact
  // letters: in state 2 the fresh set gives 7 for "Available" but its general 11 for "available".
  // The state counts as well, since in the classic set "on the phone" is 6 in state 2 and 5 in
  // state 3, where only "On the Phone" gives 6. State 8 has no picture in either set.
  const Case cases[] = {
      {0, L"", 1, 14},          {1, L"", 2, -1},           {2, L"", 4, -1},
      {2, L"available", 4, 11}, {2, L"Available", 4, 7},   {2, L"Busy", 3, 9},
      {2, L"on the phone", 6, 11}, {3, L"On the Phone", 6, 12}, {3, L"on the phone", 5, 11},
      {3, L"Inactive", 5, 13},  {2, L"Out to lunch", 3, 11}, {4, L"", -1, 16},
      {5, L"", 1, 16},          {6, L"", -1, 17},          {7, L"", 3, 15},
      {8, L"", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << VRQ::toUtf8(c.note));
    EXPECT_EQ(c.classic, MakeSessionDialog::presenceImageIndex(c.state, c.note, false));
    EXPECT_EQ(c.fresh, MakeSessionDialog::presenceImageIndex(c.state, c.note, true));
  }
}

TEST_F(MakeSessionDialogTest, FriendsAreGroupedUnderFoldersWithTheirPresenceLights) {
  VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
  const struct {
    const wchar_t* nick;
    const wchar_t* group;
    int state;
    const wchar_t* note;
  } people[] = {{L"ana", L"Work", 2, L"Available"}, {L"ben", L"Work", 3, L"On the Phone"}, {L"eve", L"", 1, L""}};
  for (const auto& p : people) {
    VRQ::Data::Directory::Contact c;
    c.nickname = p.nick;
    c.group = p.group;
    c.buddy = true;
    c.primaryContact = std::wstring(L"sip:") + p.nick + L"@example.test";
    directory.addContact(c);
    // The contact has to be in the directory first, because the presence is reported by its
    // address.
    directory.onContactPresenceChanged(c.primaryContact, VRQ::Net::PresenceStatusInfo(p.state, p.note));
  }
  MakeSessionParams params;
  std::vector<std::pair<std::wstring, int>> tree;
  int images = 0;
  VRQTest::ReferenceLook look;
  bool same = false;
  run(5805, params, [&](HWND dialog) {
    click(control(dialog, 5822));
    ::UpdateWindow(dialog);
    VRQTest::pumpUntilIdle();
    same = look.drawnAsReference(dialog, QUENBY_UIMAKESESSION_DATA, "instant-message-friends.png");
    CTreeCtrl* friends = dynamic_cast<CTreeCtrl*>(CWnd::FromHandle(dialog)->GetDescendantWindow(kFriendsTree));
    ASSERT_NE(nullptr, friends);
    images = friends->GetImageList(TVSIL_NORMAL) ? friends->GetImageList(TVSIL_NORMAL)->GetImageCount() : 0;
    // Notes the text and the normal image of one item; the selected image is fetched only because
    // GetItemImage returns both.
    const auto add = [&](HTREEITEM item) {
      int image = -1, selected = -1;
      friends->GetItemImage(item, image, selected);
      tree.emplace_back(std::wstring(friends->GetItemText(item)), image);
    };
    // Two levels are enough: folders and ungrouped friends at the root, and members below their
    // folder. The order noted is Work, ana, ben, eve.
    for (HTREEITEM item = friends->GetRootItem(); item != nullptr; item = friends->GetNextSiblingItem(item)) {
      add(item);
      for (HTREEITEM child = friends->GetChildItem(item); child != nullptr; child = friends->GetNextSiblingItem(child))
        add(child);
    }
    click(control(dialog, kHangup));
  });
  // Both image sets of the table above fit in one list, whose highest index there is 17.
  EXPECT_EQ(18, images);
  ASSERT_EQ(4u, tree.size());
  EXPECT_EQ(L"Work", tree[0].first);
  // Image 0 is the folder's. The friends below use the classic column of the presence table: state
  // 2 "Available" is 4, state 3 "On the Phone" is 6, and state 1 without a note is 2.
  EXPECT_EQ(0, tree[0].second);
  EXPECT_EQ(4, tree[1].second);  // connected
  EXPECT_EQ(6, tree[2].second);  // on the phone
  EXPECT_EQ(2, tree[3].second);  // unavailable, outside any group
  EXPECT_TRUE(same);
}

// Two people of the address book, in the directory panel's rows once its
// search has handed them over.
void addAnaAndBenToTheDirectory() {
  // Ana is listed before Ben, which is why the tests that pick row 1 expect Ben's address.
  const std::pair<const wchar_t*, const wchar_t*> people[] = {{L"Ana", L"Ribeiro"}, {L"Ben", L"Okafor"}};
  for (const auto& person : people) {
    VRQ::Data::Directory::Contact c;
    c.firstName = person.first;
    c.lastName = person.second;
    c.nickname = person.first;
    c.group = L"Work";
    c.primaryContact = std::wstring(L"sip:") + person.first + L"@example.test";
    VRQ::Data::Directory::instance().addContact(c);
  }
}

// Folded, the directory panel keeps its width and loses its height.
bool directoryPanelOpen(HWND dialog) {
  CWnd* panel = CWnd::FromHandle(dialog)->GetDescendantWindow(kDirectoryCollapsible);
  // Stays all zero when the panel is missing, so a dialog without one counts as closed.
  RECT r{};
  if (panel != nullptr) ::GetWindowRect(panel->m_hWnd, &r);
  // The limit lies between a folded panel and an open one; it tests the height because the width
  // does not change.
  return r.bottom - r.top > 100;
}

// The directory search's result shown in the open panel and the row given
// picked; the rows the panel lists.
int pickDirectoryRow(HWND dialog, MakeSessionDialog& shown, int row) {
  // What the directory controller's search hands the view.
  shown.directoryView().onContactsUpdated(VRQ::Data::Directory::instance().getContacts());
  // The rows are built before they are counted and one of them is selected.
  VRQTest::pumpUntilIdle();
  HWND list = CWnd::FromHandle(dialog)->GetDescendantWindow(kDirectoryList)->m_hWnd;
  const int rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  LVITEMW item{};
  // The mask limits the change to the selection, leaving the row's other state bits alone. A list
  // view reports such a change to its parent, so the dialog learns of the pick without a simulated
  // click, and the pump below lets it finish.
  item.stateMask = LVIS_SELECTED;
  item.state = LVIS_SELECTED;
  ::SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  VRQTest::pumpUntilIdle();
  return rows;
}

TEST_F(MakeSessionDialogTest, TheDirectoryPanelOpensOverTheLowerPanelsAndAPickedContactBecomesTheCallee) {
  addAnaAndBenToTheDirectory();
  VRQTest::ReferenceLook look;
  MakeSessionParams params;
  bool closedAtFirst = false, same = false;
  int rows = 0;
  std::wstring callee;
  const auto open = directoryPanelOpen;
  const int result = run(5803, params, [&](HWND dialog) {
    // Has to be looked at before the button is pressed; the fold is the starting state being
    // tested.
    closedAtFirst = !open(dialog);
    click(control(dialog, kDirectoryButton));
    EXPECT_TRUE(open(dialog));
    // Rows count from 0, so 1 is the second person, Ben.
    rows = pickDirectoryRow(dialog, *dialogOf(dialog), 1);
    callee = textOf(control(dialog, kCalleeEdit));
    ::UpdateWindow(dialog);
    same = look.drawnAsReference(dialog, QUENBY_UIMAKESESSION_DATA, "make-call-directory.png");
    // Folded away again, the picked contact is still the one called.
    click(control(dialog, kDirectoryButton));
    EXPECT_FALSE(open(dialog));
    click(control(dialog, kMakePhoneCall));
  });
  EXPECT_TRUE(closedAtFirst);
  EXPECT_EQ(2, rows);
  EXPECT_EQ(L"sip:Ben@example.test", callee);
  EXPECT_TRUE(same);
  EXPECT_EQ(2, result);
  ASSERT_FALSE(params.targets.empty());
  // The address reaches the caller as the contact holds it, capital letter included, and without
  // the domain being added again.
  EXPECT_EQ(L"sip:Ben@example.test", params.targets.front());
}

// Every mode that picks people has the directory panel: folded at first,
// opened by its button over the panels below it, and a person picked there
// fills the mode's target (the transfer target as well in a transfer).
TEST_F(MakeSessionDialogTest, EachModesDirectoryPanelOpensOverItsListsAndFillsItsTarget) {
  addAnaAndBenToTheDirectory();
  struct Case {
    unsigned long mode;
    const char* picture;
    bool transferTarget;
  };
  // The two transfer modes, 5809 and 5810, are the ones whose pick must also fill the transfer
  // target. In the others that field has to read empty, so a pick that strays into it is noticed.
  const Case cases[] = {
      {5805, "instant-message-directory.png", false}, {5807, "sharing-directory.png", false},
      {5808, "send-file-directory.png", false},       {5809, "transfer-directory.png", true},
      {5810, "transfer-quick-dial-directory.png", true}, {5811, "pbx-call-directory.png", false},
      {5813, "redirect-directory.png", false},        {5814, "redirect-quick-dial-directory.png", false},
      {5815, "invite-to-room-directory.png", false},  {5816, "create-room-directory.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    VRQTest::ReferenceLook look;
    MakeSessionParams params;
    bool closedAtFirst = false, openedByButton = false, foldedAgain = false, same = false;
    int rows = 0;
    std::wstring callee, target;
    const int result = run(c.mode, params, [&](HWND dialog) {
      closedAtFirst = !directoryPanelOpen(dialog);
      click(control(dialog, kDirectoryButton));
      openedByButton = directoryPanelOpen(dialog);
      rows = pickDirectoryRow(dialog, *dialogOf(dialog), 1);
      // Both fields are read before the panel is folded, so they show the effect of the pick
      // alone.
      callee = textOf(control(dialog, kCalleeEdit));
      target = textOf(control(dialog, kCalleeCombo));
      ::UpdateWindow(dialog);
      same = look.drawnAsReference(dialog, QUENBY_UIMAKESESSION_DATA, c.picture);
      click(control(dialog, kDirectoryButton));
      foldedAgain = !directoryPanelOpen(dialog);
      click(control(dialog, kHangup));
    });
    EXPECT_TRUE(closedAtFirst);
    EXPECT_TRUE(openedByButton);
    EXPECT_TRUE(foldedAgain);
    EXPECT_EQ(2, rows);
    EXPECT_EQ(L"sip:Ben@example.test", callee);
    EXPECT_EQ(c.transferTarget ? L"sip:Ben@example.test" : L"", target);
    EXPECT_TRUE(same);
    // Every run ends by hanging up, so the code is that of a cancel whatever the mode.
    EXPECT_EQ(1, result);
  }
}

// While the service refuses chat sessions to a user whose identity is kept
// private, no room can be created, even with the chat-room feature on.
class PrivateIdentityChat : public VRQ::Controller::ChatServices {
 public:
  bool privacyForbidsChat() override { return true; }
};

TEST_F(MakeSessionDialogTest, CallerIdentityPrivacyKeepsTheCreateRoomButtonDisabled) {
  struct Case {
    bool privacy;
    bool enabled;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.privacy);
    // Declared before the context that refers to it, so it outlives that context.
    PrivateIdentityChat privateChat;
    VRQTest::ClientState chat;
    // Without privacy the default chat services stay in place, which shows that the button is
    // enabled when nothing forbids it.
    if (c.privacy) chat.context.use(privateChat);
    MakeSessionParams params;
    bool enabledAtFirst = false, enabledAfterFeatures = false;
    run(5816, params, [&](HWND dialog) {
      enabledAtFirst = ::IsWindowEnabled(control(dialog, kCreateChatroom)) != FALSE;
      // A feature change must not undo the refusal.
      dialogOf(dialog)->onEnabledFeaturesChanged();
      // A room name is typed as well, because an edit may refresh the buttons and neither event
      // may lift the refusal. The row without privacy makes sure that the same steps do not
      // disable the button.
      type(dialog, kRoomNameEdit, L"lobby");
      enabledAfterFeatures = ::IsWindowEnabled(control(dialog, kCreateChatroom)) != FALSE;
      click(control(dialog, kHangup));
    });
    EXPECT_EQ(c.enabled, enabledAtFirst);
    EXPECT_EQ(c.enabled, enabledAfterFeatures);
  }
}

// A window hidden and shown again stays where the user left it, whatever
// monitor that is; a show state it does not know changes nothing.
TEST_F(MakeSessionDialogTest, AWindowShownAgainStaysWhereItWasAndAnUnknownShowStateIsRefused) {
  ASSERT_EQ(5803ul, views_->createView(5803, nullptr, false));
  auto* dialog = dynamic_cast<MakeSessionDialog*>(views_->getView(5803));
  ASSERT_NE(nullptr, dialog);
  // Far from the origin, as on a second monitor to the right.
  dialog->SetWindowPos(nullptr, 2100, 340, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const auto place = [&] {
    RECT r{};
    ::GetWindowRect(dialog->m_hWnd, &r);
    return std::make_pair(r.left, r.top);
  };
  // Taken before the window is shown for the first time, so that first showing must not move it
  // either.
  const auto before = place();
  // Here 0 shows the window and 1 hides it, and false means that the state was accepted.
  EXPECT_FALSE(dialog->showView(0));
  EXPECT_FALSE(dialog->showView(1));
  EXPECT_FALSE(::IsWindowVisible(dialog->m_hWnd));
  EXPECT_FALSE(dialog->showView(0));
  EXPECT_TRUE(::IsWindowVisible(dialog->m_hWnd));
  EXPECT_EQ(before, place());
  // True reports a state the dialog does not know; the window stays visible and where it was.
  EXPECT_TRUE(dialog->showView(7));
  EXPECT_TRUE(::IsWindowVisible(dialog->m_hWnd));
  EXPECT_EQ(before, place());
  dialog->SendMessage(WM_CLOSE);
  VRQTest::pumpUntilIdle();
}

// A group picked in the buddy tree brings each of its members once; in a
// mode with one target, typing the address drops what the lists had picked.
TEST_F(MakeSessionDialogTest, APickedGroupBringsItsMembersAndTypingDropsThePicks) {
  VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
  for (const wchar_t* nick : {L"ana", L"ben", L"eve"}) {
    VRQ::Data::Directory::Contact c;
    c.nickname = nick;
    // ana and ben share the folder, while eve stays outside it and so must not come with the
    // group.
    c.group = std::wstring(nick) == L"eve" ? L"" : L"Work";
    c.buddy = true;
    c.primaryContact = std::wstring(L"sip:") + nick + L"@example.test";
    directory.addContact(c);
  }
  const auto treeOf = [](HWND dialog) {
    return dynamic_cast<CTreeCtrl*>(CWnd::FromHandle(dialog)->GetDescendantWindow(kFriendsTree));
  };
  MakeSessionParams params;
  std::vector<std::wstring> fromGroup;
  run(5805, params, [&](HWND dialog) {
    click(control(dialog, 5822));
    CTreeCtrl* friends = treeOf(dialog);
    ASSERT_NE(nullptr, friends);
    // The group's folder is the first item of the tree.
    friends->SetItemState(friends->GetRootItem(), TVIS_SELECTED, TVIS_SELECTED);
    // Only the folder is selected, not its rows, so the two addresses come from expanding the
    // group. The folder's own label must not be among them.
    fromGroup = dialogOf(dialog)->getAllParticipants();
    click(control(dialog, kHangup));
  });
  EXPECT_EQ((std::vector<std::wstring>{L"sip:ana@example.test", L"sip:ben@example.test"}), fromGroup);

  std::wstring picked;
  std::vector<std::wstring> typed;
  run(5807, params, [&](HWND dialog) {
    click(control(dialog, 5822));
    CTreeCtrl* friends = treeOf(dialog);
    ASSERT_NE(nullptr, friends);
    // eve, the friend outside any group, after the group and its members.
    HTREEITEM eve = friends->GetNextSiblingItem(friends->GetRootItem());
    ASSERT_NE(nullptr, eve);
    // The pick writes eve's address into the callee field, which the next lines read and then type
    // into.
    friends->SelectItem(eve);
    VRQTest::pumpUntilIdle();
    picked = textOf(control(dialog, kCalleeEdit));
    type(dialog, kCalleeEdit, L"x");
    typed = dialogOf(dialog)->getAllParticipants();
    click(control(dialog, kHangup));
  });
  EXPECT_EQ(L"sip:eve@example.test", picked);
  // Only the typed text is left: eve's row no longer adds her own address.
  ASSERT_EQ(1u, typed.size());
  // Two entries would mean that the selected row still counted beside the typed text. The text
  // itself is not spelled out; it must merely differ from the address picked.
  EXPECT_NE(L"sip:eve@example.test", typed.front());
}

// The message buttons follow the instant-messaging feature and the number
// of participants: a broadcast needs two.
TEST_F(MakeSessionDialogTest, TheMessageButtonsFollowTheFeatureAndTheParticipants) {
  constexpr int kStartBroadcast = 5849;
  struct Case {
    std::uint32_t features;
    std::vector<std::wstring> participants;
    bool im, broadcast, shown;
  };
  const std::uint32_t all = 0x7fffffffu;
  // Without participants both buttons are shown but disabled; one participant enables the message
  // button, and two enable the broadcast as well. The last row clears a single bit, 0x20, of the
  // features: then even two participants do not help, and both buttons are folded away instead of
  // just disabled.
  const Case cases[] = {
      {all, {}, false, false, true},
      {all, {L"sip:ann@example.test"}, true, false, true},
      {all, {L"sip:ann@example.test", L"sip:bob@example.test"}, true, true, true},
      {all & ~0x20u, {L"sip:ann@example.test", L"sip:bob@example.test"}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.features << " " << c.participants.size());
    // Replaced before the dialog opens, so that the dialog is built with this package.
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(c.features, true));
    MakeSessionParams params;
    params.participants.assign(c.participants.begin(), c.participants.end());
    bool im = false, broadcast = false, imShown = false, broadcastShown = false;
    run(5805, params, [&](HWND dialog) {
      im = ::IsWindowEnabled(control(dialog, kStartIM)) != FALSE;
      broadcast = ::IsWindowEnabled(control(dialog, kStartBroadcast)) != FALSE;
      // A collapsed button keeps its width and loses its height.
      const auto tall = [&](int id) {
        RECT r{};
        ::GetWindowRect(control(dialog, id), &r);
        return ::IsWindowVisible(control(dialog, id)) && r.bottom > r.top;
      };
      imShown = tall(kStartIM);
      broadcastShown = tall(kStartBroadcast);
      click(control(dialog, kHangup));
    });
    EXPECT_EQ(c.im, im);
    EXPECT_EQ(c.broadcast, broadcast);
    EXPECT_EQ(c.shown, imShown);
    EXPECT_EQ(c.shown, broadcastShown);
  }
}

// A package granting one sharing feature enables that button of the sharing
// dialog and no other sharing one.
TEST_F(MakeSessionDialogTest, EachShareButtonFollowsTheBitOfItsOwnFeature) {
  constexpr int kSendWebPage = 5860;
  constexpr int kTransferClipboard = 5861;
  const struct {
    // Pairs each feature bit with the one button it must enable.
    int bit;
    int button;
  } sharing[] = {{7, kShareWhiteBoard}, {8, kTransferClipboard}, {9, kSendWebPage}};
  for (const auto& granted : sharing) {
    SCOPED_TRACE("bit " + std::to_string(granted.bit));
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(1u << granted.bit, true));
    MakeSessionParams params;
    // Someone to share with is already given, so the feature bit is what decides the state of the
    // buttons.
    params.participants.assign({L"sip:ann@example.test"});
    std::map<int, bool> enabled;
    run(5807, params, [&](HWND dialog) {
      for (const auto& each : sharing) enabled[each.button] = ::IsWindowEnabled(control(dialog, each.button)) != FALSE;
      click(control(dialog, kHangup));
    });
    // All three buttons are checked for each package, nine checks in all, so a button that follows
    // a neighbour's bit fails twice: enabled when it should not be, and disabled when it should be
    // enabled.
    for (const auto& each : sharing) EXPECT_EQ(each.bit == granted.bit, enabled[each.button]) << each.button;
  }
}

}  // namespace
}  // namespace dialogtest
