// The phone panel skinned from the default theme: the tabs and buttons the
// features leave, the call from the address field, the dial pad, Enter by
// tab, the recent callees, the missed calls that fit and their call back,
// and its picture.

#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/PhoneController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/MakeSession/PhoneView.h"
#include "support/ClientState.h"
#include "support/DefaultTheme.h"
#include "support/Lines.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/NewCallParams.h"
#include "vrqnetwork/ServicePackage.h"

namespace {

using VRQ::Controller::PhoneController;
using VRQ::UI::PhoneView;
using VRQTest::Lines;
using Entry = VRQ::Data::CallLogger::CallLogEntry;

// The starts the panel's controller asked for, as lines.
class JournalServices : public VRQ::Controller::MakeSessionServices {
 public:
  void newCall(const VRQ::Net::NewCallParams& p) override {
    journal.push_back("call " + VRQ::toUtf8(p.target) + " subject=" + VRQ::toUtf8(p.subject) +
                      (p.video ? " video" : "") + " precedence=" + std::to_string(p.priority.getValue()));
  }
  void activateIM(const std::wstring& contact) override { journal.push_back("im " + VRQ::toUtf8(contact)); }
  void activateCollaboration(const std::wstring& contact, int kind) override {
    journal.push_back("collab " + std::to_string(kind) + " " + VRQ::toUtf8(contact));
  }
  void showNotConnectedBox() override { journal.push_back("box not connected"); }
  void showInvalidAddressBox() override { journal.push_back("box invalid address"); }
  VRQ::ActionQueue* mainQueue() override { return &queue; }
  VRQ::Controller::SessionListenersManager& sessions() override { return routing; }
  bool canOpenMoreWindows(int) override { return true; }
  Lines take() {
    queue.runAll();
    Lines out;
    out.swap(journal);
    return out;
  }
  Lines journal;
  VRQTest::ManualActionQueue queue;
  VRQ::Controller::SessionListenersManager routing;
};

class PhoneViewTest : public ::testing::Test {
 protected:
  PhoneViewTest() {
    gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
    VRQ::setMainActionQueue(&queue_);
    VRQTest::useDefaultTheme(names_);
    VRQ::Data::PreferencesManager& prefs = VRQ::Data::PreferencesManager::instance();
    prefs.loadPrefs(VRQ::fromUtf8(scratch_.path()), true);
    VRQ::Data::NetworkConfig server;
    server.domain = L"example.test";
    prefs.getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, false, false);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
    client_.context.use(services_);
    setFeatures(0x7fffffffu & ~0x40000u);
  }
  ~PhoneViewTest() override {
    view_.reset();
    controller_.reset();
    VRQTest::pumpUntilIdle();
    VRQTest::leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }
  static void setFeatures(std::uint32_t bits) {
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(bits, true));
  }
  // Over the run's services, or over those with `ini` in place of the
  // client ini.
  void open(VRQ::Data::KeswinIni* ini = nullptr) {
    controller_ = std::make_unique<PhoneController>(VRQ::Controller::ClientData::ofRun(),
                                                    VRQ::Controller::ClientContext::current());
    const auto run = VRQ::UI::MakeSessionViewServices::ofRun(nullptr);
    const VRQ::Controller::ClientData& d = run.data;
    const VRQ::Controller::ClientData data{d.directory,    d.sessionLog, d.prefs, ini != nullptr ? *ini : d.ini,
                                           d.provisioning, d.connection, d.modes, d.imPlugins,
                                           d.fileCache,    d.callPickup, d.mwi,   d.texts};
    view_ = std::make_unique<PhoneView>(
        controller_.get(), VRQ::UI::MakeSessionViewServices{data, run.assistedUsers, run.keypad, run.views}, nullptr);
    VRQ::Skin::SkinManager::instance().skinWindow(view_.get(), PhoneView::Id::phoneViewID);
    VRQTest::pumpUntilIdle();
  }
  bool enabled(int id) { return view_->control(id).IsWindowEnabled() != FALSE; }
  bool visible(int id) { return (view_->control(id).GetStyle() & WS_VISIBLE) != 0; }
  std::wstring text(int id) {
    CWnd& window = view_->control(id);
    const int length = window.GetWindowTextLength();
    std::wstring out(static_cast<std::size_t>(length) + 1, L'\0');
    window.GetWindowText(&out[0], length + 1);
    out.resize(static_cast<std::size_t>(length));
    return out;
  }
  void typeAddress(const std::wstring& address) {
    view_->numberCombo().SetWindowText(address.c_str());
    view_->onPhoneNumberEditChange();
  }
  void click(int id) {
    view_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(view_->control(id).GetSafeHwnd()));
    VRQTest::pumpUntilIdle();
  }
  void pressEnterIn(CWnd& field) {
    field.SetFocus();
    MSG msg{};
    msg.hwnd = ::GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_TRUE(view_->PreTranslateMessage(&msg));
  }
  static void addToLog(Entry e) { VRQ::Data::SessionLog::instance().addCallLogEntry(e); }
  static Entry call(const std::wstring& name, const std::wstring& address, VRQ::Data::CallLogger::Time start,
                    bool incoming) {
    Entry e;
    e.displayName = name;
    e.address = e.callableUrl = VRQ::FullSipAddress(address);
    e.isIncoming = incoming;
    e.isMissedCall = incoming;
    e.time = e.startTime = start;
    return e;
  }

  VRQTest::ScratchFolder scratch_;
  VRQTest::ThemeListener names_;
  VRQTest::ManualActionQueue queue_;
  JournalServices services_;
  std::unique_ptr<PhoneController> controller_;
  std::unique_ptr<PhoneView> view_;
  VRQTest::ClientState client_;
};

