#include "Controls/SkinFrameWnd.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"
#include "Controls/ColorKeyRegion.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinUtils.h"
#include "Controls/WindowText.h"

namespace VRQ {
namespace UI {

using VRQ::Skin::PropertyMarshaller;

namespace {

SIZE systemSize(int cx, int cy) { return SIZE{GetSystemMetrics(cx), GetSystemMetrics(cy)}; }

bool isMainWindow(const CWnd* window) {
  const CWnd* main = AfxGetMainWnd();
  return main && main->m_hWnd == window->m_hWnd;
}

}  // namespace

BEGIN_MESSAGE_MAP(SkinFrameWnd, SkinTopLevelWindowImpl)
  ON_WM_ERASEBKGND()
  ON_WM_ACTIVATE()
  ON_WM_GETMINMAXINFO()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_ENTERMENULOOP()
  ON_WM_EXITMENULOOP()
  ON_WM_DISPLAYCHANGE()
  ON_MESSAGE(WM_ENTERSIZEMOVE, &SkinFrameWnd::OnEnterSizeMove)
  ON_MESSAGE(WM_EXITSIZEMOVE, &SkinFrameWnd::OnExitSizeMove)
  ON_MESSAGE(WM_VRQNOTIFY, &SkinFrameWnd::onVRQNotify)
  ON_MESSAGE(DM_SETDEFID, &SkinFrameWnd::onSetDefId)
  ON_BN_CLICKED(CLOSE_BUTTON_ID, &SkinFrameWnd::onCloseButton)
  ON_BN_CLICKED(MINIMIZE_BUTTON_ID, &SkinFrameWnd::onMinimizeButton)
  ON_BN_CLICKED(MAXIMIZE_BUTTON_ID, &SkinFrameWnd::onMaximizeButton)
END_MESSAGE_MAP()

SkinFrameWnd::SkinFrameWnd()
    : maxWidthFromSkin_(false),
      maxHeightFromSkin_(false),
      minSize_(systemSize(SM_CXMINTRACK, SM_CYMINTRACK)),
      maxSize_(systemSize(SM_CXMAXTRACK, SM_CYMAXTRACK)),
      sysMinTrackSize_(minSize_),
      sysMaxTrackSize_(maxSize_),
      inSizeMove_(false),
      sizeMoveStartRect_{0, 0, 0, 0},
      initialSize_{-1, -1},
      defaultId_(0),
      bgColor_(GetSysColor(COLOR_BTNFACE)),
      colorKey_(0),
      hasColorKey_(false),
      dragging_(false),
      lastDragPoint_{0, 0},
      activeResizeRect_(0),
      maxRectHit_(false),
      dragWindowRect_{0, 0, 0, 0},
      dragOutline_{0, 0, 0, 0},
      gripOffsets_{0, 0, 0, 0},
      disableMenu_(false),
      frameChangePending_(false),
      savedFocus_(nullptr) {
  VRQ_TRACE_FUNCTION();
}

SkinFrameWnd::~SkinFrameWnd() { VRQ_TRACE_FUNCTION(); }

void SkinFrameWnd::create() {
  VRQ_TRACE_FUNCTION();
  // Double clicks are asked for so that a maximise rectangle can take one.
  // No icon resources are linked into the program yet: the class has none.
  // Registered once for the process: its name is formatted and looked up at
  // each registration.
  static std::atomic<LPCWSTR> registered{nullptr};
  LPCWSTR windowClass = registered.load(std::memory_order_acquire);
  if (windowClass == nullptr) {
    windowClass = AfxRegisterWndClass(CS_OWNDC | CS_DBLCLKS, nullptr,
                                      reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    registered.store(windowClass, std::memory_order_release);
  }
  // Made at the size its reset gives it (the smallest client area), so that
  // the reset need not size it again.
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  RECT outer = {0, 0, minSize_.cx, minSize_.cy};
  ::AdjustWindowRectEx(&outer, style, FALSE, 0);
  if (!CreateEx(0, windowClass, L"", style, CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                outer.bottom - outer.top, nullptr, nullptr)) {
    VRQ_THROW(CreateSkinFrameWndException("Error creating frame window."));
  }
  CRect window;
  GetWindowRect(&window);
  if (!isOnMainWindowMonitor(window.TopLeft())) {
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    CWnd* main = AfxGetMainWnd();
    if (GetMonitorInfo(MonitorFromWindow(main->m_hWnd, MONITOR_DEFAULTTONEAREST), &info)) {
      SetWindowPos(nullptr, window.left + info.rcMonitor.left, window.top + info.rcMonitor.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  // A title its creation gave it outlives the reset. Most frames are made
  // without one: their text is not read.
  std::wstring title;
  if (::GetWindowTextLength(m_hWnd) > 0) title = windowTextOf(m_hWnd);
  resetProperties();
  if (!title.empty()) SetWindowText(title.c_str());
}

bool SkinFrameWnd::isOnMainWindowMonitor(POINT point) const {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->m_hWnd) return true;
  return MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST) == MonitorFromWindow(main->m_hWnd, MONITOR_DEFAULTTONEAREST);
}

int SkinFrameWnd::OnCreate(LPCREATESTRUCT) {
  VRQ_TRACE_FUNCTION();
  try {
    closeButton_.create(this, CLOSE_BUTTON_ID);
    minimizeButton_.create(this, MINIMIZE_BUTTON_ID);
    maximizeButton_.create(this, MAXIMIZE_BUTTON_ID);
    // The caption's buttons answer the mouse; the keyboard walks the
    // window's own controls.
    for (SkinButton* button : {&closeButton_, &minimizeButton_, &maximizeButton_}) button->ModifyStyle(WS_TABSTOP, 0);
    hideCaptionButtons();
    showCaptionButtons();
  } catch (const ComponentException&) {
    // A frame without caption buttons still works.
  }
  return static_cast<int>(Default());
}

void SkinFrameWnd::hideCaptionButtons() {
  for (SkinButton* button : {&closeButton_, &minimizeButton_, &maximizeButton_}) {
    if (button->m_hWnd) button->ShowWindow(SW_HIDE);
  }
}

// Each button shows only while the style still has its part of the caption.
void SkinFrameWnd::showCaptionButtons() {
  const DWORD style = GetStyle();
  if (maximizeButton_.m_hWnd && (style & WS_MAXIMIZEBOX)) maximizeButton_.ShowWindow(SW_SHOW);
  if (minimizeButton_.m_hWnd && (style & WS_MINIMIZEBOX)) minimizeButton_.ShowWindow(SW_SHOW);
  if (closeButton_.m_hWnd && (style & (WS_BORDER | WS_DLGFRAME))) closeButton_.ShowWindow(SW_SHOW);
}

void SkinFrameWnd::onCloseButton() { SendMessage(WM_CLOSE); }

void SkinFrameWnd::onMinimizeButton() { ShowWindow(SW_MINIMIZE); }

void SkinFrameWnd::onMaximizeButton() { ShowWindow(isMaximized() ? SW_RESTORE : SW_MAXIMIZE); }

bool SkinFrameWnd::isMaximized() const {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  return GetWindowPlacement(&placement) && placement.showCmd == SW_SHOWMAXIMIZED;
}

void SkinFrameWnd::getProperty(const std::wstring& name, std::wstring& value) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "name=" << name << " value=" << value);
}

void SkinFrameWnd::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION();
  static const PropertyTable<SkinFrameWnd> table{
      {L"title",
       [](SkinFrameWnd& s, PropertyValue, PropertyValue value) { s.SetWindowText(VRQ::Data::text(value).c_str()); }},
      {L"bgcolor",
       [](SkinFrameWnd& s, PropertyValue, PropertyValue value) {
         VRQ::Skin::Color colour;
         PropertyMarshaller::unmarshalProperty(value, colour);
         s.bgColor_ = colour.toCOLORREF();
       }},
      {L"colorkey",
       [](SkinFrameWnd& s, PropertyValue, PropertyValue value) {
         VRQ::Skin::Color colour;
         PropertyMarshaller::unmarshalProperty(value, colour);
         s.colorKey_ = colour.toCOLORREF();
         s.hasColorKey_ = true;
       }},
      {L"disablemenu", [](SkinFrameWnd& s, PropertyValue,
                          PropertyValue value) { PropertyMarshaller::unmarshalProperty(value, s.disableMenu_); }},
      {L"moverects",
       [](SkinFrameWnd& s, PropertyValue, PropertyValue value) { parseFrameRects(value, HIT_MOVE, s.resizeRects_); }},
      {L"maxrects", [](SkinFrameWnd& s, PropertyValue,
                       PropertyValue value) { parseFrameRects(value, HIT_MAXIMIZE, s.resizeRects_); }},
      {L"resizerects",
       [](SkinFrameWnd& s, PropertyValue, PropertyValue value) { parseFrameResizeRects(value, s.resizeRects_); }},
  };
  if (!table.dispatch(*this, name, value))
    VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property."), "name=" << name);
}

void SkinFrameWnd::setLayoutProperty(const std::wstring& name, const std::wstring& value, int childID) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "name=" << name << " value=" << value << " childID=" << childID);
  static const PropertyTable<SkinFrameWnd> table{
      {L"location",
       [](SkinFrameWnd& s, PropertyValue, PropertyValue value) {
         POINT location;
         PropertyMarshaller::unmarshalProperty(value, location);
         s.SetWindowPos(nullptr, location.x, location.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
       }},
      {L"size",
       [](SkinFrameWnd& s, PropertyValue, PropertyValue value) {
         SIZE size;
         PropertyMarshaller::unmarshalProperty(value, size);
         s.setClientSize(size.cx, size.cy);
         s.initialSize_ = size;
         s.applyMainContainerInitialSize();
       }},
      {L"minsize",
       [](SkinFrameWnd& s, PropertyValue, PropertyValue value) {
         SIZE size;
         PropertyMarshaller::unmarshalProperty(value, size);
         CRect client;
         s.GetClientRect(&client);
         s.minSize_.cx = size.cx == -1 ? s.sysMinTrackSize_.cx : size.cx;
         s.minSize_.cy = size.cy == -1 ? s.sysMinTrackSize_.cy : size.cy;
         s.growLimit(s.maxSize_.cx, s.minSize_.cx);
         s.growLimit(s.maxSize_.cy, s.minSize_.cy);
         if (!isMainWindow(&s) && (client.Width() < s.minSize_.cx || client.Height() < s.minSize_.cy)) {
           s.initialSize_ =
               SIZE{std::max<LONG>(client.Width(), s.minSize_.cx), std::max<LONG>(client.Height(), s.minSize_.cy)};
           s.setClientSize(s.initialSize_.cx, s.initialSize_.cy);
         }
       }},
      {L"maxsize",
       [](SkinFrameWnd& s, PropertyValue, PropertyValue value) {
         SIZE size;
         PropertyMarshaller::unmarshalProperty(value, size);
         CRect client;
         s.GetClientRect(&client);
         s.maxSize_.cx = size.cx == -1 ? s.sysMaxTrackSize_.cx : size.cx;
         s.maxSize_.cy = size.cy == -1 ? s.sysMaxTrackSize_.cy : size.cy;
         if (size.cx != -1) s.maxWidthFromSkin_ = true;
         if (size.cy != -1) s.maxHeightFromSkin_ = true;
         s.growLimit(s.maxSize_.cx, s.minSize_.cx);
         s.growLimit(s.maxSize_.cy, s.minSize_.cy);
         if (client.Width() > s.maxSize_.cx || client.Height() > s.maxSize_.cy) {
           s.initialSize_ =
               SIZE{std::min<LONG>(client.Width(), s.maxSize_.cx), std::min<LONG>(client.Height(), s.maxSize_.cy)};
           s.setClientSize(s.initialSize_.cx, s.initialSize_.cy);
         }
       }},
  };
  if (!table.dispatch(*this, name, value))
    VRQ_THROW_INFO(InvalidPropertyNameException("Could not parse property name properly"), "name=" << name);
}

