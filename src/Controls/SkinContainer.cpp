/*
 * Runs a skinned container's window: its creation, its messages, its face and its scroll bars.
 * WindowProc sends much of the children's traffic to the owner before the message map sees it,
 * while onVRQNotify handles splitter, collapse and composite notices. setProperty stores skin
 * values, doneSkinning looks for composite children, and rebuildBackground turns both into the
 * brush that OnEraseBkgnd, OnCtlColor and getChildBackgroundBrush lay down. While a skinning run
 * defers the work, the background is only marked as pending. The window has to exist before
 * properties are reset or the face is built, since both use its handle.
 */
#include "Controls/SkinContainer.h"

#include <algorithm>
#include <typeinfo>

#include "Controls/ChildBounds.h"
#include "Controls/ColorKeyRegion.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/ContainerScrollBar.h"
#include "Controls/ContainerToolTips.h"
#include "Controls/GradientFill.h"
#include "Controls/ICollapsible.h"
#include "Controls/ICompositable.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinComponentUtils.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinPropertyReaders.h"
#include "Controls/SkinSplitter.h"
#include "Controls/SkinWindowCast.h"
#include "Controls/TakenOverWindow.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/ISkinTopLevelWindow.h"
#include "Skin/PropertyMarshaller.h"

namespace VRQ {
namespace UI {

using VRQ::Skin::ISkinWindow;
using VRQ::Skin::PropertyMarshaller;

namespace {

// The two clip styles keep the container's background fill from painting over its children and
// over siblings that overlap it.
const DWORD kContainerStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_GROUP;

// Takes null, which CWnd::FromHandlePermanent returns for a window without a permanent CWnd.
// Offering ICompositable is not enough: the child must also report that it is composite at the
// time of the call.
bool isCompositeChild(CWnd* window) {
  ICompositable* compositable = window ? skinWindowCast<ICompositable>(window) : nullptr;
  return compositable && compositable->isComposite();
}

// The direct children, topmost first, without a walk of their descendants.
std::vector<HWND> directChildrenOf(HWND parent) {
  std::vector<HWND> direct;
  win::GetChildWindows(parent, direct);
  return direct;
}

// Which messages of the children go up to the owner as they are.
bool isPassedToOwner(UINT message) {
  // WM_LBUTTONDOWN and WM_NOTIFY are left out because WindowProc treats them apart: the first
  // needs its point shifted, the second may be a tool tip request answered here.
  switch (message) {
    case WM_SETCURSOR:
    case WM_MOUSEACTIVATE:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_NOTIFYFORMAT:
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_PARENTNOTIFY:
    case WM_DROPFILES:
    case WM_MOUSEHOVER:
    case WM_MOUSELEAVE:
    case WM_USER + 1:
      return true;
    default:
      return false;
  }
}

}  // namespace

// WindowProc runs ahead of this map, so an entry for a message it forwards, such as WM_COMMAND,
// would not be reached from there.
BEGIN_MESSAGE_MAP(SkinContainer, CWnd)
  ON_MESSAGE(WM_VRQNOTIFY, &SkinContainer::onVRQNotify)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

SkinContainer::SkinContainer()
    : initialWidth_(-1),
      initialHeight_(-1),
      hScrollBar_(SB_HORZ),
      vScrollBar_(SB_VERT),
      ownBackground_(false),
      hasCompositeChildren_(false),
      skinningDone_(false),
      generatingBackground_(false),
      gradientStyle_(0),
      imageVAlign_(2),
      imageHAlign_(2),
      drawingStyles_(0) {
  // The background and both ends of its gradient start as the face colour,
  // read once.
  bgColor_ = gradientTop_ = gradientBottom_ = GetSysColor(COLOR_BTNFACE);
}

SkinContainer::~SkinContainer() {
  // The container may still be waiting for the end of a skinning run, so it is withdrawn before
  // the members its deferred work would use are gone.
  VRQ::Skin::SkinningRun::cancel(this);
  bgBrush_.DeleteObject();
  bgBitmap_.DeleteObject();
}

void SkinContainer::create(CWnd* parent, int id) { createAt(parent, id, CRect(0, 0, 0, 0)); }

// Creates the window, then puts every property at its default. A failed creation throws before
// anything uses the handle.
void SkinContainer::createAt(CWnd* parent, int id, const RECT& place) {
  VRQ_TRACE_FUNCTION();
  if (!createWindow(parent, id, place)) {
    VRQ_THROW_INFO(CreateSkinContainerException("Unable to create skincontainer"), "id: " << id);
  }
  EnableToolTips(TRUE);
  // The initializer sets the flag and binds the reference to it in one step. The local's
  // destructor clears it again, also when resetProperties throws.
  struct MadeAnew {
    bool& flag;
    ~MadeAnew() { flag = false; }
  } madeAnew{windowMadeAnew_ = true};
  resetProperties();
}

bool SkinContainer::createWindow(CWnd* parent, int id, const RECT& place) {
  // Kinds made from this one may handle the messages of their creation:
  // they are made through the framework.
  if (typeid(*this) != typeid(SkinContainer)) {
    return Create(nullptr, L"Container", kContainerStyle, CRect(place), parent, static_cast<UINT>(id)) != FALSE;
  }
  // A plain container has nothing to do before it holds children.
  // The framework's own window class, registered once.
  static const LPCWSTR windowClass = [this] {
    // A zeroed CREATESTRUCT names no class, which makes CWnd::PreCreateWindow register the
    // framework's own and fill in its name. The static runs this for the first plain container
    // only.
    CREATESTRUCT cs{};
    return PreCreateWindow(cs) ? cs.lpszClass : nullptr;
  }();
  if (windowClass == nullptr) return false;
  if (!createTakenOver(*this, 0, windowClass, L"Container", kContainerStyle | WS_CHILD, place, parent,
                       static_cast<UINT>(id)))
    return false;
  // Its WindowProc answers the notices its owner, the parent, hears itself
  // (ownerHearsParentNotify) and does nothing else with them.
  PassOverParentNotices();
  return true;
}

// ---------------------------------------------------------------- ISkinWindow

void SkinContainer::getProperty(const std::wstring&, std::wstring&) {}

int SkinContainer::getID() { return GetDlgCtrlID(); }

void SkinContainer::getBounds(int& x, int& y, int& width, int& height) { getChildBounds(*this, x, y, width, height); }

void SkinContainer::setBounds(int x, int y, int width, int height) { setBounds(x, y, width, height, false); }

// Negative sizes throw before anything moves, while zero is allowed. The layout runs even when the
// bounds stay the same, so a call with unchanged numbers still places the children; moving and
// repainting happen only on a real change.
void SkinContainer::setBounds(int x, int y, int width, int height, bool resizeParent) {
  VRQ_TRACE_FUNCTION();
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinContainer bounds."),
                   "width=" << width << " height=" << height);
  }
  int oldX = 0, oldY = 0, oldWidth = 0, oldHeight = 0;
  getBounds(oldX, oldY, oldWidth, oldHeight);
  const bool changed = x != oldX || y != oldY || width != oldWidth || height != oldHeight;
  if (changed) {
    MoveWindow(x, y, width, height, TRUE);
    SkinContainer* parent = resizeParent ? skinWindowCast<SkinContainer>(GetParent()) : nullptr;
    if (parent) {
      // Only a changed dimension is passed on: growing from 200x100 to 250x100 sends 250 and -1,
      // so the parent's record keeps its height. The record must be updated before the parent lays
      // out, or the layout would work from the old size.
      parent->setChildSize(getID(), width != oldWidth ? width : -1, height != oldHeight ? height : -1);
      parent->updateLayout();
    }
  }
  updateLayout();
  // A background that was put off earlier is asked for here even when the bounds did not change.
  if (changed || backgroundPending_) rebuildBackground();
  if (changed) Invalidate(FALSE);
}

