#include "Controls/SkinTree.h"

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/ChildBounds.h"
#include "Controls/FontMessage.h"
#include "Controls/MemDC.h"
#include "Controls/SkinTreeItem.h"
#include "Controls/ThumbPosition.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP;
const int kLineStep = 20;
const int kLevelIndent = 20;

RECT emptyRectAt(POINT position) { return RECT{position.x, position.y, position.x, position.y}; }

int scrollPosition(CWnd& window, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  return window.GetScrollInfo(bar, &info, SIF_ALL) ? info.nPos : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(SkinTree, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_SETFONT, &SkinTree::OnSetFont)
ON_WM_DESTROY()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

SkinTree::SkinTree() : itemsSize_{0, 0}, renderingDC_(nullptr), indent_(0) {}

SkinTree::~SkinTree() {
  hitAreas_.clear();
  font_.DeleteObject();
  clear();
}

void SkinTree::create(CWnd* parentWnd, int id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  if (parentWnd == nullptr || !Create(nullptr, L"", kTreeStyle, CRect(0, 0, 0, 0), parentWnd, static_cast<UINT>(id))) {
    VRQ_THROW_INFO(CreateSkinTreeException("Error creating SkinTree."), "parentWnd=" << parentWnd << " id=" << id);
  }
  propertyHandler_.setControl(this);
  resetProperties();
}

void SkinTree::getProperty(const std::wstring&, std::wstring& value) { value.clear(); }

void SkinTree::setProperty(const std::wstring& name, const std::wstring& value) {
  propertyHandler_.setProperty(name, value);
}

void SkinTree::resetProperties() {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  SetScrollInfo(SB_HORZ, &info, FALSE);
  SetScrollInfo(SB_VERT, &info, FALSE);
  indent_ = kLevelIndent;
  propertyHandler_.resetProperties();
}

void SkinTree::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinTree bounds."), "width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
  updateScrollBars();
}

TreeNodeID SkinTree::hitTest(POINT point) {
  for (auto it = hitAreas_.begin(); it != hitAreas_.end();) {
    if (!::PtInRect(&it->first, point)) {
      ++it;
    } else if (isValidNode(it->second)) {
      return it->second;
    } else {
      it = hitAreas_.erase(it);
    }
  }
  return InvalidTreeNodeID;
}

void SkinTree::updateScrollBars() {
  RECT client;
  GetClientRect(&client);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = itemsSize_.cx;
  info.nPage = static_cast<UINT>(client.right - client.left);
  SetScrollInfo(SB_HORZ, &info, TRUE);
  info.nMax = itemsSize_.cy;
  info.nPage = static_cast<UINT>(client.bottom - client.top);
  SetScrollInfo(SB_VERT, &info, TRUE);
}

RECT SkinTree::drawTreeItem(POINT position, TreeNodeID nodeId) {
  VRQ_ASSERT(isValidNode(nodeId));
  VRQ_ASSERT(renderingDC_ != NULL);
  RECT result = emptyRectAt(position);
  SkinTreeItem* item = getNode(nodeId);
  if (item == nullptr || renderingDC_ == nullptr) return result;
  result = item->paint(renderingDC_, position);
  if (!::IsRectEmpty(&result)) hitAreas_.emplace_back(result, nodeId);
  const POINT childPosition{result.left + indent_, result.bottom};
  if ((item->getState() & SkinTreeItem::STATE_COLLAPSED) == 0) {
    const RECT children = drawChildren(childPosition, nodeId);
    ::UnionRect(&result, &result, &children);
  }
  return result;
}

RECT SkinTree::drawChildren(POINT position, TreeNodeID parent) {
  RECT area = emptyRectAt(position);
  const NodeList* children = getChildList(parent);
  if (children == nullptr) return area;
  for (TreeNodeID child : *children) {
    const RECT drawn = drawTreeItem(POINT{position.x, area.bottom}, child);
    ::UnionRect(&area, &area, &drawn);
  }
  return area;
}

void SkinTree::onInsert(SkinTreeItem*& item) {
  if (item == nullptr) return;
  SkinTreeItem::PaintInfo info;
  item->getPaintInfo(info);
  LOGFONTW font;
  if (font_.GetSafeHandle() != nullptr && ::GetObjectW(font_.GetSafeHandle(), sizeof(font), &font) != 0)
    info.font = font;
  item->setPaintInfo(info);
}

