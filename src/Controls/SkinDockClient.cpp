/*
 * Keeps one client window that lives either in a container of the dock server or in its own
 * floating frame, and moves it between the two by changing its parent. The frame is made in the
 * constructor, since create needs it as the first parent, and it outlasts the client window.
 * docked_ says which of the two holds, and sizes, bar, events and visibility depend on it, so it
 * must change at the right moment within dock and undock. A drag on the bar only draws a rectangle
 * on the screen; on release the dock server is asked to dock or undock, or a floating frame is
 * simply moved.
 */
#include "Controls/SkinDockClient.h"

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "Skin/ManagedGdiObjects.h"
#include "Skin/PropertyMarshaller.h"
#include "Skin/SkinManager.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/IDockServer.h"
#include "Controls/MemDC.h"
#include "Controls/ProgramIcons.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

using VRQ::Skin::PropertyMarshaller;

namespace {

const int kBarHeight = SkinDockClient::DOCK_BAR_HEIGHT;
const int kCloseSize = 15;
// This is the distance from the client's right edge to the button's left edge. With a button 15
// wide, 2 pixels remain free to its right.
const int kCloseRightInset = 17;
const int kCloseTop = 2;
const SIZE kDragBorder = {3, 3};
// frameRectFor computes with this extended style, so it has to agree with the one the frame is
// created with, which is 0 as well.
const DWORD kFrameExStyle = 0;

// One function object is shared by all dock clients. As a local static it is built on first use,
// so it can be set at any time during start-up. It stays empty until setViewShower is called,
// which showClientView checks.
SkinDockClient::ViewShower& viewShower() {
  static SkinDockClient::ViewShower shower;
  return shower;
}

LPCWSTR dockWindowClass(HICON icon) {
  return AfxRegisterWndClass(CS_OWNDC, nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)),
                             icon);
}

}  // namespace

BEGIN_MESSAGE_MAP(SkinDockClient, SkinTopLevelWindowImpl)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SHOWWINDOW()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_SIZE()
  ON_BN_CLICKED(CLOSE_BUTTON_ID, &SkinDockClient::onCloseButton)
  ON_WM_CLOSE()
  ON_MESSAGE(WM_VRQNOTIFY, &SkinDockClient::onVRQNotify)
  ON_WM_ENABLE()
END_MESSAGE_MAP()

void SkinDockClient::setViewShower(ViewShower shower) { viewShower() = std::move(shower); }

SkinDockClient::SkinDockClient(int windowID, IDockServer* dockServer)
    : windowID_(windowID),
      docked_(false),
      dragging_(false),
      floatingDrag_(false),
      dockServer_(dockServer),
      barColor_(GetSysColor(COLOR_BTNFACE)),
      textColor_(GetSysColor(COLOR_BTNTEXT)),
      showDockBar_(true),
      showClose_(true),
      allowUndock_(true),
      allowDock_(true),
      closed_(false),
      appIcon_(loadProgramIcon(IDI_APPLICATION_ICON, 16, 16)),
      closeIcon_(loadProgramIcon(IDI_DOCKBAR_CLOSE, 14, 14)),
      initialWidth_(-1),
      initialHeight_(-1),
      dragRect_{-1, -1, -1, -1},
      grabOffset_{0, 0} {
  VRQ_TRACE_FUNCTION();
  // The frame knows its client before its window exists, so the link is in place for messages that
  // arrive while the window is being created.
  undockFrame_.setDockClient(this);
  // At the default place: floating before anything placed it, the frame
  // first shows centred, not over the main window's corner.
  if (!undockFrame_.CreateEx(0, dockWindowClass(appIcon_), L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                             CW_USEDEFAULT, 0, 0, nullptr, nullptr)) {
    // The destructor does not run for a constructor that throws, so the icons loaded in the
    // initialiser list have to be released here.
    if (appIcon_) DestroyIcon(appIcon_);
    if (closeIcon_) DestroyIcon(closeIcon_);
    VRQ_THROW_INFO(CreateSkinDockClientException("Error creating top level window container for the dock client."),
                   "windowID: " << windowID);
  }
  // Only the plain fields are set here. The property handler gets its control in OnCreate and is
  // reset there.
  initProperties();
}

SkinDockClient::~SkinDockClient() {
  VRQ_TRACE_FUNCTION();
  // The client window goes with the frame, its parent while undocked; a
  // docked one is destroyed on its own first.
  if (m_hWnd) DestroyWindow();
  // The frame may only go after the client, whose OnDestroy still removes itself from the frame's
  // handlers. The icons are released last, when neither window is left to show them.
  if (undockFrame_.m_hWnd) undockFrame_.DestroyWindow();
  if (appIcon_) DestroyIcon(appIcon_);
  if (closeIcon_) DestroyIcon(closeIcon_);
}