// ---------------------------------------------------------------- Messages

// The notification goes on up the chain of parents by itself: an owner that
// is this container's parent hears it there, and a forwarded copy would
// reach it twice for each child made or destroyed.
bool SkinContainer::ownerHearsParentNotify() {
  // Each child's creation reaches every container above it: the styles are
  // read once, not at every notice.
  if (noticesFor_ != m_hWnd) {
    // The handle is the key of this small cache: a window made under another handle is asked
    // afresh, and WindowProc clears the key on WM_STYLECHANGED because either style may have
    // changed.
    noticesGoOn_ = (GetStyle() & WS_CHILD) != 0 && (GetExStyle() & WS_EX_NOPARENTNOTIFY) == 0;
    noticesFor_ = m_hWnd;
  }
  if (!noticesGoOn_) return false;
  // Without an owner of its own the owner is the parent, which hears the
  // notice (and without a parent there is no one to forward it to either).
  if (m_hWndOwner == nullptr) return true;
  // Forwarding is still needed when the owner was set to some window other than the parent, since
  // the notice does not reach that one through the parent.
  HWND parent = ::GetParent(m_hWnd);
  return parent && m_hWndOwner == parent;
}

// GetOwner falls back to the parent when no owner was set, so nested containers hand a message up
// one level at a time. The send is synchronous: the owner's answer comes back as the result, and a
// pointer to a caller's local, as in onCollapse, stays valid throughout. Without an owner the
// answer is 0.
LRESULT SkinContainer::forwardToOwner(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* owner = GetOwner();
  return owner ? ::SendMessageW(owner->m_hWnd, message, wParam, lParam) : 0;
}

