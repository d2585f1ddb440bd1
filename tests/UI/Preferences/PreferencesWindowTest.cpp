// The preferences window through the view manager, over test pages: how it
// opens, lists and switches categories, the OK and Close sequences, that an
// OK is stored whole or not at all, and its look.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/ComponentExceptions.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Skin/SkinManager.h"
#include "UI/Preferences/PreferencesWindow.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "GivenServices.h"
#include "support/CaptureLogger.h"
#include "support/ChildTest.h"
#include "support/DefaultTheme.h"
#include "support/DiskFullVfs.h"
#include "support/FileContents.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "support/TextPattern.h"
#include "support/ViewHost.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/VideoDLL.h"

namespace prefswindowtest {
namespace {

using VRQ::Controller::PreferencesController;
using VRQ::Data::PreferencesManager;
using VRQ::UI::PreferencesPage;
using VRQ::UI::PreferencesWindow;
namespace C = VRQ::UI::PrefsCategory;
using Journal = std::vector<std::wstring>;

// A page that records what the window asks of it, dirty or refusing on
// demand; its commit stores one value of its own when dirty.
class TestPage : public PreferencesPage {
 public:
  // The page is named by the text of its category key, so C::USER gives User. The journal is kept
  // by reference and shared by all pages of a fixture, which is what puts their calls in one
  // order.
  TestPage(PreferencesController* controller, const wchar_t* key, Journal& journal)
      : PreferencesPage(controller, VRQ::UI::PreferencesServices::ofRun()), journal_(journal) {
    name_ = VRQ::Data::text(key);
  }
  void showPage(bool show) override {
    journal_.push_back((show ? L"show " : L"hide ") + name_);
    PreferencesPage::showPage(show);
  }
  // The window calls this on clean pages too, so only a dirty one stores its value. The hook runs
  // after the store, and for clean pages as well, which lets a test stop or re-skin at a known
  // point of the loop.
  void commitChanges() override {
    journal_.push_back(L"commit " + name_);
    if (dirty_) PreferencesManager::instance().getUserSettings().setUninterpretedString(key().c_str(), L"new");
    if (onCommit) onCommit();
  }
  // Turns the flag on when the test has asked for a change, and leaves it alone otherwise. A page
  // is therefore clean until the window has called this, whatever the test has set.
  void updateDirty() override {
    journal_.push_back(L"updateDirty " + name_);
    if (changed) dirty_ = true;
  }
  // Writes the value old only on demand, standing for a page that stored something while open and
  // has to put it back.
  void cancelChanges() override {
    journal_.push_back(L"cancel " + name_);
    if (restoreOnCancel) PreferencesManager::instance().getUserSettings().setUninterpretedString(key().c_str(), L"old");
  }
  // Adds one entry for each page, so the size of the set tells later how many pages have been
  // asked.
  void collectConflictingPreferences(ConflictSet& conflicts) override {
    journal_.push_back(L"collect " + name_);
    conflicts.insert(name_);
  }
  // The size of the set goes into the journal. A line such as "validate User 3" proves that all
  // three pages were collected before the first was validated.
  bool validateData(ConflictSet& conflicts) override {
    journal_.push_back(L"validate " + name_ + L" " + std::to_wstring(conflicts.size()));
    return !refuse;
  }
  using SkinSubView::create;
  // Throws before the base makes anything, so a failing page leaves no half-made window of its
  // own.
  void create(CWnd* parent, int id, int extraValue) override {
    if (failCreate) throw VRQ::UI::CreateSkinContainerException("a test page that cannot be made");
    SkinSubView::create(parent, id, extraValue);
  }
  // The name under which the value is stored: TestUser for the page User. It follows the current
  // name, so renaming the page changes it.
  std::string key() const { return "Test" + VRQ::toUtf8(name_); }
  // Tests of the page base.
  void setName(const std::wstring& name) { name_ = name; }
  const std::wstring& title() const { return title_; }

  bool changed = false;
  bool refuse = false;
  bool failCreate = false;
  bool restoreOnCancel = false;
  std::function<void()> onCommit;

 private:
  Journal& journal_;
};

// The installed theme with the window's description less its pages: the
// test pages are no pages the description knows.
class PagelessTheme : public VRQTest::ThemeListener {
 public:
  // Reads the installed description, cuts out each component whose id ends in Page, and writes the
  // rest to the scratch folder. The pattern takes in line breaks and stops at the first closing
  // tag, so it removes one page at a time and not everything between the first and the last.
  explicit PagelessTheme(const VRQTest::ScratchFolder& folder) {
    std::string text =
        VRQTest::fileContents(VRQ::toUtf8(VRQ::getInstallationPath()) + "/skins/Quenby/default/preferences.xml");
    text = VRQTest::TextPattern("<component id=\"\\w+Page\">[\\s\\S]*?</component>").replacedIn(text, "");
    path_ = VRQ::fromUtf8(folder.write("pageless-preferences.xml", text));
  }
  // Only the preferences window gets the changed description; any other id goes to the base and
  // the installed theme.
  std::wstring onRetrieveSkinFilename(int id) override {
    return id == PreferencesWindow::Id::preferencesWindowID ? path_
                                                            : VRQTest::ThemeListener::onRetrieveSkinFilename(id);
  }