// The client begins floating: a hidden child of the frame with no size, which gets its place later
// from setBounds or dock. OnCreate has already run when CreateEx returns, so the close button and
// the property handler are ready for the reset.
void SkinDockClient::create() {
  VRQ_TRACE_FUNCTION();
  if (!CreateEx(0, dockWindowClass(appIcon_), L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, undockFrame_.m_hWnd,
                nullptr)) {
    VRQ_THROW(CreateSkinDockClientException("Error creating SkinDockClient window."));
  }
  static_cast<VRQ::Skin::ISkinWindow*>(this)->resetProperties();
}

int SkinDockClient::OnCreate(LPCREATESTRUCT) {
  // Returning -1 makes the creation of the window fail, which create turns into its exception.
  if (Default() == -1) return -1;
  try {
    // The button stays hidden until updateCloseButton finds that a bar is shown and the skin wants
    // the button.
    closeButton_.create(this, CLOSE_BUTTON_ID);
    closeButton_.ModifyStyle(0, BS_ICON);
    closeButton_.ShowWindow(SW_HIDE);
  } catch (const ComponentException&) {
    // A dock bar without its close button still docks and undocks.
  }
  // From here on the frame's events reach this object. OnDestroy takes the registration back.
  undockFrame_.uiUpdateHandlers().add(this);
  // The handler needs its control before it is reset, so these two calls keep this order.
  propertyHandler_.setControl(this);
  propertyHandler_.resetProperties();
  return 0;
}

void SkinDockClient::OnDestroy() {
  undockFrame_.uiUpdateHandlers().remove(this);
  if (docked_ && dockServer_) {
    registerWithServer(false);
    // The server must not keep a client whose window is gone. The client
    // stays docked: it went with the window it was docked in (the main
    // window at the exit), and a floating place must not be kept for it.
    dockServer_->notifyClientDestroyed(this);
  }
  Default();
}

// ---------------------------------------------------------------- Top-level face

void SkinDockClient::resize(int width, int height) {
  VRQ_TRACE_FUNCTION_ARGS("width=" << width << " height=" << height);
  // The arguments are used for tracing only; the size is read from the window itself. The main
  // container gets what is left below the bar: with a client 300 high and a bar of h pixels it
  // starts at h and is 300 - h high, or 0 when the bar is taller than the client.
  SkinContainer* main = getMainContainer();
  if (!main) return;
  CRect client;
  GetClientRect(&client);
  client.top += docked_ ? (showDockBar_ ? kBarHeight : 0) : floatingBarHeight();
  main->setBounds(client.left, client.top, std::max<int>(client.Width(), 0), std::max<int>(client.Height(), 0));
}

void SkinDockClient::getMainContainerInitialSize(int& width, int& height) {
  // Without a size from the skin, the present client area less the bar is taken the first time and
  // then kept, so later resizing does not change the reference. If either value is still -1, both
  // are measured.
  if (initialWidth_ == -1 || initialHeight_ == -1) {
    CRect client;
    GetClientRect(&client);
    initialWidth_ = client.Width();
    initialHeight_ = client.Height() - kBarHeight;
  }
  width = initialWidth_;
  height = initialHeight_;
}

// ---------------------------------------------------------------- ISkinWindow

void SkinDockClient::getProperty(const std::wstring& name, std::wstring& value) {
  propertyHandler_.getProperty(name, value);
}

void SkinDockClient::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinDockClient> table{
      {L"title",
       [](SkinDockClient& s, PropertyValue, PropertyValue value) {
         // The text goes to the bar and to the frame's caption, so the title is right in both
         // states.
         s.title_ = VRQ::Data::text(value);
         s.undockFrame_.SetWindowText(s.title_.c_str());
       }},
      {L"propertyset",
       [](SkinDockClient& s, PropertyValue, PropertyValue value) {
         // The properties of a set pass through setProperty one by one, so a set can hold any
         // property known here, even another set, and a later entry overrides an earlier one.
         for (const auto& property : VRQ::Skin::SkinManager::instance().getPropertySet(value)) {
           s.setProperty(property.first, property.second);
         }
       }},
      {L"bgcolor", [](SkinDockClient& s, PropertyValue, PropertyValue value) { s.barColor_ = readColour(value); }},
      {L"textcolor", [](SkinDockClient& s, PropertyValue, PropertyValue value) { s.textColor_ = readColour(value); }},
      {L"showdockbar",
       [](SkinDockClient& s, PropertyValue, PropertyValue value) {
         s.showDockBar_ = readBoolean(value);
         s.updateCloseButton();
       }},
      {L"showclose",
       [](SkinDockClient& s, PropertyValue, PropertyValue value) {
         s.showClose_ = readBoolean(value);
         s.updateCloseButton();
       }},
      {L"allowundock",
       [](SkinDockClient& s, PropertyValue, PropertyValue value) { s.allowUndock_ = readBoolean(value); }},
      {L"allowdock", [](SkinDockClient& s, PropertyValue, PropertyValue value) { s.allowDock_ = readBoolean(value); }},
  };
  // Names that the table does not know are left to the common property handler.
  if (!table.dispatch(*this, name, value)) propertyHandler_.setProperty(name, value);
}

