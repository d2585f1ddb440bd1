#include "Controls/SkinFloaterContainer.h"

#include <commctrl.h>

#include <cstdlib>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/SkinningException.h"
#include "Controls/ColorKeyRegion.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

namespace {

const int kDefaultSlideDuration = 250;
const UINT kToolFromFloater = 0x40000000;

const wchar_t* const kAnchorKeywords[] = {L"top-left",        L"top-right",          L"bottom-left",
                                          L"bottom-right",    L"center",             L"screen-top-left",
                                          L"screen-top-right", L"screen-bottom-left", L"screen-bottom-right",
                                          L"screen-center"};

// Keywords arrive trimmed and lower-cased; -1 for an unknown one.
int anchorCodeOf(const std::wstring& keyword) {
  for (int code = 0; code < static_cast<int>(sizeof(kAnchorKeywords) / sizeof(kAnchorKeywords[0])); ++code) {
    if (keyword == kAnchorKeywords[code]) return code;
  }
  return -1;
}

POINT anchorPoint(int code, const RECT& reference) {
  const int fullWidth = GetSystemMetrics(SM_CXFULLSCREEN);
  const int fullHeight = GetSystemMetrics(SM_CYFULLSCREEN);
  switch (code) {
    case SkinFloaterContainer::TOP_LEFT:
      return POINT{reference.left, reference.top};
    case SkinFloaterContainer::TOP_RIGHT:
      return POINT{reference.right, reference.top};
    case SkinFloaterContainer::BOTTOM_LEFT:
      return POINT{reference.left, reference.bottom};
    case SkinFloaterContainer::BOTTOM_RIGHT:
      return POINT{reference.right, reference.bottom};
    case SkinFloaterContainer::CENTER:
      return POINT{reference.left + (reference.right - reference.left) / 2,
                   reference.top + (reference.bottom - reference.top) / 2};
    case SkinFloaterContainer::SCREEN_TOP_RIGHT:
      return POINT{fullWidth, 0};
    case SkinFloaterContainer::SCREEN_BOTTOM_LEFT:
      return POINT{0, fullHeight};
    case SkinFloaterContainer::SCREEN_BOTTOM_RIGHT:
      return POINT{fullWidth, fullHeight};
    case SkinFloaterContainer::SCREEN_CENTER:
      return POINT{fullWidth / 2, fullHeight / 2};
    default:
      return POINT{0, 0};
  }
}

bool isPassedToOwner(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_NOTIFYFORMAT:
    case WM_COMMAND:
    case WM_PARENTNOTIFY:
    case WM_USER + 1:
      return true;
    case WM_NOTIFY: {
      // The container answers its own tool tips.
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      return !header || (header->code != TTN_NEEDTEXTA && header->code != TTN_NEEDTEXTW);
    }
    default:
      break;
  }
  return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(SkinFloaterContainer, SkinContainer)
  ON_WM_ACTIVATE()
  ON_WM_MOUSEACTIVATE()
  ON_WM_CLOSE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

SkinFloaterContainer::SkinFloaterContainer(IAnimationListener* listener)
    : positionA_{{0, 0, 0, 0}, 0},
      positionB_{{0, 0, 0, 0}, 0},
      slideDuration_(kDefaultSlideDuration),
      zLevel_(UNDER_WINDOW),
      isShown_(false),
      shownWhateverOwner_(false),
      atB_(false),
      slideStart_{0, 0, 0, 0},
      current_{0, 0, 0, 0},
      slideStartTick_(0),
      sliding_(false),
      colorKey_(0),
      colorKeySet_(false),
      homeId_(-1),
      homeParent_(nullptr),
      hostWindow_(nullptr),
      listener_(listener) {
  VRQ::Skin::SkinManager::instance().themeChangeHandlers.add(this);
}

SkinFloaterContainer::~SkinFloaterContainer() {
  VRQ::Skin::SkinManager::instance().themeChangeHandlers.remove(this);
  if (placeholder_.m_hWnd) placeholder_.DestroyWindow();
}

BOOL SkinFloaterContainer::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~WS_BORDER;
  cs.style |= WS_DLGFRAME;
  cs.lpszName = nullptr;
  cs.dwExStyle |= WS_EX_TOOLWINDOW;
  hostWindow_ = cs.hwndParent;
  return SkinContainer::PreCreateWindow(cs);
}