 private:
  std::wstring path_;
};

// Builds the window as the view manager does, over test pages held by the fixture. A test may
// change keys_, ini_ and beforeCreate until it calls open(), because the pages and the window are
// made only then.
class PreferencesWindowTest : public ::testing::Test {
 protected:
  // views_ takes the address of host_ and can do so here because it is declared after it.
  // Everything it needs from the run is set up in the body, before the window's kind is
  // registered.
  PreferencesWindowTest() : views_(&host_, VRQ::Skin::SkinManager::instance()) {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    auto& prefs = PreferencesManager::instance();
    // Set only when this fixture runs in the child process of the kill tests, which has to work on
    // its parent's profile. Otherwise a new one in the scratch folder is used.
    const char* profile = std::getenv("QUENBY_PREFS_TEST_PROFILE");
    profile_ = profile != nullptr ? VRQ::fromUtf8(profile) : folder_.wfile("profile");
    EXPECT_TRUE(prefs.loadPrefs(profile_, false)) << prefs.getLastError();
    prefs.enableListeners(true);
    VRQTest::useDefaultTheme(theme_);
    VRQ::setUIUtilsServices(&views_, host_.getActionWindow());
    // Every feature bit is set, so no page is left out for lack of a feature unless a test sets
    // another package.
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(0xffffffffu, true));
    VRQ::UI::ViewKind kind;
    // The category passed to open() arrives here as controllerData. It may be null, which means
    // that no category was given.
    kind.makeController = [this](const VRQ::UI::ViewCreation& creation) -> VRQ::Controller::IController* {
      return new PreferencesController(&views_, static_cast<const std::wstring*>(creation.controllerData));
    };
    // Makes one page for each key and hands the window plain pointers to them. The fixture keeps
    // ownership, so a test can still read a page after its window has closed.
    kind.makeView = [this](const VRQ::UI::ViewCreation& creation) -> VRQ::UI::IManagedView* {
      std::vector<PreferencesWindow::PageSlot> slots;
      auto* controller = static_cast<PreferencesController*>(creation.controller);
      // Ids the skin places no page under: the real pages' skins would look
      // for controls a test page lacks.
      int id = 61000;
      for (const wchar_t* key : keys_) {
        pages_.push_back(std::make_unique<TestPage>(controller, key, journal_));
        slots.push_back({pages_.back().get(), key, id++});
      }
      // Runs when the pages exist but the window does not, the last moment at which a test can
      // rename a page or make it fail.
      if (beforeCreate) beforeCreate(slots);
      return new PreferencesWindow(controller, prefspagetest::servicesWithIni(ini_), &views_, slots);
    };
    views_.registerViewKind(PreferencesWindow::Id::preferencesWindowID, kind);
  }
  // Views go before controllers, and the queue of messages is emptied while the pages and the
  // journal still exist. The configuring flag lives in the shared configurator, so it is cleared
  // here in case a test left it on.
  ~PreferencesWindowTest() override {
    views_.destroyAllViews();
    views_.destroyAllControllers();
    VRQTest::pumpUntilIdle();
    VRQ::setUIUtilsServices(nullptr, nullptr);
    VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::instance().setConfiguringVideo(false);
    VRQTest::leaveDefaultTheme();
  }

  // Returns the window after all pending messages have been handled, or null if it could not be
  // made. The category is only pointed to, so the caller's string must last for the call.
  PreferencesWindow* open(const std::wstring* category = nullptr) {
    views_.createView(PreferencesWindow::Id::preferencesWindowID, const_cast<std::wstring*>(category), false);
    views_.showView(PreferencesWindow::Id::preferencesWindowID, 0);
    VRQTest::pumpUntilIdle();
    return window();
  }
  // Null once the view is gone, which the tests use as their sign that the window has closed.
  PreferencesWindow* window() const {
    return dynamic_cast<PreferencesWindow*>(views_.getView(PreferencesWindow::Id::preferencesWindowID));
  }
  // Searches by the current name from the front, so with two windows' pages in the list the older
  // page is found first. An unknown name throws rather than giving a null reference.
  TestPage& page(const std::wstring& name) {
    for (auto& p : pages_)
      if (p->getName() == name) return *p;
    throw std::runtime_error("no page");
  }
  // Empties the journal as it hands it over, so each call covers only what happened since the one
  // before.
  Journal take() {
    Journal taken;
    taken.swap(journal_);
    return taken;
  }
  // Messages are handled before returning, so a window closed by the click is gone by then and the
  // reference passed in must not be used again.
  static void click(CWnd& window, int id) {
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    VRQTest::pumpUntilIdle();
  }
  // Setting the selection from code sends the parent no notification in Windows, so the
  // LBN_SELCHANGE that a person's click would cause is sent by hand.
  static void select(PreferencesWindow& window, const std::wstring& text) {
    window.categoryList_.SetCurSel(window.categoryList_.FindStringExact(-1, text.c_str()));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(PreferencesWindow::Id::preferencesWindowCategoryListBox, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(window.categoryList_.GetSafeHwnd()));
  }
  // The database with its write-ahead log, where single writes land first.
  std::string databaseBytes() const {
    const std::string file = VRQ::toUtf8(profile_) + "/" + PreferencesManager::kDatabaseFileName;
    return VRQTest::fileContents(file) + VRQTest::fileContents(file + "-wal");
  }

  VRQTest::ScratchFolder folder_;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  std::wstring profile_;
  // Writes its file while being constructed and so has to be declared after folder_.
  PagelessTheme theme_{folder_};
  VRQTest::LastingViewHost host_;
  Journal journal_;
  std::vector<const wchar_t*> keys_ = {C::USER, C::VIDEO, C::CALLS};
  std::vector<std::unique_ptr<TestPage>> pages_;
  std::function<void(std::vector<PreferencesWindow::PageSlot>&)> beforeCreate;
  // The client ini the window is made with; null: the run's.
  VRQ::Data::KeswinIni* ini_ = nullptr;
  VRQ::UI::ViewManager views_;
};

// No category is given, so the first listed page is expected. The other half checks a change of
// category: the old page is hidden and the new one shown.
TEST_F(PreferencesWindowTest, OpensAtTheUserPageWithTheListedCategoriesInTheSkinsOrder) {
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  EXPECT_TRUE(theme_.errors.empty());
  EXPECT_EQ(L"User", w->currentPageName());
  EXPECT_EQ((std::vector<std::wstring>{L"User", L"Video", L"Calls"}), w->listedCategories());
  CRect frame;
  w->GetWindowRect(&frame);
  EXPECT_EQ(CSize(526, 565), frame.Size());
  // None of these style bits may be set: the window can be neither resized nor maximised nor
  // minimised.
  EXPECT_EQ(0, w->GetStyle() & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_THICKFRAME));
  EXPECT_TRUE(page(L"User").IsWindowVisible());
  EXPECT_FALSE(page(L"Video").IsWindowVisible());

  select(*w, L"Video");
  EXPECT_EQ(L"Video", w->currentPageName());
  EXPECT_FALSE(page(L"User").IsWindowVisible());
  EXPECT_TRUE(page(L"Video").IsWindowVisible());
}

