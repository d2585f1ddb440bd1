#include "Controls/SkinListBox.h"

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinNotify.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kListBoxStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL | WS_GROUP |
                            WS_TABSTOP | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_SORT |
                            LBS_NOTIFY;
// Set in a key message's data while Alt is held (so also with AltGr).
const LPARAM kContextBit = 1 << 29;

}  // namespace

BEGIN_MESSAGE_MAP(SkinListBox, CListBox)
  ON_WM_RBUTTONUP()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

SkinListBox::SkinListBox() : SkinStyledControl(kListBoxStyle, true) {}

SkinListBox::~SkinListBox() = default;

void SkinListBox::create(CWnd* parentWnd, int listboxID, bool enableMultiSelect) {
  VRQ_TRACE_FUNCTION_ARGS("listboxID=" << listboxID << " enableMultiSelect=" << enableMultiSelect);
  if (!enableMultiSelect) changeStyle(LBS_EXTENDEDSEL, 0);
  if (!createStyled(parentWnd, listboxID)) {
    VRQ_THROW(CreateSkinListBoxException("Error creating SkinListBox."));
  }
  propertyHandler_.setControl(this);
  resetProperties();
}

bool SkinListBox::isMultiSelect() const { return (style_ & LBS_EXTENDEDSEL) != 0; }

int SkinListBox::getSelectedItems(int maxCount, int* items) {
  if (isMultiSelect()) return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxCount),
                                                           reinterpret_cast<LPARAM>(items)));
  if (maxCount < 1 || items == nullptr) return 0;
  items[0] = static_cast<int>(SendMessage(LB_GETCURSEL));
  return items[0] >= 0 ? 1 : 0;
}

void SkinListBox::setSafeSel(int index, bool select, bool notify) {
  bool changed;
  if (isMultiSelect()) {
    const LRESULT before = SendMessage(LB_GETSELCOUNT);
    SendMessage(LB_SETSEL, select ? TRUE : FALSE, static_cast<LPARAM>(index));
    changed = SendMessage(LB_GETSELCOUNT) != before;
  } else {
    const LRESULT before = SendMessage(LB_GETCURSEL);
    if (index < 0) {
      if (!select)
        SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1));
      else if (before < 0)
        SendMessage(LB_SETCURSEL, 0);
    } else if (select) {
      SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
    } else if (before == index) {
      SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1));
    }
    changed = SendMessage(LB_GETCURSEL) != before;
  }
  if (changed && notify) {
    CWnd* parent = GetParent();
    if (parent != nullptr)
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
  }
}

void SkinListBox::clearSelection() { setSafeSel(-1, false, true); }

void SkinListBox::ensureVisible(int index) {
  if (index < 0 || index >= GetCount()) return;
  RECT client;
  GetClientRect(&client);
  RECT item = {0, 0, 0, 0};
  GetItemRect(index, &item);
  if (item.top < 0 || item.bottom > client.bottom) SetTopIndex(index);
}

BOOL SkinListBox::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == 'A' && GetKeyState(VK_CONTROL) < 0 &&
      (pMsg->lParam & kContextBit) == 0) {
    setSafeSel(-1, true, true);
    return TRUE;
  }
  return CListBox::PreTranslateMessage(pMsg);
}

void SkinListBox::OnRButtonUp(UINT, CPoint point) {
  CWnd* parent = GetParent();
  if (parent != nullptr) {
    BOOL outside = FALSE;
    const UINT item = ItemFromPoint(point, outside);
    notifyListBoxRButtonUp notification;
    initNotifyHeader(notification.header, m_hWnd, getID(), NOTIFY_LISTBOX_RBUTTONUP);
    notification.item = outside ? -1 : static_cast<int>(item);
    sendSkinNotify(parent->m_hWnd, notification.header);
  }
  Default();
}

void SkinListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CWnd* parent = GetParent();
  if (parent != nullptr) {
    notifyListBoxKey notification;
    initNotifyHeader(notification.header, m_hWnd, getID(), NOTIFY_LISTBOX_KEY);
    notification.virtualKey = static_cast<int>(nChar);
    notification.repeatCount = static_cast<int>(nRepCnt);
    notification.flags = static_cast<int>(nFlags);
    sendSkinNotify(parent->m_hWnd, notification.header);
  }
  Default();
}

void SkinListBox::setProperty(const std::wstring& name, const std::wstring& value) {
  propertyHandler_.setProperty(name, value);
}

void SkinListBox::resetProperties() { propertyHandler_.resetProperties(); }

void SkinListBox::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinListBox bounds."), "width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

}  // namespace UI
}  // namespace VRQ
