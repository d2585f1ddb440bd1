// The preferences window opened with all its pages on the headless display
// (constructed, created, skinned from the default theme, filled from a
// profile in which every group holds values, its first page drawn) and
// closed, against the skin engine alone building the same descriptions into
// a bare frame and bare sub-views: the controls each description declares
// are made by type from its pre-definitions, with no page logic, and the
// sub-views but the first hidden before the frame is drawn (goal: at most 2
// times, medians of alternating openings).
#include <afxwin.h>
#include <benchmark/benchmark.h>
#include <controls/Controls.h>
#include <gdi/TestFont.h>
#include <win/modal.h>
#include <win/testing.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BenchPair.h"
#include "DemoScenario.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinGridEdit.h"
#include "Controls/SkinGroupBox.h"
#include "Controls/SkinListBox.h"
#include "Controls/SkinListEdit.h"
#include "Controls/SkinMaskedEdit.h"
#include "Controls/SkinRadioButton.h"
#include "Controls/SkinSlider.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinSubView.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/PropertyMarshaller.h"
#include "Skin/SkinFilenamesMap.h"
#include "Skin/SkinManager.h"
#include "Skin/StringIdMap.h"
#include "UI/Preferences/IMPrefsPage.h"
#include "UI/Preferences/PreferencesWindow.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "desk/DemoRoad.h"
#include "desk/SignedInDemo.h"
#include "desk/XDesk.h"
#include "display/Display.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/ConferencePrefs.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/DisplayPrefs.h"
#include "vrqdata/FileExchangePrefs.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/LDAPPrefs.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/QuickDialPrefs.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SmsPrefs.h"
#include "vrqdata/SystemPrefs.h"
#include "vrqdata/TelvoxPrefs.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqmisc/SecureWString.h"

