#include "Controls/SkinTopLevelWindowImpl.h"

#include <mfc/ParentNotice.h>
#include <win/childontop.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/SkinGlobals.h"
#include "Skin/StaticPreview.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinAnim.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinExePathLink.h"
#include "Controls/SkinFileImage.h"
#include "Controls/SkinGroupBox.h"
#include "Controls/SkinOrder.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinUrlImage.h"
#include "Controls/SkinUrlLink.h"
#include "Controls/SkinWindowCast.h"

namespace VRQ {
namespace UI {

using VRQ::Skin::ISkinWindow;
using VRQ::Skin::SkinGlobals;

namespace {

// While it lives, the next window this thread makes as a child of `parent`
// is made on top of its siblings, where the skin's order puts it, instead of
// being moved there afterwards (a move that costs the new window two
// messages). Windows the new one makes for itself keep their own places.
using MadeOnTop = win::ChildMadeOnTop;

// The component a skin's `static` element of `type` names, created as a
// child of `parent`; null for a type that names none.
// `made`: a window made ahead for a text static (SkinStatic::makeTextWindow).
ISkinWindow* makeStatic(const std::wstring& type, CWnd* parent, int id, const VRQ::Skin::StaticPreview* preview,
                        HWND made) {
  if (isWord(type, L"text") || isWord(type, L"rectangle") || isWord(type, L"line")) {
    const int kind = isWord(type, L"text") ? SkinStatic::TYPE_TEXT
                     : isWord(type, L"rectangle") ? SkinStatic::TYPE_RECTANGLE
                                            : SkinStatic::TYPE_LINE;
    auto component = std::make_unique<SkinStatic>();
    component->create(parent, id, kind, 0, preview, made);
    return component.release();
  }
  if (made != nullptr) ::DestroyWindow(made);
  if (isWord(type, L"groupbox")) {
    auto component = std::make_unique<SkinGroupBox>();
    component->create(parent, id);
    return component.release();
  }
  if (isWord(type, L"bitmap")) {
    auto component = std::make_unique<SkinFileImage>();
    component->create(parent, id);
    return component.release();
  }
  if (isWord(type, L"anim")) {
    auto component = std::make_unique<SkinAnim>();
    component->create(parent, id, true);
    return component.release();
  }
  // Only the linked kinds need the skin's globals: the rest are made without
  // looking them up.
  SkinGlobals& globals = SkinGlobals::instance();
  if (isWord(type, L"urlimage")) {
    ActionQueue* actionQueue = globals.getActionQueue();
    IAuthenticator* authenticator = globals.getAuthenticator();
    VRQ_ASSERT(actionQueue != NULL);
    VRQ_ASSERT(authenticator != NULL);
    auto component = std::make_unique<SkinUrlImage>(actionQueue, authenticator);
    component->create(parent, id);
    return component.release();
  }
  if (isWord(type, L"exepathlink")) {
    auto component = std::make_unique<SkinExePathLink>(globals.getLinkInterpreter(),
                                                       globals.getDefaultExeLauncherEventSink());
    component->create(parent, id);
    return component.release();
  }
  if (isWord(type, L"urllink")) {
    auto component = std::make_unique<SkinUrlLink>(globals.getLinkInterpreter());
    component->create(parent, id);
    return component.release();
  }
  return nullptr;
}

ISkinWindow* componentOf(CWnd* window) { return skinWindowCast<ISkinWindow>(window); }

// Every descendant window of `parent`, at any depth, in the order
// EnumChildWindows gives them.
std::vector<HWND> descendantsOf(HWND parent, WNDENUMPROC collect) {
  std::vector<HWND> list;
  ::EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&list));
  return list;
}

}  // namespace

BEGIN_MESSAGE_MAP(SkinTopLevelWindowImpl, CWnd)
  ON_WM_ACTIVATE()
  ON_WM_MOVE()
  ON_WM_SIZING()
  ON_WM_SIZE()
  ON_MESSAGE(WM_EXITSIZEMOVE, &SkinTopLevelWindowImpl::onExitSizeMove)
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