// The states 0 to 3 pick from the table: show, hide, minimise, maximise. The result is false when
// the request was carried out and true when the state is out of range. kShowUnasked is dealt with
// before the range check and never used as an index.
bool SkinDockClient::showDockView(int showState) {
  static const int commands[] = {SW_SHOWNORMAL, SW_HIDE, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
  if (showState == kShowUnasked) {
    // Shown by something that came by itself (the service package's
    // start-up view): the window the person opened meanwhile keeps the
    // keyboard and stays in front; the pane changes where it stands.
    const HWND active = ::GetActiveWindow();
    const CWnd* top = docked_ ? GetTopLevelParent() : &undockFrame_;
    // If no window is active, or the active one is the window this client belongs to, nobody is
    // disturbed and the ordinary way of showing is taken.
    if (active == nullptr || top == nullptr || active == top->GetSafeHwnd()) return showDockView(0);
    if (!docked_) undockFrame_.ShowWindow(SW_SHOWNOACTIVATE);
    ShowWindow(SW_SHOWNORMAL);
    return false;
  }
  if (showState < 0 || showState > 3) {
    VRQ_TRACE_ERROR("Invalid show state.");
    return true;
  }
  const int command = commands[showState];
  // Only the plain show brings the window to the front. A floating client needs the command on its
  // frame as well, since a child is not visible while its parent is hidden.
  if (showState == 0) SetForegroundWindow();
  if (!docked_) {
    undockFrame_.SetFocus();
    undockFrame_.ShowWindow(command);
  }
  ShowWindow(command);
  return false;
}

void SkinDockClient::updateCloseButton() {
  if (!closeButton_.m_hWnd) return;
  // The button needs both a visible bar and the skin's consent. Any change to the bar, to
  // showClose_ or to the docked state has to pass through here to take effect.
  closeButton_.ShowWindow(barShown() && showClose_ ? SW_SHOW : SW_HIDE);
}

int SkinDockClient::floatingBarHeight() const {
  // Floating, the bar is what carries the window back into its dock: the
  // frame's own caption belongs to the window manager, or is not there at
  // all (a bare screen), and never reaches the dock server. A client that
  // never docks keeps the bar as its own caption, with its title and the
  // close box a bare screen offers nowhere else.
  return showDockBar_ && (!allowDock_ || dockServer_) ? kBarHeight : 0;
}

bool SkinDockClient::barShown() const { return docked_ ? showDockBar_ : floatingBarHeight() > 0; }

void SkinDockClient::placeCloseButton(int clientWidth, BOOL repaint) {
  if (!closeButton_.m_hWnd) return;
  // In a client 200 wide the button runs from 183 to 198. It keeps its distance from the right
  // edge, so it has to be placed again whenever the width changes.
  closeButton_.MoveWindow(clientWidth - kCloseRightInset, kCloseTop, kCloseSize, kCloseSize, repaint);
  updateCloseButton();
}

// These properties describe the floating window, so location and the limits go to the frame, not
// to a child; childID appears only in messages. A name that is not in the table throws.
void SkinDockClient::setLayoutProperty(const std::wstring& name, const std::wstring& value, int childID) {
  VRQ_TRACE_FUNCTION_ARGS("childID=" << childID);
  static const PropertyTable<SkinDockClient> table{
      {L"location",
       [](SkinDockClient& s, PropertyValue, PropertyValue value) {
         POINT location = {0, 0};
         PropertyMarshaller::unmarshalProperty(value, location);
         s.undockFrame_.SetWindowPos(nullptr, location.x, location.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
       }},
      {L"size",
       [](SkinDockClient& s, PropertyValue, PropertyValue value) {
         SIZE size = {0, 0};
         PropertyMarshaller::unmarshalProperty(value, size);
         int x = 0, y = 0, width = 0, height = 0;
         // getBounds and setBounds use the same coordinates and both leave the floating bar out,
         // so reading the position and writing it back changes the size alone.
         s.getBounds(x, y, width, height);
         s.setBounds(x, y, size.cx, size.cy);
         // The size is remembered as the skin gave it, even if setBounds has cut it to the limits,
         // since it is the reference for the main container's layout. A negative size throws in
         // setBounds and never gets this far.
         s.initialWidth_ = size.cx;
         s.initialHeight_ = size.cy;
         s.applyMainContainerInitialSize();
       }},
      {L"minsize",
       [](SkinDockClient& s, PropertyValue, PropertyValue value) {
         SIZE size = {0, 0};
         PropertyMarshaller::unmarshalProperty(value, size);
         s.undockFrame_.setMinSize(size);
       }},
      {L"maxsize",
       [](SkinDockClient& s, PropertyValue, PropertyValue value) {
         SIZE size = {0, 0};
         PropertyMarshaller::unmarshalProperty(value, size);
         s.undockFrame_.setMaxSize(size);
         // Only a dimension other than -1 is marked as set by the skin, so a skin can limit the
         // width and leave the height open.
         if (size.cx != -1) s.undockFrame_.setMaxWidthSizeSkinDefined(true);
         if (size.cy != -1) s.undockFrame_.setMaxHeightSizeSkinDefined(true);
       }},
  };
  if (!table.dispatch(*this, name, value)) {
    VRQ_THROW_INFO(InvalidPropertyNameException("Could not parse property name properly"),
                   "name=" << name << " value=" << value << " childID=" << childID);
  }
}

// Changes fields and the frame's size limits, and moves no window. In particular it sets docked_
// to false without changing the parent. It must work before the client window exists, because the
// constructor calls it.
void SkinDockClient::initProperties() {
  barColor_ = GetSysColor(COLOR_BTNFACE);
  textColor_ = GetSysColor(COLOR_BTNTEXT);
  docked_ = false;
  dragging_ = false;
  floatingDrag_ = false;
  dragRect_ = RECT{-1, -1, -1, -1};
  grabOffset_ = POINT{0, 0};
  undockFrame_.resetMinMaxSize();
  showDockBar_ = true;
  showClose_ = true;
  allowUndock_ = true;
  allowDock_ = true;
  initialWidth_ = -1;
  initialHeight_ = -1;
}

void SkinDockClient::resetProperties() {
  VRQ_TRACE_FUNCTION();
  initProperties();
  propertyHandler_.resetProperties();
  if (closeButton_.m_hWnd) closeButton_.ShowWindow(SW_HIDE);
}

// Turns a client rectangle into the outer rectangle of the frame around it. The borders are added
// outwards, so left and top become smaller than the values passed in.
RECT SkinDockClient::frameRectFor(RECT client) {
  AdjustWindowRectEx(&client, undockFrame_.GetStyle(), FALSE, kFrameExStyle);
  return client;
}

// Position changes are reported in the form of a WM_MOVE message, with x in the low word and y in
// the high word of lParam.
void SkinDockClient::notifyMove(int x, int y) {
  uiUpdateHandlers().callHandlers(&SkinTopLevelWindowImpl::IUIUpdate::onUIUpdate, static_cast<UINT>(WM_MOVE), static_cast<WPARAM>(0),
                                  static_cast<LPARAM>(MAKELONG(x, y)));
}

void SkinDockClient::setBounds(int x, int y, int width, int height) {
  VRQ_TRACE_FUNCTION();
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinDockClient bounds."),
                   "width=" << width << " height=" << height);
  }
  const SIZE minimum = undockFrame_.getMinSize();
  const SIZE maximum = undockFrame_.getMaxSize();
  // The upper limit is applied last and wins if the two contradict each other. With limits of 100
  // and 400, a width of 50 becomes 100 and one of 500 becomes 400.
  width = std::min<int>(std::max<int>(width, minimum.cx), maximum.cx);
  height = std::min<int>(std::max<int>(height, minimum.cy), maximum.cy);
  // The floating bar is added after the limits were applied, so they hold for the content alone;
  // getBounds takes the same height off again. The position given is that of the client area, and
  // the frame's borders lie outside it.
  if (!docked_) height += floatingBarHeight();
  const RECT frame = frameRectFor(RECT{x, y, x + width, y + height});
  undockFrame_.MoveWindow(&frame, FALSE);
  notifyMove(frame.left, frame.top);
  // The client keeps its position in its parent and only takes the new size. OnSize then places
  // the close button and the main container.
  SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

// Docked, the position is 0, 0 in the client's own coordinates. Floating, it is the screen
// position of the frame's client area, and the height leaves out the floating bar but does not
// fall below 0.
void SkinDockClient::getBounds(int& x, int& y, int& width, int& height) {
  CRect rect;
  if (docked_) {
    GetClientRect(&rect);
  } else {
    undockFrame_.GetClientRect(&rect);
    undockFrame_.ClientToScreen(&rect);
    rect.bottom = std::max<LONG>(rect.top, rect.bottom - floatingBarHeight());
  }
  x = rect.left;
  y = rect.top;
  width = rect.Width();
  height = rect.Height();
}

COLORREF SkinDockClient::getBackgroundColor() { return barColor_; }

int SkinDockClient::getID() { return windowID_; }

void SkinDockClient::doneSkinning() {
  VRQ_TRACE_FUNCTION();
  if (closeButton_.m_hWnd) closeButton_.SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(closeIcon_));
  if (SkinContainer* main = getMainContainer()) main->doneSkinning();
}

