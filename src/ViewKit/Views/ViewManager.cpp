/*
 * Keeps the registry of open views and their controllers, two maps that share the view id as key,
 * and the counts of session and SMS windows checked against their limits. The manager is made on
 * the first call of instance() from the host that setHost stored; its constructor hooks it to the
 * skin manager and, when it has preferences, to their change lists, and the destructor unhooks it.
 * Closing only sends a message to the window, while destroyView frees the view and lowers its
 * count. The controller is freed by a separate call, so a full teardown needs both. Views and
 * controllers must be gone before the manager is.
 */
#include "ViewKit/Views/ViewManager.h"

#include <afxwin.h>

#include "Controls/IDockClient.h"
#include "Controls/IModalDialog.h"
#include "Controls/SkinDockClient.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "Skin/ISkinTopLevelWindow.h"
#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinFilenamesMap.h"
#include "Skin/SkinGlobals.h"
#include "Skin/SkinManager.h"
#include "Skin/StringIdMap.h"
#include "Skin/TcfReader.h"
#include "ViewKit/Views/IController.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/MsgBox.h"
#include "ViewKit/Views/UserSettingsStore.h"
#include "ViewKit/Views/ViewNames.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace UI {

namespace {
// The conversation windows' static ids: chat room, broadcast, and the
// session windows (with and without a call).
constexpr int kChatroomFrameWindowId = Skin::ControlId::chatroomFrameWindowID;
constexpr int kBroadcastIMFrameWindowId = Skin::ControlId::broadcastIMFrameWindowID;
}  // namespace

namespace {

// Held outside the manager because the host is set before the manager exists; instance() passes it
// to the constructor.
IViewManagerHost* g_host = nullptr;
// Process-wide, raised before use: the first id of a run is 15001.
unsigned long g_viewIdCounter = ViewManager::FIRST_DYNAMIC_VIEW_ID;

const wchar_t* const kDockableViewNames[] = {
    L"assistantconsolewindow", L"calldock",    L"calllogswindow",       L"chatroomdock",
    L"directorydockwindow",    L"friendsonlinewindow", L"importcontactswindow", L"phoneview"};

}  // namespace

// The default for views that take no messages: the call is logged and otherwise ignored.
void IManagedView::tellView(void*) { VRQ_TRACE_ERROR("Not implemented"); }

// find() does not create a manager, so before the first instance() this only stores the host.
void ViewManager::setHost(IViewManagerHost* host) {
  g_host = host;
  // A client started again in the same run hands the run's manager its new host.
  if (ViewManager* made = Misc::Runtime::current().find<ViewManager>()) made->attachHost(host);
}

// A host that has been replaced cannot clear its successor: after setHost(A) and setHost(B),
// releaseHost(A) changes nothing.
void ViewManager::releaseHost(IViewManagerHost* host) {
  // The application that goes leaves no pointer to itself, nor to its
  // services, behind.
  if (g_host != host) return;
  setHost(nullptr);
  if (ViewManager* made = Misc::Runtime::current().find<ViewManager>()) made->useClientContext(nullptr);
}

// The function runs only when the run has no manager yet. The constructor applies the preferred
// theme, so this first call can throw UnableToSetThemeException.
ViewManager& ViewManager::instance() {
  return Misc::Runtime::current().object<ViewManager>(
      [] { return new ViewManager(g_host, Skin::SkinManager::instance(), &Data::PreferencesManager::instance()); });
}

// Unlike instance(), this never makes a manager, which is what code running at shutdown needs.
bool ViewManager::alive() { return Misc::Runtime::current().find<ViewManager>() != nullptr; }

void ViewManager::attachHost(IViewManagerHost* host) {
  host_ = host;
  if (host_) Skin::SkinGlobals::instance().setActionQueue(host_->getActionWindow());
}

// The value is the last id handed out, not the next one. After setViewIdCounter(49999) the next id
// is 15000: the increment gives 50000, which is past the range and wraps.
void ViewManager::setViewIdCounter(unsigned long value) { g_viewIdCounter = value; }

ViewManager::ModalDialogGroup::ModalDialogGroup() : aborted_(false) { VRQ_TRACE_FUNCTION(); }