namespace {

using VRQ::UI::PreferencesWindow;

struct Host : VRQ::UI::IViewManagerHost {
  VRQ::ActionQueue* getActionWindow() override { return &queue; }
  bool isActionWindowExecuting() override { return false; }
  VRQTest::ManualActionQueue queue;
};

// Gives the address book a user would type in.
struct AddressBookEntry : VRQ::Data::LDAPPrefs::IEntryEditor {
  bool editAddressBook(VRQ::Data::LDAPConfig& config, bool) override {
    config.addressBookName = L"Staff";
    config.server = L"ldap.example.com";
    config.searchBase = L"dc=example,dc=com";
    return true;
  }
  bool editCredentials(VRQ::Data::LDAPCredentials&) override { return false; }
};

// A value in every group of the profile, as a user who has set up the
// client would have.
void fillProfile(VRQ::Data::PreferencesManager& prefs) {
  prefs.getUserPrefs().setUserName(L"ann@example.com");
  prefs.getUserPrefs().setDisplayName(L"Ann Example");
  prefs.getUserSettings().setDoNotDisturb(false);
  prefs.getUserSettings().setMainWindowView(1);
  prefs.getAudioPrefs().setCallSoundsEnabled(false);
  prefs.getConnectionPrefs().setPacketTime(2);
  prefs.getDisplayPrefs().setDisplayPrefsValues(true, true, 500);
  prefs.getIMPrefs().setIdleTimeout(600);
  prefs.getMiscPrefs().setClearPrivateData(true);
  prefs.getMSOfficePrefs().setOfficeTagsValue(true);
  prefs.getNetworkPrefs().setDNSServer(L"192.0.2.53");
  prefs.getNetworkPrefs().setUseSRVRecords(true);
  prefs.getPresencePrefs().setInactiveTimer(15);
  prefs.getSystemPrefs().setExitStandbyValue(true);
  prefs.getUserIntfPrefs().setStyle(0);
  prefs.getVideoPrefs().setAutoTransmit(true);
  prefs.getk700xPrefs().setPhoneType(1);
  prefs.getCallsPrefs().setCallPopUpMode(1);
  prefs.getCallsPrefs().setDialingPrefixes({L"0", L"9"});
  prefs.getSmsPrefs().setPreferredPhoneNumber(L"+15550100");
  prefs.getSmsPrefs().setSenderDns({{L"+15550101", L"Bob"}, {L"+15550102", L"Carol"}});
  prefs.getQuickDialPrefs().setQuickDialMap({{L"1", L"sip:bob@example.com"}, {L"2", L"sip:carol@example.com"}});
  prefs.getMeetMePrefs().setChairPin(VRQ::SelfCleanWString(L"4321"));
  prefs.getVoiceMailPrefs().setVoiceMailPrefsValues(L"+15550199", L"1234", true);
  prefs.getTelvoxPrefs().setAutoChooseTelvoxMode(false);
  prefs.getFileExchPrefs().setSoundAlertOn(false);
  prefs.getConferencePrefs().setAddressList({L"sip:bob@example.com", L"sip:carol@example.com"});
  AddressBookEntry entry;
  prefs.getLDAPPrefs().setEntryEditor(&entry);
  prefs.getLDAPPrefs().addLDAPAddressBook();
  prefs.getLDAPPrefs().setEntryEditor(nullptr);
  prefs.savePrefs(true);
}

// What a description pre-defines: each control's name and type, and the
// sub-windows it reads in line (by name).
struct Description {
  struct Control {
    std::wstring name;
    std::wstring type;
    bool collapsible;
  };
  std::vector<Control> controls;
  std::vector<std::wstring> subWindows;
};

Description readDescription(int id) {
  const std::wstring path =
      VRQ::Skin::SkinManager::instance().resolveFilePath(VRQ::Skin::SkinFilenamesMap::instance().getFilenameFromId(id));
  std::ifstream file(VRQ::toUtf8(path));
  if (!file) {
    std::fprintf(stderr, "no description for id %d (%s)\n", id, VRQ::toUtf8(path).c_str());
    std::abort();
  }
  std::stringstream text;
  text << file.rdbuf();
  const std::string xml = text.str();
  Description d;
  static const std::regex predef("<predef\\s+name=\"([^\"]+)\"\\s+type=\"([^\"]+)\"");
  static const std::regex subWindow("<subwindow\\s+id=\"([^\"]+)\"");
  // The elements whose look sets how they collapse.
  static const std::regex collapsing("<component\\s+id=\"([^\"]+)\">\\s*<look[^>]*\\b(collapsetype|affectparentsize)=");
  std::set<std::string> collapsible;
  for (std::sregex_iterator it(xml.begin(), xml.end(), collapsing), end; it != end; ++it) collapsible.insert((*it)[1]);
  for (std::sregex_iterator it(xml.begin(), xml.end(), predef), end; it != end; ++it)
    d.controls.push_back({VRQ::fromUtf8((*it)[1]), VRQ::fromUtf8((*it)[2]), collapsible.count((*it)[1]) != 0});
  for (std::sregex_iterator it(xml.begin(), xml.end(), subWindow), end; it != end; ++it)
    d.subWindows.push_back(VRQ::fromUtf8((*it)[1]));
  return d;
}

int idOf(const std::wstring& name) { return VRQ::Skin::StringIdMap::instance().getIdFromString(name); }

// A skinned control of a declared type, made as a page makes its own: an
// element the description lets collapse is made collapsible, as the pages
// make theirs.
template <class T, class... Args>
std::unique_ptr<T> makeOf(bool collapsible, Args&&... args) {
  if (collapsible) return std::make_unique<VRQ::UI::SmartCollapsible<T>>(false, std::forward<Args>(args)...);
  return std::make_unique<T>(std::forward<Args>(args)...);
}

template <class T>
std::unique_ptr<CWnd> plain(bool collapsible, CWnd* parent, int id) {
  auto c = makeOf<T>(collapsible);
  c->create(parent, id);
  return c;
}

std::unique_ptr<CWnd> makeControl(const std::wstring& type, bool collapsible, CWnd* parent, int id) {
  using namespace VRQ::UI;
  using Maker = std::unique_ptr<CWnd> (*)(bool, CWnd*, int);
  static const std::map<std::wstring, Maker> factory = {
      {L"SkinButton", &plain<SkinButton>},
      {L"SkinCheckbox", &plain<SkinCheckbox>},
      {L"SkinComboBox", &plain<SkinComboBox>},
      {L"SkinContainer", &plain<SkinContainer>},
      {L"SkinEdit", &plain<SkinEdit>},
      {L"SkinMaskedEdit", &plain<SkinMaskedEdit>},
      {L"SkinGroupBox", &plain<SkinGroupBox>},
      {L"SkinListEdit", &plain<SkinListEdit>},
      {L"SkinSlider", &plain<SkinSlider>},
      {L"SkinGridEdit",
       [](bool collapsible, CWnd* p, int i) -> std::unique_ptr<CWnd> {
         auto c = makeOf<SkinGridEdit>(collapsible, L"|", std::vector<int>{});
         c->create(p, i, 2, false);
         return c;
       }},
      {L"SkinListBox",
       [](bool collapsible, CWnd* p, int i) -> std::unique_ptr<CWnd> {
         auto c = makeOf<SkinListBox>(collapsible);
         c->create(p, i, false);
         return c;
       }},
      {L"SkinRadioButton",
       [](bool collapsible, CWnd* p, int i) -> std::unique_ptr<CWnd> {
         auto c = makeOf<SkinRadioButton>(collapsible);
         c->create(p, static_cast<UINT>(i), false);
         return c;
       }},
      {L"SkinStatic",
       [](bool collapsible, CWnd* p, int i) -> std::unique_ptr<CWnd> {
         auto c = makeOf<SkinStatic>(collapsible);
         c->create(p, i, SkinStatic::TYPE_TEXT);
         return c;
       }},
      {L"SkinSubView",
       [](bool collapsible, CWnd* p, int i) -> std::unique_ptr<CWnd> {
         auto c = makeOf<SkinSubView>(collapsible);
         c->create(p, i, 0);
         return c;
       }},
  };
  auto maker = factory.find(type);
  if (maker == factory.end()) {
    std::fprintf(stderr, "no bare control of type %s\n", VRQ::toUtf8(type).c_str());
    std::abort();
  }
  return maker->second(collapsible, parent, id);
}

// The frame the window is built on, with its fixed frame and nothing else.
class BareFrame : public VRQ::UI::SkinFrameWnd {
 public:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    cs.style &= ~static_cast<LONG>(WS_CAPTION | WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_THICKFRAME);
    cs.style |= WS_POPUP;
    return SkinFrameWnd::PreCreateWindow(cs);
  }
  // The window's list of categories is kept, not listed.
  void setProperty(const std::wstring& name, const std::wstring& value) override {
    if (!VRQ::equalsIgnoreCase(name, L"prefspages")) return SkinFrameWnd::setProperty(name, value);
    pageKeys_.clear();
    VRQ::Skin::PropertyMarshaller::unmarshalProperty(value, pageKeys_);
  }