// ---------------------------------------------------------------- Docking

void SkinDockClient::registerWithServer(bool add) {
  if (!dockServer_) return;
  // The handler list belongs to the top-level window class, which the server interface does not
  // mention, so the cast goes across to it at run time. A server of another kind gets no listener.
  SkinTopLevelWindowImpl* stlwi = dynamic_cast<SkinTopLevelWindowImpl*>(dockServer_);
  VRQ_ASSERT(stlwi);
  if (!stlwi) return;
  if (add) {
    stlwi->uiUpdateHandlers().add(this);
  } else {
    stlwi->uiUpdateHandlers().remove(this);
  }
}

void SkinDockClient::dock(HWND container) {
  VRQ_TRACE_FUNCTION();
  if (docked_) return;
  registerWithServer(true);
  // The frame is hidden before the client. OnShowWindow still sees a floating client at this point
  // and compares the two; with the frame already hidden it has nothing to do.
  undockFrame_.ShowWindow(SW_HIDE);
  ShowWindow(SW_HIDE);
  ::SetParent(m_hWnd, container);
  RECT area = {0, 0, 0, 0};
  ::GetClientRect(container, &area);
  MoveWindow(&area, FALSE);
  // The state changes after the move but before everything that depends on it. OnSize, run by
  // MoveWindow, still used the floating bar's height, so the button and the main container are
  // placed again below. ShowWindow must come later too, or OnShowWindow would bring the frame back
  // up.
  docked_ = true;
  closed_ = false;
  placeCloseButton(area.right - area.left, FALSE);
  resize(area.right - area.left, area.bottom - area.top);
  ShowWindow(SW_SHOW);
}

