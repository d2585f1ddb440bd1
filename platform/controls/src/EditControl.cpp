// The "EDIT" window class: messages, keyboard, mouse, clipboard and the
// notifications its parent receives.

#include <gdi/VisualStyle.h>
#include <win/dialogs.h>
#include <win/scrollbar.h>

#include <algorithm>
#include <cstring>

#include "ControlSupport.h"
#include "EditWindow.h"
#include "Registration.h"

namespace controls {
namespace detail {

namespace {

// Limits of EM_LIMITTEXT 0.
const UINT kLargestSingleLine = 0x7FFFFFFE;
const UINT kLargestMultiLine = 0xFFFFFFFF;

EditWindow* editOf(HWND hwnd) { return reinterpret_cast<EditWindow*>(GetWindowLongPtrW(hwnd, 0)); }

void notify(EditWindow& e, WORD code) {
  HWND parent = GetParent(e.hwnd());
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(e.hwnd()), code), reinterpret_cast<LPARAM>(e.hwnd()));
}

// Keeps the text the window manager holds in step, so that the text of the
// window reads the same from every thread.
void syncWindowText(EditWindow& e) { DefWindowProcW(e.hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(e.model.text().c_str())); }

// After the caret or selection moved without the text changing.
void showSelection(EditWindow& e) {
  e.scrollToCaret();
  InvalidateRect(e.hwnd(), nullptr, TRUE);
  e.placeCaret();
}

// After the text changed: EN_UPDATE before the new text shows, EN_CHANGE
// after it has (unless `sendChange` is false).
void textChanged(EditWindow& e, bool sendChange = true) {
  e.relayout();
  e.scrollToCaret();
  syncWindowText(e);
  notify(e, EN_UPDATE);
  InvalidateRect(e.hwnd(), nullptr, TRUE);
  UpdateWindow(e.hwnd());
  e.placeCaret();
  if (sendChange) notify(e, EN_CHANGE);
}

// Puts user input (typed, pasted or replaced) in place of the selection,
// under the styles, the limit and the room the edit has. True when the text
// changed.
bool insertInput(EditWindow& e, const std::wstring& input, bool canUndo, bool typing) {
  bool refused = false;
  std::wstring text = filterInput(input, e.style(), refused);
  if (refused) return false;
  bool tooLong = false;
  const int room = e.model.room();
  if (static_cast<int>(text.size()) > room) {
    tooLong = true;
    int keep = room;
    // A line break goes whole or not at all.
    if (keep > 0 && text[keep - 1] == L'\r' && keep < static_cast<int>(text.size()) && text[keep] == L'\n') --keep;
    text.resize(keep);
  }
  if (tooLong) notify(e, EN_MAXTEXT);
  if (text.empty() && !e.model.hasSelection()) return false;
  if (tooLong && text.empty()) return false;
  const EditModel before = e.model;
  if (!e.model.replaceSelection(text, canUndo, typing)) return false;
  e.relayout();
  if (!e.fits()) {
    // An edit that does not scroll takes no more than it can show.
    e.model = before;
    e.relayout();
    notify(e, EN_MAXTEXT);
    return false;
  }
  textChanged(e);
  return true;
}

void deleteSelection(EditWindow& e) {
  if (e.model.replaceSelection(std::wstring(), true)) textChanged(e);
}

bool copySelection(EditWindow& e) {
  if (e.password() || !e.model.hasSelection()) return false;
  return putClipboardText(e.hwnd(), e.model.selectedText());
}

void paste(EditWindow& e) {
  if (e.readOnly()) return;
  const std::wstring text = clipboardText(e.hwnd());
  if (!text.empty()) insertInput(e, text, true, false);
}

void undo(EditWindow& e) {
  if (e.readOnly() || !e.model.undo()) return;
  textChanged(e);
}

void selectAll(EditWindow& e) {
  e.model.setSelection(0, e.model.length());
  showSelection(e);
}

// Moves the caret; with `extend` the anchor stays and the selection grows.
void moveCaret(EditWindow& e, int pos, bool extend) {
  e.model.setSelection(extend ? e.model.anchor() : pos, pos);
  showSelection(e);
}

// Where an arrow key without Shift takes a selection: to its edge.
int collapseTarget(EditWindow& e, UINT key) {
  return (key == VK_LEFT || key == VK_UP) ? e.model.selStart() : e.model.selEnd();
}

// The position `lines` lines up or down from the caret, at the caret's x.
int lineTarget(EditWindow& e, int lines) {
  const EditLayout& layout = e.layout();
  const int caret = e.model.caret();
  const int line = layout.lineOf(caret);
  const int target = std::max(0, std::min(line + lines, layout.lineCount() - 1));
  if (target == line) return caret;
  const int x = e.positionOf(caret).x;
  return layout.posAt(target, x - e.positionOf(layout.line(target).start).x);
}

void keyDown(EditWindow& e, UINT key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  EditModel& m = e.model;
  const EditLayout& layout = e.layout();
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT: {
      int pos;
      if (control)
        pos = key == VK_LEFT ? m.wordStart(m.caret()) : m.nextWordStart(m.caret());
      else if (!shift && m.hasSelection())
        pos = collapseTarget(e, key);
      else
        pos = key == VK_LEFT ? m.previous(m.caret()) : m.next(m.caret());
      moveCaret(e, pos, shift);
      break;
    }
    case VK_UP:
    case VK_DOWN:
      if (!e.multiLine()) {
        // A single-line edit treats them as Left and Right.
        keyDown(e, key == VK_UP ? VK_LEFT : VK_RIGHT);
        break;
      }
      moveCaret(e, lineTarget(e, key == VK_UP ? -1 : 1), shift);
      break;
    case VK_PRIOR:
    case VK_NEXT:
      if (e.multiLine()) {
        const int page = e.visibleLines();
        e.scrollLines(key == VK_PRIOR ? -page : page);
        moveCaret(e, lineTarget(e, key == VK_PRIOR ? -page : page), shift);
      }
      break;
    case VK_HOME:
    case VK_END: {
      int pos;
      if (control || !e.multiLine()) {
        pos = key == VK_HOME ? 0 : m.length();
      } else {
        const EditLine& l = layout.line(layout.lineOf(m.caret()));
        pos = key == VK_HOME ? l.start : l.start + l.length;
      }
      moveCaret(e, pos, shift);
      break;
    }
    case VK_DELETE:
      if (e.readOnly()) break;
      if (shift) {
        // Shift+Delete cuts.
        SendMessageW(e.hwnd(), WM_CUT, 0, 0);
        break;
      }
      if (!m.hasSelection()) m.setSelection(m.caret(), m.next(m.caret()));
      deleteSelection(e);
      break;
    case VK_INSERT:
      if (control) SendMessageW(e.hwnd(), WM_COPY, 0, 0);
      if (shift) SendMessageW(e.hwnd(), WM_PASTE, 0, 0);
      break;
    default:
      break;
  }
}