// Apply on the theme's page re-skins the open window: it stays on the page
// the person was on, listed as chosen, rather than going back to the first.
TEST_F(PreferencesWindowTest, AReskinKeepsThePageThePersonIsOn) {
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  select(*w, L"Calls");
  ASSERT_EQ(L"Calls", w->currentPageName());
  ASSERT_TRUE(views_.resetViewSkin(w));
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(L"Calls", w->currentPageName());
  EXPECT_TRUE(page(L"Calls").IsWindowVisible());
  EXPECT_FALSE(page(L"User").IsWindowVisible());
  // Checked against 0 before it is used as an index, since a list without a selection gives -1 and
  // the cast would turn that into a huge number.
  const int chosen = w->categoryList_.GetCurSel();
  ASSERT_GE(chosen, 0);
  EXPECT_EQ(L"Calls", w->listedCategories().at(static_cast<size_t>(chosen)));
}

// A way of opening and the page it must lead to. The list of shown pages matters as well as the
// last one, since a page may be shown on the way to another.
struct OpeningRow {
  const char* name;
  const wchar_t* category;    // null: none given
  const wchar_t* remembered;  // the category of the last OK
  std::vector<const wchar_t*> keys;
  std::wstring current;
  Journal shown;  // the pages shown, in order
};

class OpeningTest : public PreferencesWindowTest, public ::testing::WithParamInterface<OpeningRow> {};

// The remembered category is set before the window is opened, as the last OK of an earlier window
// would have left it.
TEST_P(OpeningTest, OpensAtTheGivenRememberedOrFirstListedCategory) {
  const OpeningRow& row = GetParam();
  keys_ = row.keys;
  PreferencesManager::instance().setCurrentCategoryName(row.remembered);
  // Made outside the call, because open() takes a pointer and the window is made while the string
  // must still exist. An empty text is passed as text and not as null.
  const std::wstring category = row.category != nullptr ? row.category : L"";
  PreferencesWindow* w = open(row.category != nullptr ? &category : nullptr);
  ASSERT_NE(nullptr, w);
  EXPECT_EQ(row.current, w->currentPageName());
  Journal shown;
  // Keeps only the lines that begin with "show " and cuts off those five characters, so "show
  // Video" becomes Video.
  for (const std::wstring& line : take())
    if (line.rfind(L"show ", 0) == 0) shown.push_back(line.substr(5));
  EXPECT_EQ(row.shown, shown);
}

// A text that a page has wins over the remembered category. A text no page has leads to the first
// listed page and not to the remembered one. A page that exists but is not listed is shown first
// and then replaced, so Ringtones comes before Video.
INSTANTIATE_TEST_SUITE_P(
    Categories, OpeningTest,
    ::testing::Values(
        OpeningRow{"AtAPagesText", L"Calls", L"Video", {C::USER, C::VIDEO, C::CALLS}, L"Calls", {L"Calls"}},
        OpeningRow{"AtATextNoPageHas", L"Nowhere", L"Video", {C::USER, C::VIDEO, C::CALLS}, L"User", {L"User"}},
        OpeningRow{"AtARegisteredButUnlistedPage",
                   L"Ringtones",
                   L"",
                   {C::RINGTONES, C::VIDEO, C::CALLS},
                   L"Video",
                   {L"Ringtones", L"Video"}},
        OpeningRow{
            "WithoutATextAtTheRememberedOne", nullptr, L"Video", {C::USER, C::VIDEO, C::CALLS}, L"Video", {L"Video"}},
        OpeningRow{
            "WithAnEmptyTextAtTheRememberedOne", L"", L"Calls", {C::USER, C::VIDEO, C::CALLS}, L"Calls", {L"Calls"}}),
    [](const ::testing::TestParamInfo<OpeningRow>& info) { return std::string(info.param.name); });

// A new service package changes the list at once, a new mode only at the next show. In both cases
// the current page stays if it is still listed.
TEST_F(PreferencesWindowTest, TheListFollowsTheFeaturesAndAShowToTheFrontKeepingTheCurrentPage) {
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  select(*w, L"Calls");
  auto& provisioning = VRQ::Data::ProvisioningManager::instance();
  // The complement sets every bit except the video feature, so only what depends on that feature
  // can leave the list.
  provisioning.setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(~static_cast<std::uint32_t>(C::VIDEO_FEATURE), true));
  EXPECT_EQ((std::vector<std::wstring>{L"User", L"Calls"}), w->listedCategories());
  EXPECT_EQ(L"Calls", w->currentPageName());

  // Without these bits both Calls and Video go. Calls was the current page, so the window has to
  // move to the first one left.
  provisioning.setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(~static_cast<std::uint32_t>(C::CALLS_AND_MEDIA), true));
  EXPECT_EQ((std::vector<std::wstring>{L"User"}), w->listedCategories());
  EXPECT_EQ(L"User", w->currentPageName()) << "the current page went: the first listed";

  // All three are listed again, but the window stays at User; it does not go back to the page it
  // had to leave.
  provisioning.setServicePackage(std::make_shared<VRQ::Data::ServicePackage>(0xffffffffu, true));
  EXPECT_EQ((std::vector<std::wstring>{L"User", L"Video", L"Calls"}), w->listedCategories());
  EXPECT_EQ(L"User", w->currentPageName());

  // The mode tells the window nothing: the list follows at the next show.
  select(*w, L"Calls");
  VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(VRQ::Data::TelvoxModeManager::Pbx);
  EXPECT_EQ((std::vector<std::wstring>{L"User", L"Video", L"Calls"}), w->listedCategories());
  // Showing a window that is already open rebuilds the list. Video is gone in this mode, while
  // Calls stays current.
  views_.showView(PreferencesWindow::Id::preferencesWindowID, 0);
  EXPECT_EQ((std::vector<std::wstring>{L"User", L"Calls"}), w->listedCategories());
  EXPECT_EQ(L"Calls", w->currentPageName());
}

struct WiringRow {
  const char* name;
  const char* ini;
  // A set of bits: 1 is a single mode and 0x11 is two of them, bits 0 and 4.
  unsigned enabledModes;
  bool plugin;
  std::vector<std::wstring> listed;
};

class WiringTest : public PreferencesWindowTest, public ::testing::WithParamInterface<WiringRow> {};

