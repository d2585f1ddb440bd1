// How the extended tree follows the mouse and the keyboard, searches rows
// by typed text, and what it tells its owner.

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinXtdTree.h"
#include "Controls/ThumbPosition.h"

namespace VRQ {
namespace UI {

namespace {

const UINT_PTR TypeAheadTimer = 1;
const UINT TypeAheadDelay = 1000;
// What the tree offers for a tooltip text. An owner that needs more points
// pszText at its own text instead, which the tree then copies.
const int TipBufferSize = 256;

bool keyDown(int key) { return GetKeyState(key) < 0; }

// The row-relative form of a client point: y from the top of `row`.
POINT rowRelative(POINT point, const RECT& row) { return POINT{point.x, point.y - row.top}; }

}  // namespace

// ---- Mouse ----

void SkinXtdTree::OnLButtonDown(UINT nFlags, CPoint point) {
  pressPoint_ = point;
  tracking_ = true;
  anchorNode_ = InvalidTreeNodeID;
  SetFocus();
  SetCapture();
  const TreeNodeID row = hitTest(point, true);
  if (row == InvalidTreeNodeID) return;
  anchorNode_ = row;
  if (row != focusNode_) {
    focusNode_ = row;
    raise(AccessibleEvent::Focus, row);
  }
  if ((nFlags & MK_CONTROL) != 0 && multiSelect_) {
    if (removeFromSelection(row)) {
      raise(AccessibleEvent::SelectionRemove, row);
    } else {
      selection_.push_front(row);
      raise(AccessibleEvent::SelectionAdd, row);
    }
    Invalidate(FALSE);
  } else if ((nFlags & MK_SHIFT) != 0 && !selection_.empty() && multiSelect_) {
    const TreeNodeID first = selection_.front();
    VRQ_ASSERT_MSG(first != InvalidTreeNodeID, "TreeNodeID is Invalid");
    selectRange(first, row);
    Invalidate(FALSE);
    raise(AccessibleEvent::SelectionWithin, InvalidTreeNodeID);
  } else if (!(selection_.size() == 1 && selection_.front() == row)) {
    selectOnly(row);
    if (multiSelect_)
      raise(AccessibleEvent::SelectionWithin, InvalidTreeNodeID);
    else
      raise(AccessibleEvent::Selection, row);
    Invalidate(FALSE);
  }
  ensureVisible(focusNode_);
  notifyOwner(NOTIFY_EXTTREE_ITEM);
  tellListeners();
}

void SkinXtdTree::OnLButtonUp(UINT, CPoint point) {
  if (!tracking_) return;
  ReleaseCapture();
  tracking_ = false;
  if (!isValidNode(anchorNode_) || getNode(anchorNode_) == nullptr) return;
  getNode(anchorNode_)->onLButtonUp(rowRelative(pressPoint_, hitRect_), rowRelative(point, hitRect_));
}

void SkinXtdTree::OnLButtonDblClk(UINT, CPoint point) {
  if (isValidNode(anchorNode_) && getNode(anchorNode_) != nullptr &&
      getNode(anchorNode_)->isCollapseButtonClicked(rowRelative(point, hitRect_)))
    return;
  sendOwnerNotify(NM_DBLCLK);
}

void SkinXtdTree::OnRButtonDown(UINT, CPoint point) {
  const TreeNodeID row = hitTest(point, true);
  SetFocus();
  // A multiple selection survives a right click on one of its rows.
  if (row == InvalidTreeNodeID || isSelected(row)) return;
  selectOnly(row);
  if (multiSelect_)
    raise(AccessibleEvent::SelectionWithin, InvalidTreeNodeID);
  else
    raise(AccessibleEvent::Selection, row);
  focusNode_ = row;
  ensureVisible(row);
  raise(AccessibleEvent::Focus, row);
  Invalidate(FALSE);
  notifyOwner(NOTIFY_EXTTREE_ITEM);
  tellListeners();
}

void SkinXtdTree::OnRButtonUp(UINT, CPoint) { sendOwnerNotify(NM_RCLICK); }

// ---- Scrolling ----

void SkinXtdTree::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const TreeNodeID first = getFirstChild(InvalidTreeNodeID);
  const int step = first != InvalidTreeNodeID && getNode(first) != nullptr ? getNode(first)->getItemHeight() : 0;
  // Rows added since the last paint count in the range the limit comes from.
  updateScrollBars();
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  GetScrollInfo(SB_VERT, &info, SIF_ALL);
  const int limit = GetScrollLimit(SB_VERT);
  const int page = static_cast<int>(info.nPage);
  int position = info.nPos;
  switch (nSBCode) {
    case SB_LINEUP: position = position > info.nMin ? position - step : info.nMin; break;
    case SB_LINEDOWN: position = position < limit ? position + step : limit; break;
    case SB_PAGEUP: if (position > info.nMin) position = std::max(position - page, info.nMin); break;
    case SB_PAGEDOWN: if (position < limit) position = std::min(position + page, limit); break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = limit; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = thumbPosition(info, nPos); break;
    default: return;
  }
  setScrollPosition(position);
}

void SkinXtdTree::OnHScroll(UINT, UINT, CScrollBar*) {}

BOOL SkinXtdTree::OnMouseWheel(UINT, short zDelta, CPoint) {
  updateScrollBars();
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  GetScrollInfo(SB_VERT, &info, SIF_ALL);
  const int limit = GetScrollLimit(SB_VERT);
  // One pixel per unit of the wheel; away from the user scrolls up.
  setScrollPosition(std::max(info.nMin, std::min(limit, info.nPos - zDelta)));
  return static_cast<BOOL>(Default());
}

// ---- Focus and keys ----

UINT SkinXtdTree::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

void SkinXtdTree::OnKillFocus(CWnd*) {
  shiftDown_ = false;
  Invalidate(FALSE);
}

void SkinXtdTree::OnSetFocus(CWnd*) {
  Invalidate(FALSE);
  raise(AccessibleEvent::Focus, focusNode_);
}

void SkinXtdTree::OnKeyUp(UINT nChar, UINT, UINT) {
  if (nChar == VK_SHIFT)
    shiftDown_ = false;
  else
    Default();
}

void SkinXtdTree::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == TypeAheadTimer) stopTimer();
  Default();
}