// ---------------------------------------------------------------- Properties

void SkinFloaterContainer::setPosition(PositionInfo& position, const std::wstring& value) {
  const size_t comma = value.rfind(L',');
  if (comma == std::wstring::npos) VRQ_THROW(InvalidPropertyValueException("Unable to parse property value"));
  try {
    position.rect = readRectangle(value.substr(0, comma));
  } catch (const VRQ::Skin::SkinningException&) {
    VRQ_THROW(InvalidPropertyValueException("Unable to parse property value"));
  }
  std::wstring keyword = trim(value.substr(comma + 1));
  lowercase(keyword);
  const int code = anchorCodeOf(keyword);
  if (code < 0) VRQ_THROW(InvalidPropertyValueException("Unable to parse property value"));
  position.anchor = code;
}

void SkinFloaterContainer::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinFloaterContainer> table{
      {L"positiona",
       [](SkinFloaterContainer& s, PropertyValue, PropertyValue value) { s.setPosition(s.positionA_, value); }},
      {L"positionb",
       [](SkinFloaterContainer& s, PropertyValue, PropertyValue value) { s.setPosition(s.positionB_, value); }},
      {L"animduration", [](SkinFloaterContainer& s, PropertyValue,
                           PropertyValue value) { s.slideDuration_ = readInteger(value, s.slideDuration_); }},
      {L"zlevel",
       [](SkinFloaterContainer& s, PropertyValue, PropertyValue value) {
         std::wstring keyword = trim(value);
         lowercase(keyword);
         if (keyword == L"over-window") {
           s.zLevel_ = OVER_WINDOW;
         } else if (keyword == L"under-window") {
           s.zLevel_ = UNDER_WINDOW;
         } else if (keyword == L"topmost") {
           s.zLevel_ = TOPMOST;
         } else {
           VRQ_THROW(InvalidPropertyValueException("Unable to parse property value"));
         }
       }},
      {L"colorkey",
       [](SkinFloaterContainer& s, PropertyValue, PropertyValue value) {
         s.colorKey_ = readColour(value);
         s.colorKeySet_ = true;
       }},
  };
  if (!table.dispatch(*this, name, value)) SkinContainer::setProperty(name, value);
}

void SkinFloaterContainer::removeRegion() {
  if (m_hWnd) SetWindowRgn(nullptr, TRUE);
}

void SkinFloaterContainer::resetProperties() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT_MSG(!isShown_, "All SkinFloaterContainers should be hidden before a reset");
  SkinContainer::resetProperties();
  homeId_ = -1;
  isShown_ = false;
  atB_ = false;
  sliding_ = false;
  colorKey_ = 0;
  if (colorKeySet_) removeRegion();
  colorKeySet_ = false;
  positionA_ = PositionInfo{{0, 0, 0, 0}, 0};
  positionB_ = PositionInfo{{0, 0, 0, 0}, 0};
  slideDuration_ = kDefaultSlideDuration;
  zLevel_ = UNDER_WINDOW;
}

void SkinFloaterContainer::doneSkinning() {
  VRQ_TRACE_FUNCTION();
  SkinContainer::doneSkinning();
  if (colorKeySet_ && hasCompositeChildren()) {
    // Without a region the window keeps the one it has.
    ColorKeyRegion::apply(*this, *this, colorKey_, false);
    return;
  }
  removeRegion();
}

// ---------------------------------------------------------------- Positions

void SkinFloaterContainer::getPositionRect(int which, RECT& out) const {
  if (which == 0) out = positionA_.rect;
  if (which == 1) out = positionB_.rect;
}