LRESULT SkinContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_STYLECHANGED) noticesFor_ = nullptr;
  if (message == WM_PARENTNOTIFY && ownerHearsParentNotify()) return 0;
  if (isPassedToOwner(message)) return forwardToOwner(message, wParam, lParam);
  if (message == WM_NOTIFY) {
    LRESULT result = 0;
    // A tool tip request that can be answered ends here; every other notification goes to the
    // owner with its result handed back to the child.
    if (toolTipRequest(reinterpret_cast<NMHDR*>(lParam), &result)) return result;
    return forwardToOwner(message, wParam, lParam);
  }
  if (message == WM_LBUTTONDOWN) {
    int x = 0, y = 0, width = 0, height = 0;
    getBounds(x, y, width, height);
    // The point is moved from this client area to the parent's: a click at (5, 7) in a container
    // placed at (100, 40) goes up as (105, 47). Each coordinate is cut to the 16 bits that LPARAM
    // holds for it.
    const WORD px = static_cast<WORD>(LOWORD(lParam) + x);
    const WORD py = static_cast<WORD>(HIWORD(lParam) + y);
    return forwardToOwner(message, wParam, MAKELPARAM(px, py));
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void SkinContainer::OnSize(UINT, int, int) {
  // The layout follows setBounds, not the window's size messages.
}

// Notices about a collapse, a composite change or a moved splitter are dealt with here; other
// codes go up unchanged. A parameter that yields no header is dropped with 0.
LRESULT SkinContainer::onVRQNotify(WPARAM wParam, LPARAM lParam) {
  notifyHeader* header = notifyHeaderOf(wParam);
  if (!header) return 0;
  switch (header->code) {
    case NOTIFY_COLLAPSE:
      return onCollapse(wParam, lParam);
    case NOTIFY_COMPOSITE_CHANGED:
      // Before doneSkinning the change is ignored, because that call looks for composite children
      // and has the background built with them anyway.
      if (skinningDone_ && isCompositeChild(CWnd::FromHandlePermanent(header->sender))) {
        rebuildBackground();
        // The children are redrawn too, since transparent ones show the container's picture, and
        // RDW_UPDATENOW paints before the sender gets its answer.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      }
      return 0;
    case NOTIFY_SPLITTER_MOVED: {
      if (ComponentInfo* record = findRecord(header->id)) {
        const notifySplitterMoved* moved = reinterpret_cast<const notifySplitterMoved*>(header);
        // Moves add up instead of replacing each other: steps of +5 and -2 leave an offset of 3.
        // The design position stays untouched, and a splitter without a record is ignored.
        record->offset_.cx += moved->dx;
        record->offset_.cy += moved->dy;
        updateLayout();
      }
      return 0;
    }
    default:
      return forwardToOwner(WM_VRQNOTIFY, wParam, lParam);
  }
}

// Tells the owner how a child's collapse changes the space needed. When the parent's size is not
// affected, a size change of all zeros goes up and the original notice stops here. Otherwise a
// filled size change goes first, if the child has a record, and the original notice follows.
LRESULT SkinContainer::onCollapse(WPARAM wParam, LPARAM lParam) {
  const notifyCollapse* collapse = reinterpret_cast<const notifyCollapse*>(notifyHeaderOf(wParam));
  if (isCompositeChild(CWnd::FromHandlePermanent(collapse->header.sender))) rebuildBackground();
  notifySizeChange request = {};
  initNotifyHeader(request.header, m_hWnd, getID(), NOTIFY_SIZE_CHANGE);
  if (!collapse->affectsParentSize) {
    forwardToOwner(WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&request.header), 0);
    return 0;
  }
  const ComponentInfo* record = findRecord(collapse->header.id);
  if (record) {
    const int oldWidth = collapse->before.right - collapse->before.left;
    const int oldHeight = collapse->before.bottom - collapse->before.top;
    const int newWidth = collapse->after.right - collapse->after.left;
    const int newHeight = collapse->after.bottom - collapse->after.top;
    const bool collapsing = collapse->previousState == COLLAPSE_NONE && collapse->newState != COLLAPSE_NONE;
    // Differences are new minus old, so shrinking is negative: a child going from 200 to 20 wide
    // gives -180.
    request.dx = newWidth - oldWidth;
    request.dy = newHeight - oldHeight;
    const SIZE& minimum = record->minSize_;
    const SIZE& maximum = record->maxSize_;
    // Each width is capped at the minimum before subtracting. With a minimum of 150, going from
    // 200 to 20 gives 20 - 150 = -130, and expanding again gives +130, so the two cancel out. A
    // limit of -1 means none and leaves the field at 0.
    if (minimum.cx != -1) request.dMinWidth = std::min<int>(newWidth, minimum.cx) - std::min<int>(oldWidth, minimum.cx);
    if (minimum.cy != -1) {
      request.dMinHeight = std::min<int>(newHeight, minimum.cy) - std::min<int>(oldHeight, minimum.cy);
    }
    // The maximum mirrors itself in the same way: with a limit of 300, collapsing to 20 gives 20 -
    // 300 = -280, and expanding from 20 gives 300 - 20 = +280.
    if (maximum.cx != -1) request.dMaxWidth = collapsing ? newWidth - maximum.cx : maximum.cx - oldWidth;
    if (maximum.cy != -1) request.dMaxHeight = collapsing ? newHeight - maximum.cy : maximum.cy - oldHeight;
    // A collapse along one axis must not disturb the other, so differences across it are dropped.
    // Both states are tested because one of them is COLLAPSE_NONE when a child starts to collapse
    // or is fully expanded.
    if (isHorizontalCollapse(collapse->previousState) || isHorizontalCollapse(collapse->newState)) {
      request.dy = request.dMinHeight = request.dMaxHeight = 0;
    } else if (isVerticalCollapse(collapse->previousState) || isVerticalCollapse(collapse->newState)) {
      request.dx = request.dMinWidth = request.dMaxWidth = 0;
    }
    forwardToOwner(WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&request.header), 0);
  }
  return forwardToOwner(WM_VRQNOTIFY, wParam, lParam);
}