void SkinXtdTree::startTimer() {
  if (SetTimer(TypeAheadTimer, TypeAheadDelay, nullptr) != TypeAheadTimer)
    VRQ_TRACE_ERROR("SkinXtdTree::startTimer : Cannot create timer");
}

void SkinXtdTree::stopTimer() {
  KillTimer(TypeAheadTimer);
  typeAhead_.clear();
}

void SkinXtdTree::moveFocusTo(TreeNodeID node, bool caretOnly) {
  focusNode_ = node;
  if (caretOnly) return;
  if (shiftDown_ && multiSelect_ && !selection_.empty())
    selectRange(selection_.front(), node);
  else
    selectOnly(node);
}

void SkinXtdTree::keyboardTail() {
  ensureVisible(focusNode_);
  notifyOwner(NOTIFY_EXTTREE_ITEM);
  if (multiSelect_)
    raise(AccessibleEvent::SelectionWithin, InvalidTreeNodeID);
  else if (!selection_.empty())
    raise(AccessibleEvent::Selection, selection_.front());
  tellListeners();
}

TreeNodeID SkinXtdTree::displayedAfter(TreeNodeID node) {
  ensureLayout();
  if (display_.empty()) return InvalidTreeNodeID;
  const int index = displayIndexOf(node);
  return display_[static_cast<std::size_t>(index + 1) % display_.size()].id;
}

TreeNodeID SkinXtdTree::typeAheadSearch() {
  ensureLayout();
  TreeNodeID start = isDisplayed(focusNode_) ? focusNode_ : InvalidTreeNodeID;
  if (start == InvalidTreeNodeID && !display_.empty()) start = display_.front().id;
  if (start == InvalidTreeNodeID || typeAhead_.empty()) return InvalidTreeNodeID;
  const bool repeated =
      std::all_of(typeAhead_.begin(), typeAhead_.end(), [this](wchar_t c) { return c == typeAhead_[0]; });
  const std::wstring wanted = repeated ? typeAhead_.substr(0, 1) : typeAhead_;
  // Repeating one letter steps on to the next row with it; a longer text
  // may still match the row it started on.
  TreeNodeID at = repeated ? displayedAfter(start) : start;
  const TreeNodeID first = at;
  do {
    // Top-level rows (group headers) are never reached by typing.
    if (getParent(at) != InvalidTreeNodeID && getNode(at) != nullptr &&
        stringStartsWithIgnoreCase(getNode(at)->getText(), wanted))
      return at;
    at = displayedAfter(at);
  } while (at != first);
  return InvalidTreeNodeID;
}