void SkinFloaterContainer::setPositionRect(int which, const RECT& rect) {
  if (which == 0) positionA_.rect = rect;
  if (which == 1) positionB_.rect = rect;
}

void SkinFloaterContainer::placeOnScreen(const RECT& place) {
  const RECT b = computePositionRect(positionB_, nullptr);
  RECT a = computePositionRect(positionA_, nullptr);
  OffsetRect(&a, place.left - b.left, place.top - b.top);
  // The top-left of the screen anchors both: its point is the origin.
  positionA_ = PositionInfo{a, SCREEN_TOP_LEFT};
  positionB_ = PositionInfo{place, SCREEN_TOP_LEFT};
}

int SkinFloaterContainer::getPositionAnchor(int which) const {
  return which == 0 ? positionA_.anchor : which == 1 ? positionB_.anchor : -1;
}

RECT SkinFloaterContainer::computePositionRect(const PositionInfo& position, const RECT* reference) const {
  RECT host = {0, 0, 0, 0};
  if (reference) {
    host = *reference;
  } else if (hostWindow_) {
    ::GetWindowRect(hostWindow_, &host);
  }
  const POINT anchor = anchorPoint(position.anchor, host);
  RECT result = position.rect;
  OffsetRect(&result, anchor.x, anchor.y);
  return result;
}

// ---------------------------------------------------------------- Floating

void SkinFloaterContainer::show(bool forceVisible, HWND newParent) {
  VRQ_TRACE_FUNCTION();
  if (isShown_) return;
  const DWORD style = GetStyle();
  homeParent_ = GetParent();
  homeId_ = getID();
  // Hidden first, so the home parent repaints the place it leaves.
  if (GetStyle() & WS_VISIBLE) ShowWindow(SW_HIDE);
  if (!newParent) {
    SetParent(nullptr);
    SetOwner(homeParent_);
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>((style & ~WS_CHILD) | WS_POPUP));
  } else {
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>((style & ~WS_POPUP) | WS_CHILD));
    ::SetParent(m_hWnd, newParent);
    SetOwner(homeParent_);
  }
  ShowWindow(SW_SHOWNOACTIVATE);
  placeholder_.create(homeParent_, homeId_);
  isShown_ = true;
  shownWhateverOwner_ = forceVisible;
  atB_ = false;
  current_ = computePositionRect(positionA_, nullptr);
  reposition(nullptr, forceVisible);
}

void SkinFloaterContainer::hide() {
  VRQ_TRACE_FUNCTION();
  if (!isShown_) return;
  if (placeholder_.m_hWnd) placeholder_.DestroyWindow();
  ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>((GetStyle() & ~WS_POPUP) | WS_CHILD));
  ShowWindow(SW_HIDE);
  SetParent(homeParent_);
  SetDlgCtrlID(homeId_);
  isShown_ = false;
}

void SkinFloaterContainer::reposition(const RECT* reference, bool forceVisible) {
  if (!isShown_) return;
  CWnd* owner = GetOwner();
  // A floater shown whatever its owner (a call's notification beside the
  // notification area) stays up while the owner is hidden or minimised.
  if (!(owner && owner->IsWindowVisible()) && !forceVisible && !shownWhateverOwner_) {
    ShowWindow(SW_HIDE);
    return;
  }
  if (!sliding_) current_ = computePositionRect(atB_ ? positionB_ : positionA_, reference);
  // A place of no size (a fly-out the skin leaves empty, or folded away)
  // shows nothing, rather than a speck beside the window.
  if (IsRectEmpty(&current_)) {
    ShowWindow(SW_HIDE);
    return;
  }
  const CWnd* insertAfter = &CWnd::wndTop;
  if (zLevel_ == UNDER_WINDOW && owner) {
    insertAfter = owner->GetTopLevelParent();
  } else if (zLevel_ == TOPMOST) {
    insertAfter = &CWnd::wndTopMost;
  }
  // The window itself goes to the position, its dialog frame inside it.
  SetWindowPos(insertAfter, current_.left, current_.top, current_.right - current_.left,
               current_.bottom - current_.top, SWP_NOACTIVATE);
  if (!IsWindowVisible()) ShowWindow(SW_SHOWNOACTIVATE);
}

