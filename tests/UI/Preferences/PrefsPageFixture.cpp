/*
 * Runs a real preferences window inside the test process and drives it with window messages. The
 * constructor loads the resources, a profile and a theme, registers the window with a view manager
 * and installs hooks that record message boxes and started sounds. open() stores the page factory,
 * which the registered view callback calls while the view is being created. Button presses pump
 * the message queue before they return, so a test looks at a settled window. Recordings pile up in
 * members until a take function empties them, and the destructor dismantles everything in a fixed
 * order.
 */
#include "PrefsPageFixture.h"

#include <voiceengine/WavFile.h>

#include <cstdint>
#include <cwchar>

#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/Preferences/AdvancedAudioOptionsWindow.h"
#include "Controls/WindowText.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewKind.h"
#include "support/MessagePump.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqnetwork/DeviceGuid.h"
#include "vrqnetwork/SoundEffect.h"

namespace prefspagetest {

using VRQ::Controller::PreferencesController;
using VRQ::UI::PreferencesWindow;

namespace {
// The check box a skinned message box adds under its text.
BOOL CALLBACK tickCheckBox(HWND child, LPARAM) {
  wchar_t className[16] = {};
  ::GetClassNameW(child, className, 16);
  // The button type is a number in the low style bits, not a flag, so it is masked and compared:
  // BS_AUTOCHECKBOX (3) would pass a plain test against BS_CHECKBOX (2).
  if (::wcscasecmp(className, L"Button") == 0 &&
      (::GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == static_cast<LONG>(BS_CHECKBOX)) {
    ::SendMessageW(child, BM_CLICK, 0, 0);
    // FALSE ends the enumeration, so just the first check box found is clicked.
    return FALSE;
  }
  return TRUE;
}
}  // namespace

PrefsPageFixture::PrefsPageFixture() {
  VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
  VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
  auto& prefs = VRQ::Data::PreferencesManager::instance();
  EXPECT_TRUE(prefs.loadPrefs(folder_.wfile("profile"), false)) << prefs.getLastError();
  prefs.enableListeners(true);
  VRQTest::useDefaultTheme(theme_);
  views_.reset(new VRQ::UI::ViewManager(&host_, VRQ::Skin::SkinManager::instance()));
  VRQ::setUIUtilsServices(views_.get(), &recursive_);
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(0xffffffffu, true));
  VRQ::UI::ViewKind kind;
  kind.makeController = [this](const VRQ::UI::ViewCreation& creation) -> VRQ::Controller::IController* {
    return new PreferencesController(views_.get(), static_cast<const std::wstring*>(creation.controllerData));
  };
  // make_ is read when a view is created, not when the kind is registered, so each open() can
  // bring other pages.
  kind.makeView = [this](const VRQ::UI::ViewCreation& creation) -> VRQ::UI::IManagedView* {
    auto* controller = static_cast<PreferencesController*>(creation.controller);
    const auto services = VRQ::UI::PreferencesServices::ofRun();
    return new PreferencesWindow(controller, services, views_.get(), make_(controller, services, pages_));
  };
  views_->registerViewKind(PreferencesWindow::Id::preferencesWindowID, kind);
  VRQ::UI::registerAdvancedAudioOptionsView(*views_);
  // Every message box takes one entry from the front of tickNextBoxes_. A false entry ticks
  // nothing but still uses up its turn.
  answer_.reset(new VRQTest::ScriptedModals(steps_, &boxes_, [this](win::ModalLoop& loop) {
    if (!tickNextBoxes_.empty()) {
      if (tickNextBoxes_.front()) ::EnumChildWindows(loop.window(), tickCheckBox, 0);
      tickNextBoxes_.pop_front();
    }
    return IDOK;
  }));
  VRQ::Net::Media::SoundEffect::setPlayObserver([this](const std::wstring& file, const GUID& device, bool) {
    const voiceengine::SoundDeviceGuid g = VRQ::Net::Media::fromGuid(device);
    std::lock_guard<std::mutex> lock(playsMutex_);
    plays_.push_back({file, g.toString()});
  });
}

// The order matters. The observer and the box answers hold `this` and go first. The windows go
// before the pages they show, and the controllers last, because pages and windows were built with
// pointers to them.
PrefsPageFixture::~PrefsPageFixture() {
  VRQ::Net::Media::SoundEffect::setPlayObserver(nullptr);
  answer_.reset();
  views_->destroyAllViews();
  VRQTest::pumpUntilIdle();
  pages_.clear();
  views_->destroyAllControllers();
  VRQ::setUIUtilsServices(nullptr, nullptr);
  VRQTest::leaveDefaultTheme();
}

PreferencesWindow* PrefsPageFixture::open(const MakePages& make, const std::wstring& category) {
  make_ = make;
  category_ = category;
  // The category travels as a pointer that makeController reads, so it points at the member and
  // not at the caller's argument.
  views_->createView(PreferencesWindow::Id::preferencesWindowID, &category_, false);
  views_->showView(PreferencesWindow::Id::preferencesWindowID, 0);
  VRQTest::pumpUntilIdle();
  return window();
}

// Null once the window is gone, which is how the tests see that OK or Close took effect.
PreferencesWindow* PrefsPageFixture::window() const {
  return dynamic_cast<PreferencesWindow*>(views_->getView(PreferencesWindow::Id::preferencesWindowID));
}

void PrefsPageFixture::pressOk() {
  PreferencesWindow* w = window();
  // ASSERT_NE leaves this function only; the calling test runs on.
  ASSERT_NE(nullptr, w);
  w->SendMessage(WM_COMMAND, MAKEWPARAM(PreferencesWindow::Id::preferencesWindowOKButton, BN_CLICKED), 0);
  VRQTest::pumpUntilIdle();
}

std::vector<std::wstring> PrefsPageFixture::takeBoxes() {
  std::vector<std::wstring> taken;
  taken.swap(boxes_);
  return taken;
}

std::string writeWave(const std::string& path) {
  voiceengine::WavWriter writer;
  // ASSERT cannot be used in a function that returns a value, so a failed open is reported and the
  // code continues.
  EXPECT_TRUE(writer.open(path));
  const std::vector<std::int16_t> samples(800, 0);
  writer.write(samples.data(), samples.size());
  writer.close();
  return path;
}

std::vector<Play> PrefsPageFixture::takePlays() {
  std::lock_guard<std::mutex> lock(playsMutex_);
  std::vector<Play> taken;
  taken.swap(plays_);
  return taken;
}

std::wstring textOf(const CWnd& window) { return VRQ::UI::windowTextOf(window); }

void typeInto(CWnd& edit, const std::wstring& text) {
  // Selecting everything makes the first character replace the old text. An empty `text` sends no
  // character and leaves the old content.
  edit.SendMessage(EM_SETSEL, 0, -1);
  for (wchar_t c : text) edit.SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
}

void clickButton(CWnd& parent, int id) {
  // The command goes straight to the parent, so a disabled button does not hold it back.
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  VRQTest::pumpUntilIdle();
}

}  // namespace prefspagetest