void SkinDockClient::undock(int x, int y) {
  VRQ_TRACE_FUNCTION_ARGS("x=" << x << " y=" << y);
  // An undock request for a floating client moves nothing and only brings the close button up to
  // date.
  if (!docked_) {
    updateCloseButton();
    return;
  }
  if (closeButton_.m_hWnd && floatingBarHeight() == 0) closeButton_.ShowWindow(SW_HIDE);
  registerWithServer(false);
  // This has to be read before the parent changes: inside the hidden frame the client would count
  // as invisible, and the frame would not be shown at the end.
  const bool visible = IsWindowVisible() != FALSE;
  CRect client;
  GetClientRect(&client);
  CRect frame(frameRectFor(client));
  // The borders lie outside the client rectangle, so the frame's left edge may come out at -8. For
  // x = 100 it is moved by 108, which puts the outer corner, not the client area, at the point
  // asked for.
  frame.OffsetRect(x - frame.left, y - frame.top);
  // The bar goes unless it floats along.
  if (floatingBarHeight() == 0) frame.bottom -= getDockBarHeight();
  undockFrame_.MoveWindow(&frame, FALSE);
  SetParent(&undockFrame_);
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // From here on resize uses the height of the floating bar. The calls below depend on this, and
  // so does OnShowWindow, which would otherwise treat the client as docked.
  docked_ = false;
  GetClientRect(&client);
  resize(client.Width(), client.Height());
  undockFrame_.fitClient();
  // fitClient may have changed the size, so the width is read again before the button is placed at
  // the right edge.
  GetClientRect(&client);
  placeCloseButton(client.Width(), FALSE);
  if (visible) undockFrame_.ShowWindow(SW_SHOW);
}

void SkinDockClient::close() {
  VRQ_TRACE_FUNCTION();
  // The client is hidden first, so that undock, if the server calls it in answer, finds it
  // invisible and leaves the frame hidden as well. closed_ is set last and cleared by the next
  // dock.
  ShowWindow(SW_HIDE);
  if (dockServer_) dockServer_->initiateUndocking(0, 0, this);
  closed_ = true;
}

void SkinDockClient::showClientView(int showState) {
  if (viewShower()) {
    viewShower()(getUserValue(), showState);
  } else {
    VRQ_TRACE_ERROR("No view manager to show view " << getUserValue());
  }
}

void SkinDockClient::getMinMaxSize(SIZE& minSize, SIZE& maxSize) {
  minSize = undockFrame_.getMinSize();
  maxSize = undockFrame_.getMaxSize();
}

void SkinDockClient::setUndockedPlacement(int x, int y, int width, int height) {
  undockFrame_.setPlacement(x, y, width, height);
}

int SkinDockClient::getDockBarHeight() {
  // A frame whose maximum height is not above 0 counts as having no bar.
  return showDockBar_ && undockFrame_.getMaxSize().cy > 0 ? kBarHeight : 0;
}

void SkinDockClient::getUndockedPlacement(int& x, int& y, int& width, int& height) {
  // While docked, the arguments are left untouched, so the caller has to give them values
  // beforehand.
  if (docked_) return;
  undockFrame_.getPlacement(x, y, width, height);
}

// ---------------------------------------------------------------- Listeners

void SkinDockClient::onUIUpdate(UINT message, WPARAM wParam, LPARAM lParam) {
  // The events of the server and those of the frame are passed on in turn: the server's while
  // docked, the frame's while floating. Listeners of this client thus hear only of the window that
  // really carries it.
  if (docked_) uiUpdateHandlers().callHandlers(&SkinTopLevelWindowImpl::IUIUpdate::onUIUpdate, message, wParam, lParam);
}