// ---------------------------------------------------------------- Look

COLORREF SkinContainer::getBackgroundColor() {
  // Without a background of its own the container asks its parent, which may ask further up, so
  // nested containers take on the nearest colour set. When the parent is no skin window, bgColor_
  // is used.
  if (!ownBackground_) {
    if (ISkinWindow* parent = skinWindowOf(GetParent())) return parent->getBackgroundColor();
  }
  return bgColor_;
}

// Looks the name up in a table that is built on the first call and shared by all containers, which
// is why each entry is handed the container instead of capturing it. Colours, gradients and images
// are only stored; they show once the background is next rebuilt. An unknown name throws.
void SkinContainer::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION();
  // Either scroll bar's visibility or width.
  static const auto scrollShown = [](SkinContainer& s, ContainerScrollBar* bar, PropertyValue value) {
    bar->shown_ = readBoolean(value);
    // A scroll bar setting also ends the inheriting of the parent's colour: from here on
    // getBackgroundColor answers with bgColor_.
    s.ownBackground_ = true;
    s.updateScrollBars();
  };
  static const auto scrollSize = [](SkinContainer& s, ContainerScrollBar* bar, PropertyValue value) {
    PropertyMarshaller::unmarshalProperty(value, bar->size_);
    s.ownBackground_ = true;
    s.updateScrollBars();
  };
  static const PropertyTable<SkinContainer> table{
      {L"border",
       [](SkinContainer& s, PropertyValue, PropertyValue value) {
         if (readBoolean(value)) {
           // The edge belongs to the frame, which Windows recalculates only when told to by
           // SWP_FRAMECHANGED.
           s.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
           s.ownBackground_ = true;
         } else {
           s.ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
         }
       }},
      {L"bgcolor",
       [](SkinContainer& s, PropertyValue, PropertyValue value) {
         s.bgColor_ = readColour(value);
         s.ownBackground_ = true;
       }},
      {L"hscroll",
       [](SkinContainer& s, PropertyValue, PropertyValue value) { scrollShown(s, &s.hScrollBar_, value); }},
      {L"vscroll",
       [](SkinContainer& s, PropertyValue, PropertyValue value) { scrollShown(s, &s.vScrollBar_, value); }},
      {L"hscrollsize",
       [](SkinContainer& s, PropertyValue, PropertyValue value) { scrollSize(s, &s.hScrollBar_, value); }},
      {L"vscrollsize",
       [](SkinContainer& s, PropertyValue, PropertyValue value) { scrollSize(s, &s.vScrollBar_, value); }},
      {L"hscrolllinesize",
       [](SkinContainer& s, PropertyValue, PropertyValue value) {
         PropertyMarshaller::unmarshalProperty(value, s.hScrollBar_.lineSize_);
       }},
      {L"vscrolllinesize",
       [](SkinContainer& s, PropertyValue, PropertyValue value) {
         PropertyMarshaller::unmarshalProperty(value, s.vScrollBar_.lineSize_);
       }},
      {L"gradienttop",
       [](SkinContainer& s, PropertyValue, PropertyValue value) {
         s.gradientTop_ = readColour(value);
         s.ownBackground_ = true;
       }},
      {L"gradientbottom",
       [](SkinContainer& s, PropertyValue, PropertyValue value) {
         s.gradientBottom_ = readColour(value);
         s.ownBackground_ = true;
       }},
      {L"gradientstyle",
       [](SkinContainer& s, PropertyValue, PropertyValue value) {
         if (value == L"horizontal") {
           s.gradientStyle_ = GradientFill::Horizontal;
         } else if (value == L"vertical") {
           s.gradientStyle_ = GradientFill::Vertical;
         } else {
           // The gradient is switched off before the throw, so a bad value does not leave the
           // previous gradient in force.
           s.gradientStyle_ = GradientFill::NoGradient;
           VRQ_THROW(InvalidPropertyValueException("Gradient style value not supported."));
         }
       }},
      {L"image", [](SkinContainer& s, PropertyValue name,
                    PropertyValue value) { readImage(s.image_, name, value, ImageTrace::Bare); }},
      {L"imagealignment",
       [](SkinContainer& s, PropertyValue, PropertyValue value) {
         // The pair holds the vertical alignment first; paintBackgroundBitmap puts it together
         // again in the same order.
         const AlignmentPair alignment = readAlignmentPair(value);
         s.imageVAlign_ = alignment.first;
         s.imageHAlign_ = alignment.second;
       }},
      {L"drawingstyle",
       [](SkinContainer& s, PropertyValue, PropertyValue value) { s.drawingStyles_ = readDrawingStyles(value); }},
  };
  if (!table.dispatch(*this, name, value))
    VRQ_THROW(InvalidPropertyNameException("Could not parse property name properly"));
}

