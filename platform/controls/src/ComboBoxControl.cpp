// The "COMBOBOX" class: creation of its children, the CB_ messages, its
// text, geometry and drawing. Colour and owner-draw requests of its children
// are passed to its parent as its own.

#include <algorithm>
#include <string>

#include "ComboBox.h"
#include "ControlSupport.h"
#include "ListBox.h"
#include "Registration.h"

namespace controls {
namespace detail {

// Runs a combo box window as a field, an optional edit and a list that holds the items. The window
// procedure ties an object to each window and hands messages to handle, which first offers them to
// handleComboMessage; most CB_ messages become LB_ messages for the list. Changes of font, field
// height or size meet in layout, which places the edit and the list. The field height has to be
// settled before anything is placed, since the other geometry is derived from it. The committed
// selection, the dropped flag and the text guard are shared with the drop-down and focus handling.
const wchar_t kComboListClass[] = L"ComboLBox";

namespace {

const wchar_t kObjectProperty[] = L"controls.ComboBox";
const int kEditId = 1001;
const int kListId = 1000;
const int kEdge = 2;  // the sunken edge drawn inside the client area
// Edit styles and messages the combo uses on its edit.
const DWORD kEsLeft = 0x0000, kEsUpperCase = 0x0008, kEsLowerCase = 0x0010, kEsAutoHScroll = 0x0080;
const UINT kEmGetSel = 0x00B0, kEmSetSel = 0x00B1, kEmLimitText = 0x00C5;
const WORD kEnChange = 0x0300, kEnUpdate = 0x0400;

// Set only around the creation of the list window in create, so the list can find its combo while
// it is still being made. It is per thread, so combos made on different threads do not mix.
thread_local ComboBox* t_creatingList = nullptr;

}  // namespace

// The height asked for at creation is kept as the open height, before create shrinks the window to
// its field.
ComboBox::ComboBox(HWND hwnd, const CREATESTRUCTW& cs) : hwnd_(hwnd), style_(static_cast<DWORD>(cs.style)) {
  droppedHeight_ = cs.cy;
}

// Answers null before WM_NCCREATE has attached the object and after WM_NCDESTROY has removed it.
ComboBox* ComboBox::from(HWND hwnd) { return static_cast<ComboBox*>(GetPropW(hwnd, kObjectProperty)); }

// Clears the pointer as it hands it over, so a second call gets null.
ComboBox* ComboBox::takeCreatingList() {
  ComboBox* combo = t_creatingList;
  t_creatingList = nullptr;
  return combo;
}

// The object lives from WM_NCCREATE to WM_NCDESTROY. Messages outside that span, such as the
// WM_GETMINMAXINFO that can come before creation, find no object and get the default handling.
LRESULT CALLBACK ComboBox::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetPropW(hwnd, kObjectProperty, new ComboBox(hwnd, *cs));
    // The scroll bar styles are the list's: the combo itself shows none.
    SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(static_cast<DWORD>(cs->style) & ~(WS_VSCROLL | WS_HSCROLL)));
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  ComboBox* combo = from(hwnd);
  if (!combo) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The property goes before the object, so no later message can look up a deleted combo.
    RemovePropW(hwnd, kObjectProperty);
    if (combo->listObject_) combo->listObject_ = nullptr;
    delete combo;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return combo->handle(message, wParam, lParam);
}

// After this, toList answers CB_ERR and curSel answers -1, so the other methods go on working
// without a list.
void ComboBox::listGone() {
  list_ = nullptr;
  listObject_ = nullptr;
  dropped_ = false;
}

// CB_ERR and LB_ERR are both -1, so callers can test a missing list and a refused request in the
// same way.
LRESULT ComboBox::toList(UINT message, WPARAM wParam, LPARAM lParam) const {
  return list_ ? SendMessageW(list_, message, wParam, lParam) : CB_ERR;
}

int ComboBox::curSel() const { return listObject_ ? listObject_->curSel() : -1; }