void SkinXtdTree::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  ensureLayout();
  if (focusNode_ == InvalidTreeNodeID && display_.empty()) return;
  const TreeNodeID before = focusNode_;
  const bool ctrl = keyDown(VK_CONTROL);
  const bool caretOnly = ctrl && !shiftDown_ && multiSelect_;
  const int index = displayIndexOf(focusNode_);
  const int last = static_cast<int>(display_.size()) - 1;
  SkinXtdTreeItem* focusItem = isValidNode(focusNode_) ? getNode(focusNode_) : nullptr;
  bool tail = false;

  switch (nChar) {
    case VK_SHIFT:
      shiftDown_ = true;
      break;
    case VK_UP:
      if (focusNode_ != InvalidTreeNodeID && index == 0) return;
      if (display_.empty()) return;
      moveFocusTo(index > 0 ? display_[static_cast<std::size_t>(index - 1)].id : display_.front().id, caretOnly);
      stopTimer();
      tail = true;
      break;
    case VK_DOWN:
      // The first row when there is no focus row; nothing below the last.
      if (index + 1 > last) return;
      moveFocusTo(display_[static_cast<std::size_t>(index + 1)].id, caretOnly);
      stopTimer();
      tail = true;
      break;
    case VK_HOME:
    case VK_END:
      if (display_.empty()) return;
      moveFocusTo(nChar == VK_HOME ? display_.front().id : display_.back().id, caretOnly);
      stopTimer();
      tail = true;
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      TreeNodeID pageUp, pageDown, firstVisible, lastVisible;
      findDisplayedItems(pageUp, pageDown, firstVisible, lastVisible);
      TreeNodeID target;
      if (nChar == VK_PRIOR)
        target = focusNode_ != firstVisible ? firstVisible : (pageUp != InvalidTreeNodeID ? pageUp : firstVisible);
      else
        target = focusNode_ == lastVisible ? pageDown : lastVisible;
      if (target == InvalidTreeNodeID) return;
      moveFocusTo(target, caretOnly);
      stopTimer();
      Invalidate(FALSE);
      tail = true;
      break;
    }
    case VK_ADD:
      if (focusItem != nullptr) setCollapsed(focusNode_, false);
      break;
    case VK_SUBTRACT:
      if (focusItem != nullptr) setCollapsed(focusNode_, true);
      break;
    case VK_RETURN:
      if (focusItem != nullptr && hasChildren(focusNode_)) setCollapsed(focusNode_, shiftDown_);
      break;
    case VK_RIGHT:
      if (focusItem == nullptr || !hasChildren(focusNode_)) break;
      if (focusItem->isCollapsed()) {
        setCollapsed(focusNode_, false);
      } else {
        focusNode_ = getFirstChild(focusNode_);
        anchorNode_ = focusNode_;
        selectOnly(focusNode_);
        Invalidate(FALSE);
        tail = true;
      }
      break;
    case VK_LEFT:
      if (focusItem == nullptr) break;
      if (!focusItem->isCollapsed() && hasChildren(focusNode_)) {
        setCollapsed(focusNode_, true);
      } else if (getParent(focusNode_) != InvalidTreeNodeID) {
        focusNode_ = getParent(focusNode_);
        anchorNode_ = focusNode_;
        selectOnly(focusNode_);
        stopTimer();
        Invalidate(FALSE);
        tail = true;
      }
      break;
    case VK_SPACE:
      if (focusItem != nullptr && multiSelect_) {
        if (!isSelected(focusNode_)) {
          selection_.push_back(focusNode_);
          Invalidate(FALSE);
          tail = true;
        } else if (ctrl) {
          removeFromSelection(focusNode_);
          Invalidate(FALSE);
          tail = true;
        }
      }
      break;
    default: {
      std::wstring typed;
      if (!ctrl && !keyDown(VK_MENU) && getCharFromVirtualKey(nChar, typed)) {
        startTimer();
        typeAhead_ += typed;
        const TreeNodeID found = typeAheadSearch();
        if (found != InvalidTreeNodeID) {
          focusNode_ = found;
          selectOnly(found);
          Invalidate(FALSE);
          tail = true;
          break;
        }
      }
      Default();
      CWnd* parent = GetParent();
      if (parent != nullptr) {
        NMKEY key{{m_hWnd, static_cast<UINT_PTR>(getID()), NM_KEYDOWN}, nChar, nFlags};
        parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(getID()), reinterpret_cast<LPARAM>(&key));
      }
      (void)nRepCnt;
      return;
    }
  }
  if (tail) keyboardTail();
  if (focusNode_ != before) raise(AccessibleEvent::Focus, focusNode_);
}