void SkinDockClient::onUndockUIUpdate(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!docked_) uiUpdateHandlers().callHandlers(&SkinTopLevelWindowImpl::IUIUpdate::onUIUpdate, message, wParam, lParam);
}

// ---------------------------------------------------------------- Dragging

bool SkinDockClient::dropWouldDock(POINT point) {
  // The server is asked only if the client may dock at all. Without a server the answer rests on
  // isDockable alone.
  return isDockable() && (!dockServer_ || dockServer_->canDock(point.x, point.y, this));
}

void SkinDockClient::OnLButtonDown(UINT, CPoint point) {
  // The flag tests keep a second press from starting another drag while one is running. The
  // frame's handlers expect screen coordinates, hence the conversion.
  if (!docked_ && !dragging_ && !floatingDrag_ && point.y < floatingBarHeight()) {
    // The floating bar drags the frame as its caption would.
    floatingDrag_ = true;
    SetCapture();
    ClientToScreen(&point);
    onUndockFrameNcLButtonDown(point);
    return;
  }
  if (!(allowUndock_ && showDockBar_ && docked_ && !dragging_ && point.y < kBarHeight)) {
    Default();
    return;
  }
  dragging_ = true;
  // The offset is kept in client coordinates, before the point is converted, and is subtracted
  // from the screen position on release.
  grabOffset_ = point;
  SetCapture();
  ClientToScreen(&point);
  // The drag goes on only if the server accepts the point of the press itself; otherwise capture
  // and flag are given back. The frame is sized in advance for floating: the docked bar comes off
  // the height and the floating one goes on, so with a floating bar the height does not change.
  if (dropWouldDock(point)) {
    CRect rect;
    GetClientRect(&rect);
    rect.bottom -= kBarHeight - floatingBarHeight();
    CalcWindowRect(&rect);
    undockFrame_.SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(),
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    dragging_ = false;
    ReleaseCapture();
  }
}

void SkinDockClient::OnMouseMove(UINT, CPoint point) {
  if (floatingDrag_) {
    ClientToScreen(&point);
    onUndockFrameMouseMove(point);
    return;
  }
  if (!dragging_) {
    Default();
    return;
  }
  ClientToScreen(&point);
  // The rectangle shows where the window would float, so it disappears over a spot where releasing
  // the button would dock it.
  if (dropWouldDock(point)) {
    eraseDragRect();
  } else {
    drawDragRect(point);
  }
}

void SkinDockClient::OnLButtonUp(UINT, CPoint point) {
  if (floatingDrag_) {
    floatingDrag_ = false;
    ReleaseCapture();
    ClientToScreen(&point);
    onUndockFrameLButtonUp(point);
    return;
  }
  if (!dragging_) {
    Default();
    return;
  }
  // The rectangle, the flag and the capture are cleared before the server is called, since docking
  // or undocking gives this window another parent and new bounds.
  eraseDragRect();
  dragging_ = false;
  ReleaseCapture();
  ClientToScreen(&point);
  if (!dockServer_) return;
  if (dockServer_->canDock(point.x, point.y, this)) {
    // The window keeps its place under the pointer: grabbed at 30, 5 and released at 400, 300, it
    // goes to 370, 295.
    dockServer_->initiateDocking(point.x - grabOffset_.x, point.y - grabOffset_.y, this);
  } else {
    dockServer_->initiateUndocking(point.x - grabOffset_.x, point.y - grabOffset_.y, this);
  }
}

void SkinDockClient::onUndockFrameNcLButtonDown(POINT point) {
  CRect frame;
  undockFrame_.GetWindowRect(&frame);
  // Here the offset is measured from the frame's outer corner: a press at 110, 205 on a frame at
  // 100, 200 gives 10, 5. The first rectangle therefore lies exactly over the frame.
  grabOffset_ = POINT{point.x - frame.left, point.y - frame.top};
  // The answer does not matter: asking lets the server show its feedback.
  if (dockServer_) dockServer_->canDock(point.x, point.y, this);
  drawDragRect(point);
}

void SkinDockClient::onUndockFrameMouseMove(POINT point) {
  if (dropWouldDock(point)) {
    eraseDragRect();
  } else {
    drawDragRect(point);
  }
}

void SkinDockClient::onUndockFrameLButtonUp(POINT point) {
  // The corner is copied first, because eraseDragRect resets dragRect_. The frame itself stands
  // still during the drag and moves only here, after which the listeners are told.
  const POINT corner = {dragRect_.left, dragRect_.top};
  eraseDragRect();
  if (isDockable() && dockServer_ && dockServer_->canDock(point.x, point.y, this)) {
    dockServer_->initiateDocking(point.x, point.y, this);
    return;
  }
  undockFrame_.SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  notifyMove(corner.x, corner.y);
}