SkinTopLevelWindowImpl::SkinTopLevelWindowImpl() : userValue_(0), mainContainer_(nullptr) {
  VRQ_TRACE_FUNCTION();
  // It hears of every control the skin makes in it and takes those notices
  // only through a map handler, which still hears them; a kind of it whose
  // WindowProc watches them clears the flag.
  m_nFlags |= WF_PLAINPARENTNOTIFY;
}

SkinTopLevelWindowImpl::~SkinTopLevelWindowImpl() {
  VRQ_TRACE_FUNCTION();
  deleteAllStatics();
  deleteAllContainers();
}

SkinContainer* SkinTopLevelWindowImpl::newChildContainer(CWnd* parent, int id, const RECT& place) {
  auto container = std::make_unique<SkinContainer>();
  container->createAt(parent, id, place);
  return container.release();
}

int SkinTopLevelWindowImpl::createMainContainer() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(mainContainer_ == NULL);
  const int id = SkinGlobals::instance().generateDynamicId();
  // It fills the client area from the start: no WM_SIZE may come before the
  // children are laid out and the window region is made. Made where the
  // window's own resize puts it (the whole client area), it need not move
  // there after.
  CRect client;
  GetClientRect(&client);
  mainContainer_ = newChildContainer(this, id, client);
  remember(id, mainContainer_->m_hWnd);
  applyMainContainerInitialSize();
  return id;
}

int SkinTopLevelWindowImpl::createStatic(const std::wstring& type) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(mainContainer_ != NULL);
  return addStatic(type, mainContainer_);
}

int SkinTopLevelWindowImpl::createContainer() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(mainContainer_ != NULL);
  return addContainer(mainContainer_);
}

int SkinTopLevelWindowImpl::createStaticUnder(const std::wstring& type, int parentID,
                                              const VRQ::Skin::StaticPreview* preview) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(mainContainer_ != NULL);
  HWND parent = findDescendant(parentID);
  // An unknown parent leaves the static in the main container, as a failed move would.
  int id;
  HWND onTop;
  Prepared prepared;
  if (preview != nullptr && parent != nullptr && takePrepared(preview, parent, prepared)) {
    // Made ahead where its own making would have put it.
    id = addStatic(type, CWnd::FromHandle(parent), preview, &prepared);
    onTop = prepared.window;
  } else {
    MadeOnTop made(parent);
    // Without its parent it is not where its preview places it.
    id = addStatic(type, parent ? CWnd::FromHandle(parent) : mainContainer_, parent ? preview : nullptr);
    onTop = made.placed();
  }
  placeInParent(id, parent, parentID, onTop);
  rememberMade(id);
  return id;
}

int SkinTopLevelWindowImpl::createContainerUnder(int parentID, const VRQ::Skin::ContainerPreview* preview) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(mainContainer_ != NULL);
  HWND parent = findDescendant(parentID);
  int id;
  HWND onTop;
  {
    MadeOnTop made(parent);
    // Where its preview places it, in the parent it is made in; without
    // its parent, empty as before.
    RECT place{0, 0, 0, 0};
    if (preview != nullptr && preview->hasPlace && parent != nullptr)
      place = RECT{preview->location.x, preview->location.y, preview->location.x + preview->size.cx,
                   preview->location.y + preview->size.cy};
    id = addContainer(parent ? CWnd::FromHandle(parent) : mainContainer_, place);
    onTop = made.placed();
  }
  placeInParent(id, parent, parentID, onTop);
  rememberMade(id);
  return id;
}

void SkinTopLevelWindowImpl::rememberMade(int id) {
  HWND* window = windowsById_.find(id);
  CWnd* object = window ? CWnd::FromHandlePermanent(*window) : nullptr;
  lastMade_ = LastMade{id, object ? *window : nullptr, object, object ? componentOf(object) : nullptr};
}