// Returns the container to its unskinned state. The child windows survive: they are shrunk to an
// empty rectangle and lose their layout records, so a later skin can place them afresh.
void SkinContainer::resetProperties() {
  VRQ_TRACE_FUNCTION();
  ModifyStyleEx(WS_EX_CLIENTEDGE, 0, 0);
  bgColor_ = GetSysColor(COLOR_BTNFACE);
  // A window made a moment ago has no scroll bars to undo, so they are reset without its handle.
  if (windowMadeAnew_) {
    hScrollBar_.resetMadeAnew();
    vScrollBar_.resetMadeAnew();
  } else {
    hScrollBar_.reset(m_hWnd);
    vScrollBar_.reset(m_hWnd);
  }
  initialWidth_ = -1;
  initialHeight_ = -1;
  ownBackground_ = false;
  // Needs the records to find the children, so it has to run before they are cleared.
  for (const ComponentInfo& record : components_) {
    if (HWND child = childWindow(record.id_)) ::MoveWindow(child, 0, 0, 0, 0, TRUE);
  }
  components_.clear();
  // The index holds positions in components_ and would point at records that no longer exist if it
  // outlived them.
  recordIndex_.clear();
  anySiblingAnchors_ = false;
  gradientStyle_ = GradientFill::NoGradient;
  image_.unload();
  drawingStyles_ = 0;
  imageVAlign_ = 2;
  imageHAlign_ = 2;
}

