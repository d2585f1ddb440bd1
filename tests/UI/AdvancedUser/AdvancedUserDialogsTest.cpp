// The codec and SRV-records dialogs of the advanced-user window over the
// profile's preferences; their boxes are answered by the test.

#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/AdvancedUser/AdvancedUserController.h"
#include "Controller/AdvancedUser/SelectCodecsController.h"
#include "Controls/WindowText.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/AdvancedUser/AdvancedUserWindow.h"
#include "UI/AdvancedUser/SRVRecordsWindow.h"
#include "UI/AdvancedUser/SelectCodecsWindow.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "support/ThemedViewsTest.h"
#include "support/ViewHost.h"
#include "support/WindowTexts.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/NetworkAddresses.h"

namespace {

using VRQ::UI::SelectCodecsWindow;
using VRQ::UI::SRVRecordsWindow;

// Keeps the preferences in a scratch folder, so a stored codec or name server does not reach the
// real profile, and answers every modal box with OK while keeping its text for the test to check.
class DialogsTest : public VRQTest::ThemedViewsTest {
 protected:
  // The views must be open before the advanced-user views are registered, since views_ is
  // dereferenced there. The language file is loaded because the tests compare the boxes' English
  // wording.
  DialogsTest() {
    VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(folder_.path()), true);
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    openViews();
    VRQ::UI::registerAdvancedUserViews(*views_);
    // Without an answer a refusal box would wait for a user and hang the test. The description is
    // kept before the loop ends, so boxes_ also tells how many boxes came up.
    answer_ = std::make_unique<win::ScopedModalAnswer>([this](win::ModalLoop& loop) {
      boxes_.push_back(loop.description);
      loop.end(IDOK);
    });
  }
  // The answer goes first, as its callback writes into boxes_. The codec dialog goes before the
  // views are closed, because the view manager skinned it.
  ~DialogsTest() override {
    answer_.reset();
    codecs_.reset();
    closeViews();
  }

  VRQ::Data::ConnectionPrefs& connection() { return VRQ::Data::PreferencesManager::instance().getConnectionPrefs(); }
  VRQ::Data::NetworkPrefs& network() { return VRQ::Data::PreferencesManager::instance().getNetworkPrefs(); }

  // The codec dialog over the stored choice, as the view manager skins it.
  SelectCodecsWindow& openCodecs(int speed, const std::string& stored, int packetTime = 1) {
    // The preferences are written before the dialog is built, as it takes its first state from
    // them.
    connection().setConnectionSpeed(static_cast<VRQ::Data::ConnectionSpeed::Enum>(speed));
    connection().setSelectedCodecs(stored);
    connection().setPacketTime(packetTime);
    // The old dialog holds a plain pointer to the old controller, so it must go before the
    // controller is replaced. A reference returned by an earlier openCodecs() is dead from here
    // on.
    codecs_.reset();
    codecController_ = std::make_unique<VRQ::Controller::SelectCodecsController>();
    // The lambda reads callLive_ when it is called, so a test can start or end a call while the
    // dialog is open.
    codecs_ = std::make_unique<SelectCodecsWindow>(codecController_.get(), nullptr, [this] { return callLive_; });
    views_->skinWindow(codecs_.get(), SelectCodecsWindow::selectCodecsDialogID);
    codecs_->showView(0);
    VRQTest::pumpUntilIdle();
    return *codecs_;
  }
  // Relies on the ids being ordered: check boxes run up to codecDialogG711PCMUCheckBox, and
  // anything above is taken for a packet-time radio.
  void click(SelectCodecsWindow& dialog, int id) {
    CButton& button = id <= SelectCodecsWindow::Id::codecDialogG711PCMUCheckBox
                          ? static_cast<CButton&>(dialog.codecBox(id))
                          : static_cast<CButton&>(dialog.packetTimeRadio(id));
    // A check box is flipped here before its notification is sent; a radio is left alone, since
    // moving the check among the radios is the dialog's own work and is what the tests look at.
    if (id <= SelectCodecsWindow::Id::codecDialogG711PCMUCheckBox)
      dialog.codecBox(id).setChecked(!dialog.codecBox(id).isChecked());
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button.GetSafeHwnd()));
  }
  // Opens the window through the controller's command, as the menu would, so the view manager owns
  // it. The reference holds only until the window closes by OK or Cancel.
  SRVRecordsWindow& openSrv() {
    VRQ::Controller::AdvancedUserController opener;
    opener.onSRVRecords();
    VRQTest::pumpUntilIdle();
    auto* window = dynamic_cast<SRVRecordsWindow*>(views_->getView(SRVRecordsWindow::Id::srvRecordsWindowID));
    EXPECT_NE(window, nullptr);
    return *window;
  }

  VRQTest::ScratchFolder folder_;
  std::unique_ptr<win::ScopedModalAnswer> answer_;
  std::vector<std::wstring> boxes_;
  // Declared before codecs_ so that it is destroyed after the dialog pointing to it.
  std::unique_ptr<VRQ::Controller::SelectCodecsController> codecController_;
  std::unique_ptr<SelectCodecsWindow> codecs_;
  bool callLive_ = false;
};