void SkinFrameWnd::resetProperties() {
  VRQ_TRACE_FUNCTION();
  maxWidthFromSkin_ = false;
  maxHeightFromSkin_ = false;
  if (m_hWnd && ::GetWindowTextLength(m_hWnd) > 0) SetWindowText(L"");
  bgColor_ = GetSysColor(COLOR_BTNFACE);
  initialSize_ = SIZE{-1, -1};
  minSize_ = sysMinTrackSize_;
  maxSize_ = sysMaxTrackSize_;
  defaultId_ = 0;
  colorKey_ = 0;
  if (hasColorKey_) {
    hasColorKey_ = false;
    frameChangePending_ = true;
    if (m_hWnd) SetWindowRgn(nullptr, TRUE);
  }
  disableMenu_ = false;
  if (m_hWnd) setClientSize(minSize_.cx, minSize_.cy);
  resizeRects_.clear();
}

void SkinFrameWnd::setBounds(int x, int y, int width, int height) {
  VRQ_TRACE_FUNCTION();
  width = std::min<int>(std::max<int>(width, minSize_.cx), maxSize_.cx);
  height = std::min<int>(std::max<int>(height, minSize_.cy), maxSize_.cy);
  int cx = 0, cy = 0, cw = 0, ch = 0;
  getBounds(cx, cy, cw, ch);
  if (cx != x || cy != y || cw != width || ch != height) MoveWindow(x, y, width, height, TRUE);
}