// What the window hands the listing rules: the client ini, the enabled
// Telvox modes and the IM plug-ins.
TEST_P(WiringTest, TheListReadsTheIniTheModesAndThePlugins) {
  // The ini, the modes and the plug-in are all in place before open(), so the first list built
  // already reflects them.
  const WiringRow& row = GetParam();
  keys_ = {C::USER, C::TELVOX_MODE, C::LDAP, C::THIRDPARTYIM, C::QUICKDIAL};
  VRQ::Data::KeswinIni::instance().readKeswinIniText(row.ini);
  VRQ::Data::TelvoxModeManager::instance().setEnabledModes(row.enabledModes);
  if (row.plugin) VRQ::Data::IMPluginManager::instance().registerIMPlugin(L"test.plugin", L"Test");
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  EXPECT_EQ(row.listed, w->listedCategories());
}

// The window reads the client ini it is made with, not the run's.
TEST_F(PreferencesWindowTest, TheListReadsTheIniTheWindowIsMadeWith) {
  keys_ = {C::USER, C::QUICKDIAL};
  // A second ini besides the run's own, which is left unchanged. If the window read the run's,
  // Quick Dial Numbers would still be listed.
  VRQ::Data::KeswinIni given;
  given.readKeswinIniText("[Client]\nAllowQuickDial=false\n");
  ini_ = &given;
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  EXPECT_EQ((std::vector<std::wstring>{L"User"}), w->listedCategories());
  // The window was made with the address of given, a local of this test, so it is taken down
  // before given goes.
  views_.destroyAllViews();
}

// The LDAP page needs both AllowGAB and AllowLDAP; either alone leaves it out. The mode page is
// listed with two enabled modes and not with one, and the plug-in page once a plug-in is
// registered.
INSTANTIATE_TEST_SUITE_P(
    Inputs, WiringTest,
    ::testing::Values(
        WiringRow{"Defaults", "", 1, false, {L"User", L"Quick Dial Numbers"}},
        WiringRow{"GabWithoutLdap", "[Client]\nAllowGAB=true\n", 1, false, {L"User", L"Quick Dial Numbers"}},
        WiringRow{"LdapWithoutGab", "[Client]\nAllowGAB=false\nAllowLDAP=true\n", 1, false, {L"User", L"Quick Dial Numbers"}},
        WiringRow{"GabAndLdap",
                  "[Client]\nAllowGAB=true\nAllowLDAP=true\n",
                  1,
                  false,
                  {L"User", L"LDAP", L"Quick Dial Numbers"}},
        WiringRow{"NoQuickDials", "[Client]\nAllowQuickDial=false\n", 1, false, {L"User"}},
        WiringRow{"TwoModes", "", 0x11, false, {L"User", L"Telvox Mode", L"Quick Dial Numbers"}},
        WiringRow{"APlugin", "", 1, true, {L"User", L"IM Plug-ins", L"Quick Dial Numbers"}}),
    [](const ::testing::TestParamInfo<WiringRow>& info) { return std::string(info.param.name); });

enum class Action { Ok, Close, OkTwice };

// The state set up before a button is pressed, the calls the pages must then see, and what is
// left: whether the window is open and which values the file holds.
struct SequenceRow {
  const char* name;
  Action action;
  std::vector<std::wstring> dirty;
  std::vector<std::wstring> refusing;
  bool configuring;
  bool reskinOnCommit;
  Journal expected;
  bool staysOpen;
  std::vector<std::wstring> stored;  // pages whose value the profile then holds
};

class SequenceTest : public PreferencesWindowTest, public ::testing::WithParamInterface<SequenceRow> {};

// Presses one button and checks the calls, the window and the stored file. The pages are called as
// Calls, User, Video, which is the order of their names and not the order in which they were
// handed to the window.
TEST_P(SequenceTest, RunsTheSequenceOverThePagesInTheOrderOfTheirNames) {
  const SequenceRow& row = GetParam();
  PreferencesManager::instance().setCurrentCategoryName(L"User");
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  for (const std::wstring& name : row.dirty) page(name).changed = true;
  for (const std::wstring& name : row.refusing) page(name).refuse = true;
  // Calls is the first page to be committed, so the re-skin happens with two commits still to
  // come. Those two must still take place, once each.
  if (row.reskinOnCommit) page(L"Calls").onCommit = [w] { w->doneSkinning(); };
  VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::instance().setConfiguringVideo(row.configuring);
  // Drops what the opening wrote to the journal. The bytes of the database are read after the
  // opening too, so only the button can make a difference.
  take();
  const std::string before = databaseBytes();

  click(*w, row.action == Action::Close ? PreferencesWindow::Id::preferencesWindowCancelButton
                                        : PreferencesWindow::Id::preferencesWindowOKButton);
  Journal journal;
  // Closing and re-skinning may show and hide pages; those lines are left out so that the row
  // lists only the sequence itself.
  for (const std::wstring& line : take())
    if (line.rfind(L"show ", 0) != 0 && line.rfind(L"hide ", 0) != 0) journal.push_back(line);
  EXPECT_EQ(row.expected, journal);
  EXPECT_EQ(row.staysOpen, window() != nullptr);
  if (row.staysOpen) {
    auto* controller =
        dynamic_cast<PreferencesController*>(views_.getController(PreferencesWindow::Id::preferencesWindowID));
    ASSERT_NE(nullptr, controller);
    EXPECT_TRUE(controller->isClosing());
    EXPECT_EQ(L"User", w->currentPageName());
    // During a video configuration the OK stops before updateDirty, so no flag has been set that
    // could be kept.
    if (!row.configuring) {
      for (const std::wstring& name : row.dirty) EXPECT_TRUE(page(name).isDirty()) << "dirty flags kept";
    }
  }
  // A manager of its own reads the file again. The shared one could give values that are in force
  // but were not saved.
  PreferencesManager stored;
  ASSERT_TRUE(stored.loadPrefs(profile_, false));
  for (const wchar_t* name : {L"User", L"Video", L"Calls"}) {
    const bool expected = std::find(row.stored.begin(), row.stored.end(), name) != row.stored.end();
    // A page that stored nothing reads back as an empty text, since these keys are written by the
    // test pages alone.
    EXPECT_EQ(expected ? L"new" : L"", stored.getUserSettings().getUninterpretedString(page(name).key().c_str()))
        << name;
  }
  // Closed before the bytes are compared, so that the reader's connection is no longer open on the
  // file.
  stored.close();
  if (row.stored.empty()) {
    EXPECT_EQ(before, databaseBytes()) << "the database file unchanged";
  }
  // A window that stayed open must take another OK. The configuring flag is cleared first, or that
  // OK would be ignored too. Only the first call is checked, since a page that refuses still does
  // so the second time.
  if (row.action == Action::OkTwice || row.staysOpen) {
    if (window() == nullptr) return;
    VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::instance().setConfiguringVideo(false);
    click(*w, PreferencesWindow::Id::preferencesWindowOKButton);
    const Journal again = take();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(L"updateDirty Calls", again.front()) << "the next OK starts again from updateDirty";
  }
}