// What OK stores can be less than what was stored before: codecs whose boxes cannot be used, or
// that the speed rules out, are dropped without a box.
TEST_F(DialogsTest, TheCodecBoxesFollowTheStoredChoiceAndTheSpeed) {
  struct Case {
    int speed;
    std::string stored;
    bool pcmEnabled;
    std::string kept;  // what OK stores
  };
  // With "G729 PCMU" stored, speed 1 leaves the PCM boxes enabled yet keeps only G729, while speed
  // 2 keeps both. "G723 GSM PCMA" comes down to PCMA, as the first two boxes are disabled. Speed 0
  // disables both PCM boxes, so only G729 stays.
  for (const Case& c : {Case{1, "G729 PCMU", true, "G729"}, Case{2, "G729 PCMU", true, "G729 PCMU"},
                        Case{2, "G723 GSM PCMA", true, "PCMA"}, Case{0, "G729 PCMA PCMU", false, "G729"}}) {
    SelectCodecsWindow& dialog = openCodecs(c.speed, c.stored);
    EXPECT_FALSE(dialog.codecBox(SelectCodecsWindow::Id::codecDialogG723CheckBox).IsWindowEnabled());
    EXPECT_FALSE(dialog.codecBox(SelectCodecsWindow::Id::codecDialogGSMCheckBox).IsWindowEnabled());
    EXPECT_FALSE(dialog.codecBox(SelectCodecsWindow::Id::codecDialogG723CheckBox).isChecked());
    // IsWindowEnabled gives a BOOL, where any nonzero value means enabled, so it is turned into a
    // bool before the comparison.
    EXPECT_EQ(dialog.codecBox(SelectCodecsWindow::Id::codecDialogG711PCMACheckBox).IsWindowEnabled() != FALSE,
              c.pcmEnabled);
    EXPECT_EQ(dialog.codecBox(SelectCodecsWindow::Id::codecDialogG711PCMUCheckBox).IsWindowEnabled() != FALSE,
              c.pcmEnabled);
    dialog.OnOKButtonClicked();
    EXPECT_EQ(connection().getSelectedCodecs(), c.kept) << c.speed << " " << c.stored;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(DialogsTest, NothingCheckedOrALiveCallIsRefused) {
  SelectCodecsWindow& dialog = openCodecs(2, "G729");
  // The stored name G729 is shown by the G729A box, so this one click empties the selection.
  click(dialog, SelectCodecsWindow::Id::codecDialogG729ACheckBox);
  EXPECT_EQ(dialog.selectedCodecs(), "");
  dialog.OnOKButtonClicked();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find(L"You must select at least one valid codec."), std::wstring::npos);
  // A refused OK must leave the stored choice as it was, not store the empty one.
  EXPECT_EQ(connection().getSelectedCodecs(), "G729");
  // With PCMU ticked the selection is valid again, so the second refusal can only come from the
  // live call.
  click(dialog, SelectCodecsWindow::Id::codecDialogG711PCMUCheckBox);
  callLive_ = true;
  dialog.OnOKButtonClicked();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[1].find(L"These settings can not be changed while in a call."), std::wstring::npos);
  EXPECT_EQ(connection().getSelectedCodecs(), "G729");
  // The same dialog is used again: after two refusals it is still open with its ticks, and OK
  // stores them once the call is over.
  callLive_ = false;
  dialog.OnOKButtonClicked();
  EXPECT_EQ(connection().getSelectedCodecs(), "PCMU");
}