void SkinFrameWnd::getBounds(int& x, int& y, int& width, int& height) {
  CRect window;
  GetWindowRect(&window);
  x = window.left;
  y = window.top;
  width = window.Width();
  height = window.Height();
}

COLORREF SkinFrameWnd::getBackgroundColor() { return bgColor_; }

int SkinFrameWnd::getID() { return 0; }

void SkinFrameWnd::doneSkinning() {
  VRQ_TRACE_FUNCTION();
  if (SkinContainer* main = getMainContainer()) main->doneSkinning();
  if (colorKeyRegionApplies()) {
    applyColorKeyRegion();
  } else if (frameChangePending_) {
    // Nudging the size makes the system recalculate the non-client frame.
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, window.left, window.top, window.Width() + 1, window.Height() + 1,
                 SWP_FRAMECHANGED | SWP_NOZORDER);
    SetWindowPos(nullptr, window.left, window.top, window.Width(), window.Height(), SWP_FRAMECHANGED | SWP_NOZORDER);
    frameChangePending_ = false;
  }
  if (!(GetStyle() & WS_THICKFRAME)) {
    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
      systemMenu->EnableMenuItem(SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
      systemMenu->EnableMenuItem(SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
    }
  }
}

void SkinFrameWnd::reLayout() {
  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  setBounds(client.left, client.top, client.Width(), client.Height());
}