void character(EditWindow& e, wchar_t c) {
  EditModel& m = e.model;
  switch (c) {
    case 0x01:  // Ctrl+A
      selectAll(e);
      return;
    case 0x03:  // Ctrl+C
      SendMessageW(e.hwnd(), WM_COPY, 0, 0);
      return;
    case 0x16:  // Ctrl+V
      SendMessageW(e.hwnd(), WM_PASTE, 0, 0);
      return;
    case 0x18:  // Ctrl+X
      SendMessageW(e.hwnd(), WM_CUT, 0, 0);
      return;
    case 0x1A:  // Ctrl+Z
      SendMessageW(e.hwnd(), WM_UNDO, 0, 0);
      return;
    default:
      break;
  }
  if (e.readOnly()) return;
  if (c == 0x08) {
    if (!m.hasSelection()) m.setSelection(m.caret(), m.previous(m.caret()));
    deleteSelection(e);
    return;
  }
  if (c == L'\r' || c == L'\n') {
    if (e.multiLine()) insertInput(e, L"\r\n", true, true);
    return;
  }
  if (c == L'\t') {
    if (e.multiLine()) insertInput(e, L"\t", true, true);
    return;
  }
  // Other control characters (Escape, Ctrl with keys that mean nothing here) type nothing.
  if (c < 0x20 || c == 0x7F) return;
  insertInput(e, std::wstring(1, c), true, true);
}