// The stored value is the radio's position, not its milliseconds: 10 ms is 0, 20 ms is 1, 30 ms is
// 2, 40 ms is 3 and 60 ms is 4.
TEST_F(DialogsTest, PacketTimesAreStoredByTheirValues) {
  struct Case {
    int radio;
    int stored;
  };
  for (const Case& c : {Case{SelectCodecsWindow::Id::codecDialog40msRadioButton, 3},
                        Case{SelectCodecsWindow::Id::codecDialog30msRadioButton, 2},
                        Case{SelectCodecsWindow::Id::codecDialog10msRadioButton, 0},
                        Case{SelectCodecsWindow::Id::codecDialog60msRadioButton, 4}}) {
    // Every case starts from 20 ms, so the value read back at the end must come from this pass's
    // click.
    SelectCodecsWindow& dialog = openCodecs(2, "PCMU", 1);
    EXPECT_EQ(dialog.currentPacketTimeId(), SelectCodecsWindow::Id::codecDialog20msRadioButton);
    click(dialog, c.radio);
    // The click helper only notifies for radios, so both the cleared old radio and the checked new
    // one are the dialog's doing.
    EXPECT_EQ(dialog.packetTimeRadio(SelectCodecsWindow::Id::codecDialog20msRadioButton).GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(dialog.packetTimeRadio(c.radio).GetCheck(), BST_CHECKED);
    dialog.OnOKButtonClicked();
    EXPECT_EQ(connection().getPacketTime(), c.stored);
  }
}

TEST_F(DialogsTest, TheCheckedRadioAgainChangesNothingAndAnUnknownTimeChecksNone) {
  SelectCodecsWindow& dialog = openCodecs(2, "PCMU", 3);
  // Clicking the radio that is already checked must not clear it.
  click(dialog, SelectCodecsWindow::Id::codecDialog40msRadioButton);
  EXPECT_EQ(dialog.packetTime(), 3);
  EXPECT_EQ(dialog.packetTimeRadio(SelectCodecsWindow::Id::codecDialog40msRadioButton).GetCheck(), BST_CHECKED);
  // This second call destroys the first dialog, so only odd may be used below. 9 stands for no
  // radio.
  SelectCodecsWindow& odd = openCodecs(2, "PCMU", 9);
  // Walks the radios by id, which works because the packet-time ids are consecutive from 10 ms to
  // 60 ms.
  for (int id = SelectCodecsWindow::Id::codecDialog10msRadioButton;
       id <= SelectCodecsWindow::Id::codecDialog60msRadioButton; ++id)
    EXPECT_EQ(odd.packetTimeRadio(id).GetCheck(), BST_UNCHECKED);
  // With no radio checked, OK writes the unknown value back instead of replacing it with a
  // default.
  odd.OnOKButtonClicked();
  EXPECT_EQ(connection().getPacketTime(), 9);
}

TEST_F(DialogsTest, SrvSwitchedOffStoresTheSwitchAlone) {
  network().setUseSRVRecords(true);
  network().setDNSServer(L"192.0.2.1");
  SRVRecordsWindow& window = openSrv();
  EXPECT_EQ(VRQ::UI::windowTextOf(window.ipAddrEdit()), L"192.0.2.1");
  window.useRecordsCheckBox().setChecked(false);
  // The handler is called directly after the box is set; it is what enables or disables the
  // address field and the Default button.
  window.OnUseRecordsButtonClicked();
  EXPECT_FALSE(window.ipAddrEdit().IsWindowEnabled());
  EXPECT_FALSE(window.defaultButton().IsWindowEnabled());
  // Text that would be refused with the switch on. With the switch off it is neither checked nor
  // stored: the window closes without a box and the old server stays.
  window.ipAddrEdit().SetWindowText(L"not an address");
  window.OnOKButtonClicked();
  // The window has closed, so the window reference must not be used after this OK.
  EXPECT_FALSE(views_->hasView(SRVRecordsWindow::Id::srvRecordsWindowID));
  EXPECT_FALSE(network().getUseSRVRecords());
  EXPECT_EQ(network().getDNSServer(), L"192.0.2.1");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(DialogsTest, SrvSwitchedOnRefusesABadAddressAndKeepsTheWindow) {
  SRVRecordsWindow& window = openSrv();
  window.useRecordsCheckBox().setChecked(true);
  window.OnUseRecordsButtonClicked();
  EXPECT_TRUE(window.ipAddrEdit().IsWindowEnabled());
  // Only three parts, and 300 is more than a byte can hold, so this is no IPv4 address.
  window.ipAddrEdit().SetWindowText(L"300.1.2");
  window.OnOKButtonClicked();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find(L"You need to enter a numeric IP address"), std::wstring::npos);
  // Asserted rather than expected, because the lines below use the window and it would be gone if
  // OK had closed it.
  ASSERT_TRUE(views_->hasView(SRVRecordsWindow::Id::srvRecordsWindowID));
  EXPECT_EQ(VRQ::UI::windowTextOf(window.ipAddrEdit()), L"300.1.2");
  // The switch is stored only together with a good address; a refusal stores neither, though the
  // box is already ticked.
  EXPECT_FALSE(network().getUseSRVRecords());
  window.ipAddrEdit().SetWindowText(L"192.0.2.7");
  window.OnOKButtonClicked();
  EXPECT_TRUE(network().getUseSRVRecords());
  EXPECT_EQ(network().getDNSServer(), L"192.0.2.7");
}

TEST_F(DialogsTest, SrvDefaultThenCancelChangesNothingAndThenOKStoresIt) {
  network().setUseSRVRecords(true);
  network().setDNSServer(L"192.0.2.1");
  const std::wstring machine = VRQ::fromUtf8(VRQ::getDNSServer());
  SRVRecordsWindow& first = openSrv();
  first.OnDefaultButtonClicked();
  EXPECT_EQ(VRQ::UI::windowTextOf(first.ipAddrEdit()), machine);
  first.OnCancelButtonClicked();
  EXPECT_EQ(network().getDNSServer(), L"192.0.2.1");
  // The skip comes after the Cancel half, which holds on any machine. Only storing the default
  // needs a name server to be configured, as an empty field is not an address.
  if (machine.empty()) GTEST_SKIP() << "this machine names no name server";
  SRVRecordsWindow& second = openSrv();
  second.OnDefaultButtonClicked();
  second.OnOKButtonClicked();
  EXPECT_EQ(network().getDNSServer(), machine);
}

// The second command must find the open window instead of building another, so both the view and
// its controller stay the same objects.
TEST_F(DialogsTest, TwoSrvCommandsShowOneWindow) {
  VRQ::Controller::AdvancedUserController opener;
  opener.onSRVRecords();
  VRQ::UI::IManagedView* first = views_->getView(SRVRecordsWindow::Id::srvRecordsWindowID);
  VRQ::Controller::IController* controller = views_->getController(SRVRecordsWindow::Id::srvRecordsWindowID);
  opener.onSRVRecords();
  EXPECT_EQ(views_->getView(SRVRecordsWindow::Id::srvRecordsWindowID), first);
  // A window of one size has nothing to maximise.
  EXPECT_EQ(dynamic_cast<CWnd*>(first)->GetStyle() & WS_MAXIMIZEBOX, 0u);
  EXPECT_EQ(views_->getController(SRVRecordsWindow::Id::srvRecordsWindowID), controller);
}

TEST_F(DialogsTest, TheDialogsAreDrawnAsTheirReferencePictures) {
  VRQTest::ReferenceLook look;
  // The theme is set before the dialogs open, so they are skinned with it from the start.
  VRQTest::useDefaultTheme(theme_);
  SelectCodecsWindow& codecs = openCodecs(2, "G729 PCMU", 1);
  ::UpdateWindow(codecs.GetSafeHwnd());
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(codecs.GetSafeHwnd(), QUENBY_UIADVANCEDUSER_DATA, "select-codecs.png"));
  network().setUseSRVRecords(true);
  // A fixed address keeps the picture independent of the machine's own name server.
  network().setDNSServer(L"192.0.2.53");
  SRVRecordsWindow& srv = openSrv();
  ::UpdateWindow(srv.GetSafeHwnd());
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(srv.GetSafeHwnd(), QUENBY_UIADVANCEDUSER_DATA, "srv-records.png"));
}

}  // namespace