BOOL SkinTree::OnEraseBkgnd(CDC*) { return TRUE; }

void SkinTree::OnPaint() {
  MemDC dc;
  if (!dc.create(this)) {
    VRQ_TRACE_ERROR("SkinTree::OnPaint(): Could not create MemDC");
    return;
  }
  dc.FillSolidRect(dc.getRect(), getBackgroundColor());
  hitAreas_.clear();
  const CPoint startPosition(-scrollPosition(*this, SB_HORZ), -scrollPosition(*this, SB_VERT));
  renderingDC_ = &dc;
  const CRect itemsArea(drawChildren(startPosition, InvalidTreeNodeID));
  renderingDC_ = nullptr;
  VRQ_ASSERT(itemsArea.TopLeft() == startPosition);
  itemsSize_ = SIZE{itemsArea.right - itemsArea.left, itemsArea.bottom - itemsArea.top};
  updateScrollBars();
}

bool SkinTree::notifyMouse(int code, POINT point, TreeNodeID* hit) {
  CWnd* receiver = GetOwner();
  if (receiver == nullptr) return false;
  notifySkinTree notification;
  initNotifyHeader(notification.header, m_hWnd, getID(), code);
  notification.nodeId = hitTest(point);
  if (hit != nullptr) *hit = notification.nodeId;
  if (code == NOTIFY_TREE_DBLCLICK && notification.nodeId != InvalidTreeNodeID) {
    SkinTreeItem* item = getNode(notification.nodeId);
    if (item != nullptr) item->setState(item->getState() ^ SkinTreeItem::STATE_COLLAPSED);
    InvalidateRect(nullptr, FALSE);
  }
  sendSkinNotify(receiver->m_hWnd, notification.header);
  return true;
}

void SkinTree::OnLButtonUp(UINT, CPoint point) {
  notifyMouse(NOTIFY_TREE_CLICK, point, nullptr);
  Default();
}

void SkinTree::OnRButtonUp(UINT, CPoint point) {
  notifyMouse(NOTIFY_TREE_RCLICK, point, nullptr);
  Default();
}

void SkinTree::OnLButtonDblClk(UINT, CPoint point) {
  notifyMouse(NOTIFY_TREE_DBLCLICK, point, nullptr);
  Default();
}

LRESULT SkinTree::OnSetFont(WPARAM wParam, LPARAM lParam) {
  if (takeMessageFont(wParam, font_) && LOWORD(lParam) == 1) UpdateWindow();
  return 0;
}

void SkinTree::OnDestroy() {
  Default();
  clear();
}

void SkinTree::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar != nullptr) return;
  scroll(SB_VERT, nSBCode, nPos);
}

void SkinTree::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar != nullptr) return;
  scroll(SB_HORZ, nSBCode, nPos);
}

void SkinTree::scroll(int bar, UINT code, UINT trackPosition) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(bar, &info, SIF_ALL);
  const int minimum = info.nMin;
  const int page = static_cast<int>(info.nPage);
  const int old = info.nPos;
  const int limit = GetScrollLimit(bar);
  int position = old;
  switch (code) {
    case SB_LINEUP:  // SB_LINELEFT
      position = old <= minimum + kLineStep ? minimum : old - kLineStep;
      break;
    case SB_LINEDOWN:  // SB_LINERIGHT
      position = old >= limit - kLineStep ? limit : old + kLineStep;
      break;
    case SB_PAGEUP:
      if (old > minimum) position = std::max(minimum, old - page);
      break;
    case SB_PAGEDOWN:
      if (old < limit) position = std::min(limit, old + page);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      position = thumbPosition(info, trackPosition);
      break;
    case SB_TOP:
      position = minimum;
      break;
    case SB_BOTTOM:
      position = limit;
      break;
    default:
      break;
  }
  if (bar == SB_VERT)
    ScrollWindow(0, old - position);
  else
    ScrollWindow(old - position, 0);
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(bar, &info, TRUE);
  UpdateWindow();
}

}  // namespace UI
}  // namespace VRQ