void SkinTopLevelWindowImpl::prepareStaticsUnder(int parentID, const std::vector<VRQ::Skin::StaticToMake>& statics) {
  dropPrepared();
  if (statics.empty() || mainContainer_ == nullptr) return;
  HWND parent = findDescendant(parentID);
  if (parent == nullptr) return;
  CWnd* parentWnd = CWnd::FromHandle(parent);
  // The run's room at once, here and among the window's statics (which
  // keep growing by doubling), rather than by reallocations as it goes.
  prepared_.reserve(statics.size());
  if (statics_.capacity() < statics_.size() + statics.size())
    statics_.reserve(std::max(statics_.size() + statics.size(), 2 * statics_.capacity()));
  // Each window with the id and the place among its siblings that the
  // static's own making would give it; the first static that is not a
  // text static is made by itself, and so are those after it.
  SkinGlobals& globals = SkinGlobals::instance();
  for (const VRQ::Skin::StaticToMake& next : statics) {
    if (next.preview == nullptr || !isWord(*next.type, L"text")) break;
    const int id = globals.generateDynamicId();
    HWND window;
    HWND onTop;
    {
      MadeOnTop made(parent);
      window = SkinStatic::makeTextWindow(parentWnd, id, *next.preview);
      onTop = made.placed();
    }
    if (window == nullptr) break;
    if (onTop != window && ::GetWindow(parent, GW_CHILD) != window)
      ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    prepared_.push_back(Prepared{next.preview, parent, window, id});
  }
}

bool SkinTopLevelWindowImpl::takePrepared(const VRQ::Skin::StaticPreview* preview, HWND parent, Prepared& taken) {
  std::size_t at = preparedNext_;
  while (at < prepared_.size() && prepared_[at].preview != preview) ++at;
  if (at == prepared_.size() || prepared_[at].parent != parent) {
    dropPrepared();
    return false;
  }
  dropPrepared(at);
  taken = prepared_[at];
  preparedNext_ = at + 1;
  if (preparedNext_ == prepared_.size()) {
    prepared_.clear();
    preparedNext_ = 0;
  }
  return true;
}

void SkinTopLevelWindowImpl::dropPrepared(std::size_t end) {
  const std::size_t last = std::min(end, prepared_.size());
  for (; preparedNext_ < last; ++preparedNext_) {
    if (::IsWindow(prepared_[preparedNext_].window)) ::DestroyWindow(prepared_[preparedNext_].window);
  }
  if (preparedNext_ == prepared_.size()) {
    prepared_.clear();
    preparedNext_ = 0;
  }
}

int SkinTopLevelWindowImpl::addStatic(const std::wstring& type, CWnd* parent,
                                      const VRQ::Skin::StaticPreview* preview, const Prepared* made) {
  const int id = made != nullptr ? made->id : SkinGlobals::instance().generateDynamicId();
  ISkinWindow* component = makeStatic(type, parent, id, preview, made != nullptr ? made->window : nullptr);
  if (!component) VRQ_THROW_INFO(InvalidStaticTypeException("Could not parse static-type"), "type=" << type);
  statics_.push_back(component);
  CWnd* window = &typeid(*component) == &typeid(SkinStatic) ? static_cast<SkinStatic*>(component)
                                                          : dynamic_cast<CWnd*>(component);
  remember(id, window->m_hWnd);
  return id;
}

int SkinTopLevelWindowImpl::addContainer(CWnd* parent, const RECT& place) {
  const int id = SkinGlobals::instance().generateDynamicId();
  containers_.push_back(newChildContainer(parent, id, place));
  remember(id, containers_.back()->m_hWnd);
  return id;
}

void SkinTopLevelWindowImpl::placeInParent(int id, HWND parent, int parentID, HWND madeOnTop) {
  if (!parent) VRQ_THROW_INFO(InvalidIDException("Invalid parent ID"), "parentID=" << parentID);
  HWND window = windowsById_[id];
  // A window is made on top of its siblings already (MadeOnTop); only one
  // that is not is moved there.
  if (madeOnTop != window && ::GetWindow(parent, GW_CHILD) != window) {
    ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  rememberSkinOrder(window);
  if (SkinContainer* container = skinWindowCast<SkinContainer>(CWnd::FromHandlePermanent(parent))) {
    container->rememberChild(id, window);
  }
}

void SkinTopLevelWindowImpl::setParent(int childID, int parentID) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(mainContainer_ != NULL);
  HWND parent = findDescendant(parentID);
  if (!parent) VRQ_THROW_INFO(InvalidIDException("Invalid parent ID"), "parentID=" << parentID);
  lastMade_ = LastMade();
  HWND child = findDescendant(childID);
  if (!child) VRQ_THROW_INFO(InvalidIDException("Invalid child ID"), "childID=" << childID);
  if (!::SetParent(child, parent)) return;
  rememberSkinOrder(child);
  if (SkinContainer* container = skinWindowCast<SkinContainer>(CWnd::FromHandlePermanent(parent))) {
    container->rememberChild(childID, child);
  }
}