UINT dialogCode(EditWindow& e, const MSG* msg) {
  UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (e.multiLine() && (e.style() & ES_WANTRETURN)) {
    // Enter is its own, Tab and Escape still move around the dialog.
    const bool dialogKey = msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_TAB || msg->wParam == VK_ESCAPE);
    if (!dialogKey) code |= DLGC_WANTALLKEYS;
  }
  return code;
}

LRESULT scroll(EditWindow& e, int code, bool vertical, bool notifyParent) {
  if (vertical) {
    int lines = 0;
    switch (code) {
      case SB_LINEUP: lines = -1; break;
      case SB_LINEDOWN: lines = 1; break;
      case SB_PAGEUP: lines = -e.visibleLines(); break;
      case SB_PAGEDOWN: lines = e.visibleLines(); break;
      case SB_TOP: lines = -e.topLine(); break;
      case SB_BOTTOM: lines = e.layout().lineCount(); break;
      default: return 0;
    }
    if (notifyParent) notify(e, EN_VSCROLL);
    lines = e.scrollLines(lines);
    if (lines) {
      InvalidateRect(e.hwnd(), nullptr, TRUE);
      e.placeCaret();
    }
    return MAKELRESULT(static_cast<WORD>(lines), TRUE);
  }
  RECT r = e.formatRect();
  const int page = std::max<int>(1, r.right - r.left);
  int pixels = 0;
  switch (code) {
    case SB_LINEUP: pixels = -page / 8 - 1; break;
    case SB_LINEDOWN: pixels = page / 8 + 1; break;
    case SB_PAGEUP: pixels = -page; break;
    case SB_PAGEDOWN: pixels = page; break;
    case SB_TOP: pixels = -e.xOffset(); break;
    case SB_BOTTOM: pixels = e.layout().widest(); break;
    default: return 0;
  }
  if (notifyParent) notify(e, EN_HSCROLL);
  e.scrollHorizontally(pixels);
  InvalidateRect(e.hwnd(), nullptr, TRUE);
  e.placeCaret();
  return 0;
}

LRESULT getLine(EditWindow& e, int line, LPWSTR buffer) {
  if (!buffer) return 0;
  WORD size;
  std::memcpy(&size, buffer, sizeof size);
  const EditLayout& layout = e.layout();
  if (!e.multiLine()) line = 0;
  if (line < 0 || line >= layout.lineCount()) return 0;
  const EditLine& l = layout.line(line);
  const int n = std::min<int>(size, l.length);
  std::copy(e.model.text().begin() + l.start, e.model.text().begin() + l.start + n, buffer);
  return n;
}

LRESULT lineLength(EditWindow& e, LPARAM index) {
  const EditLayout& layout = e.layout();
  const EditModel& m = e.model;
  if (!e.multiLine()) return m.length();
  if (index == -1) {
    // The characters not selected on the lines the selection touches.
    const EditLine& first = layout.line(layout.lineOf(m.selStart()));
    const EditLine& last = layout.line(layout.lineOf(m.selEnd()));
    return (m.selStart() - first.start) + (last.start + last.length - m.selEnd());
  }
  if (index < 0 || index > m.length()) return 0;
  return layout.line(layout.lineOf(static_cast<int>(index))).length;
}

