// Theme changes: the skin engine is pointed at the new theme and every open
// window is re-skinned in place, docked views docked again.

#include <afxwin.h>

#include <algorithm>
#include <cwctype>
#include <list>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/GdiObjectManager.h"
#include "Skin/ISkinTopLevelWindow.h"
#include "Skin/SkinGlobals.h"
#include "Skin/SkinManager.h"
#include "Skin/TcfReader.h"
#include "Skin/ThemeInfo.h"
#include "Controls/IDockClient.h"
#include "Controls/IDockServer.h"
#include "Controls/SkinUtils.h"
#include "ViewKit/Views/IController.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/EmoticonVector.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace UI {

namespace {

struct SnapshotEntry {
  bool visible;
  bool redock;
  unsigned long viewId;
  IManagedView* view;
};

std::wstring lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

// The dock server of a dockable view; null for other views.
IDockServer* dockServerOf(IManagedView* view, IDockClient*& dockClient) {
  dockClient = dynamic_cast<IDockClient*>(view);
  if (!dockClient || !dockClient->isDockable()) return nullptr;
  VRQ_ASSERT_MSG(dockClient->getDockServer(), "All dock clients not used in a ViewContainer must have a dock server");
  return dockClient->getDockServer();
}

// Marks a theme change under way, so that the preference writes it makes do
// not start another one.
class ThemeChange {
 public:
  explicit ThemeChange(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~ThemeChange() { flag_ = before_; }
  ThemeChange(const ThemeChange&) = delete;
  ThemeChange& operator=(const ThemeChange&) = delete;

 private:
  bool& flag_;
  bool before_;
};

}  // namespace

std::vector<std::wstring> ViewManager::themeSearchPaths(int style, const std::wstring& localeCode,
                                                        const std::wstring& languageCode,
                                                        const std::wstring& taiwanLanguageCode) {
  std::vector<std::wstring> paths;
  if (style != 0) {
    const std::wstring n = std::to_wstring(style);
    paths.push_back(localeCode + L"_style" + n);
    paths.push_back(languageCode + L"_style" + n);
    paths.push_back(L"default_style" + n);
  }
  paths.push_back(localeCode);
  paths.push_back(taiwanLanguageCode.empty() ? languageCode : taiwanLanguageCode);
  paths.push_back(languageCode);
  paths.push_back(L"default");
  return paths;
}

void ViewManager::updateThemeSearchPaths() {
  Data::ResourcesManager& strings = Data::ResourcesManager::instance();
  const std::wstring localeCode = fromUtf8(strings.getCurrentLocaleCode());
  const std::wstring languageCode = fromUtf8(strings.getCurrentLanguageCode(false));
  std::wstring taiwan;
  if (lower(strings.getCountryName(strings.getCurrentLocale())) == L"taiwan")
    taiwan = fromUtf8(strings.getLanguageCode(L"taiwan"));
  skinManager_.setThemeSearchPaths(themeSearchPaths(currentStyle_, localeCode, languageCode, taiwan));
}

void ViewManager::setThemeReader(const Skin::TcfReader* reader) { themeReader_ = reader; }

const Skin::TcfReader& ViewManager::themes() const {
  return themeReader_ ? *themeReader_ : Skin::TcfReader::instance();
}

void ViewManager::writeSkinMode(int skinMode) {
  if (prefs_) prefs_->getUserIntfPrefs().setSkinMode(skinMode);
}

void ViewManager::chooseFirstTheme() {
  Data::UserIntfPrefs& prefs = prefs_->getUserIntfPrefs();
  currentThemeName_ = prefs.getTheme();
  currentStyle_ = prefs.getStyle();
  const Skin::TcfReader& reader = themes();
  Skin::ThemeInfo theme;
  try {
    theme = reader.getThemeInfo(currentThemeName_);
  } catch (const Skin::ThemeInfoNotFoundException&) {
    VRQ_TRACE_ERROR("Unable to use the configured theme " << currentThemeName_);
    currentThemeName_.clear();
    std::list<std::wstring> candidates = reader.getAllThemes();
    auto standard = std::find(candidates.begin(), candidates.end(), standardThemeName_);
    if (standard != candidates.end() && standard != candidates.begin()) {
      candidates.erase(standard);
      candidates.push_front(standardThemeName_);
    }
    for (const std::wstring& name : candidates) {
      try {
        theme = reader.getThemeInfo(name);
      } catch (const Skin::ThemeInfoNotFoundException&) {
        VRQ_TRACE_ERROR("Unable to set the theme to " << name);
        continue;
      }
      currentThemeName_ = name;
      // The stored style belonged to the theme that could not be used.
      currentStyle_ = 0;
      prefs.setTheme(name, 0);
      break;
    }
    if (currentThemeName_.empty()) VRQ_THROW(UnableToSetThemeException("No usable themes available."));
  }
  loadTheme(theme, false);
}

void ViewManager::loadTheme(const Skin::ThemeInfo& theme, bool reloadBaseStrings) {
  skinMode_ = theme.getCallDock() ? 1 : 2;
  writeSkinMode(skinMode_);
  updateThemeSearchPaths();
  skinManager_.setThemePath(theme.getPath());
  skinManager_.clearCache();
  skinManager_.loadFonts();
  skinManager_.loadStyleProperties();
  Data::EmoticonVector::instance().populate();
  Data::ResourcesManager& strings = Data::ResourcesManager::instance();
  if (reloadBaseStrings) strings.loadResourceFile(true);
  strings.loadAdditionalResourceFiles(theme.getPath(), true);
}

void ViewManager::onUserIntfPrefsChanged() {
  if (!prefs_ || changingTheme_) return;
  Data::UserIntfPrefs& prefs = prefs_->getUserIntfPrefs();
  const std::wstring themeName = prefs.getTheme();
  const int style = prefs.getStyle();
  if (themeName == currentThemeName_ && style == currentStyle_) return;
  ThemeChange change(changingTheme_);
  writeSkinMode(0);
  setSkinTheme(themeName, style);
}

void ViewManager::onDisplayPrefsChanged() {
  if (prefs_) Skin::SkinGlobals::instance().setToolTipDelay(prefs_->getDisplayPrefs().getToolTipsDelay());
  applyAlwaysOnTopToAllWindows();
  applyAlwaysOnTopToAllDialogs();
}

void ViewManager::setSkinTheme(const std::wstring& themeName, int style) {
  VRQ_TRACE_FUNCTION_ARGS("theme=" << themeName);
  ThemeChange change(changingTheme_);
  Skin::GdiObjectManager::instance().releaseAll();
  currentThemeName_ = themeName;
  currentStyle_ = style;
  const Skin::TcfReader& reader = themes();
  Skin::ThemeInfo theme;
  try {
    theme = reader.getThemeInfo(currentThemeName_);
  } catch (const Skin::ThemeInfoNotFoundException&) {
    currentThemeName_ = standardThemeName_;
    currentStyle_ = 0;
    try {
      theme = reader.getThemeInfo(currentThemeName_);
    } catch (const Skin::ThemeInfoNotFoundException&) {
      VRQ_THROW(UnableToSetThemeException("Unable to set the theme to the standard theme."));
    }
    if (prefs_) prefs_->getUserIntfPrefs().setTheme(currentThemeName_, 0);
  }
  loadTheme(theme, true);
  reskinOpenViews();
}

void ViewManager::reskinOpenViews() {
  // Snapshot, hiding what is visible.
  std::vector<SnapshotEntry> snapshot;
  for (auto& entry : activeViews_) {
    CWnd* window = dynamic_cast<CWnd*>(entry.second);
    const bool visible = window && window->IsWindowVisible();
    if (visible) window->ShowWindow(SW_HIDE);
    snapshot.push_back(SnapshotEntry{visible, false, entry.first, entry.second});
  }
  // Undock, so that the new theme's dock layout applies when they dock again.
  SnapshotEntry* lastUndocked = nullptr;
  for (SnapshotEntry& entry : snapshot) {
    IDockClient* dockClient = nullptr;
    IDockServer* dockServer = dockServerOf(entry.view, dockClient);
    if (!dockServer) continue;
    entry.redock = true;
    if (dockServer->isDocked(dockClient)) {
      dockServer->initiateUndocking(0, 0, dockClient);
      lastUndocked = &entry;
    } else {
      // A floating one is docked after the change; its floating place is not restored.
      entry.visible = false;
    }
  }
  // The container views belong to their hosts' old skins.
  for (auto& entry : dynamicActiveViews_) {
    CWnd* window = dynamic_cast<CWnd*>(entry.second.second);
    if (window && ::IsWindow(window->GetSafeHwnd())) window->DestroyWindow();
    delete entry.second.second;
  }
  dynamicActiveViews_.clear();
  for (auto& entry : dynamicActiveControllers_) delete entry.second;
  dynamicActiveControllers_.clear();
  Skin::SkinGlobals::instance().setStartDynamicId(50000);

  for (SnapshotEntry& entry : snapshot) {
    if (entry.viewId == INVALID_VIEW_ID || getView(entry.viewId) != entry.view) continue;
    if (resetViewSkin(entry.view)) continue;
    entry.visible = false;
    entry.redock = false;
    // Closed under the id it is registered under: a window of a kind with
    // many instances reports its static id, which names no open view.
    closeView(entry.viewId);
  }
  bool lastRedocked = false;
  for (SnapshotEntry& entry : snapshot) {
    if (!entry.redock || getView(entry.viewId) != entry.view) continue;
    IDockClient* dockClient = nullptr;
    IDockServer* dockServer = dockServerOf(entry.view, dockClient);
    if (!dockServer) continue;
    dockServer->initiateDocking(0, 0, dockClient);
    if (&entry == lastUndocked) lastRedocked = true;
  }
  unsigned long front = 6028;
  if (lastRedocked) {
    front = lastUndocked->viewId;
  } else if (oldPresence_) {
    front = networkPresence_ ? 6088 : 6079;
  }
  if (createView(front, nullptr, true) != INVALID_VIEW_ID) showView(front, IManagedView::SHOW);

  for (SnapshotEntry& entry : snapshot) {
    if (!entry.visible || getView(entry.viewId) != entry.view) continue;
    CWnd* window = dynamic_cast<CWnd*>(entry.view);
    if (!window || !::IsWindow(window->GetSafeHwnd())) continue;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    window->GetWindowPlacement(&placement);
    const RECT workArea = Skin::getClientMonitorWorkArea(placement.rcNormalPosition);
    if (placement.rcNormalPosition.top < workArea.top) {
      const int height = placement.rcNormalPosition.bottom - placement.rcNormalPosition.top;
      placement.rcNormalPosition.top = workArea.top;
      placement.rcNormalPosition.bottom = workArea.top + height;
    }
    placement.showCmd = SW_SHOW;
    window->SetWindowPlacement(&placement);
  }
}

}  // namespace UI
}  // namespace VRQ