void SkinContainer::doneSkinning() {
  VRQ_TRACE_FUNCTION();
  skinningDone_ = true;
  // Settled before the background is built, because GenerateBitmap chooses between a plain brush
  // and a full picture by this flag. One composite child is enough, so the search stops at the
  // first.
  hasCompositeChildren_ = false;
  for (HWND child : directChildrenOf(m_hWnd)) {
    if (isCompositeChild(CWnd::FromHandlePermanent(child))) {
      hasCompositeChildren_ = true;
      break;
    }
  }
  if (deferring_) {
    // Every element is in: the placement put off is done now (the parents
    // first), so that what subclasses do next sees it, with the background.
    backgroundPending_ = true;
    finishDeferredSkinWork();
    return;
  }
  rebuildBackground();
}

void SkinContainer::setBackgroundColor(COLORREF colour) {
  ownBackground_ = true;
  bgColor_ = colour;
  rebuildBackground();
}

// Callers come here and not to GenerateBitmap, so that several requests during a skinning run
// shrink to one pending flag. The client size is read only when the face is really built.
void SkinContainer::rebuildBackground() {
  if (deferWhileSkinning()) {
    backgroundPending_ = true;
    return;
  }
  backgroundPending_ = false;
  CRect client;
  GetClientRect(&client);
  GenerateBitmap(client.Width(), client.Height());
}

void SkinContainer::GenerateBitmap(int width, int height) {
  VRQ_TRACE_FUNCTION();
  // A window of no area still gets a face, so the brush always exists.
  width = std::max(width, 1);
  height = std::max(height, 1);
  // These are the things that make one pixel of the face differ from another. Composite children
  // count because they paint themselves into the picture.
  const bool fullSize = gradientStyle_ != GradientFill::NoGradient || image_.isLoaded() || hasCompositeChildren_;
  if (!fullSize) {
    // A plain colour needs no picture: a solid brush lays down the same
    // pixels as a pattern of it would.
    bgBitmap_.DeleteObject();
    try {
      bgBrush_.CreateSolidBrush(getBackgroundColor());
    } catch (const std::exception& e) {
      VRQ_TRACE_ERROR("Could not create the background brush: " << e.what());
      // Without a brush OnEraseBkgnd fills with the plain colour itself, and transparent children
      // are lent none.
      bgBrush_.DeleteObject();
    }
    return;
  }
  paintBackgroundBitmap(width, height, width, height);
}