// The panel reads the client ini it is made with, not the run's.
TEST_F(PhoneViewTest, TheApplicationSharingButtonsFollowTheIniThePanelIsMadeWith) {
  const std::pair<const char*, bool> cases[] = {{"", true}, {"[Features]\nAppSharingEnabled=false\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    VRQ::Data::KeswinIni given;
    given.readKeswinIniText(c.first);
    open(&given);
    EXPECT_EQ(c.second, visible(PhoneView::Id::phoneAppShareContainer));
    view_.reset();
    controller_.reset();
  }
}

TEST_F(PhoneViewTest, FeatureBitsDecideTheTabsAndTheShareButtons) {
  struct Case {
    std::uint32_t bits;
    bool im, collaborate, web, file, clipboard, whiteboard;
  };
  const Case cases[] = {
      {0x20 | 0x40, true, true, false, true, false, false},
      {0x200 | 0x80, false, true, true, false, false, true},
      {0x100, false, true, false, false, true, false},
      {0x20, true, false, false, false, false, false},
      {0x0, false, false, false, false, false, false},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    setFeatures(c.bits);
    view_->onEnabledFeaturesChanged();
    const std::pair<int, bool> expected[] = {{PhoneView::Id::phoneIMTabButton, c.im},
                                             {PhoneView::Id::phoneCollaborateTabButton, c.collaborate},
                                             {PhoneView::Id::phoneShareWeb, c.web},
                                             {PhoneView::Id::phoneShareFile, c.file},
                                             {PhoneView::Id::phoneShareClipboard, c.clipboard},
                                             {PhoneView::Id::phoneShareWhiteboard, c.whiteboard}};
    for (const auto& e : expected) {
      EXPECT_EQ(!e.second, view_->isCollapsed(e.first)) << e.first;
      // Without the page its buttons only fold away.
      if (c.collaborate || e.first == PhoneView::Id::phoneIMTabButton ||
          e.first == PhoneView::Id::phoneCollaborateTabButton) {
        EXPECT_EQ(e.second, enabled(e.first)) << e.first;
      }
    }
  }
  // Losing every collaboration while on its page goes back to the call page;
  // losing instant messaging on the call page keeps it.
  setFeatures(0x40);
  view_->onEnabledFeaturesChanged();
  view_->selectTab(PhoneView::CollaborateTab);
  EXPECT_TRUE(visible(PhoneView::Id::phoneShareContainer));
  setFeatures(0x20);
  view_->onEnabledFeaturesChanged();
  EXPECT_EQ(PhoneView::CallTab, view_->currentTab());
  EXPECT_TRUE(visible(PhoneView::Id::phoneCallContainer));
  EXPECT_FALSE(visible(PhoneView::Id::phoneShareContainer));
  setFeatures(0x0);
  view_->onEnabledFeaturesChanged();
  EXPECT_EQ(PhoneView::CallTab, view_->currentTab());
}

TEST_F(PhoneViewTest, TheVideoButtonNeedsVideoThatSendsAndNoDuoline) {
  struct Case {
    bool videoEnabled, receiveOnly;
    int mode;
    bool offered;
  };
  const Case cases[] = {{true, false, 0, true}, {true, true, 0, false}, {false, false, 0, false},
                        {true, false, 1, false}, {true, false, 4, true}};
  open();
  VRQ::Data::VideoPrefs& video = VRQ::Data::PreferencesManager::instance().getVideoPrefs();
  typeAddress(L"bob");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.videoEnabled << c.receiveOnly << c.mode);
    video.setVideoEnabled(c.videoEnabled);
    video.setReceiveOnly(c.receiveOnly);
    VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(c.mode);
    view_->onVideoPrefsChanged();
    EXPECT_EQ(c.offered, enabled(PhoneView::Id::phoneVideoCallButton));
    EXPECT_TRUE(enabled(PhoneView::Id::phoneCallButton));
    EXPECT_TRUE(enabled(PhoneView::Id::phoneShareApplication));
  }
  video.setVideoEnabled(true);
  video.setReceiveOnly(false);
}