 private:
  std::vector<std::wstring> pageKeys_;
};

bool hasDescendant(HWND root, int id) {
  for (HWND child = ::GetWindow(root, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::GetDlgCtrlID(child) == id || hasDescendant(child, id)) return true;
  return false;
}

// The window's description and those its sub-windows read in, each with
// the controls it declares (by id and type), read once.
struct Plan {
  struct Control {
    int id;
    std::wstring type;
    bool collapsible;
  };
  struct Page {
    int id;  // the sub-view the page's controls are made in
    std::vector<Control> controls;
  };
  std::vector<Control> window;
  std::vector<Page> pages;
  int controlCount = 0;
};

void addPages(Plan& plan, const std::vector<std::wstring>& subWindows) {
  for (const std::wstring& name : subWindows) {
    const int id = idOf(name);
    const Description d = readDescription(id);
    Plan::Page page{id, {}};
    for (const auto& control : d.controls)
      page.controls.push_back({idOf(control.name), control.type, control.collapsible});
    plan.controlCount += static_cast<int>(page.controls.size());
    plan.pages.push_back(std::move(page));
    addPages(plan, d.subWindows);
  }
}

Plan readPlan() {
  Plan plan;
  const Description window = readDescription(PreferencesWindow::Id::preferencesWindowID);
  for (const auto& control : window.controls)
    plan.window.push_back({idOf(control.name), control.type, control.collapsible});
  plan.controlCount = static_cast<int>(plan.window.size());
  addPages(plan, window.subWindows);
  return plan;
}

class Fixture {
 public:
  Fixture() {
    display::installHeadless();
    controls::registerClasses();
    gdi::setTestFontEverywhere(true);
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    auto& prefs = VRQ::Data::PreferencesManager::instance();
    if (!prefs.loadPrefs(folder_.wfile("profile"), false)) std::abort();
    fillProfile(prefs);
    // A dirty file-exchange page checks that its folder is there.
    const std::string received = folder_.file("received");
    VRQ::createPath(VRQ::fromUtf8(received));
    prefs.getFileExchPrefs().setFileExchPath(VRQ::fromUtf8(received));
    // ... and the SMS page that its preferred number is one of the senders.
    prefs.getSmsPrefs().setPreferredPhoneNumber(L"+15550101");
    prefs.savePrefs(true);
    prefs.enableListeners(true);
    VRQTest::useDefaultTheme(theme_);
    views_ = std::make_unique<VRQ::UI::ViewManager>(&host_, VRQ::Skin::SkinManager::instance());
    VRQ::setUIUtilsServices(views_.get(), &recursive_);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(0xffffffffu, true));
    VRQ::UI::registerPreferencesView(*views_);
    // A box a page might raise is answered at once.
    answer_ = std::make_unique<win::ScopedModalAnswer>([](win::ModalLoop& loop) {
      std::fprintf(stderr, "a box came up: %s\n", VRQ::toUtf8(loop.description).c_str());
      loop.end(IDOK);
    });
    plan_ = readPlan();
  }
  ~Fixture() {
    answer_.reset();
    views_->destroyAllViews();
    VRQTest::pumpUntilIdle();
    views_->destroyAllControllers();
    VRQ::setUIUtilsServices(nullptr, nullptr);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
    views_.reset();
    VRQTest::leaveDefaultTheme();
    VRQ::Data::PreferencesManager::instance().close();
  }

  // The window opened at its first page, drawn, and closed.
  void openWindow() {
    views_->createView(PreferencesWindow::Id::preferencesWindowID, nullptr, false);
    views_->showView(PreferencesWindow::Id::preferencesWindowID, VRQ::UI::IManagedView::SHOW);
    VRQTest::pumpUntilIdle();
    auto* window = dynamic_cast<PreferencesWindow*>(views_->getView(PreferencesWindow::Id::preferencesWindowID));
    if (window == nullptr) {
      std::fprintf(stderr, "the preferences window did not open\n");
      std::abort();
    }
    pages_ = static_cast<int>(window->pages().size());
    window->UpdateWindow();
    picture(window->m_hWnd, "window");
    views_->destroyView(PreferencesWindow::Id::preferencesWindowID, false);
    VRQTest::pumpUntilIdle();
  }

  // The same descriptions skinned into a bare frame and bare sub-views.
  void buildBare() {
    auto frame = std::make_unique<BareFrame>();
    frame->create();
    std::vector<std::unique_ptr<CWnd>> controls;
    controls.reserve(static_cast<std::size_t>(plan_.controlCount));
    std::map<int, CWnd*> made;
    for (const Plan::Control& c : plan_.window) {
      if (hasDescendant(frame->m_hWnd, c.id)) continue;  // the frame's own close button
      controls.push_back(makeControl(c.type, c.collapsible, frame.get(), c.id));
      made[c.id] = controls.back().get();
    }
    for (const Plan::Page& page : plan_.pages) {
      auto view = made.find(page.id);
      CWnd* parent = view != made.end() ? view->second : frame.get();
      for (const Plan::Control& c : page.controls) {
        controls.push_back(makeControl(c.type, c.collapsible, parent, c.id));
        made[c.id] = controls.back().get();
      }
    }
    frame->setUserValue(PreferencesWindow::Id::preferencesWindowID);
    VRQ::Skin::SkinManager::instance().skinWindow(frame.get(), PreferencesWindow::Id::preferencesWindowID);
    // The first page shows, as the window's does.
    bool first = true;
    for (const Plan::Page& page : plan_.pages) {
      auto view = made.find(page.id);
      if (view == made.end()) continue;
      view->second->ShowWindow(first ? SW_SHOW : SW_HIDE);
      first = false;
    }
    frame->ShowWindow(SW_SHOW);
    VRQTest::pumpUntilIdle();
    frame->UpdateWindow();
    picture(frame->m_hWnd, "bare");
    frame->DestroyWindow();
    VRQTest::pumpUntilIdle();
    frame.reset();
  }

  PreferencesWindow* openForOk() {
    views_->createView(PreferencesWindow::Id::preferencesWindowID, nullptr, false);
    views_->showView(PreferencesWindow::Id::preferencesWindowID, VRQ::UI::IManagedView::SHOW);
    VRQTest::pumpUntilIdle();
    auto* window = dynamic_cast<PreferencesWindow*>(views_->getView(PreferencesWindow::Id::preferencesWindowID));
    if (window == nullptr) std::abort();
    return window;
  }
  // OK with every page dirty (the IM page's sound box clicked, the others
  // marked as a change would), timed from the click until the profile is
  // stored: the click's handling less the window's going, which the same
  // window opened again and closed unchanged times on its own. The opening
  // is not timed.
  double okWithEveryPageDirty() {
    PreferencesWindow* window = openForOk();
    for (const auto& page : window->pages()) {
      if (auto* im = dynamic_cast<VRQ::UI::IMPrefsPage*>(page.second)) {
        im->soundAlertCheckBox_.setChecked(!im->soundAlertCheckBox_.isChecked());
        im->SendMessage(WM_COMMAND, MAKEWPARAM(im->soundAlertCheckBox_.GetDlgCtrlID(), BN_CLICKED), 0);
      }
      page.second->markDirty();
    }
    // The click's handling checks, commits and stores the pages; the window
    // goes afterwards, untimed.
    const auto start = std::chrono::steady_clock::now();
    window->SendMessage(WM_COMMAND, MAKEWPARAM(PreferencesWindow::Id::preferencesWindowOKButton, BN_CLICKED), 0);
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    VRQTest::pumpUntilIdle();
    if (views_->getView(PreferencesWindow::Id::preferencesWindowID) != nullptr) {
      std::fprintf(stderr, "OK did not close the preferences window\n");
      std::abort();
    }
    openForOk();
    auto* controller = dynamic_cast<VRQ::Controller::PreferencesController*>(
        views_->getController(PreferencesWindow::Id::preferencesWindowID));
    if (controller == nullptr) std::abort();
    // As the OK's end closes it.
    const auto closing = std::chrono::steady_clock::now();
    controller->close();
    const double going = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - closing).count();
    VRQTest::pumpUntilIdle();
    return ns - going;
  }
  // The same values stored by the preferences manager alone.
  static double saveAlone() {
    const auto start = std::chrono::steady_clock::now();
    if (!VRQ::Data::PreferencesManager::instance().savePrefs(true)) std::abort();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }

  const Plan& plan() const { return plan_; }

  // With PREFS_BENCH_SHOTS=<folder>, each side's first drawing is kept there
  // as <name>.png, to see that both build the same window.
  void picture(HWND top, const std::string& name) {
    const char* folder = std::getenv("PREFS_BENCH_SHOTS");
    if (folder == nullptr || !shot_.insert(name).second) return;
    ::setenv("QUENBY_UPDATE_PICTURES", "1", 1);
    VRQTest::drawnAsReference(top, folder, name + ".png");
    ::unsetenv("QUENBY_UPDATE_PICTURES");
  }
  int pages() const { return pages_; }

 private:
  VRQTest::ScratchFolder folder_;
  VRQTest::ThemeListener theme_;
  Host host_;
  VRQTest::ManualActionQueue recursive_;
  std::unique_ptr<VRQ::UI::ViewManager> views_;
  std::unique_ptr<win::ScopedModalAnswer> answer_;
  Plan plan_;
  int pages_ = 0;
  std::set<std::string> shot_;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_PreferencesWindowOpened(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) f.openWindow();
}
BENCHMARK(BM_PreferencesWindowOpened)->Unit(benchmark::kMillisecond);