// Paints from the bottom up: gradient or plain colour, then the image, then the composite
// children. The first two sizes are the bitmap's, the last two the extent of the gradient.
bool SkinContainer::paintBackgroundBitmap(int bitmapWidth, int bitmapHeight, int width, int height) {
  // While the flag is set, getChildBackgroundBrush renews the brush from the unfinished picture
  // for a child that asks during paintComposite. The guard clears it on every way out.
  struct Generating {
    bool& flag;
    explicit Generating(bool& f) : flag(f) { flag = true; }
    ~Generating() { flag = false; }
  } generating(generatingBackground_);
  // The screen's context only gives the bitmap its format: the window's own
  // would clip it against every sibling for nothing.
  CDC* windowDC = CDC::FromHandle(::GetDC(nullptr));
  CDC memory;
  memory.CreateCompatibleDC(windowDC);
  // A CBitmap can take a new handle only after it has let go of the old one.
  bgBitmap_.DeleteObject();
  if (!bgBitmap_.CreateCompatibleBitmap(windowDC, bitmapWidth, bitmapHeight)) {
    VRQ_TRACE_ERROR("Could not create the background bitmap " << bitmapWidth << "x" << bitmapHeight);
    // The brush of the earlier face goes as well, so OnEraseBkgnd falls back to a plain fill and
    // does not show an outdated picture.
    bgBrush_.DeleteObject();
    ::ReleaseDC(nullptr, windowDC->m_hDC);
    return false;
  }
  CBitmap* oldBitmap = memory.SelectObject(&bgBitmap_);
  if (gradientStyle_ != GradientFill::NoGradient) {
    GradientFill::fill(&memory, gradientStyle_, gradientTop_, gradientBottom_, width, height);
  } else {
    memory.FillSolidRect(0, 0, bitmapWidth, bitmapHeight, getBackgroundColor());
  }
  if (image_.isLoaded()) {
    CRect client;
    GetClientRect(&client);
    image_.draw(&memory, &client, static_cast<COLORREF>(-1), drawingStyles_,
                AlignmentPair(imageVAlign_, imageHAlign_));
  }
  if (hasCompositeChildren_) {
    // Bottom of the z-order first, so higher children paint over lower ones.
    const std::vector<HWND> children = directChildrenOf(m_hWnd);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      CWnd* object = CWnd::FromHandlePermanent(*child);
      if (!isCompositeChild(object)) continue;
      CRect rect;
      // The child's rectangle is turned from screen into client coordinates, which are also those
      // of the bitmap, so the child is painted where it stands in the container.
      object->GetWindowRect(&rect);
      ScreenToClient(&rect);
      skinWindowCast<ICompositable>(object)->paintComposite(&memory, &rect);
    }
  }
  // A pattern brush keeps the pixels the bitmap has when the brush is made, so this waits until
  // the last child has painted.
  bgBrush_.CreatePatternBrush(&bgBitmap_);
  // GDI does not delete a bitmap that is still selected into a context; taking it out here lets
  // the next rebuild free it.
  memory.SelectObject(oldBitmap);
  memory.DeleteDC();
  ::ReleaseDC(nullptr, windowDC->m_hDC);
  return true;
}

BOOL SkinContainer::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  // There is no brush before the first rebuild or after a failed one.
  if (bgBrush_.GetSafeHandle()) {
    pDC->FillRect(&client, &bgBrush_);
  } else {
    pDC->FillSolidRect(&client, getBackgroundColor());
  }
  // TRUE tells Windows that the erasing is done.
  return TRUE;
}

namespace {

// Lines the container's pattern up under a child's own drawing.
void alignBrushWithContainer(CDC* dc, CWnd* container, CWnd* child) {
  CRect rect;
  child->GetWindowRect(&rect);
  container->ScreenToClient(&rect);
  // A child at (30, 50) gets the origin (-30, -50), so its own pixel (0, 0) shows the pattern's
  // pixel (30, 50) and the picture runs on without a seam.
  dc->SetBrushOrg(-rect.left, -rect.top);
}

// A background colour of -1 is how a skin window says it is transparent. A control that is no skin
// window is treated as opaque.
bool wantsTransparency(CWnd* child) {
  ISkinWindow* window = skinWindowOf(child);
  return window && window->getBackgroundColor() == static_cast<COLORREF>(-1);
}

}  // namespace

// The framework answers first, and its brush stands for opaque children. For a transparent one the
// container's brush takes its place and text is drawn without a filled box behind it.
HBRUSH SkinContainer::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
  // pWnd may be a temporary wrapper around the handle, which would not offer the skin interfaces,
  // so the permanent object is looked up.
  CWnd* child = pWnd ? CWnd::FromHandlePermanent(pWnd->m_hWnd) : nullptr;
  if (bgBrush_.GetSafeHandle() && wantsTransparency(child)) {
    pDC->SetBkMode(TRANSPARENT);
    alignBrushWithContainer(pDC, this, child);
    brush = static_cast<HBRUSH>(bgBrush_.GetSafeHandle());
  }
  return brush;
}

HBRUSH SkinContainer::getChildBackgroundBrush(CDC* dc, CWnd* child) {
  if (!bgBrush_.GetSafeHandle() || !wantsTransparency(child)) return nullptr;
  dc->SetBkMode(TRANSPARENT);
  ICompositable* compositable = skinWindowCast<ICompositable>(child);
  // A composite child paints in the container's own coordinates through paintComposite, where the
  // pattern already lines up, so its origin is not shifted.
  if (!(compositable && compositable->isComposite())) alignBrushWithContainer(dc, this, child);
  // A child painting itself into the background sees what is there so far.
  if (generatingBackground_ && bgBitmap_.GetSafeHandle()) bgBrush_.CreatePatternBrush(&bgBitmap_);
  // The brush stays the container's: the child must not delete it, nor keep it, as the next
  // rebuild replaces it.
  return static_cast<HBRUSH>(bgBrush_.GetSafeHandle());
}