TEST_F(PhoneViewTest, TheDialPadAppendsItsKeysAndACallEmptiesTheFields) {
  open();
  EXPECT_FALSE(enabled(PhoneView::Id::phoneCallButton));
  for (int key : {5035, 5044, 5034, 5045}) click(key);
  EXPECT_EQ(L"1*0#", text(PhoneView::Id::phoneNumberComboBox));
  EXPECT_TRUE(enabled(PhoneView::Id::phoneCallButton));

  typeAddress(L"bob");
  view_->subjectCombo().SetWindowText(L"Budget");
  click(PhoneView::Id::phoneCallButton);
  EXPECT_EQ((Lines{"call sip:bob@example.test subject=Budget precedence=-1"}), services_.take());
  EXPECT_EQ(L"", text(PhoneView::Id::phoneNumberComboBox));
  EXPECT_EQ(L"", text(PhoneView::Id::phoneSubjectComboBox));
  for (int id : {PhoneView::Id::phoneCallButton, PhoneView::Id::phoneVideoCallButton, PhoneView::Id::phoneIMButton,
                 PhoneView::Id::phoneShareFile, PhoneView::Id::phoneShareApplication})
    EXPECT_FALSE(enabled(id)) << id;

  typeAddress(L"eve");
  click(PhoneView::Id::phoneIMButton);
  EXPECT_EQ((Lines{"im sip:eve@example.test"}), services_.take());
  EXPECT_EQ(L"", text(PhoneView::Id::phoneNumberComboBox));
}

TEST_F(PhoneViewTest, WithPrecedenceTheChosenLevelGoesWithTheCall) {
  VRQ::Net::ServicePackage net;
  net.setMLPPEnabled(true);
  VRQ::Net::ServicePackage::MLPPUserConfig user;
  user.maxRoutineValue = 0;
  user.maxPrecedenceValue = 4;
  net.setMLPPUserConfig(user);
  VRQ::Net::ServicePackage::MLPPNamespaceConfig dsn;
  dsn.networkDomain = "dsn";
  dsn.levels = {{0, 0, "routine", false}, {1, 2, "immediate", true}, {2, 4, "flash", true}};
  net.addMLPPNamespace(dsn);
  auto package = std::make_shared<VRQ::Data::ServicePackage>(0x7fffffffu, true);
  package->setMLPPEnabled(true);
  package->setMLPPUserConfig(VRQ::Data::toDataServicePackage(net).getMLPPUserConfig());
  VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
  open();
  ASSERT_GT(view_->precedenceCombo().GetCount(), 1);
  view_->precedenceCombo().SetCurSel(1);
  const int chosen = static_cast<int>(view_->precedenceCombo().GetItemData(1));
  typeAddress(L"bob");
  click(PhoneView::Id::phoneCallButton);
  EXPECT_EQ((Lines{"call sip:bob@example.test subject= precedence=" + std::to_string(chosen)}), services_.take());
}