// The notification is sent, not posted: the parent has dealt with it before this returns, and may
// have sent messages back to the combo meanwhile.
void ComboBox::notify(int code) {
  HWND parent = GetParent(hwnd_);
  if (parent)
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd_), static_cast<WORD>(code)),
                 reinterpret_cast<LPARAM>(hwnd_));
}

// Runs on WM_CREATE. The field height comes first, then the edit, then the list, and last the
// window's own size and the layout, which depend on all of them.
void ComboBox::create() {
  fieldHeight_ = fontHeight() + 2;
  if (ownerDrawn()) {
    // The owner sizes the selection field (item -1) before anything else.
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    mis.itemID = static_cast<UINT>(-1);
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    mis.itemWidth = static_cast<UINT>(rc.right - rc.left);
    // The font-based height is filled in as the default, so an owner that does not answer keeps
    // it. The result is held to at least one pixel.
    mis.itemHeight = static_cast<UINT>(fieldHeight_);
    if (HWND parent = GetParent(hwnd_)) SendMessageW(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    fieldHeight_ = std::max(1, static_cast<int>(mis.itemHeight));
  }
  if (!dropDownList()) createEdit();
  DWORD listStyle = LBS_COMBOBOX | LBS_NOTIFY | (style_ & WS_VSCROLL);
  if (style_ & CBS_OWNERDRAWFIXED) listStyle |= LBS_OWNERDRAWFIXED;
  if (style_ & CBS_OWNERDRAWVARIABLE) listStyle |= LBS_OWNERDRAWVARIABLE;
  if (style_ & CBS_SORT) listStyle |= LBS_SORT;
  if (style_ & CBS_HASSTRINGS) listStyle |= LBS_HASSTRINGS;
  if (style_ & CBS_NOINTEGRALHEIGHT) listStyle |= LBS_NOINTEGRALHEIGHT;
  if (style_ & CBS_DISABLENOSCROLL) listStyle |= LBS_DISABLENOSCROLL;
  HWND parent = hwnd_;
  HMENU id = nullptr;
  DWORD exStyle = 0;
  // A simple combo shows its list as a visible child. The others get a pop-up, which is not
  // clipped to the combo's window and starts hidden.
  if (simple()) {
    listStyle |= WS_CHILD | WS_VISIBLE | WS_BORDER;
    id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId));
  } else {
    listStyle |= WS_POPUP | WS_BORDER;
    exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  }
  // The list receives its creation messages inside CreateWindowExW, so the pointer has to be set
  // before the call. It is cleared afterwards in case the list did not take it.
  t_creatingList = this;
  list_ = CreateWindowExW(exStyle, kComboListClass, L"", listStyle, 0, 0, 0, 0, parent, id, nullptr, nullptr);
  t_creatingList = nullptr;
  listObject_ = list_ ? ListBox::from(list_) : nullptr;
  committed_ = -1;
  if (!simple()) {
    RECT rc{};
    GetWindowRect(hwnd_, &rc);
    // This asks for exactly the field's height, which WM_WINDOWPOSCHANGING lets through without
    // taking it for a new open height.
    SetWindowPos(hwnd_, nullptr, 0, 0, rc.right - rc.left, fieldTotal(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  layout();
}

void ComboBox::createEdit() {
  DWORD editStyle = WS_CHILD | WS_VISIBLE | kEsLeft;
  if (style_ & CBS_AUTOHSCROLL) editStyle |= kEsAutoHScroll;
  if (style_ & CBS_UPPERCASE) editStyle |= kEsUpperCase;
  if (style_ & CBS_LOWERCASE) editStyle |= kEsLowerCase;
  // A combo created disabled starts with a disabled edit; later changes reach the edit through
  // WM_ENABLE.
  if (style_ & WS_DISABLED) editStyle |= WS_DISABLED;
  edit_ = CreateWindowExW(0, L"EDIT", L"", editStyle, 0, 0, 0, 0, hwnd_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
  // Without an edit class the field is drawn here, as for a drop-down list.
  if (edit_) subclassEdit();
}

// Adds the sunken edge and one pixel of space, above and below. A field height of 18 gives 18 + 4
// + 2 = 24, and itemRect takes the same 3 pixels off each side to get back to 18.
int ComboBox::fieldTotal() const { return fieldHeight_ + 2 * kEdge + 2; }

RECT ComboBox::buttonRect() const {
  if (simple()) return RECT{0, 0, 0, 0};
  RECT rc{};
  GetClientRect(hwnd_, &rc);
  int right = rc.right - kEdge;
  // The button has the width of a scroll bar but shrinks in a narrow window. With a client width
  // of 100 and a scroll bar width of 17 it spans 81 to 98.
  int width = std::min(GetSystemMetrics(SM_CXVSCROLL), std::max(0, right - kEdge));
  return RECT{right - width, kEdge, right, fieldTotal() - kEdge};
}

RECT ComboBox::itemRect() const {
  RECT rc{};
  GetClientRect(hwnd_, &rc);
  int right = simple() ? rc.right - kEdge - 1 : buttonRect().left - 1;
  // The right side is never less than the left, so a very narrow combo yields an empty rectangle,
  // not an inverted one.
  return RECT{kEdge + 1, kEdge + 1, std::max(kEdge + 1, right), fieldTotal() - kEdge - 1};
}

// Call this after the field height or the window size changes. It moves the edit into the field,
// gives a simple combo's list the space below the field, and moves a list that is open.
void ComboBox::layout() {
  RECT item = itemRect();
  if (edit_)
    SetWindowPos(edit_, nullptr, item.left, item.top, item.right - item.left, item.bottom - item.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (simple() && list_) {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    SetWindowPos(list_, nullptr, 0, fieldTotal(), rc.right, std::max(0, static_cast<int>(rc.bottom) - fieldTotal()),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (dropped_) placeList();
}

// Below the combo, as wide as the combo or the dropped width, tall enough
// for the items up to the height the combo was given.
RECT ComboBox::droppedListRect() const {
  RECT combo{};
  GetWindowRect(hwnd_, &combo);
  int width = std::max(static_cast<int>(combo.right - combo.left), droppedWidth_);
  const int border = 2 * GetSystemMetrics(SM_CYBORDER);
  int items = 0;
  int n = listObject_ ? listObject_->count() : 0;
  for (int i = 0; i < n; ++i) items += listObject_->itemHeight(i);
  int one = listObject_ ? listObject_->itemHeight(0) : fieldHeight_;
  // With ten rows of 16, an open height of 120, a field total of 24 and a border of 2, the room is
  // min(160, 94) = 94. Cutting to whole rows leaves 80, five rows, and the border makes the window
  // 82 high.
  int inside = std::min(items, droppedHeight_ - fieldTotal() - border);
  // Rows of variable height have no common size to round to, so those lists keep the height as it
  // is.
  if (!(style_ & (CBS_NOINTEGRALHEIGHT | CBS_OWNERDRAWVARIABLE)) && one > 0) inside -= inside % one;
  // An empty list, or an open height too small for a row, still gets the room of one row.
  inside = std::max(inside, one);
  return RECT{combo.left, combo.bottom, combo.left + width, combo.bottom + inside + border};
}

void ComboBox::placeList() {
  if (!list_ || simple()) return;
  RECT rc = droppedListRect();
  // The list is shown only once dropped_ is set, so that flag has to be set before a call meant to
  // open it. SWP_NOACTIVATE leaves the activation where it is.
  SetWindowPos(list_, HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
               SWP_NOACTIVATE | (dropped_ ? SWP_SHOWWINDOW : 0));
}

int ComboBox::fontHeight() const { return detail::fontHeight(hwnd_, font_); }

// The handle is stored and passed on but not deleted here, so it stays the caller's. An
// owner-drawn combo keeps the field height its owner chose; the others follow the new font and are
// resized.
void ComboBox::setFont(HFONT font, bool redraw) {
  font_ = font;
  if (edit_) SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
  if (list_) SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
  if (!ownerDrawn()) fieldHeight_ = fontHeight() + 2;
  if (!simple()) {
    RECT rc{};
    GetWindowRect(hwnd_, &rc);
    SetWindowPos(hwnd_, nullptr, 0, 0, rc.right - rc.left, fieldTotal(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  layout();
  if (redraw) InvalidateRect(hwnd_, nullptr, TRUE);
}

void ComboBox::setEditText(LPCWSTR text) {
  if (edit_) {
    // The edit reports changes made by code as it does typed ones. While this count is above zero
    // the WM_COMMAND case ignores them, and a count, unlike a flag, also holds for nested calls.
    ++settingText_;
    SetWindowTextW(edit_, text);
    if (focused_) SendMessageW(edit_, kEmSetSel, 0, -1);
    --settingText_;
  }
  // The combo's own text follows, for readers on other threads.
  DefWindowProcW(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// Copies the selected item's text into the field, or clears the field when the list has no text
// for the selection.
void ComboBox::updateText() {
  int sel = curSel();
  const std::wstring* text = listObject_ ? listObject_->textOf(sel) : nullptr;
  setEditText(text ? text->c_str() : L"");
}

LRESULT ComboBox::getText(UINT message, WPARAM wParam, LPARAM lParam) {
  // What the person types exists only in the edit, so the edit answers when there is one; the
  // combo's own copy is written only by setEditText.
  if (edit_) return SendMessageW(edit_, message, wParam, lParam);
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// A drop-down list shows only its items: other text is refused.
LRESULT ComboBox::setText(LPCWSTR text) {
  if (dropDownList()) {
    int found = static_cast<int>(toList(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
    if (found < 0) return CB_ERR;
    toList(LB_SETCURSEL, static_cast<WPARAM>(found), 0);
    // Recorded as already known to the parent, since no notification is sent for a choice made by
    // setting the text.
    committed_ = found;
    updateText();
    return TRUE;
  }
  setEditText(text ? text : L"");
  return TRUE;
}

void ComboBox::drawField(HDC hdc, const RECT& field) {
  const int sel = curSel();
  // Only a closed, focused combo without an edit marks its field; an edit shows the focus itself.
  const bool highlight = focused_ && !dropped_ && !edit_;
  if (ownerDrawn()) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    // With no selection the item number is -1, which tells the owner to draw an empty field.
    dis.itemID = static_cast<UINT>(sel);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) |
                    (IsWindowEnabled(hwnd_) ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd_;
    dis.hDC = hdc;
    dis.rcItem = field;
    dis.itemData = listObject_ ? listObject_->dataOf(sel) : 0;
    // The owner may change the context while drawing; restoring it keeps that from reaching the
    // rest of paint.
    int saved = SaveDC(hdc);
    if (HWND parent = GetParent(hwnd_)) SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    RestoreDC(hdc, saved);
    return;
  }
  // The extra character is room for the terminator, and the string is then cut to what was copied:
  // "Red" takes a buffer of 4 and ends with length 3.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, &text[0], static_cast<int>(text.size()))));
  int saved = SaveDC(hdc);
  if (highlight) {
    FillRect(hdc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  SetBkMode(hdc, TRANSPARENT);
  RECT textRect = field;
  textRect.left += 1;
  DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  RestoreDC(hdc, saved);
  if (highlight) DrawFocusRect(hdc, &field);
}

void ComboBox::paint() {
  PAINTSTRUCT ps{};
  HDC hdc = BeginPaint(hwnd_, &ps);
  if (!hdc) return;
  HGDIOBJ oldFont = SelectObject(hdc, controlFont(font_));
  // The default colours are set before the parent is asked, so that whatever the parent sets in
  // its reply wins.
  SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd_) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  HBRUSH brush = nullptr;
  if (HWND parent = GetParent(hwnd_)) {
    UINT kind = edit_ ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX;
    brush = reinterpret_cast<HBRUSH>(
        SendMessageW(parent, kind, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd_)));
  }
  if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
  RECT client{};
  GetClientRect(hwnd_, &client);
  // In a simple combo the list covers the space below the field, so only the field is framed. In
  // the others the field is the whole window.
  RECT frame{0, 0, client.right, simple() ? fieldTotal() : client.bottom};
  FillRect(hdc, &frame, brush);
  RECT edge = frame;
  DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
  if (!simple()) {
    RECT button = buttonRect();
    DrawFrameControl(hdc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (dropped_ ? DFCS_PUSHED : 0) | (IsWindowEnabled(hwnd_) ? 0 : DFCS_INACTIVE));
  }
  if (!edit_) drawField(hdc, itemRect());
  SelectObject(hdc, oldFont);
  EndPaint(hwnd_, &ps);
}

// CB_ messages are tried first; the switch below sees only what handleComboMessage reports as not
// its own. A case that breaks out of the switch ends in the default procedure.
LRESULT ComboBox::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = true;
  LRESULT result = handleComboMessage(message, wParam, lParam, handled);
  if (handled) return result;
  switch (message) {
    case WM_CREATE:
      create();
      return 0;
    case WM_DESTROY:
      if (listObject_) listObject_->stopDropTracking();
      dropped_ = false;
      // The pop-up is not a child of the combo, so it is destroyed here; a simple combo's list
      // goes with its parent.
      if (list_ && !simple()) DestroyWindow(list_);
      return 0;
    case WM_WINDOWPOSCHANGING: {
      // The height given to a drop-down combo is its height when open; the
      // window itself keeps the height of its selection field.
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      bool placeOpenList = false;
      // A request for a height of 200 is stored as the open height and cut to the field's, say 24.
      // A request that already equals the field's height leaves the open height alone.
      if (!simple() && !(wp->flags & SWP_NOSIZE) && wp->cy != fieldTotal()) {
        // The field keeps its height, so no WM_SIZE follows: an open list
        // takes the new height here (its owner sizes it to the items that
        // came in while it was open).
        placeOpenList = dropped_ && wp->cy != droppedHeight_;
        droppedHeight_ = wp->cy;
        wp->cy = fieldTotal();
      }
      const LRESULT result = DefWindowProcW(hwnd_, message, wParam, lParam);
      if (placeOpenList) placeList();
      return result;
    }
    case WM_SIZE:
      layout();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, because paint fills it itself; erasing as well would
      // flicker.
      return 1;
    case WM_SETFONT:
      setFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT:
      return setText(reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return getText(message, wParam, lParam);
    case WM_ENABLE:
      if (edit_) EnableWindow(edit_, wParam != 0);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
      // With an edit the focus is passed on to it, and the combo's own focus handling runs only
      // when there is none.
      if (edit_)
        SetFocus(edit_);
      else
        onFocusIn();
      return 0;
    case WM_KILLFOCUS:
      if (!edit_) onFocusOut(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_GETDLGCODE:
      // While the list is open the combo asks for all keys, so that in a dialog Enter and Escape
      // reach it and do not press the dialog's buttons.
      return DLGC_WANTCHARS | DLGC_WANTARROWS | (dropped_ ? DLGC_WANTALLKEYS : 0);
    case WM_KEYDOWN:
      if (onKey(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_SYSKEYDOWN:
      if (onSysKey(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_CHAR:
      // Typed characters go to the list, which holds the items. Enter and Escape also arrive as
      // characters after their key-down and are kept from it.
      if (!edit_ && wParam != VK_RETURN && wParam != VK_ESCAPE && list_) toList(WM_CHAR, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      onButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSEWHEEL:
      if (dropped_) {
        toList(message, wParam, lParam);
        return 0;
      }
      // A closed box turns its choice only while the person works in it: the
      // wheel goes to the window under the pointer, and a page scrolled past
      // the box must leave its choice alone.
      if (GetFocus() != hwnd_ && (edit_ == nullptr || GetFocus() != edit_)) break;
      onKey(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? VK_UP : VK_DOWN);
      return 0;
    case WM_COMMAND: {
      HWND from = reinterpret_cast<HWND>(lParam);
      const int code = HIWORD(wParam);
      if (from && from == list_) {
        if (code == LBN_SELCHANGE) onListSelChange();
        if (code == LBN_DBLCLK) notify(CBN_DBLCLK);
        if (code == LBN_ERRSPACE) notify(CBN_ERRSPACE);
      } else if (from && from == edit_ && !settingText_) {
        if (code == kEnUpdate) notify(CBN_EDITUPDATE);
        if (code == kEnChange) notify(CBN_EDITCHANGE);
      }
      return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
      HWND parent = GetParent(hwnd_);
      // The parent receives the context and the child's own handle unchanged, and its brush goes
      // back to the child.
      return parent ? SendMessageW(parent, message, wParam, lParam) : 0;
    }
    case WM_DRAWITEM: {
      // The list's items, drawn by the combo's owner as the combo's own.
      auto* from = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (!from || from->hwndItem != list_) break;
      // Works on a copy: only the type, identifier and window are changed to the combo's, while
      // item number, state, rectangle and context stay those of the list.
      DRAWITEMSTRUCT dis = *from;
      dis.CtlType = ODT_COMBOBOX;
      dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
      dis.hwndItem = hwnd_;
      HWND parent = GetParent(hwnd_);
      if (parent) SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      return TRUE;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// Answers the CB_ messages. For anything else it sets handled to false, and then its result has no
// meaning.
LRESULT ComboBox::handleComboMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  // Many messages carry an index here, and -1 has to survive the cast because several cases give
  // it a meaning of its own.
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_DELETESTRING: {
      UINT lm = message == CB_ADDSTRING ? LB_ADDSTRING : message == CB_DELETESTRING ? LB_DELETESTRING : LB_INSERTSTRING;
      // Has to be read before the item goes; afterwards the index may name another item or none.
      bool wasSelected = message == CB_DELETESTRING && index == curSel();
      LRESULT result = toList(lm, wParam, lParam);
      // Adding or removing an item can move the selection to another index, so the recorded one is
      // read again. A failed deletion changes nothing and leaves it alone.
      if (message != CB_DELETESTRING || result >= 0) committed_ = curSel();
      // Only a drop-down list must match an item, so only it loses the text of a deleted
      // selection; an edit keeps what it holds.
      if (wasSelected && result >= 0 && dropDownList()) updateText();
      if (dropped_) placeList();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return result;
    }
    case CB_RESETCONTENT:
      toList(LB_RESETCONTENT, 0, 0);
      committed_ = -1;
      setEditText(L"");
      if (dropped_) placeList();
      return CB_OKAY;
    case CB_GETCOUNT:
      return toList(LB_GETCOUNT, 0, 0);
    case CB_GETLBTEXT:
      return toList(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return toList(LB_GETTEXTLEN, wParam, lParam);
    case CB_SETITEMDATA:
      return toList(LB_SETITEMDATA, wParam, lParam);
    case CB_GETITEMDATA:
      return toList(LB_GETITEMDATA, wParam, lParam);
    case CB_FINDSTRING:
      return toList(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
      return toList(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
      LRESULT found = toList(LB_SELECTSTRING, wParam, lParam);
      if (found >= 0) {
        // Selections made by message are recorded as known, and this code sends no notification
        // for them.
        committed_ = static_cast<int>(found);
        updateText();
      }
      return found;
    }
    case CB_SETCURSEL: {
      LRESULT result = toList(LB_SETCURSEL, wParam, lParam);
      committed_ = curSel();
      // LB_SETCURSEL answers LB_ERR for -1 even though it clears the selection, so that case is
      // let through to clear the text too. Any other failure leaves the text as it was.
      if (result >= 0 || index == -1) updateText();
      return result;
    }
    case CB_GETCURSEL:
      return toList(LB_GETCURSEL, 0, 0);
    case CB_GETTOPINDEX:
      return toList(LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX:
      return toList(LB_SETTOPINDEX, wParam, 0);
    case CB_GETHORIZONTALEXTENT:
      return toList(LB_GETHORIZONTALEXTENT, 0, 0);
    case CB_SETHORIZONTALEXTENT:
      return toList(LB_SETHORIZONTALEXTENT, wParam, 0);
    case CB_INITSTORAGE:
      return toList(LB_INITSTORAGE, wParam, lParam);
    case CB_SETITEMHEIGHT: {
      // An index of -1 means the selection field, other values a row in the list. Only the field's
      // height changes the size of the combo's window.
      if (index != -1) {
        LRESULT result = toList(LB_SETITEMHEIGHT, wParam, lParam);
        if (dropped_) placeList();
        return result;
      }
      int height = LOWORD(lParam);
      // Heights from 1 to 255 are accepted, read from the low word only.
      if (height <= 0 || height > 255) return CB_ERR;
      fieldHeight_ = height;
      if (!simple()) {
        RECT rc{};
        GetWindowRect(hwnd_, &rc);
        SetWindowPos(hwnd_, nullptr, 0, 0, rc.right - rc.left, fieldTotal(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      layout();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
      return index == -1 ? fieldHeight_ : toList(LB_GETITEMHEIGHT, wParam, 0);
    case CB_SHOWDROPDOWN:
      if (wParam)
        dropDown(false);
      else
        closeUp(false, false);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return dropped_ ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out) return CB_ERR;
      RECT rc{};
      GetWindowRect(hwnd_, &rc);
      if (!simple()) {
        rc.right = rc.left + std::max(static_cast<int>(rc.right - rc.left), droppedWidth_);
        // Reports the open height the combo was given, not the size of the list as fitted to its
        // items. With 120 given and a field of 24 the rectangle is 120 high.
        rc.bottom = rc.top + std::max(droppedHeight_, fieldTotal());
      }
      *out = rc;
      return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
    case CB_GETDROPPEDWIDTH: {
      if (message == CB_SETDROPPEDWIDTH) {
        if (index < 0) return CB_ERR;
        droppedWidth_ = index;
        if (dropped_) placeList();
      }
      RECT rc{};
      GetWindowRect(hwnd_, &rc);
      // Both messages answer the width in effect: setting 50 on a combo 100 wide stores 50 but
      // answers 100.
      return std::max(static_cast<int>(rc.right - rc.left), droppedWidth_);
    }
    case CB_SETEXTENDEDUI:
      extendedUI_ = wParam != 0;
      return CB_OKAY;
    case CB_GETEXTENDEDUI:
      return extendedUI_ ? TRUE : FALSE;
    case CB_LIMITTEXT:
      if (edit_) SendMessageW(edit_, kEmLimitText, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL:
      return edit_ ? SendMessageW(edit_, kEmGetSel, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      if (!edit_) return CB_ERR;
      // The two ends come packed as 16-bit words and are widened with their sign, so 0xFFFF
      // arrives at the edit as -1. An end of -1 selects to the end of the text.
      SendMessageW(edit_, kEmSetSel, static_cast<WPARAM>(static_cast<INT_PTR>(static_cast<SHORT>(LOWORD(lParam)))),
                   static_cast<LPARAM>(static_cast<SHORT>(HIWORD(lParam))));
      return TRUE;
    case CB_GETCOMBOBOXINFO: {
      auto* info = reinterpret_cast<COMBOBOXINFO*>(lParam);
      // The caller must fill in the structure's size beforehand; any other size is refused before
      // a field is written.
      if (!info || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
      info->rcItem = itemRect();
      info->rcButton = buttonRect();
      info->stateButton = simple() ? STATE_SYSTEM_INVISIBLE : (dropped_ ? STATE_SYSTEM_PRESSED : 0);
      info->hwndCombo = hwnd_;
      info->hwndItem = edit_ ? edit_ : hwnd_;
      info->hwndList = list_;
      return TRUE;
    }
    case CB_GETLOCALE:
    case CB_SETLOCALE:
      return 0;
    case CB_DIR:
      return CB_ERR;
    default:
      handled = false;
      return 0;
  }
}

void registerComboBoxClass() {
  // CS_DBLCLKS makes the second of two quick clicks arrive as a double-click message, which handle
  // treats like a button press.
  registerControlClass(L"COMBOBOX", &ComboBox::proc, 0, CS_DBLCLKS);
}

}  // namespace detail
}  // namespace controls