void SkinDockClient::drawDragRect(POINT point) {
  SIZE size;
  // The size is worked out for the first rectangle of a drag and then taken from the one before,
  // so it stays the same until the rectangle is erased. From the dock it is the size the frame
  // would have around the client with the bar it would show while floating.
  if (dragRect_.bottom - dragRect_.top > 0) {
    size = SIZE{dragRect_.right - dragRect_.left, dragRect_.bottom - dragRect_.top};
  } else if (docked_) {
    CRect client;
    GetClientRect(&client);
    client.bottom -= kBarHeight - floatingBarHeight();
    const RECT frame = frameRectFor(client);
    size = SIZE{frame.right - frame.left, frame.bottom - frame.top};
  } else {
    CRect frame;
    undockFrame_.GetWindowRect(&frame);
    size = SIZE{frame.Width(), frame.Height()};
  }
  const bool drawn = dragRect_.bottom - dragRect_.top > 0;
  // DrawDragRect inverts pixels: drawing the old rectangle again removes it. It must therefore be
  // given exactly the one drawn last, or an empty one if nothing is on the screen.
  const RECT old = drawn ? dragRect_ : RECT{0, 0, 0, 0};
  dragRect_.left = point.x - grabOffset_.x;
  dragRect_.top = point.y - grabOffset_.y;
  dragRect_.right = dragRect_.left + size.cx;
  dragRect_.bottom = dragRect_.top + size.cy;
  CDC screen;
  screen.Attach(::GetDC(nullptr));
  screen.DrawDragRect(&dragRect_, kDragBorder, &old, kDragBorder);
  ::ReleaseDC(nullptr, screen.Detach());
}

void SkinDockClient::eraseDragRect() {
  // A height of 0 means that nothing is drawn, and the four values of -1 set at the end bring that
  // state back. The method can thus be called at any time without inverting the screen once too
  // often.
  if (dragRect_.bottom - dragRect_.top <= 0) return;
  const RECT none = {0, 0, 0, 0};
  CDC screen;
  // The screen's context is only borrowed. It is detached again before the CDC object goes, so
  // that it is released and not deleted.
  screen.Attach(::GetDC(nullptr));
  screen.DrawDragRect(&none, kDragBorder, &dragRect_, kDragBorder);
  ::ReleaseDC(nullptr, screen.Detach());
  dragRect_ = RECT{-1, -1, -1, -1};
}

// ---------------------------------------------------------------- Messages

void SkinDockClient::OnPaint() {
  if (!barShown()) {
    // Without validation the area would remain marked as dirty and WM_PAINT would come again and
    // again.
    ValidateRect(nullptr);
    return;
  }
  MemDC dc;
  if (!dc.create(this)) {
    VRQ_TRACE_ERROR("SkinDockClient::OnPaint(): Could not create MemDC");
    return;
  }
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(0, 0, client.Width(), kBarHeight, getBackgroundColor());
  if (appIcon_) DrawIconEx(dc.GetSafeHdc(), 1, 1, appIcon_, 16, 16, 0, nullptr, DI_NORMAL);
  VRQ::Skin::ManagedFont font;
  // If the font cannot be made, the title is drawn with the one already selected in the context.
  bool haveFont = false;
  try {
    haveFont = font.CreateFontIndirect(&propertyHandler_.getLogFont()) != FALSE;
  } catch (const VRQ::Skin::SkinningException&) {
    haveFont = false;
  }
  CFont* oldFont = haveFont ? dc.SelectObject(&font) : nullptr;
  dc.SetBkColor(barColor_);
  dc.SetTextColor(textColor_);
  // The text starts just after the 16-pixel icon drawn at 1. DT_CALCRECT draws nothing and only
  // sets the rectangle to the size of the title; the lines further down start from its right edge.
  // A title taller than the bar starts at 0.
  RECT text = {18, 1, 28, 10};
  dc.DrawText(title_.c_str(), static_cast<int>(title_.size()), &text, DT_CALCRECT);
  // The title stands in the middle of the bar's height, whatever its font.
  const int textHeight = text.bottom - text.top;
  text.top = std::max(0, (kBarHeight - textHeight) / 2);
  text.bottom = text.top + textHeight;
  dc.DrawText(title_.c_str(), static_cast<int>(title_.size()), &text, 0);
  {
    VRQ::Skin::ManagedPen white(PS_SOLID, 1, RGB(255, 255, 255));
    VRQ::Skin::ManagedPen grey(PS_SOLID, 1, RGB(128, 128, 128));
    const int from = text.right + 3;
    // The lines end 22 pixels before the right edge, 5 short of the close button, which begins at
    // 17.
    const int to = client.right - 22;
    CPen* oldPen = dc.SelectObject(&white);
    for (int y : {6, 9}) {
      dc.MoveTo(from, y);
      dc.LineTo(to, y);
    }
    dc.SelectObject(&grey);
    for (int y : {8, 11}) {
      dc.MoveTo(from, y);
      dc.LineTo(to, y);
    }
    // The old pen goes back before the block ends, because the two pens are destroyed there and
    // must not be selected at that moment. The font is put back below for the same reason.
    dc.SelectObject(oldPen);
  }
  if (oldFont) dc.SelectObject(oldFont);
}