TEST_F(PhoneViewTest, EnterCallsOnTheCallPageMessagesOnTheMessagePageAndElseDoesNothing) {
  open();
  view_->ShowWindow(SW_SHOWNA);
  struct Case {
    int tab;
    bool inAddressField;
    Lines started;
  };
  const Case cases[] = {{PhoneView::CallTab, true, {"call sip:bob@example.test subject= precedence=-1"}},
                        {PhoneView::IMTab, true, {"im sip:bob@example.test"}},
                        {PhoneView::CollaborateTab, true, {}},
                        {PhoneView::CallTab, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tab << c.inAddressField);
    view_->selectTab(c.tab);
    typeAddress(L"bob");
    CWnd* field = c.inAddressField ? view_->numberCombo().GetWindow(GW_CHILD) : &view_->subjectCombo();
    ASSERT_NE(nullptr, field);
    pressEnterIn(*field);
    VRQTest::pumpUntilIdle();
    EXPECT_EQ(c.started, services_.take());
  }
}

TEST_F(PhoneViewTest, RecentCalleesShowTheirUserPartAndARefreshKeepsWhatIsTyped) {
  addToLog(call(L"Bob", L"sip:bob@example.test", 100, false));
  addToLog(call(L"Desk", L"tel:5550100", 101, false));
  open();
  std::vector<std::wstring> listed;
  for (int i = 0; i < view_->numberCombo().GetCount(); ++i) {
    std::wstring item(static_cast<std::size_t>(view_->numberCombo().GetLBTextLen(i)) + 1, L'\0');
    view_->numberCombo().GetLBText(i, &item[0]);
    listed.push_back(item.c_str());
  }
  EXPECT_EQ((std::vector<std::wstring>{L"tel:5550100", L"bob"}), listed);

  typeAddress(L"ali");
  view_->numberCombo().SetEditSel(1, 2);
  addToLog(call(L"Ann", L"sip:ann@example.test", 102, false));
  view_->onRecentPhoneListUpdated();
  EXPECT_EQ(L"ali", text(PhoneView::Id::phoneNumberComboBox));
  EXPECT_EQ(MAKELONG(1, 2), static_cast<LONG>(view_->numberCombo().GetEditSel()));
  EXPECT_EQ(3, view_->numberCombo().GetCount());
}