ViewManager::ViewManager(IViewManagerHost* host, Skin::SkinManager& skinManager, Data::PreferencesManager* prefs,
                         const Skin::TcfReader* themeReader)
    : host_(host),
      prefs_(prefs),
      skinManager_(skinManager),
      currentlyOpenSessionWindows_(0),
      openSmsWindows_(0),
      maxSessionWindows_(10),
      maxSmsWindows_(10),
      mainWindowForModal_(nullptr),
      alwaysOnTop_(false),
      windowSettings_(nullptr),
      networkPresence_(false),
      currentStyle_(0),
      skinMode_(2),
      standardThemeName_(Data::UserIntfPrefs::standardThemeName_),
      oldPresence_(false),
      themeReader_(themeReader),
      rememberedAnswers_(nullptr),
      changingTheme_(false) {
  VRQ_TRACE_FUNCTION();
  // The skin manager reads the theme's fonts and styles through its
  // listener; a failure to choose the theme leaves nothing pointing here.
  skinManager_.setEventListener(this);
  // No destructor runs for an object whose constructor throws, so the listener has to be taken
  // back in the handler below.
  try {
    if (prefs_) chooseFirstTheme();
  } catch (...) {
    skinManager_.setEventListener(nullptr);
    throw;
  }
  // One past LAST_DYNAMIC_VIEW_ID, so these ids start above the range that generateViewId uses.
  Skin::SkinGlobals::instance().setStartDynamicId(50000);
  attachHost(host_);
  updatePositioningManager();
  for (const wchar_t* name : kDockableViewNames) dockableViewNames_.insert(name);
  skinManager_.setDockableViewList(dockableViewNames_);
  // The function holds a bare pointer to this manager, and the destructor must therefore reset the
  // shower.
  SkinDockClient::setViewShower([this](int viewId, int showState) {
    showView(static_cast<unsigned long>(viewId), showState);
  });
  if (prefs_) {
    // The manager owns the store, and the two plain pointers only look at it. Their setters can
    // point them at other stores without changing that ownership.
    userSettingsStore_.reset(new UserSettingsStore(prefs_->getUserSettings()));
    windowSettings_ = userSettingsStore_.get();
    rememberedAnswers_ = userSettingsStore_.get();
    // Added after the first theme is chosen, so preference writes made by that choice do not call
    // back into a half-built manager.
    prefs_->getUserIntfPrefs().userIntfPrefsHandlers_.add(this);
    Data::DisplayPrefs& display = prefs_->getDisplayPrefs();
    display.displayPrefsHandlers_.add(this);
    Skin::SkinGlobals::instance().setToolTipDelay(display.getToolTipsDelay());
  }
}

ViewManager::~ViewManager() {
  VRQ_TRACE_FUNCTION();
  if (prefs_) prefs_->getDisplayPrefs().displayPrefsHandlers_.remove(this);
  SkinDockClient::setViewShower(nullptr);
  // Another manager may have made itself the listener since; only this manager's own registration
  // is withdrawn.
  if (skinManager_.getEventListener() == this) skinManager_.setEventListener(nullptr);
  // Views and controllers left over are only reported, not freed. Call destroyAllViews and
  // destroyAllControllers first.
  VRQ_ASSERT(activeViews_.size() == 0);
  VRQ_ASSERT(activeControllers_.size() == 0);
  if (prefs_) prefs_->getUserIntfPrefs().userIntfPrefsHandlers_.remove(this);
}

// A second registration under the same id replaces the first. Windows already open keep their
// counting rule, because countedViews_ holds its own copy.
void ViewManager::registerViewKind(unsigned long viewId, const ViewKind& kind) { viewKinds_[viewId] = kind; }

// A row with an empty makeView is treated as absent, as createViewNoWarnings does.
bool ViewManager::isViewKindRegistered(unsigned long viewId) const {
  const auto found = viewKinds_.find(viewId);
  return found != viewKinds_.end() && found->second.makeView;
}

std::vector<unsigned long> ViewManager::registeredViewKinds() const {
  std::vector<unsigned long> ids;
  for (const auto& entry : viewKinds_)
    if (entry.second.makeView) ids.push_back(entry.first);
  return ids;
}

void ViewManager::registerContainerViewKind(const std::wstring& viewName, const ContainerViewKind& kind) {
  containerViewKinds_[viewName] = kind;
}

// Walks the ids 15000 to 49999 in a circle and skips those with an open view, so at least one of
// the 35000 must be free. Going round before reusing an id keeps a stale id from soon naming a
// different window.
unsigned long ViewManager::generateViewId() {
  do {
    if (++g_viewIdCounter > LAST_DYNAMIC_VIEW_ID) g_viewIdCounter = FIRST_DYNAMIC_VIEW_ID;
  } while (activeViews_.count(g_viewIdCounter));
  return g_viewIdCounter;
}