void SkinDockClient::OnShowWindow(BOOL bShow, UINT nStatus) {
  SkinTopLevelWindowImpl::OnShowWindow(bShow, nStatus);
  if (!docked_) {
    // The frame follows the client when it is shown or hidden. The comparison leaves out calls
    // that would change nothing.
    if ((bShow != FALSE) != (undockFrame_.IsWindowVisible() != FALSE)) {
      undockFrame_.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
  } else if (!bShow) {
    // The keyboard it had goes to its parent. Without it, the window in use
    // (another one, when a call that rang ends by itself) keeps the
    // keyboard: the parent taking it would bring the dock's window forward.
    const HWND focus = ::GetFocus();
    CWnd* parent = GetParent();
    if (parent != nullptr && focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus))) parent->SetFocus();
  }
}

// Erasing is declared done so that the bar does not flicker; OnPaint fills its whole background.
BOOL SkinDockClient::OnEraseBkgnd(CDC*) { return TRUE; }

void SkinDockClient::OnSize(UINT nType, int cx, int cy) {
  SkinTopLevelWindowImpl::OnSize(nType, cx, cy);
  // A hidden button is not moved here; the calls in dock and undock place it when the state
  // changes.
  if (barShown() && showClose_) placeCloseButton(cx, TRUE);
  resize(cx, cy);
}

void SkinDockClient::OnClose() { close(); }

void SkinDockClient::onCloseButton() {
  if (docked_) {
    close();
    return;
  }
  // Floating, the cross closes the frame as the frame's own close does; posted,
  // since closing may end the window whose handler runs now.
  undockFrame_.PostMessage(WM_CLOSE);
}

void SkinDockClient::OnEnable(BOOL bEnable) {
  VRQ_TRACE_FUNCTION_ARGS("bEnable=" << bEnable);
  // The frame is enabled and disabled along with the client, so a floating window cannot be used
  // through its caption while the client is disabled.
  undockFrame_.EnableWindow(bEnable);
}

LRESULT SkinDockClient::onVRQNotify(WPARAM wParam, LPARAM) {
  const notifyHeader* header = notifyHeaderOf(wParam);
  // The header may be read as a size request only after its code has been checked. Other
  // notifications are answered with 0 and ignored.
  if (!header || header->code != NOTIFY_SIZE_CHANGE) return 0;
  const notifySizeChange& request = *reinterpret_cast<const notifySizeChange*>(header);
  const SIZE minimum = undockFrame_.getMinSize();
  const SIZE maximum = undockFrame_.getMaxSize();
  // The request carries differences: a minimum width of 100 with dMinWidth 20 becomes 120. The
  // limits change first, so that the frame already has the new ones when it grows.
  undockFrame_.setMinSize(SIZE{minimum.cx + request.dMinWidth, minimum.cy + request.dMinHeight});
  undockFrame_.setMaxSize(SIZE{maximum.cx + request.dMaxWidth, maximum.cy + request.dMaxHeight});
  // If only the limits changed, the window keeps its size, and its content is laid out and painted
  // again.
  if (request.dx == 0 && request.dy == 0) {
    CRect window;
    GetWindowRect(&window);
    resize(window.Width(), window.Height());
    Invalidate(TRUE);
    return 0;
  }
  growBy(request.dx, request.dy);
  return 0;
}

// The window grows by (dx, dy) with its top-left corner where it is: the
// rectangle is taken in the coordinates the window is moved in (its
// parent's client area), so the change is exactly the one asked for whether
// the client is docked or sits in its undock frame. Undocked, the frame
// grows with it, since the client fills the frame.
void SkinDockClient::growBy(int dx, int dy) {
  CRect rect;
  GetWindowRect(&rect);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
  rect.right += dx;
  rect.bottom += dy;
  // A corner left of or above the parent's client area is brought back to 0 by moving the whole
  // rectangle: a left edge of -4 shifts both sides by 4 and the width stays.
  if (rect.left < 0) rect.OffsetRect(-rect.left, 0);
  if (rect.top < 0) rect.OffsetRect(0, -rect.top);
  if (!docked_ && undockFrame_.m_hWnd) {
    CRect frame;
    // The frame's borders do not change, so adding the same amount to its outer size gives the
    // client exactly dx and dy more room. The client is moved last, into a frame that is already
    // large enough.
    undockFrame_.GetWindowRect(&frame);
    undockFrame_.SetWindowPos(nullptr, 0, 0, frame.Width() + dx, frame.Height() + dy,
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  MoveWindow(&rect, TRUE);
}

}  // namespace UI
}  // namespace VRQ