ISkinWindow* SkinTopLevelWindowImpl::getControl(int controlID) {
  VRQ_TRACE_FUNCTION();
  // The control just made is asked for next: nothing but the skin manager
  // ran since it was placed, so it is where it was made while its object
  // still holds its window.
  const LastMade made = lastMade_;
  lastMade_ = LastMade();
  if (made.component && made.id == controlID && made.object->m_hWnd == made.window) return made.component;
  HWND window = findDescendant(controlID);
  // Only a window with an object of its own can be a skinned component.
  ISkinWindow* component = window ? componentOf(CWnd::FromHandlePermanent(window)) : nullptr;
  if (!component) VRQ_THROW_INFO(InvalidIDException("Invalid control ID"), "controlID=" << controlID);
  return component;
}

void SkinTopLevelWindowImpl::remember(int id, HWND window) {
  if (window) windowsById_[id] = window;
}

HWND SkinTopLevelWindowImpl::findDescendant(int id) {
  if (HWND* known = windowsById_.find(id)) {
    if (win::IsDescendantWithId(m_hWnd, *known, id)) return *known;
    windowsById_.erase(id);
  }
  // Windows the skin did not make (the window's own controls) are learnt in
  // one walk of the tree, which also finds the others of them; where ids
  // repeat, the first in the walk wins.
  HWND found = nullptr;
  for (HWND hwnd : descendantsOf(m_hWnd, &SkinTopLevelWindowImpl::handleChildWindow)) {
    const int hwndId = ::GetDlgCtrlID(hwnd);
    if (hwndId == id && !found) found = hwnd;
    windowsById_.emplace(hwndId, hwnd);
  }
  if (found) windowsById_[id] = found;
  return found;
}

void SkinTopLevelWindowImpl::resize(int width, int height) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "width=" << width << " height=" << height);
  if (!mainContainer_) return;
  CRect client;
  GetClientRect(&client);
  mainContainer_->setBounds(client.left, client.top, client.Width(), client.Height());
  refreshViewContainers();
}

void SkinTopLevelWindowImpl::applyMainContainerInitialSize() {
  if (!mainContainer_) return;
  int width = 0;
  int height = 0;
  getMainContainerInitialSize(width, height);
  VRQ_ASSERT(width >= 0 && height >= 0);
  mainContainer_->setInitialWidth(width);
  mainContainer_->setInitialHeight(height);
  resize(width, height);
}

void SkinTopLevelWindowImpl::resetSkin() {
  VRQ_TRACE_FUNCTION();
  dropPrepared();
  if (!mainContainer_) return;
  for (HWND hwnd : descendantsOf(m_hWnd, &SkinTopLevelWindowImpl::handleChildWindow)) {
    if (ISkinWindow* component = componentOf(CWnd::FromHandlePermanent(hwnd))) component->resetProperties();
  }
  std::vector<SkinContainer*> toEmpty(containers_);
  toEmpty.push_back(mainContainer_);
  for (SkinContainer* container : toEmpty) {
    for (HWND hwnd : descendantsOf(container->m_hWnd, &SkinTopLevelWindowImpl::handleChildWindow)) {
      CWnd* window = CWnd::FromHandlePermanent(hwnd);
      if (!componentOf(window) || ::GetParent(hwnd) != container->m_hWnd) continue;
      CWnd* parent = window->GetParent();
      VRQ_ASSERT(parent);
      CWnd* grandParent = parent ? parent->GetParent() : nullptr;
      VRQ_ASSERT(grandParent);
      window->SetParent(grandParent);
    }
  }
  deleteAllContainers();
  deleteAllStatics();
  windowsById_.clear();
}

void SkinTopLevelWindowImpl::setUserValue(int value) { userValue_ = value; }

int SkinTopLevelWindowImpl::getUserValue() { return userValue_; }

bool SkinTopLevelWindowImpl::addViewContainer(const std::wstring& id, const std::wstring& view) {
  VRQ_TRACE_FUNCTION();
  if (viewContainers_.count(id)) return false;
  VRQ::Skin::ViewContainerInfo& info = viewContainers_[id];
  info.id = SkinGlobals::instance().generateDynamicId();
  info.view = view;
  return true;
}