bool ViewManager::hasView(unsigned long viewId) const {
  return viewId != INVALID_VIEW_ID && activeViews_.count(viewId) != 0;
}

// Uses find, because operator[] would insert a null entry and hasView would then report a view
// that does not exist.
IManagedView* ViewManager::getView(unsigned long viewId) const {
  auto it = activeViews_.find(viewId);
  return it == activeViews_.end() ? nullptr : it->second;
}

Controller::IController* ViewManager::getController(unsigned long viewId) const {
  auto it = activeControllers_.find(viewId);
  return it == activeControllers_.end() ? nullptr : it->second;
}

// An id without a view answers true, so true does not prove that a window was shown.
bool ViewManager::showView(unsigned long viewId, int showState) {
  VRQ_TRACE_FUNCTION_ARGS("viewID=" << viewName(viewId) << " show=" << showState);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ViewManager::showView viewID=" << viewName(viewId) << " show=" << showState);
  if (!hasView(viewId)) return true;
  return activeViews_[viewId]->showView(showState);
}

void ViewManager::tellView(unsigned long viewId, void* what) {
  VRQ_TRACE_FUNCTION_ARGS("viewID=" << viewName(viewId) << " what=" << what);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ViewManager::tellView viewID=" << viewName(viewId) << " what=" << what);
  if (hasView(viewId)) activeViews_[viewId]->tellView(what);
}

// SendMessage returns only after the window has handled its close, and by then the view may be
// deleted. What closing means is up to the window; nothing is removed from the registry here.
void ViewManager::closeView(unsigned long viewId) {
  VRQ_TRACE_FUNCTION_ARGS("viewID=" << viewName(viewId));
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ViewManager::closeView viewID=" << viewName(viewId));
  if (!hasView(viewId)) return;
  CWnd* closedWnd = dynamic_cast<CWnd*>(activeViews_[viewId]);
  VRQ_ASSERT(closedWnd);
  if (closedWnd) closedWnd->SendMessage(WM_CLOSE);
}

void ViewManager::enableView(unsigned long viewId, bool enable) {
  VRQ_TRACE_FUNCTION_ARGS("viewID=" << viewId << " enable=" << enable);
  if (!hasView(viewId)) return;
  CWnd* wnd = dynamic_cast<CWnd*>(activeViews_[viewId]);
  VRQ_ASSERT(wnd);
  if (wnd) wnd->EnableWindow(enable ? TRUE : FALSE);
}

void ViewManager::enableAllViews() {
  for (auto& entry : activeViews_) enableView(entry.first, true);
}

void ViewManager::disableAllViews(unsigned long viewIdToLeaveEnabled) {
  for (auto& entry : activeViews_)
    if (entry.first != viewIdToLeaveEnabled) enableView(entry.first, false);
}

void ViewManager::hideAllViews() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ViewManager::hideAllViews");
  // A functor of a view may destroy views while it hides: walk a copy of the ids.
  std::vector<unsigned long> ids;
  for (auto& entry : activeViews_) ids.push_back(entry.first);
  // An id whose view went away during the walk is harmless: showView looks each one up again.
  for (unsigned long id : ids)
    if (id != LOGGING_OUT_DIALOG_ID) showView(id, IManagedView::HIDE);
}

// Compares the static id kept as the window's user value, not the registry key. A session window
// registered as 15002 with user value 5046 is still found when 5046 is asked for. Hidden windows
// count as open too.
bool ViewManager::hasOpenViewOf(std::initializer_list<int> staticIds) const {
  for (const auto& entry : activeViews_) {
    auto* window = dynamic_cast<Skin::ISkinTopLevelWindow*>(entry.second);
    if (window == nullptr) continue;
    const int id = window->getUserValue();
    for (int wanted : staticIds)
      if (id == wanted) return true;
  }
  return false;
}

bool ViewManager::hasOpenChatroomFrame() const { return hasOpenViewOf({kChatroomFrameWindowId}); }

bool ViewManager::hasOpenBroadcastIMFrame() const { return hasOpenViewOf({kBroadcastIMFrameWindowId}); }

// These are the ids sessionViewId gives outside the call dock; the docked calls, 6343 to 6345, are
// not included.
bool ViewManager::hasOpenIMFrame() const { return hasOpenViewOf({5046, 5047, 5048, 5049}); }

