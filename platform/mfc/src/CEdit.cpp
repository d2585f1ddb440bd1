/*
 * Wraps the system edit control: nearly every method turns its arguments into one window message
 * and casts the answer back. The text, selection, limits and undo state live in the control, so
 * nothing is cached here and the window must exist before the methods are of use.
 */
#include <afxwin.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// Widens with the sign, so -1, which several edit messages treat specially, arrives as -1 in 64
// bits too.
WPARAM toWParam(int value) { return static_cast<WPARAM>(static_cast<INT_PTR>(value)); }

}  // namespace

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(L"EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

// Packs the start into the low word and the end into the high one; positions above 65535 need the
// overload with two ints.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL, 0, 0)); }

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  // Both stay 0 if the message leaves them unwritten.
  DWORD start = 0, end = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  nStartChar = static_cast<int>(start);
  nEndChar = static_cast<int>(end);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  // The halves are read as signed, so 0xFFFF0000 becomes 0 and -1, which selects everything.
  SetSel(static_cast<int>(static_cast<short>(LOWORD(dwSelection))), static_cast<int>(static_cast<short>(HIWORD(dwSelection))),
         bNoScroll);
}

// 0 and -1 select the whole text; a start of -1 removes the selection.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  SendMessage(EM_SETSEL, toWParam(nStartChar), nEndChar);
  if (!bNoScroll) SendMessage(EM_SCROLLCARET, 0, 0);
}

void CEdit::ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo) {
  // With nothing selected, the text is inserted at the caret.
  SendMessage(EM_REPLACESEL, bCanUndo ? TRUE : FALSE, reinterpret_cast<LPARAM>(lpszNewText));
}

void CEdit::Clear() { SendMessage(WM_CLEAR, 0, 0); }
void CEdit::Copy() { SendMessage(WM_COPY, 0, 0); }
void CEdit::Cut() { SendMessage(WM_CUT, 0, 0); }
void CEdit::Paste() { SendMessage(WM_PASTE, 0, 0); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO, 0, 0)); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO, 0, 0)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER, 0, 0); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY, 0, 0)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, bModified ? TRUE : FALSE, 0); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly ? TRUE : FALSE, 0)); }

void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, toWParam(nChars), 0); }
// The limit holds back typing and pasting; it does not shorten text already there.
void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax, 0); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT, 0, 0)); }

int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT, 0, 0)); }

// The buffer's first WORD must already hold its size in characters, as the overload below
// arranges.
int CEdit::GetLine(int nIndex, LPWSTR lpszBuffer) const {
  return static_cast<int>(SendMessage(EM_GETLINE, toWParam(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

int CEdit::GetLine(int nIndex, LPWSTR lpszBuffer, int nMaxLength) const {
  if (!lpszBuffer || nMaxLength <= 0) return 0;
  // The message wants the size in the buffer's first character; a buffer of
  // one character still gets its size that way.
  const WORD size = static_cast<WORD>(std::min(nMaxLength, 0xFFFF));
  // The control overwrites this with the line's text but adds no terminator, so callers must go by
  // the returned count. A size of 70000 was cut to 65535 to fit the WORD.
  lpszBuffer[0] = static_cast<WCHAR>(size);
  return GetLine(nIndex, lpszBuffer);
}

int CEdit::LineIndex(int nLine) const { return static_cast<int>(SendMessage(EM_LINEINDEX, toWParam(nLine), 0)); }
// EM_LINELENGTH takes a character index and measures the line holding it, so for line n pass
// LineIndex(n).
int CEdit::LineLength(int nLine) const { return static_cast<int>(SendMessage(EM_LINELENGTH, toWParam(nLine), 0)); }
int CEdit::LineFromChar(int nIndex) const { return static_cast<int>(SendMessage(EM_LINEFROMCHAR, toWParam(nIndex), 0)); }
int CEdit::GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE, 0, 0)); }
// The message wants characters first and lines second, the reverse of the parameters here.
void CEdit::LineScroll(int nLines, int nChars) { SendMessage(EM_LINESCROLL, toWParam(nChars), nLines); }

CPoint CEdit::PosFromChar(UINT nChar) const {
  const LRESULT r = SendMessage(EM_POSFROMCHAR, nChar, 0);
  // The signed macros matter for text scrolled out of view: a low word of 0xFFF6 is x = -10, not
  // 65526.
  return CPoint(GET_X_LPARAM(r), GET_Y_LPARAM(r));
}

int CEdit::CharFromPos(CPoint pt) const {
  // The low word of the result is the character index, the high word its line.
  return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)));
}

void CEdit::SetPasswordChar(WCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<WPARAM>(ch), 0); }
WCHAR CEdit::GetPasswordChar() const { return static_cast<WCHAR>(SendMessage(EM_GETPASSWORDCHAR, 0, 0)); }

void CEdit::SetMargins(UINT nLeft, UINT nRight) {
  SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(nLeft, nRight));
}

DWORD CEdit::GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS, 0, 0)); }
void CEdit::GetRect(LPRECT lpRect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
void CEdit::SetRect(LPCRECT lpRect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
// Unlike SetRect, this does not repaint the control.
void CEdit::SetRectNP(LPCRECT lpRect) { SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(lpRect)); }

BOOL CEdit::SetCueBanner(LPCWSTR lpszText, BOOL fDrawIfFocused) {
  return static_cast<BOOL>(SendMessage(EM_SETCUEBANNER, fDrawIfFocused ? TRUE : FALSE, reinterpret_cast<LPARAM>(lpszText)));
}

BOOL CEdit::GetCueBanner(LPWSTR lpszText, int cchText) const {
  return static_cast<BOOL>(SendMessage(EM_GETCUEBANNER, reinterpret_cast<WPARAM>(lpszText), cchText));
}