const Journal kUpdates = {L"updateDirty Calls", L"updateDirty User", L"updateDirty Video"};
const Journal kCollects = {L"collect Calls", L"collect User", L"collect Video"};
// Puts the parts one after the other into a single journal, so that rows can share the calls they
// have in common.
Journal join(std::initializer_list<Journal> parts) {
  Journal all;
  for (const Journal& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// With no dirty page an OK stops after the updates and closes. With one, all pages are collected,
// only the dirty ones validated, and all of them committed. A refusal ends it at once: Video is
// dirty as well, but is not validated after User refuses. Close cancels all three and then commits
// Video.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SequenceTest,
    ::testing::Values(
        SequenceRow{"OkWithNoDirtyPageClosesWritingNothing", Action::Ok, {}, {}, false, false, kUpdates, false, {}},
        SequenceRow{"OkStopsAtTheFirstRefusal",
                    Action::Ok,
                    {L"User", L"Video"},
                    {L"User"},
                    false,
                    false,
                    join({kUpdates, kCollects, {L"validate User 3"}}),
                    true,
                    {}},
        SequenceRow{"OkCommitsEveryPageThenSavesOnce",
                    Action::Ok,
                    {L"User", L"Video"},
                    {},
                    false,
                    false,
                    join({kUpdates,
                          kCollects,
                          {L"validate User 3", L"validate Video 3", L"commit Calls", L"commit User", L"commit Video"}}),
                    false,
                    {L"User", L"Video"}},
        SequenceRow{"ACommitThatReskinsTheWindowLeavesTheLoopWhole",
                    Action::Ok,
                    {L"User"},
                    {},
                    false,
                    true,
                    join({kUpdates, kCollects, {L"validate User 3", L"commit Calls", L"commit User", L"commit Video"}}),
                    false,
                    {L"User"}},
        SequenceRow{"CloseCancelsEveryPageAndCommitsTheVideoPageAfterItsOwn",
                    Action::Close,
                    {L"User"},
                    {},
                    false,
                    false,
                    {L"cancel Calls", L"cancel User", L"cancel Video", L"commit Video"},
                    false,
                    {}},
        SequenceRow{"OkDuringAVideoConfigurationDoesNothing", Action::Ok, {L"User"}, {}, true, false, {}, true, {}},
        SequenceRow{
            "CloseDuringAVideoConfigurationDoesNothing", Action::Close, {L"User"}, {}, true, false, {}, true, {}}),
    [](const ::testing::TestParamInfo<SequenceRow>& info) { return std::string(info.param.name); });

TEST_F(PreferencesWindowTest, OkRemembersTheCategoryCloseDoesNot) {
  PreferencesManager::instance().setCurrentCategoryName(L"User");
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  select(*w, L"Video");
  // The category was changed to Video before this, so a Close that remembered it would show Video
  // below instead of User.
  click(*w, PreferencesWindow::Id::preferencesWindowCancelButton);
  EXPECT_EQ(L"User", PreferencesManager::instance().getCurrentCategoryName());
  // The first window is gone, so w is given the new one. This also makes new pages, which are
  // added behind the old ones in pages_.
  w = open();
  select(*w, L"Calls");
  click(*w, PreferencesWindow::Id::preferencesWindowOKButton);
  EXPECT_EQ(L"Calls", PreferencesManager::instance().getCurrentCategoryName());
}

// Each page has live in force when Close is pressed and puts back old as it is cancelled. The
// values are then read from the file, which shows that Close also saves what cancelling has
// changed.
TEST_F(PreferencesWindowTest, WhatThePagesPutBackAtCloseIsStoredInOneGo) {
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  // Values a page stored while the window was open, as the live ones are.
  for (auto& p : pages_) {
    PreferencesManager::instance().getUserSettings().setUninterpretedString(p->key().c_str(), L"live");
    p->restoreOnCancel = true;
  }
  click(*w, PreferencesWindow::Id::preferencesWindowCancelButton);
  EXPECT_EQ(nullptr, window());
  PreferencesManager stored;
  ASSERT_TRUE(stored.loadPrefs(profile_, false));
  for (const char* key : {"TestUser", "TestVideo", "TestCalls"})
    EXPECT_EQ(L"old", stored.getUserSettings().getUninterpretedString(key)) << key;
  stored.close();
}

// The flag is raised only once the window is open, so the opening itself is not affected. The list
// is told of the new selection, but the page must stay.
TEST_F(PreferencesWindowTest, ACategoryChangeDuringAVideoConfigurationDoesNothing) {
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::instance().setConfiguringVideo(true);
  select(*w, L"Calls");
  EXPECT_EQ(L"User", w->currentPageName());
  EXPECT_TRUE(page(L"User").IsWindowVisible());
}

TEST_F(PreferencesWindowTest, ADuplicatePageNameIsLoggedAndTheFirstPageKept) {
  VRQTest::ScopedCapture capture("ERROR");
  keys_ = {C::USER, C::VIDEO, C::CALLS};
  // The third page is renamed before the window collects its pages, so that it meets the second
  // one under the same name.
  beforeCreate = [this](std::vector<PreferencesWindow::PageSlot>&) { pages_[2]->setName(L"Video"); };
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  EXPECT_EQ(pages_[1].get(), w->pages().at(L"Video"));
  EXPECT_TRUE(capture.logger().contains("There already is a Video page."));
}

TEST_F(PreferencesWindowTest, AnEmptyListShowsNoPageChangeAndOkAndCloseStillWork) {
  VRQTest::ScopedCapture capture("ERROR");
  // Both keys have pages but neither is listed under the fixture's settings, so the window has
  // pages and an empty list.
  keys_ = {C::RINGTONES, C::CONFERENCE};
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  EXPECT_TRUE(w->listedCategories().empty());
  const std::wstring current = w->currentPageName();
  // The opening may build the list more than once, so only at least one line is asked for. The
  // number is then the base for the exact check after one more show.
  const size_t logged = capture.logger().linesWith("lists no category").size();
  EXPECT_LE(1u, logged);
  views_.showView(PreferencesWindow::Id::preferencesWindowID, 0);
  EXPECT_EQ(logged + 1, capture.logger().linesWith("lists no category").size()) << "one line a rebuild";
  EXPECT_EQ(current, w->currentPageName()) << "no page change";
  click(*w, PreferencesWindow::Id::preferencesWindowOKButton);
  EXPECT_EQ(nullptr, window());
}

// The return value is false for a state that was handled: 1 hides the window and 0 shows it. State
// 3 gives true and an error line.
TEST_F(PreferencesWindowTest, ShowStatesFrontAndHideAreHandledAnyOtherIsLogged) {
  VRQTest::ScopedCapture capture("ERROR");
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  EXPECT_FALSE(w->showView(1));
  EXPECT_FALSE(w->IsWindowVisible());
  EXPECT_FALSE(w->showView(0));
  EXPECT_TRUE(w->IsWindowVisible());
  EXPECT_TRUE(w->showView(3));
  EXPECT_TRUE(capture.logger().contains("Invalid show state."));
}

// Opens the window from one plain window, brings another to the top without activating it, and
// closes by each button in turn. The keyboard must go back to the opener and not to whichever
// window is on top.
TEST_F(PreferencesWindowTest, ClosingGivesTheKeyboardBackToTheWindowItWasOpenedFrom) {
  // The window it was opened from, and one that came up over it meanwhile
  // without taking the keyboard (as a list of watchers does).
  WNDCLASSW plain = {};
  plain.lpfnWndProc = ::DefWindowProcW;
  plain.lpszClassName = L"PrefsTestPlainWindow";
  ::RegisterClassW(&plain);
  const HWND opener = ::CreateWindowExW(0, plain.lpszClassName, L"opener", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                        100, 100, nullptr, nullptr, nullptr, nullptr);
  const HWND other = ::CreateWindowExW(0, plain.lpszClassName, L"other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                       nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, opener);
  ASSERT_NE(nullptr, other);
  for (const int button :
       {PreferencesWindow::Id::preferencesWindowOKButton, PreferencesWindow::Id::preferencesWindowCancelButton}) {
    ::SetForegroundWindow(opener);
    ::ShowWindow(other, SW_HIDE);
    PreferencesWindow* w = open();
    ASSERT_NE(nullptr, w);
    // Without this the check after the click could pass simply because the opener had been active
    // all along.
    ASSERT_EQ(w->GetSafeHwnd(), ::GetActiveWindow());
    ::SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    click(*w, button);
    EXPECT_EQ(nullptr, window());
    EXPECT_EQ(opener, ::GetActiveWindow()) << button;
  }
  // An opener that is gone by then is left alone.
  ::SetForegroundWindow(opener);
  // This time the opener is destroyed while the preferences are open; closing must still work with
  // a window handle that no longer means anything.
  ASSERT_NE(nullptr, open());
  ::DestroyWindow(opener);
  click(*window(), PreferencesWindow::Id::preferencesWindowCancelButton);
  EXPECT_EQ(nullptr, window());
  ::DestroyWindow(other);
}

TEST_F(PreferencesWindowTest, TheSkinsPageListIsReadWhateverItsCase) {
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  // The property's name is given in capitals and the keys in the opposite order to the fixture's.
  // The result must keep the order of the text, and resetProperties must leave the list empty.
  w->setProperty(L"PREFSPAGES", L"PREFERENCES_CALLS,PREFERENCES_USER");
  EXPECT_EQ((std::vector<std::wstring>{C::CALLS, C::USER}), w->pageKeys());
  w->resetProperties();
  EXPECT_TRUE(w->pageKeys().empty());
}

struct TitleRow {
  const char* name;
  const wchar_t* title;  // null: the skin gives none
  std::wstring expected;
};

class PageTitleTest : public PreferencesWindowTest, public ::testing::WithParamInterface<TitleRow> {};

// A title property replaces the name the page took from its category, and resetProperties brings
// the category's name back.
TEST_P(PageTitleTest, ThePageGoesByItsSkinsTitleElseItsCategory) {
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  TestPage& user = page(L"User");
  if (GetParam().title != nullptr) user.setProperty(L"title", GetParam().title);
  EXPECT_EQ(GetParam().expected, user.getName());
  user.resetProperties();
  EXPECT_EQ(L"User", user.getName()) << "after resetProperties";
}

// A title is looked up as a key, and one the table lacks is used as it stands. In the last row the
// leading blanks are skipped and only the first word counts, so the result is System.
INSTANTIATE_TEST_SUITE_P(Titles, PageTitleTest,
                         ::testing::Values(TitleRow{"NoTitle", nullptr, L"User"},
                                           TitleRow{"AKey", L"PREFERENCES_SOUNDS", L"Sounds"},
                                           TitleRow{"AKeyTheTableLacks", L"NO_SUCH_KEY_X", L"NO_SUCH_KEY_X"},
                                           TitleRow{"TwoWords", L"  PREFERENCES_SYSTEM PREFERENCES_SMS", L"System"}),
                         [](const ::testing::TestParamInfo<TitleRow>& info) { return std::string(info.param.name); });

TEST_F(PreferencesWindowTest, TheBasesOperationsChangeNothing) {
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  // A page with no behaviour of its own beyond two empty functions, so that what is checked below
  // comes from the base. It has no controller and is never made into a window.
  struct Plain : PreferencesPage {
    using PreferencesPage::PreferencesPage;
    void commitChanges() override {}
    void updateDirty() override {}
  } plain(nullptr, VRQ::UI::PreferencesServices::ofRun());
  // Starts with one entry, so that the base is seen neither to add to the set nor to empty it, and
  // to accept the data with a conflict present as well as with none.
  PreferencesPage::ConflictSet conflicts{L"NonStandardTelvoxMode"};
  plain.cancelChanges();
  plain.collectConflictingPreferences(conflicts);
  EXPECT_EQ(PreferencesPage::ConflictSet{L"NonStandardTelvoxMode"}, conflicts);
  EXPECT_TRUE(plain.validateData(conflicts));
  PreferencesPage::ConflictSet none;
  EXPECT_TRUE(plain.validateData(none));
  EXPECT_FALSE(plain.isDirty());
}

TEST_F(PreferencesWindowTest, APageThatCannotBeCreatedFailsTheWindowsCreation) {
  VRQTest::ScopedCapture capture("ERROR");
  beforeCreate = [this](std::vector<PreferencesWindow::PageSlot>&) { pages_[1]->failCreate = true; };
  // The view manager tells of the failure in a box, closed as soon as it shows.
  const UINT_PTR answer = ::SetTimer(
      nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { VRQ::closeMessageBoxByCaptionId(L"CREATEVIEW_FAILED_TITLE"); });
  // The failure box waits for an answer inside this call, so the timer above has to be started
  // first: the box's own message loop runs it and the box is closed. Without it the test would
  // hang here.
  EXPECT_EQ(VRQ::UI::ViewManager::INVALID_VIEW_ID,
            views_.createView(PreferencesWindow::Id::preferencesWindowID, nullptr, false));
  ::KillTimer(nullptr, answer);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(nullptr, window());
  // The page's failure must come out as the window's own exception, and the log must name that
  // one.
  EXPECT_TRUE(capture.logger().contains("CreatePreferencesWindowException"));
  EXPECT_TRUE(capture.logger().contains("User Preferences Window creation failed."));
}

// A description cut short: the window is not made, and nothing of it or of
// its controller is left behind (its close once deleted the controller the
// view manager then deleted again).
TEST_F(PreferencesWindowTest, ADamagedSkinFailsTheCreationAndLeavesNothing) {
  class DamagedTheme : public VRQTest::ThemeListener {
   public:
    explicit DamagedTheme(const VRQTest::ScratchFolder& folder) {
      const std::string text =
          VRQTest::fileContents(VRQ::toUtf8(VRQ::getInstallationPath()) + "/skins/Quenby/default/preferences.xml");
      // Half of the file is written, which breaks the description off in the middle.
      path_ = VRQ::fromUtf8(folder.write("damaged-preferences.xml", text.substr(0, text.size() / 2)));
    }
    std::wstring onRetrieveSkinFilename(int id) override {
      return id == PreferencesWindow::Id::preferencesWindowID ? path_
                                                              : VRQTest::ThemeListener::onRetrieveSkinFilename(id);
    }

   private:
    std::wstring path_;
  } damaged(folder_);
  VRQTest::ScopedCapture capture("ERROR");
  // Replaces the fixture's theme only after the capture has been set up, so errors from the
  // damaged description go to the capture.
  VRQTest::useDefaultTheme(damaged);
  const UINT_PTR answer = ::SetTimer(
      nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { VRQ::closeMessageBoxByCaptionId(L"CREATEVIEW_FAILED_TITLE"); });
  EXPECT_EQ(VRQ::UI::ViewManager::INVALID_VIEW_ID,
            views_.createView(PreferencesWindow::Id::preferencesWindowID, nullptr, false));
  ::KillTimer(nullptr, answer);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(nullptr, window());
  // The controller is made before the view, so it has to be checked separately: a failed view must
  // not leave it registered.
  EXPECT_EQ(nullptr, views_.getController(PreferencesWindow::Id::preferencesWindowID));
  // damaged is a local of this test, so the fixture's theme is put back before it goes and nothing
  // is left pointing at it.
  VRQTest::useDefaultTheme(theme_);
}

// Makes the save behind an OK fail in two ways. Each time the person is told once, the window
// closes, the value stays in force in memory, the file stays as it was, and the next save stores
// it.
TEST_F(PreferencesWindowTest, ASaveThatFailsIsToldAndTheChangesStayInForceForTheNextSave) {
  // The tests run as root, for whom a file without write permission stays
  // writable: the database is made unwritable by another writer's lock, and
  // by a disk that is full.
  VRQTest::DiskFullVfs disk;
  // The profile was opened by the fixture before disk existed. It is closed and loaded again so
  // that its connection is opened with disk in place and can be made to fail.
  PreferencesManager::instance().close();
  ASSERT_TRUE(PreferencesManager::instance().loadPrefs(profile_, false));
  sqlite3* other = nullptr;
  const struct {
    const char* name;
    const wchar_t* page;
    std::function<void()> fail;
    std::function<void()> heal;
  } cases[] = {
      {"held by another writer", L"User",
       [&] {
         ASSERT_EQ(SQLITE_OK, sqlite3_open((VRQ::toUtf8(profile_) + "/" + PreferencesManager::kDatabaseFileName).c_str(),
                                           &other));
         // Holds the lock from a second connection until heal() rolls it back, so the save made by
         // the OK in between cannot write.
         ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
       },
       [&] {
         sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
         sqlite3_close(other);
       }},
      {"a full disk", L"Video", [&] { disk.setFull(true); }, [&] { disk.setFull(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PreferencesWindow* w = open();
    ASSERT_NE(nullptr, w);
    struct Boxes : PreferencesController::IDialogs {
      int messageBox(const std::wstring& text, const std::wstring& title, int, int) override {
        shown.push_back(title + L": " + text);
        return 0;
      }
      std::pair<int, bool> messageBoxWithCheck(const std::wstring&, const std::wstring&, int, int,
                                               const std::wstring&) override {
        return {0, false};
      }
      int showModalDialog(unsigned long, void*) override { return 0; }
      std::vector<std::wstring> shown;
    } boxes;
    // Set after open(), because each pass makes a new controller. boxes is a local of the pass,
    // and the OK below closes the window before it goes.
    dynamic_cast<PreferencesController*>(views_.getController(PreferencesWindow::Id::preferencesWindowID))
        ->setDialogs(&boxes);
    page(c.page).changed = true;
    const std::string key = page(c.page).key();

    c.fail();
    click(*w, PreferencesWindow::Id::preferencesWindowOKButton);
    // The cause is removed before anything is checked, since the checks load the file again and
    // would otherwise meet the lock themselves.
    c.heal();

    ASSERT_EQ(1u, boxes.shown.size());
    // Found at position 0, so the text must begin with this. It ends at the bracket because the
    // reason that follows differs between the two cases.
    EXPECT_EQ(0u, boxes.shown[0].find(L"PREFERENCES_SAVE_FAILED_TITLE: Your preferences could not be stored ("))
        << VRQ::toUtf8(boxes.shown[0]);
    EXPECT_NE(std::wstring::npos, boxes.shown[0].find(L"in force for this run and will be stored at the next save"));
    EXPECT_EQ(nullptr, window());
    EXPECT_EQ(L"new", PreferencesManager::instance().getUserSettings().getUninterpretedString(key.c_str()))
        << "in force";
    {
      PreferencesManager stored;
      ASSERT_TRUE(stored.loadPrefs(profile_, false));
      // Read before the next save and through a separate manager: the failed OK must have left the
      // file without the value, even though it is in force.
      EXPECT_EQ(L"", stored.getUserSettings().getUninterpretedString(key.c_str())) << "nothing stored, nothing lost";
      stored.close();
    }
    ASSERT_TRUE(PreferencesManager::instance().savePrefs(false));
    PreferencesManager stored;
    ASSERT_TRUE(stored.loadPrefs(profile_, false));
    EXPECT_EQ(L"new", stored.getUserSettings().getUninterpretedString(key.c_str())) << "stored at the next save";
    stored.close();
    // Pages are searched by name from the front. Left in place, the first pass's Video page would
    // be found in the second pass, and the change would be set on a page that is no longer in any
    // window.
    pages_.clear();
  }
  // The profile's connection goes before the disk it was opened on.
  PreferencesManager::instance().close();
}

TEST_F(PreferencesWindowTest, TheWindowIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  // More keys than the other tests use, so that the list in the picture is a long one. They have
  // to be set before open(), which makes the pages.
  keys_ = {C::USER, C::NETWORK, C::AUDIO, C::VIDEO, C::PRESENCE, C::DISPLAY, C::CALLS, C::SYSTEM};
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  select(*w, L"Audio");
  // Painting is forced and the remaining messages are handled before the comparison, so the
  // picture is taken of a finished window.
  w->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(w->m_hWnd, QUENBY_UIPREFERENCES_DATA, "preferences.png"));
}

// ---- Whole or nothing ----

// In the child: OK over three dirty pages, stopping for the kill after the
// commit of page QUENBY_PREFS_STOP_AFTER (1 to 3; 4: after the save).
TEST_F(PreferencesWindowTest, DISABLED_ChildRunsOk) {
  const char* stop = std::getenv("QUENBY_PREFS_STOP_AFTER");
  // The parent passes this in the environment. Run without it, the test fails here instead of
  // waiting for a kill that will not come.
  ASSERT_NE(nullptr, stop);
  const int stopAfter = std::atoi(stop);
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  int commits = 0;
  for (auto& p : pages_) {
    p->changed = true;
    p->onCommit = [&commits, stopAfter] {
      // With 2, the first commit returns and the second stops the process before the save. With 4
      // the three commits all return, the save is made, and the process stops after the click
      // instead.
      if (++commits != stopAfter) return;
      std::printf("stopped\n");
      // The parent waits for this line, and a process that pauses does not empty its output buffer
      // by itself.
      std::fflush(stdout);
      for (;;) ::pause();
    };
  }
  click(*w, PreferencesWindow::Id::preferencesWindowOKButton);
  std::printf("stopped\n");
  std::fflush(stdout);
  // Stays here until killed, so that neither the fixture's destructor nor a normal exit can close
  // or save the profile.
  for (;;) ::pause();
}

// Does not build on the window's fixture: the profile belongs to the child while it runs, and this
// side opens it only before and after.
class WholeOrNothingTest : public ::testing::TestWithParam<int> {};

// Stores old for all three pages, lets a child run the OK up to a chosen point, kills it there,
// and reads the file again. The three values must all be old or all be new.
TEST_P(WholeOrNothingTest, AKilledOkLeavesTheOldValuesOrTheNewOnesNeverAMix) {
  VRQTest::ScratchFolder folder;
  const std::string profile = VRQ::toUtf8(folder.wfile("profile"));
  {
    // Kept in a block of its own and closed, so that this process has no connection to the profile
    // when the child opens it.
    PreferencesManager prefs;
    ASSERT_TRUE(prefs.loadPrefs(VRQ::fromUtf8(profile), false));
    for (const char* key : {"TestUser", "TestVideo", "TestCalls"})
      prefs.getUserSettings().setUninterpretedString(key, L"old");
    ASSERT_TRUE(prefs.savePrefs(true));
    prefs.close();
  }
  const int stopAfter = GetParam();
  // The test is named as disabled so that an ordinary run passes it over; the last of the three
  // variables makes the child run it all the same. The other two give it the profile and the
  // stopping point.
  VRQTest::ChildTest child("PreferencesWindowTest", "DISABLED_ChildRunsOk",
                           {"QUENBY_PREFS_TEST_PROFILE=" + profile,
                            "QUENBY_PREFS_STOP_AFTER=" + std::to_string(stopAfter), "GTEST_ALSO_RUN_DISABLED_TESTS=1"});
  // Returns once the child reports that it has stopped, so the kill cannot come before the chosen
  // point. If the line is missing, the output is shown with the failure.
  const std::string out = child.read([](const std::string& line) { return line.find("stopped") != std::string::npos; });
  ASSERT_NE(std::string::npos, out.find("stopped")) << out;
  child.kill();

  PreferencesManager prefs;
  ASSERT_TRUE(prefs.loadPrefs(VRQ::fromUtf8(profile), false));
  // Stops 1 to 3 come between the commits, when nothing may be in the file yet, so old is expected
  // even for pages already committed. Stop 4 comes after the save, so all three must be new.
  const std::wstring expected = stopAfter <= 3 ? L"old" : L"new";
  for (const char* key : {"TestUser", "TestVideo", "TestCalls"})
    EXPECT_EQ(expected, prefs.getUserSettings().getUninterpretedString(key)) << key << " after " << stopAfter;
  prefs.close();
}

INSTANTIATE_TEST_SUITE_P(AfterEachCommitAndTheSave, WholeOrNothingTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace prefswindowtest