LRESULT editMessage(EditWindow& e, UINT msg, WPARAM wParam, LPARAM lParam) {
  EditModel& m = e.model;
  const EditLayout& layout = e.layout();
  switch (msg) {
    case EM_GETSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(m.selStart());
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(m.selEnd());
      return MAKELRESULT(std::min(m.selStart(), 0xFFFF), std::min(m.selEnd(), 0xFFFF));
    case EM_SETSEL: {
      const int start = static_cast<int>(static_cast<INT_PTR>(wParam));
      const int end = static_cast<int>(lParam);
      if (start == -1)
        m.setSelection(m.caret(), m.caret());  // -1 only takes the selection away
      else
        m.setSelection(start, end < 0 ? m.length() : end);
      showSelection(e);
      return 0;
    }
    case EM_REPLACESEL: {
      if (!lParam) return 0;
      // Programs may replace text in a read-only edit; the limit still holds.
      std::wstring text(reinterpret_cast<LPCWSTR>(lParam));
      bool refused;
      std::wstring filtered = filterInput(text, e.style() & ~static_cast<DWORD>(ES_NUMBER), refused);
      if (static_cast<int>(filtered.size()) > m.room()) {
        filtered.resize(m.room());
        notify(e, EN_MAXTEXT);
      }
      if (m.replaceSelection(filtered, wParam != 0)) textChanged(e);
      return 0;
    }
    case EM_LIMITTEXT: {
      UINT limit = static_cast<UINT>(wParam);
      if (limit == 0) limit = e.multiLine() ? kLargestMultiLine : kLargestSingleLine;
      m.setLimit(limit);
      return 0;
    }
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(m.limit());
    case EM_GETMODIFY:
      return m.modified() ? TRUE : FALSE;
    case EM_SETMODIFY:
      m.setModified(wParam != 0);
      return 0;
    case EM_CANUNDO:
      return m.canUndo() ? TRUE : FALSE;
    case EM_UNDO:
      if (e.readOnly() || !m.canUndo()) return FALSE;
      undo(e);
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      m.emptyUndo();
      return 0;
    case EM_SETREADONLY: {
      DWORD style = e.style();
      style = wParam ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY));
      SetWindowLongW(e.hwnd(), GWL_STYLE, static_cast<LONG>(style));
      InvalidateRect(e.hwnd(), nullptr, TRUE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
      if (e.multiLine()) return 0;
      e.setPasswordChar(static_cast<wchar_t>(wParam));
      DWORD style = e.style();
      style = wParam ? (style | ES_PASSWORD) : (style & ~static_cast<DWORD>(ES_PASSWORD));
      SetWindowLongW(e.hwnd(), GWL_STYLE, static_cast<LONG>(style));
      e.relayout();
      showSelection(e);
      return 0;
    }
    case EM_GETPASSWORDCHAR:
      return (e.style() & ES_PASSWORD) ? e.passwordChar() : 0;
    case EM_SCROLLCARET:
      if (e.scrollToCaret()) InvalidateRect(e.hwnd(), nullptr, TRUE);
      e.placeCaret();
      return TRUE;
    case EM_SCROLL:
      return scroll(e, static_cast<int>(wParam), true, false);
    case EM_LINESCROLL: {
      if (!e.multiLine()) return FALSE;
      e.scrollHorizontally(static_cast<int>(static_cast<INT_PTR>(wParam)) * e.averageWidth());
      e.scrollLines(static_cast<int>(lParam));
      InvalidateRect(e.hwnd(), nullptr, TRUE);
      e.placeCaret();
      return TRUE;
    }
    case EM_GETFIRSTVISIBLELINE:
      return e.multiLine() ? e.topLine() : layout.posAt(0, e.xOffset());
    case EM_GETLINECOUNT:
      return e.multiLine() ? layout.lineCount() : 1;
    case EM_LINEINDEX: {
      int line = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (line == -1) line = layout.lineOf(m.caret());
      if (!e.multiLine()) return line == 0 ? 0 : -1;
      return line >= 0 && line < layout.lineCount() ? layout.line(line).start : -1;
    }
    case EM_LINELENGTH:
      return lineLength(e, static_cast<LPARAM>(static_cast<INT_PTR>(wParam)));
    case EM_LINEFROMCHAR: {
      if (!e.multiLine()) return 0;
      const INT_PTR index = static_cast<INT_PTR>(wParam);
      return layout.lineOf(index < 0 ? m.selStart() : static_cast<int>(std::min<INT_PTR>(index, m.length())));
    }
    case EM_GETLINE:
      return getLine(e, static_cast<int>(wParam), reinterpret_cast<LPWSTR>(lParam));
    case EM_POSFROMCHAR: {
      const INT_PTR index = static_cast<INT_PTR>(wParam);
      if (index < 0 || index >= m.length()) return -1;
      POINT p = e.positionOf(static_cast<int>(index));
      return MAKELRESULT(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    }
    case EM_CHARFROMPOS: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const int pos = e.positionAt(p);
      return MAKELRESULT(static_cast<WORD>(pos), static_cast<WORD>(layout.lineOf(pos)));
    }
    case EM_SETMARGINS:
      e.setMargins(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)) == -1 ? EC_USEFONTINFO : LOWORD(lParam),
                   static_cast<short>(HIWORD(lParam)) == -1 ? EC_USEFONTINFO : HIWORD(lParam));
      e.relayout();
      showSelection(e);
      return 0;
    case EM_GETMARGINS:
      return MAKELRESULT(e.leftMargin(), e.rightMargin());
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<LPRECT>(lParam) = e.formatRect();
      return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
      e.setFormatRect(reinterpret_cast<const RECT*>(lParam));
      e.relayout();
      if (msg == EM_SETRECT) InvalidateRect(e.hwnd(), nullptr, TRUE);
      e.placeCaret();
      return 0;
    case EM_SETCUEBANNER:
      if (e.multiLine()) return FALSE;
      e.cue = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      e.cueWhenFocused = wParam != 0;
      InvalidateRect(e.hwnd(), nullptr, TRUE);
      return TRUE;
    case EM_GETCUEBANNER: {
      LPWSTR buffer = reinterpret_cast<LPWSTR>(wParam);
      const int size = static_cast<int>(lParam);
      if (!buffer || size <= 0 || e.multiLine()) return FALSE;
      const int n = std::min<int>(size - 1, static_cast<int>(e.cue.size()));
      std::copy(e.cue.begin(), e.cue.begin() + n, buffer);
      buffer[n] = L'\0';
      return TRUE;
    }
    default:
      return DefWindowProcW(e.hwnd(), msg, wParam, lParam);
  }
}

LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* e = new EditWindow(hwnd);
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(e));
    auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) e->model.setText(cs->lpszName);
    e->relayout();
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  EditWindow* e = editOf(hwnd);
  if (!e) return DefWindowProcW(hwnd, msg, wParam, lParam);
  EditModel& m = e->model;
  switch (msg) {
    case WM_NCDESTROY: {
      SetWindowLongPtrW(hwnd, 0, 0);
      delete e;
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    case WM_DESTROY:
      if (win::GetCaretState().hwnd == hwnd) DestroyCaret();
      return 0;
    case WM_SETTEXT: {
      m.setText(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
      // A multi-line field filled by its window was not edited by the user.
      textChanged(*e, !e->multiLine());
      return TRUE;
    }
    case WM_GETTEXT: {
      LPWSTR buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      const int n = std::min<int>(static_cast<int>(wParam) - 1, m.length());
      std::copy(m.text().begin(), m.text().begin() + n, buffer);
      buffer[n] = L'\0';
      return n;
    }
    case WM_GETTEXTLENGTH:
      return m.length();
    case WM_SETFONT:
      e->setFont(reinterpret_cast<HFONT>(wParam));
      e->relayout();
      if (e->focused) {
        CreateCaret(hwnd, nullptr, 1, e->lineHeight());
        ShowCaret(hwnd);
      }
      e->scrollToCaret();
      e->placeCaret();
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(e->font());
    case WM_CREATE:
      // The flat look keeps text off the field's edges.
      if (gdi::flatLook()) {
        const int margin = gdi::styleMetrics().editMargin;
        e->setMargins(EC_LEFTMARGIN | EC_RIGHTMARGIN, margin, margin);
      }
      e->relayout();
      e->scrollToCaret();
      InvalidateRect(hwnd, nullptr, TRUE);
      e->placeCaret();
      return 0;
    case WM_SIZE:
    case WM_STYLECHANGED:
      e->relayout();
      e->scrollToCaret();
      InvalidateRect(hwnd, nullptr, TRUE);
      e->placeCaret();
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
      e->focused = true;
      CreateCaret(hwnd, nullptr, 1, e->lineHeight());
      e->placeCaret();
      ShowCaret(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      notify(*e, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      e->focused = false;
      e->selecting = false;
      if (win::GetCaretState().hwnd == hwnd) DestroyCaret();
      InvalidateRect(hwnd, nullptr, TRUE);
      notify(*e, EN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return dialogCode(*e, reinterpret_cast<const MSG*>(lParam));
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (GetFocus() != hwnd) return 0;
      const int pos = e->positionAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      moveCaret(*e, pos, (wParam & MK_SHIFT) != 0);
      e->selecting = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (e->selecting && GetCapture() == hwnd)
        moveCaret(*e, e->positionAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), true);
      return 0;
    case WM_LBUTTONUP:
      if (e->selecting) {
        e->selecting = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      e->selecting = false;
      return 0;
    case WM_LBUTTONDBLCLK: {
      int start, end;
      m.wordAt(e->positionAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), start, end);
      m.setSelection(start, end);
      showSelection(*e);
      return 0;
    }
    case WM_MOUSEWHEEL:
      if (!e->multiLine()) return 0;
      notify(*e, EN_VSCROLL);
      if (e->scrollLines(-3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA)) {
        InvalidateRect(hwnd, nullptr, TRUE);
        e->placeCaret();
      }
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      scroll(*e, LOWORD(wParam), msg == WM_VSCROLL, true);
      return 0;
    case WM_KEYDOWN:
      keyDown(*e, static_cast<UINT>(wParam));
      return 0;
    case WM_CHAR:
      character(*e, static_cast<wchar_t>(wParam));
      return 0;
    case WM_COPY:
      copySelection(*e);
      return 0;
    case WM_CUT:
      // A password never leaves its field, and a read-only text stays whole.
      if (!e->readOnly() && !e->password() && copySelection(*e)) deleteSelection(*e);
      return 0;
    case WM_PASTE:
      paste(*e);
      return 0;
    case WM_CLEAR:
      if (!e->readOnly()) deleteSelection(*e);
      return 0;
    case WM_UNDO:
      if (e->readOnly() || !m.canUndo()) return FALSE;
      undo(*e);
      return TRUE;
    case WM_ERASEBKGND:
      // The paint fills the background with the parent's brush.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (HDC hdc = BeginPaint(hwnd, &ps)) {
        e->paint(hdc);
        EndPaint(hwnd, &ps);
      }
      return 0;
    }
    case WM_PRINTCLIENT:
      e->paint(reinterpret_cast<HDC>(wParam));
      return 0;
    default:
      return editMessage(*e, msg, wParam, lParam);
  }
}

}  // namespace

void registerEditClass() {
  registerControlClass(WC_EDITW, &editProc, sizeof(EditWindow*), CS_DBLCLKS, IDC_IBEAM);
}

}  // namespace detail
}  // namespace controls