void SkinXtdTree::findDisplayedItems(TreeNodeID& pageUp, TreeNodeID& pageDown, TreeNodeID& firstVisible,
                                     TreeNodeID& lastVisible) {
  pageUp = pageDown = firstVisible = lastVisible = InvalidTreeNodeID;
  ensureLayout();
  if (display_.empty()) return;
  const int count = static_cast<int>(display_.size());
  const int bottom = clientHeight();
  const int position = scrollPosition();
  const int firstHeight = display_.front().height;
  // Less than two rows tall leaves a page of 0; a page is never below one row.
  const int page = std::max(1, firstHeight > 0 ? bottom / firstHeight - 1 : 1);

  int first = -1;
  for (int i = std::max(0, displayIndexAt(std::max(position, 0))); i < count; ++i) {
    const int top = display_[static_cast<std::size_t>(i)].top - position;
    if (top >= bottom) break;
    if (top >= 0 && top + display_[static_cast<std::size_t>(i)].height <= bottom) {
      first = i;
      break;
    }
  }
  if (first < 0) return;
  // The first row after it that reaches below the client bottom.
  const auto below = std::find_if(display_.begin() + first, display_.end(), [&](const DisplayRow& row) {
    return row.top - position + row.height > bottom;
  });
  const int lastIndex = below == display_.end() ? count - 1 : static_cast<int>(below - display_.begin()) - 1;
  firstVisible = display_[static_cast<std::size_t>(first)].id;
  lastVisible = display_[static_cast<std::size_t>(std::max(lastIndex, first))].id;

  const int focusIndex = displayIndexOf(focusNode_);
  int up = first / page * page;
  if (up == focusIndex) up -= page;
  if (up >= 0) pageUp = display_[static_cast<std::size_t>(up)].id;
  const int down = (lastIndex / page + 1) * page;
  pageDown = display_[static_cast<std::size_t>(down < count ? down : count - 1)].id;
}

// ---- Tooltips ----

INT_PTR SkinXtdTree::OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const {
  auto* self = const_cast<SkinXtdTree*>(this);
  const TreeNodeID row = self->hitTest(point, true);
  if (row == InvalidTreeNodeID) return -1;
  if (pTI != nullptr) {
    pTI->hwnd = m_hWnd;
    pTI->uFlags = 0;
    pTI->rect = hitRect_;
    pTI->uId = static_cast<UINT_PTR>(row);
    pTI->lpszText = LPSTR_TEXTCALLBACKW;
  }
  return static_cast<INT_PTR>(row);
}

BOOL SkinXtdTree::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  CWnd* parent = GetParent();
  if (pNMHDR == nullptr || parent == nullptr) return FALSE;
  const bool narrow = pNMHDR->code == TTN_NEEDTEXTA;
  // The owner writes wide text whichever form the tooltip asked for, so it
  // always gets a wide buffer of the size it is told; the text it leaves
  // (there, or wherever it points pszText) is copied into a buffer of the
  // text's own size, converted for a narrow request.
  std::vector<wchar_t> offered(TipBufferSize, L'\0');
  NMTVGETINFOTIPW request{};
  request.hdr = NMHDR{m_hWnd, pNMHDR->idFrom, TVN_GETINFOTIPW};
  request.pszText = offered.data();
  request.cchTextMax = TipBufferSize;
  // The row's TreeNodeID stands in the item handle.
  request.hItem = reinterpret_cast<HTREEITEM>(pNMHDR->idFrom);
  request.lParam = static_cast<LPARAM>(static_cast<int>(pNMHDR->code));
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(getID()), reinterpret_cast<LPARAM>(&request));
  std::wstring text;
  if (request.pszText == offered.data())
    text.assign(offered.data(), wcsnlen(offered.data(), offered.size()));
  else if (request.pszText != nullptr)
    text = request.pszText;
  if (narrow) {
    const std::string converted = toCurrentCodePage(text);
    narrowTipBuffer_.assign(converted.begin(), converted.end());
    narrowTipBuffer_.push_back('\0');
    reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->lpszText = narrowTipBuffer_.data();
  } else {
    wideTipBuffer_.assign(text.begin(), text.end());
    wideTipBuffer_.push_back(L'\0');
    reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->lpszText = wideTipBuffer_.data();
  }
  if (pResult != nullptr) *pResult = 0;
  return TRUE;
}

}  // namespace UI
}  // namespace VRQ