HRGN SkinContainer::createRegion(COLORREF colourKey) {
  VRQ_TRACE_FUNCTION();
  // A plain colour's face is kept as a brush only: its picture, a square
  // of eight pixels, is made for the region.
  if (!bgBitmap_.GetSafeHandle() && bgBrush_.GetSafeHandle()) paintBackgroundBitmap(8, 8, 8, 8);
  return ColorKeyRegion::create(static_cast<HBITMAP>(bgBitmap_.GetSafeHandle()), colourKey);
}

// ---------------------------------------------------------------- Scrolling

BOOL CALLBACK SkinContainer::accumulateChildAreaProc(HWND child, LPARAM lParam) {
  AccumulatedAreaInfo* info = reinterpret_cast<AccumulatedAreaInfo*>(lParam);
  // The enumeration walks every descendant; the range covers direct children.
  if (::GetParent(child) != info->container_->m_hWnd) return TRUE;
  CRect rect;
  ::GetWindowRect(child, &rect);
  info->container_->ScreenToClient(&rect);
  // UnionRect ignores empty rectangles, so neither the zeroed start value nor a child shrunk to
  // nothing stretches the area. Children spanning 10 to 110 and 50 to 300 give 10 to 300.
  UnionRect(&info->area_, &info->area_, &rect);
  return TRUE;
}

void SkinContainer::updateScrollBars() {
  // In a skinning run nothing paints, and the container is redrawn once, at
  // its end.
  const bool inRun = VRQ::Skin::SkinningRun::isActive();
  if (inRun && IsWindowVisible()) redrawWithChildren();
  // A null window makes the disabler do nothing during a run. Otherwise it covers the updates of
  // both bars and repaints once when the method ends.
  ScopedPaintDisabler disabler(inRun ? nullptr : this, true);
  AccumulatedAreaInfo info = {this, {0, 0, 0, 0}};
  // A size of -1 means the range follows the children, so they are measured only when at least one
  // bar needs it.
  if (hScrollBar_.size_ == -1 || vScrollBar_.size_ == -1) {
    EnumChildWindows(m_hWnd, &SkinContainer::accumulateChildAreaProc, reinterpret_cast<LPARAM>(&info));
  }
  CRect client;
  GetClientRect(&client);
  // The range is the children's extent plus a margin of 10: children spanning 10 to 300 give 290 +
  // 10 = 300, set against the client width.
  hScrollBar_.update(m_hWnd, info.area_.right - info.area_.left + 10, client.Width());
  // Read again because showing or hiding the horizontal bar changes the client height the vertical
  // bar is measured against.
  GetClientRect(&client);
  vScrollBar_.update(m_hWnd, info.area_.bottom - info.area_.top + 10, client.Height());
}

void SkinContainer::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  onScroll(SB_HORZ, nSBCode, nPos, pScrollBar);
}

void SkinContainer::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  onScroll(SB_VERT, nSBCode, nPos, pScrollBar);
}

void SkinContainer::onScroll(int bar, UINT code, UINT position, CScrollBar* scrollBar) {
  // A scroll bar object means the message comes from a child control, which is the owner's
  // business, so the code and position are packed again and sent up. Without one it is the
  // window's own bar that moves.
  if (scrollBar && scrollBar->m_hWnd) {
    forwardToOwner(bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, position),
                   reinterpret_cast<LPARAM>(scrollBar->m_hWnd));
    return;
  }
  (bar == SB_HORZ ? hScrollBar_ : vScrollBar_).scroll(m_hWnd, code, position);
}

// ---------------------------------------------------------------- Tool tips

INT_PTR SkinContainer::OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const {
  return ContainerToolTips::hitTest(this, point, pTI);
}

// The texts are members because the tool tip may read them through a pointer after this call has
// returned. A result of false makes WindowProc pass the request to the owner.
bool SkinContainer::toolTipRequest(NMHDR* header, LRESULT* result) {
  return ContainerToolTips::answer(this, header, result, toolTipTextW_, toolTipTextA_);
}

}  // namespace UI
}  // namespace VRQ