void SkinFrameWnd::getMainContainerInitialSize(int& width, int& height) {
  if (initialSize_.cx == -1 || initialSize_.cy == -1) {
    CRect client;
    GetClientRect(&client);
    initialSize_ = SIZE{client.Width(), client.Height()};
  }
  width = initialSize_.cx;
  height = initialSize_.cy;
}

void SkinFrameWnd::retitle(const std::wstring& title) {
  struct Caption {
    std::wstring shown;
    std::vector<HWND> statics;
  } caption{windowTextOf(*this), {}};
  if (!caption.shown.empty())
    ::EnumChildWindows(
        m_hWnd,
        [](HWND child, LPARAM found) -> BOOL {
          auto& c = *reinterpret_cast<Caption*>(found);
          if (dynamic_cast<SkinStatic*>(CWnd::FromHandlePermanent(child)) != nullptr && windowTextOf(child) == c.shown)
            c.statics.push_back(child);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&caption));
  for (HWND child : caption.statics) ::SetWindowText(child, title.c_str());
  SetWindowText(title.c_str());
}

void SkinFrameWnd::setClientSize(int width, int height) {
  CRect client;
  GetClientRect(&client);
  // Already so (a reset of a frame made at that size): nothing to move.
  if (client.Width() == width && client.Height() == height && !IsIconic()) return;
  CRect window(client.left, client.top, client.left + width, client.top + height);
  CalcWindowRect(&window, adjustOutside);
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(&placement);
  if (placement.showCmd == SW_SHOWMINIMIZED && !(placement.flags & WPF_RESTORETOMAXIMIZED) && !isMainWindow(this)) {
    placement.rcNormalPosition.right = placement.rcNormalPosition.left + window.Width();
    placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + window.Height();
    placement.flags = 0;
    SetWindowPlacement(&placement);
  } else {
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

bool SkinFrameWnd::doDefaultAction() {
  HWND focus = ::GetFocus();
  if (!focus) return false;
  const LRESULT code = ::SendMessage(focus, WM_GETDLGCODE, 0, 0);
  if (!::IsChild(m_hWnd, focus) || (code & DLGC_WANTMESSAGE) || defaultId_ == 0) return false;
  CWnd* button = GetDescendantWindow(defaultId_);
  if (!button || !dynamic_cast<VRQ::Skin::ISkinWindow*>(button)) return false;
  if (!button->IsWindowEnabled()) return false;
  SendMessage(WM_COMMAND, static_cast<WPARAM>(defaultId_), 0);
  return true;
}

BOOL SkinFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && doDefaultAction()) return TRUE;
  if (keyboard_.preTranslateMessage(m_hWnd, defaultId_, *pMsg)) return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

LRESULT SkinFrameWnd::onSetDefId(WPARAM wParam, LPARAM) {
  defaultId_ = static_cast<int>(wParam);
  return 0;
}

BOOL SkinFrameWnd::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, bgColor_);
  return TRUE;
}

void SkinFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  SkinTopLevelWindowImpl::OnActivate(nState, pWndOther, bMinimized);
  keyboard_.onActivate(nState, bMinimized, m_hWnd, savedFocus_, opensOnFirstField(), defaultId_);
}

void SkinFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  CRect client;
  GetClientRect(&client);
  if (client.Width() == 0) return;
  CRect window;
  GetWindowRect(&window);
  const LONG ncx = window.Width() - client.Width();
  const LONG ncy = window.Height() - client.Height();
  lpMMI->ptMinTrackSize.x = std::max(ncx + minSize_.cx, sysMinTrackSize_.cx);
  lpMMI->ptMinTrackSize.y = std::max(ncy + minSize_.cy, sysMinTrackSize_.cy);
  lpMMI->ptMaxTrackSize.x = std::min(ncx + maxSize_.cx, sysMaxTrackSize_.cx);
  lpMMI->ptMaxTrackSize.y = std::min(ncy + maxSize_.cy, sysMaxTrackSize_.cy);
}

MINMAXINFO SkinFrameWnd::queryTrackingSizes() {
  MINMAXINFO info = {};
  info.ptMinTrackSize.x = sysMinTrackSize_.cx;
  info.ptMinTrackSize.y = sysMinTrackSize_.cy;
  info.ptMaxTrackSize.x = sysMaxTrackSize_.cx;
  info.ptMaxTrackSize.y = sysMaxTrackSize_.cy;
  SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

void SkinFrameWnd::OnSize(UINT nType, int cx, int cy) {
  SkinTopLevelWindowImpl::OnSize(nType, cx, cy);
  handleSize(nType);
}

void SkinFrameWnd::handleSize(UINT type) {
  if (type == SIZE_MINIMIZED) return;
  const bool maximized = isMaximized();
  if (maximized) {
    hideCaptionButtons();
    if (!inSizeMove_) {
      const MINMAXINFO limits = queryTrackingSizes();
      CRect window;
      GetWindowRect(&window);
      const LONG width = std::min(std::max(window.Width(), limits.ptMinTrackSize.x), limits.ptMaxTrackSize.x);
      const LONG height = std::min(std::max(window.Height(), limits.ptMinTrackSize.y), limits.ptMaxTrackSize.y);
      if (width != window.Width() || height != window.Height()) {
        inSizeMove_ = true;
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        inSizeMove_ = false;
      }
    }
  }
  if (!inSizeMove_) {
    Invalidate(TRUE);
    CRect client;
    GetClientRect(&client);
    resize(client.Width(), client.Height());
  }
  if (hasColorKey_ && getMainContainer() && getMainContainer()->hasCompositeChildren()) {
    if (maximized) {
      hideCaptionButtons();
      SetWindowRgn(nullptr, TRUE);
    } else {
      showCaptionButtons();
      applyColorKeyRegion();
    }
  }
}

LRESULT SkinFrameWnd::OnEnterSizeMove(WPARAM, LPARAM) {
  inSizeMove_ = true;
  GetWindowRect(&sizeMoveStartRect_);
  return 0;
}

LRESULT SkinFrameWnd::OnExitSizeMove(WPARAM wParam, LPARAM lParam) {
  CRect window;
  GetWindowRect(&window);
  const CRect start(sizeMoveStartRect_);
  if (inSizeMove_ && (window.Width() != start.Width() || window.Height() != start.Height())) {
    Invalidate(TRUE);
    CRect client;
    GetClientRect(&client);
    resize(client.Width(), client.Height());
  }
  inSizeMove_ = false;
  const LRESULT result = SkinTopLevelWindowImpl::onExitSizeMove(wParam, lParam);
  handleSize(SIZE_RESTORED);
  return result;
}

bool SkinFrameWnd::colorKeyRegionApplies() const {
  return hasColorKey_ && !isMaximized() && getMainContainer() && getMainContainer()->hasCompositeChildren();
}

void SkinFrameWnd::applyColorKeyRegion() { ColorKeyRegion::apply(*this, *getMainContainer(), colorKey_, true); }

void SkinFrameWnd::OnEnterMenuLoop(BOOL bIsTrackPopupMenu) {
  if (!bIsTrackPopupMenu && !disableMenu_ && colorKeyRegionApplies()) SetWindowRgn(nullptr, TRUE);
  Default();
}

void SkinFrameWnd::OnExitMenuLoop(BOOL bIsTrackPopupMenu) {
  if (!bIsTrackPopupMenu && !disableMenu_ && colorKeyRegionApplies()) applyColorKeyRegion();
  Default();
}

void SkinFrameWnd::readSystemTrackSizes() {
  sysMinTrackSize_ = systemSize(SM_CXMINTRACK, SM_CYMINTRACK);
  sysMaxTrackSize_ = systemSize(SM_CXMAXTRACK, SM_CYMAXTRACK);
}

void SkinFrameWnd::OnDisplayChange(UINT, int, int) {
  readSystemTrackSizes();
  if (maxWidthFromSkin_ && maxHeightFromSkin_) return;
  if (!maxWidthFromSkin_) maxSize_.cx = sysMaxTrackSize_.cx;
  if (!maxHeightFromSkin_) maxSize_.cy = sysMaxTrackSize_.cy;
  CRect client;
  GetClientRect(&client);
  if (client.Width() < minSize_.cx || client.Height() < minSize_.cy) {
    initialSize_ = SIZE{std::min(maxSize_.cx, std::max<LONG>(client.Width(), minSize_.cx)),
                        std::min(maxSize_.cy, std::max<LONG>(client.Height(), minSize_.cy))};
    setClientSize(initialSize_.cx, initialSize_.cy);
  }
}

LRESULT SkinFrameWnd::onVRQNotify(WPARAM wParam, LPARAM) {
  const notifyHeader* header = reinterpret_cast<const notifyHeader*>(wParam);
  if (!header || header->code != NOTIFY_SIZE_CHANGE) return 0;
  const notifySizeChange& request = *reinterpret_cast<const notifySizeChange*>(wParam);
  minSize_.cx += request.dMinWidth;
  minSize_.cy += request.dMinHeight;
  maxSize_.cx += request.dMaxWidth;
  maxSize_.cy += request.dMaxHeight;
  growLimit(maxSize_.cx, minSize_.cx);
  growLimit(maxSize_.cy, minSize_.cy);

  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(&placement);
  if (placement.showCmd != SW_SHOWMINIMIZED) {
    CRect rect;
    GetWindowRect(&rect);
    rect.right += request.dx;
    rect.bottom += request.dy;
    if (placement.showCmd == SW_SHOWMAXIMIZED || (request.dx == 0 && request.dy == 0)) {
      resize(rect.Width(), rect.Height());
      // The new window area, in the client coordinates InvalidateRect takes.
      ScreenToClient(&rect);
      InvalidateRect(&rect, FALSE);
      return 0;
    }
    bool leftMovedToZero = false;
    if (rect.left < 0) {
      rect.OffsetRect(-rect.left, 0);
      leftMovedToZero = true;
    }
    if (rect.top < 0) rect.OffsetRect(0, -rect.top);
    if (request.dx > 0 || request.dy > 0) {
      const CRect work(VRQ::Skin::getClientMonitorWorkArea(rect));
      if (work.Width() > 0 && work.Height() > 0) {
        const LONG overRight = rect.right - work.right;
        if (overRight > 0 && work.Width() >= rect.Width() + overRight) rect.OffsetRect(-overRight, 0);
        const LONG overBottom = rect.bottom - work.bottom;
        if (overBottom > 0 && work.Height() >= rect.Height() + overBottom) rect.OffsetRect(0, -overBottom);
      }
    }
    if (leftMovedToZero && !isOnMainWindowMonitor(rect.TopLeft())) {
      rect.left += placement.rcNormalPosition.left;
      rect.right += placement.rcNormalPosition.left;
    }
    MoveWindow(&rect, TRUE);
  } else if (!(placement.flags & WPF_RESTORETOMAXIMIZED)) {
    placement.rcNormalPosition.right += request.dx;
    placement.rcNormalPosition.bottom += request.dy;
    // Minimised, it stays so as it was: shown minimised again it would be
    // activated, taking the keyboard from the window in use (a ringing
    // call's window that comes minimised behind its notification).
    if (!IsWindowVisible())
      placement.showCmd = SW_HIDE;
    else if (placement.showCmd == SW_SHOWMINIMIZED)
      placement.showCmd = SW_SHOWMINNOACTIVE;
    SetWindowPlacement(&placement);
  }
  return 0;
}

}  // namespace UI
}  // namespace VRQ