bool SkinTopLevelWindowImpl::addViewContainerLayoutProperty(const std::wstring& id, const std::wstring& name,
                                                            const std::wstring& value) {
  auto entry = viewContainers_.find(id);
  if (entry == viewContainers_.end()) return false;
  entry->second.layoutProperties[name] = value;
  return true;
}

bool SkinTopLevelWindowImpl::addViewContainerLookProperty(const std::wstring& id, const std::wstring& name,
                                                          const std::wstring& value) {
  auto entry = viewContainers_.find(id);
  if (entry == viewContainers_.end()) return false;
  entry->second.lookProperties[name] = value;
  return true;
}

void SkinTopLevelWindowImpl::createViewContainers() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(mainContainer_ != NULL);
  for (auto& entry : viewContainers_) {
    VRQ::Skin::ViewContainerInfo& info = entry.second;
    const int id = SkinGlobals::instance().generateDynamicId();
    SkinContainer* container = newChildContainer(mainContainer_, id);
    // Recorded before any property runs, so a refused property cannot leak it.
    info.id = id;
    info.container = container;
    remember(id, container->m_hWnd);
    for (const auto& look : info.lookProperties) container->setProperty(look.first, look.second);
    if (mainContainer_) {
      for (const auto& layout : info.layoutProperties) mainContainer_->setLayoutProperty(layout.first, layout.second, id);
      mainContainer_->updateSiblingAnchor(entry.first, id);
    }
  }
}

void SkinTopLevelWindowImpl::refreshViewContainers() {
  VRQ_TRACE_FUNCTION();
  // Only dock clients are docked into view containers, and they size
  // themselves to their container when it is laid out.
}

VRQ::Skin::ViewContainerMap* SkinTopLevelWindowImpl::getViewContainers() { return &viewContainers_; }

BOOL CALLBACK SkinTopLevelWindowImpl::handleChildWindow(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

void SkinTopLevelWindowImpl::notifyUIUpdate(UINT message, WPARAM wParam, LPARAM lParam) {
  uiUpdateHandlers_.callHandlers(&IUIUpdate::onUIUpdate, message, wParam, lParam);
}

void SkinTopLevelWindowImpl::deleteAllStatics() {
  lastMade_ = LastMade();
  for (ISkinWindow* component : statics_) delete component;
  statics_.clear();
}

void SkinTopLevelWindowImpl::deleteAllContainers() {
  lastMade_ = LastMade();
  for (SkinContainer* container : containers_) delete container;
  containers_.clear();
  for (auto& entry : viewContainers_) delete entry.second.container;
  viewContainers_.clear();
  delete mainContainer_;
  mainContainer_ = nullptr;
}

void SkinTopLevelWindowImpl::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  Default();
  notifyUIUpdate(WM_ACTIVATE, MAKEWPARAM(nState, bMinimized),
                 reinterpret_cast<LPARAM>(pWndOther ? pWndOther->m_hWnd : nullptr));
}

void SkinTopLevelWindowImpl::OnMove(int x, int y) {
  Default();
  notifyUIUpdate(WM_MOVE, 0, MAKELONG(x, y));
}

void SkinTopLevelWindowImpl::OnSizing(UINT fwSide, LPRECT pRect) {
  Default();
  notifyUIUpdate(WM_SIZING, fwSide, reinterpret_cast<LPARAM>(pRect));
}

void SkinTopLevelWindowImpl::OnSize(UINT nType, int cx, int cy) {
  Default();
  notifyUIUpdate(WM_SIZE, nType, MAKELONG(cx, cy));
}

LRESULT SkinTopLevelWindowImpl::onExitSizeMove(WPARAM wParam, LPARAM lParam) {
  notifyUIUpdate(WM_EXITSIZEMOVE, wParam, lParam);
  return 0;
}

void SkinTopLevelWindowImpl::OnShowWindow(BOOL bShow, UINT nStatus) {
  Default();
  notifyUIUpdate(WM_SHOWWINDOW, static_cast<WPARAM>(bShow), nStatus);
}

}  // namespace UI
}  // namespace VRQ