void SkinFloaterContainer::onUIUpdate(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZING: {
      const RECT reference = *reinterpret_cast<const RECT*>(lParam);
      reposition(&reference, false);
      break;
    }
    case WM_SHOWWINDOW:
      // Shown before the window itself is visible.
      reposition(nullptr, wParam != 0);
      break;
    default:
      reposition(nullptr, false);
      break;
  }
}

void SkinFloaterContainer::onThemeChange() { hide(); }

// ---------------------------------------------------------------- Sliding

void SkinFloaterContainer::toggle() {
  VRQ_TRACE_FUNCTION();
  if (!isShown_) return;
  atB_ = !atB_;
  slideStart_ = current_;
  sliding_ = true;
  slideStartTick_ = GetTickCount();
  SetTimer(SLIDE_TIMER_ID, SLIDE_TIMER_PERIOD, nullptr);
  if (listener_) listener_->animationStarted(this, atB_);
}

void SkinFloaterContainer::slideStep() {
  if (!isShown_) return;
  const RECT target = computePositionRect(atB_ ? positionB_ : positionA_, nullptr);
  const RECT source = computePositionRect(atB_ ? positionA_ : positionB_, nullptr);
  const int elapsed = static_cast<int>(GetTickCount() - slideStartTick_);
  // A duration of 0 or less has no time to spread the slide over: it ends
  // at its first step.
  if (elapsed > slideDuration_ || elapsed < 0 || slideDuration_ <= 0) {
    KillTimer(SLIDE_TIMER_ID);
    current_ = target;
    sliding_ = false;
  } else {
    LONG RECT::*const edges[] = {&RECT::left, &RECT::right, &RECT::top, &RECT::bottom};
    for (LONG RECT::*edge : edges) {
      const int from = source.*edge;
      const int to = target.*edge;
      int at = slideStart_.*edge + (to - from) * elapsed / slideDuration_;
      // A slide reversed half-way stops at its target rather than overshoot.
      if (std::abs(at - from) > std::abs(to - from)) at = to;
      current_.*edge = at;
    }
  }
  MoveWindow(current_.left, current_.top, current_.right - current_.left, current_.bottom - current_.top, TRUE);
  if (listener_ && !sliding_) listener_->animationCompleted(this, atB_);
}

// ---------------------------------------------------------------- Messages

LRESULT SkinFloaterContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (isPassedToOwner(message, lParam)) {
    CWnd* owner = GetOwner();
    if (owner && ::IsWindow(owner->m_hWnd)) return ::SendMessageW(owner->m_hWnd, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  if (message == WM_NOTIFY) return SkinContainer::WindowProc(message, wParam, lParam);
  // Unlike a container in place, the floater keeps its mouse messages.
  return CWnd::WindowProc(message, wParam, lParam);
}

INT_PTR SkinFloaterContainer::OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const {
  const INT_PTR hit = SkinContainer::OnToolHitTest(point, pTI);
  if (hit != -1 && pTI) pTI->uFlags |= kToolFromFloater;
  return hit;
}

int SkinFloaterContainer::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

void SkinFloaterContainer::OnActivate(UINT nState, CWnd*, BOOL) {
  if (nState == WA_INACTIVE) return;
  // The floater never keeps activation: its window takes it.
  CWnd* owner = GetOwner();
  if (CWnd* top = owner ? owner->GetTopLevelParent() : nullptr) ::SetActiveWindow(top->m_hWnd);
}

void SkinFloaterContainer::OnClose() { hide(); }

void SkinFloaterContainer::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != SLIDE_TIMER_ID) {
    VRQ_ASSERT_MSG(FALSE, "Unexpected timer caught by window");
    return;
  }
  slideStep();
}

}  // namespace UI
}  // namespace VRQ