// Frees the view only; its controller stays registered until destroyController or
// removeController. The steps depend on their order: the placement is read while the window
// exists, and the counting rule is asked while the view object does.
void ViewManager::destroyView(unsigned long viewId, bool savePlacement) {
  VRQ_TRACE_FUNCTION_ARGS("viewID=" << viewId);
  if (!hasView(viewId)) return;
  IManagedView* view = activeViews_[viewId];
  if (!view) {
    VRQ_ASSERT_MSG(0, "Destroying an already destroyed view id=" << viewId);
    activeViews_.erase(viewId);
    return;
  }
  CWnd* destroyedWnd = dynamic_cast<CWnd*>(view);
  VRQ_ASSERT(destroyedWnd);
  IDockClient* dockClient = dynamic_cast<IDockClient*>(view);
  // Only a floating window that is still open has a placement of its own worth keeping.
  if (dockClient && !dockClient->isDocked() && !dockClient->isClosed() && savePlacement)
    saveUndockedPlacement(dockClient, viewId);
  // Destroyed while the object is whole, so the view's own message handlers can still run.
  if (destroyedWnd && ::IsWindow(destroyedWnd->GetSafeHwnd())) destroyedWnd->DestroyWindow();
  auto counted = countedViews_.find(viewId);
  if (counted != countedViews_.end()) {
    // An empty rule means the view counts. The rule receives the view itself and so must run
    // before the delete.
    if (!counted->second.stillCounts || counted->second.stillCounts(view)) lowerCount(counted->second.count);
    countedViews_.erase(counted);
  }
  delete view;
  // Erased by key, which does no harm if the entry is already gone.
  activeViews_.erase(viewId);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ViewManager::destroyView viewID=" << viewName(viewId)
                                      << ", currentlyOpenSessionWindows=" << currentlyOpenSessionWindows_);
}

// Ownership of both objects passes to the caller, and either may be null. A later destroyView or
// destroyController with this id finds nothing to free.
std::pair<IManagedView*, Controller::IController*> ViewManager::unmanageView(unsigned long viewId) {
  VRQ_TRACE_FUNCTION_ARGS("viewId=" << viewId);
  std::pair<IManagedView*, Controller::IController*> result(nullptr, nullptr);
  auto view = activeViews_.find(viewId);
  if (view != activeViews_.end()) {
    result.first = view->second;
    activeViews_.erase(view);
  }
  auto controller = activeControllers_.find(viewId);
  if (controller != activeControllers_.end()) {
    result.second = controller->second;
    activeControllers_.erase(controller);
  }
  countedViews_.erase(viewId);
  return result;
}

void ViewManager::destroyAllViews() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ViewManager::destroyAllViews");
  for (auto it = activeViews_.begin(); it != activeViews_.end();) {
    // The iterator moves on before destroyView erases the entry; erasing from a map leaves
    // iterators to the other entries valid.
    const unsigned long id = (it++)->first;
    destroyView(id, true);
  }
  for (auto& entry : dynamicActiveViews_) {
    IManagedView*& view = entry.second.second;
    if (!view) continue;
    CWnd* window = dynamic_cast<CWnd*>(view);
    VRQ_ASSERT(window != NULL);
    if (window && ::IsWindow(window->GetSafeHwnd())) window->DestroyWindow();
    delete view;
    // The entry stays; it no longer holds the deleted view.
    view = nullptr;
  }
}

void ViewManager::destroyController(unsigned long controllerId) {
  VRQ_TRACE_FUNCTION_ARGS("controllerId=" << controllerId);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ViewManager::destroyController" << "controllerId=" << controllerId);
  auto it = activeControllers_.find(controllerId);
  if (it == activeControllers_.end()) return;
  Controller::IController* controller = it->second;
  // Out of the registry first: a destructor that asks for it finds it gone.
  activeControllers_.erase(it);
  if (!controller) {
    VRQ_ASSERT_MSG(0, "Destroying an already destroyed controller id=" << controllerId);
    return;
  }
  delete controller;
}

// Forgets the controller without deleting it, for one whose lifetime is managed elsewhere.
void ViewManager::removeController(unsigned long controllerId) {
  VRQ_TRACE_FUNCTION_ARGS("controllerId=" << controllerId);
  activeControllers_.erase(controllerId);
}

void ViewManager::destroyAllControllers() {
  VRQ_TRACE_FUNCTION();
  // Starts again from begin() each time, because a controller's destructor may itself change the
  // map and would leave a kept iterator dangling. The assertion expects each round to remove
  // exactly one entry.
  while (!activeControllers_.empty()) {
    const std::size_t size = activeControllers_.size();
    destroyController(activeControllers_.begin()->first);
    VRQ_ASSERT(size - 1 == activeControllers_.size());
  }
  for (auto& entry : dynamicActiveControllers_) {
    delete entry.second;
    entry.second = nullptr;
  }
}