void BM_BareFrameSkinned(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) f.buildBare();
}
BENCHMARK(BM_BareFrameSkinned)->Unit(benchmark::kMillisecond);

// Side by side in one process: the window over the bare frame (goal at most 2).
void BM_WindowOverBareFrame(benchmark::State& state) {
  Fixture& f = fixture();
  bench::PairResult result;
  for (auto _ : state) result = bench::comparePair([&f] { f.openWindow(); }, [&f] { f.buildBare(); }, 3, 3, 11);
  bench::reportPair(state, result, 2, true);
  state.counters["pages"] = f.pages();
  state.counters["bare_sub_views"] = static_cast<double>(f.plan().pages.size());
  state.counters["bare_controls"] = f.plan().controlCount;
  std::printf(
      "preferences window over the bare frame: %.2f (%.1f ms / %.1f ms; %d pages; the bare frame %zu sub-views, "
      "%d declared controls) (goal at most 2)\n",
      result.ratio, result.subjectNs / 1e6, result.baselineNs / 1e6, f.pages(), f.plan().pages.size(),
      f.plan().controlCount);
}
BENCHMARK(BM_WindowOverBareFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// OK with every page dirty against the manager's own save of the same
// values, alternating, medians of the per-round ratios (goal at most 2).
void BM_OkOverSave(benchmark::State& state) {
  Fixture& f = fixture();
  std::vector<double> ratios, oks, saves;
  for (auto _ : state) {
    f.okWithEveryPageDirty();  // warm
    Fixture::saveAlone();
    for (int round = 0; round < 11; ++round) {
      double ok, save;
      if (round % 2) {
        save = Fixture::saveAlone();
        ok = f.okWithEveryPageDirty();
      } else {
        ok = f.okWithEveryPageDirty();
        save = Fixture::saveAlone();
      }
      ratios.push_back(ok / save);
      oks.push_back(ok);
      saves.push_back(save);
    }
  }
  bench::PairResult result{bench::median(ratios), bench::median(oks), bench::median(saves)};
  bench::reportPair(state, result, 2, true);
  std::printf("OK with every page dirty over the manager's save: %.2f (%.2f ms / %.2f ms) (goal at most 2)\n",
              result.ratio, result.subjectNs / 1e6, result.baselineNs / 1e6);
}
BENCHMARK(BM_OkOverSave)->Iterations(1)->Unit(benchmark::kMillisecond);

// For information: the client signed in to the demo on a private X server,
// Tools > Preferences as a person chooses it, timed from the menu's key
// until the window has drawn its first page and its buttons (median of
// five openings, each closed with its Cancel).
void BM_MenuClickToWindowDrawn(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  static VRQTest::XDesk desk("1024x768x24");
  VRQTest::SignedInDemo::Options options;
  options.program = QUENBY_PROGRAM;
  options.scenario = bench::quietDemoScenario(QUENBY_DEMO_SCENARIO).dump();
  VRQTest::SignedInDemo client(desk, options);
  if (!client.signedIn()) {
    state.SkipWithError(("not signed in: " + client.why()).c_str());
    return;
  }
  constexpr const char* kTitle = "User Preferences";
  // The Cancel button in the window's own coordinates.
  constexpr int kCancelX = 466, kCancelY = 539;
  std::vector<double> times;
  for (auto _ : state) {
    for (int round = 0; round < 5; ++round) {
      const std::vector<unsigned long> shown = desk.shownWindows();
      client.clickIn(VRQTest::demo::kMainWindowTitle, VRQTest::demo::kToolsMenuX, VRQTest::demo::kToolsMenuY);
      if (!desk.waitForNewWindow(shown, 120)) {
        state.SkipWithError("the Tools menu did not open");
        return;
      }
      const size_t offset = client.drawnSize();
      const auto start = Clock::now();
      desk.type("p");
      if (client.waitForWindow(kTitle) == 0 || !client.waitUntilDrawnAfter(offset, "\nAccount\n") ||
          !client.waitUntilDrawnAfter(offset, "\nCancel\n")) {
        state.SkipWithError("the preferences window was not drawn");
        return;
      }
      times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      client.clickIn(kTitle, kCancelX, kCancelY);
      client.waitUntil([kTitle] { return desk.findWindow(kTitle) == 0; });
    }
  }
  state.counters["menu_to_drawn_ms"] = bench::median(times);
  std::printf("Tools > Preferences to the window drawn under Xvfb: %.0f ms (median of %zu; for information)\n",
              bench::median(times), times.size());
}
BENCHMARK(BM_MenuClickToWindowDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