TEST_F(PhoneViewTest, MissedCallsShowTheNewestThatFitAndARowCallsItsOwnCallerBack) {
  for (int i = 0; i < 12; ++i) {
    const std::wstring name = L"caller" + std::to_wstring(10 + i);
    addToLog(call(name, L"sip:" + name + L"@example.test", 1000 + i, true));
  }
  Entry nameless = call(L"", L"", 2000, true);
  nameless.address = nameless.callableUrl = VRQ::FullSipAddress();
  addToLog(nameless);
  open();
  VRQ::UI::SkinGrid& grid = view_->missedCallsGrid();
  CRect bounds;
  grid.GetWindowRect(&bounds);
  const int fit = bounds.Height() / grid.getItemHeight();
  ASSERT_GT(fit, 2);
  ASSERT_LT(fit, 13);
  ASSERT_EQ(static_cast<unsigned>(fit), grid.getItemCount());
  // The newest first; one without name or address shows the text for it.
  EXPECT_EQ(L"Unknown caller", grid.getItem(0)->getSubItem(0)->getText());
  EXPECT_EQ(L"caller21", grid.getItem(1)->getSubItem(0)->getText());
  EXPECT_FALSE(grid.getItem(1)->getSubItem(1)->getText().empty());

  // Sorted by name, each row still calls the caller it shows.
  grid.sortColumn(0, true);
  const std::wstring shown = grid.getItem(1)->getSubItem(0)->getText();
  NMITEMACTIVATE activate{};
  activate.hdr.hwndFrom = grid.GetSafeHwnd();
  activate.hdr.idFrom = PhoneView::Id::phoneMissedCallsGrid;
  activate.hdr.code = LVN_ITEMACTIVATE;
  activate.iItem = 1;
  LRESULT result = 0;
  view_->onMissedCallsItemActivate(&activate.hdr, &result);
  EXPECT_EQ((Lines{"call sip:" + VRQ::toUtf8(shown) + "@example.test subject= precedence=-1"}), services_.take());
  activate.iItem = 40;
  view_->onMissedCallsItemActivate(&activate.hdr, &result);
  EXPECT_TRUE(services_.take().empty());

  // A taller panel shows more of them.
  CRect panel;
  view_->GetWindowRect(&panel);
  view_->SetWindowPos(nullptr, 0, 0, panel.Width(), panel.Height() + 3 * grid.getItemHeight(),
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(static_cast<unsigned>(view_->rowsThatFit()), grid.getItemCount());
  EXPECT_GT(grid.getItemCount(), static_cast<unsigned>(fit));
}

TEST_F(PhoneViewTest, TheVoiceMailButtonsFollowTheWaitingMessageAndTheMailboxNumber) {
  open();
  EXPECT_FALSE(visible(PhoneView::Id::phoneVoiceMailButton));
  view_->onMWI(true);
  EXPECT_TRUE(visible(PhoneView::Id::phoneVoiceMailButton));
  view_->onMWI(false);
  EXPECT_FALSE(visible(PhoneView::Id::phoneVoiceMailButton));

  VRQ::Data::VoiceMailPrefs& mail = VRQ::Data::PreferencesManager::instance().getVoiceMailPrefs();
  EXPECT_TRUE(view_->isCollapsed(PhoneView::Id::phoneVoiceMailQuickDialButton));
  mail.setPhoneNumber(L"5550199");
  view_->onVoiceMailPrefsChanged();
  EXPECT_FALSE(view_->isCollapsed(PhoneView::Id::phoneVoiceMailQuickDialButton));
  setFeatures(0x7fffffffu & ~0x40000u & ~0x1000u);
  view_->onEnabledFeaturesChanged();
  EXPECT_TRUE(view_->isCollapsed(PhoneView::Id::phoneVoiceMailQuickDialButton));
  mail.setPhoneNumber(L"");
}

// The shipped theme opens the panel as a window of its own: docked, the
// main window's dock area would cut its dial pad and lists off.
TEST_F(PhoneViewTest, TheShippedThemeKeepsThePanelOutOfTheMainWindowsDock) {
  open();
  EXPECT_FALSE(view_->isDockable());
}

TEST_F(PhoneViewTest, ThePanelLooksAsItsPicture) {
  addToLog(call(L"Ana Ribeiro", L"sip:ana@example.test", 1700000000, true));
  addToLog(call(L"Ben Okafor", L"sip:ben@example.test", 1700003600, true));
  VRQ::Data::PreferencesManager::instance().getUserPrefs().assignContacts(
      {{L"Reception", L"5550100", L""}, {L"Bridge", L"5550199", L"1234"}});
  VRQTest::ReferenceLook look;
  open();
  typeAddress(L"5550123");
  view_->onMWI(true);
  view_->ShowWindow(SW_SHOWNA);
  view_->getUndockFrame().ShowWindow(SW_SHOWNA);
  view_->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(view_->getUndockFrame().m_hWnd, QUENBY_UIMAKESESSION_DATA, "phone-panel.png"));
  VRQ::Data::PreferencesManager::instance().getUserPrefs().assignContacts({});
}

}  // namespace