// The view goes first, since it may still use its controller. The function given runs last, when
// neither is registered any more, and the placement is not saved.
void ViewManager::onViewAborted(unsigned long viewId, Functor abortFunction) {
  VRQ_TRACE_FUNCTION_ARGS("viewID=" << viewName(viewId));
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ViewManager::onViewAborted viewID=" << viewName(viewId));
  destroyView(viewId, false);
  destroyController(viewId);
  abortFunction();
}

// Searches by pointer, then uses the controller's key to find the view, which works because both
// are registered under one id. Under several ids, the lowest decides, even if it has no view.
IManagedView* ViewManager::getViewFromController(Controller::IController* controller) {
  VRQ_ASSERT(controller != NULL);
  for (auto& entry : activeControllers_) {
    if (entry.second != controller) continue;
    auto view = activeViews_.find(entry.first);
    if (view != activeViews_.end()) return view->second;
    VRQ_TRACE_ERROR("Could not find view associated with id:" << entry.first);
    return nullptr;
  }
  VRQ_TRACE_ERROR("Could not find controller in map.");
  return nullptr;
}

void ViewManager::setWindowLimits(int maxSessionWindows, int maxSmsWindows) {
  maxSessionWindows_ = maxSessionWindows;
  maxSmsWindows_ = maxSmsWindows;
}

// Logs when fewer than two places would remain, even if the answer is yes. With a limit of 10, 8
// open and 1 more wanted, 9 fits and the answer is true, but only 1 place is left, so it is
// logged.
bool ViewManager::canOpenMoreWindows(int howManyMore) {
  const bool answer = currentlyOpenSessionWindows_ + howManyMore <= maxSessionWindows_;
  if (maxSessionWindows_ - currentlyOpenSessionWindows_ - howManyMore < 2)
    VRQ_TRACE_ERROR("CanOpenMoreWindows:" << (answer ? 1 : 0) << ", howManyMore:" << howManyMore
                                          << ", currentlyOpenedWindows:" << currentlyOpenSessionWindows_);
  return answer;
}

bool ViewManager::canOpenMoreSmsWindows() { return openSmsWindows_ < maxSmsWindows_; }

// Counts a docked call that was left out at creation because it was still offered for pickup. Call
// it once for each pickup, as the view's destruction takes off only one.
void ViewManager::onCallPickedup() { ++currentlyOpenSessionWindows_; }

void ViewManager::raiseCount(ViewKind::Count count) {
  if (count == ViewKind::SESSION_WINDOW) ++currentlyOpenSessionWindows_;
  if (count == ViewKind::SMS_WINDOW) ++openSmsWindows_;
}

// Stops at zero, so a count cannot go negative and make the limits look wider than they are.
// NOT_COUNTED matches neither line.
void ViewManager::lowerCount(ViewKind::Count count) {
  if (count == ViewKind::SESSION_WINDOW && currentlyOpenSessionWindows_ > 0) --currentlyOpenSessionWindows_;
  if (count == ViewKind::SMS_WINDOW && openSmsWindows_ > 0) --openSmsWindows_;
}

// ---- Skin-manager event listener ----

int ViewManager::onRetrieveComponentId(const std::wstring& idName) {
  return Skin::StringIdMap::instance().getIdFromString(idName);
}

std::wstring ViewManager::onRetrieveSkinFilename(int id) {
  return Skin::SkinFilenamesMap::instance().getFilenameFromId(id);
}

// With a valid location the text is built from the template with file, line and column; without
// one the string key itself is passed to the box.
void ViewManager::onParseError(const Skin::ParseLocationInfo& location, Skin::ParseErrorType::Enum) {
  Data::ResourcesManager& strings = Data::ResourcesManager::instance();
  std::wstring text = L"SKINNING_ERROR_TEXT";
  if (location.valid)
    text = formatString(strings.getString(L"SKINNING_ERRORINFO_TEXT"), location.fileName,
                        std::to_wstring(location.line), std::to_wstring(location.column));
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Inform user about the parse error: " << text);
  // Shown without an owner window or parent controller: the error can come while the constructor
  // is still choosing a theme, before any view is open.
  MsgBox::show(nullptr, text, L"SKINNING_ERROR_TITLE", 0, 3, false, L"", false, 0);
}

}  // namespace UI
}  // namespace VRQ
