/*
 * Turns method calls into messages for a rich edit window. The control keeps the text, selection,
 * formatting and undo history, so nothing is cached here, and a window must exist before anything
 * but the two creation methods is used. Most methods pack their arguments into WPARAM and LPARAM
 * and cast the reply back. GetSelText and GetTextRange do more: they size a buffer from a
 * character range, then let the control fill it.
 */
#include <afxcmn.h>

#include <vector>

#include "MessageParams.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

using mfc::ptr;

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(RICHEDIT_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CRichEditCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::CreateEx(dwExStyle, RICHEDIT_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

long CRichEditCtrl::GetTextLength() const { return static_cast<long>(SendMessage(WM_GETTEXTLENGTH)); }
void CRichEditCtrl::GetSel(CHARRANGE& cr) const { SendMessage(EM_EXGETSEL, 0, ptr(&cr)); }
void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
  CHARRANGE cr{};
  GetSel(cr);
  nStartChar = cr.cpMin;
  nEndChar = cr.cpMax;
}
void CRichEditCtrl::SetSel(CHARRANGE& cr) { SendMessage(EM_EXSETSEL, 0, ptr(&cr)); }
void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
  // The pair 0, -1 selects the whole text. The casts keep the braces legal where long is wider
  // than LONG.
  CHARRANGE cr{static_cast<LONG>(nStartChar), static_cast<LONG>(nEndChar)};
  SetSel(cr);
}
void CRichEditCtrl::ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo) {
  SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), ptr(lpszNewText));
}
std::wstring CRichEditCtrl::GetSelText() const {
  CHARRANGE cr{};
  GetSel(cr);
  // One extra element holds the terminator: a selection from 4 to 9 needs 5 + 1 = 6. An empty
  // selection still gets one.
  std::vector<wchar_t> buffer(static_cast<size_t>(std::max<LONG>(0, cr.cpMax - cr.cpMin)) + 1);
  const LRESULT n = SendMessage(EM_GETSELTEXT, 0, ptr(buffer.data()));
  return std::wstring(buffer.data(), static_cast<size_t>(n));
}
int CRichEditCtrl::GetTextRange(int nFirst, int nLast, std::wstring& refString) const {
  std::vector<wchar_t> buffer(static_cast<size_t>(std::max(0, nLast - nFirst)) + 1);
  TEXTRANGEW range{{nFirst, nLast}, buffer.data()};
  const int n = static_cast<int>(SendMessage(EM_GETTEXTRANGE, 0, ptr(&range)));
  // Copies by the returned count, so the terminator stays out of refString.
  refString.assign(buffer.data(), static_cast<size_t>(n));
  return n;
}
WORD CRichEditCtrl::GetSelectionType() const { return static_cast<WORD>(SendMessage(EM_SELECTIONTYPE)); }
void CRichEditCtrl::HideSelection(BOOL bHide, BOOL bPerm) {
  SendMessage(EM_HIDESELECTION, static_cast<WPARAM>(bHide), static_cast<LPARAM>(bPerm));
}

BOOL CRichEditCtrl::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
BOOL CRichEditCtrl::CanRedo() const { return static_cast<BOOL>(SendMessage(EM_CANREDO)); }
BOOL CRichEditCtrl::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
BOOL CRichEditCtrl::Redo() { return static_cast<BOOL>(SendMessage(EM_REDO)); }
void CRichEditCtrl::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
// A limit of 0 turns undo off.
UINT CRichEditCtrl::SetUndoLimit(UINT nLimit) { return static_cast<UINT>(SendMessage(EM_SETUNDOLIMIT, nLimit)); }
void CRichEditCtrl::Copy() { SendMessage(WM_COPY); }
void CRichEditCtrl::Cut() { SendMessage(WM_CUT); }
void CRichEditCtrl::Paste() { SendMessage(WM_PASTE); }
void CRichEditCtrl::Clear() { SendMessage(WM_CLEAR); }
BOOL CRichEditCtrl::CanPaste(UINT nFormat) const { return static_cast<BOOL>(SendMessage(EM_CANPASTE, nFormat)); }

// The caller sets cf.cbSize beforehand, here and in the format calls that follow; the control uses
// it to tell which version of the structure it was given.
DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMATW& cf) const {
  return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, ptr(&cf)));
}
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMATW& cf) {
  return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, ptr(&cf)));
}
// Attributes that vary over the selection are missing from the returned mask.
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMATW& cf) const {
  return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, ptr(&cf)));
}
// Only the attributes named in cf.dwMask change.
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMATW& cf) {
  return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, ptr(&cf)));
}
// With SCF_WORD, an empty selection inside a word formats that word.
BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMATW& cf) {
  return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, ptr(&cf)));
}

POINT CRichEditCtrl::GetCharPos(long lChar) const {
  POINTL p{0, 0};
  // Rich edit takes the result pointer in WPARAM and the character index in LPARAM, unlike the
  // plain edit control, which packs the point into its reply.
  SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), lChar);
  return POINT{p.x, p.y};
}
int CRichEditCtrl::CharFromPos(POINT pt) const {
  POINTL p{pt.x, pt.y};
  return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, ptr(&p)));
}
long CRichEditCtrl::LineFromChar(long nIndex) const {
  return static_cast<long>(SendMessage(EM_EXLINEFROMCHAR, 0, nIndex));
}
// Passing -1 asks for the line holding the caret; going through INT_PTR keeps it -1 at pointer
// width.
int CRichEditCtrl::LineIndex(int nLine) const {
  return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(static_cast<INT_PTR>(nLine))));
}
// EM_LINELENGTH reads nLine as a character index, not a line number, so pass a result of
// LineIndex.
int CRichEditCtrl::LineLength(int nLine) const {
  return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(static_cast<INT_PTR>(nLine))));
}
int CRichEditCtrl::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
int CRichEditCtrl::GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
// The message takes columns in WPARAM and lines in LPARAM, the reverse of the parameter order.
void CRichEditCtrl::LineScroll(int nLines, int nChars) {
  SendMessage(EM_LINESCROLL, static_cast<WPARAM>(static_cast<INT_PTR>(nChars)), nLines);
}
long CRichEditCtrl::StreamIn(int nFormat, EDITSTREAM& es) {
  return static_cast<long>(SendMessage(EM_STREAMIN, static_cast<WPARAM>(nFormat), ptr(&es)));
}

// With bDisplay FALSE the text is measured but not drawn. The reply is the index of the first
// character that did not fit, where the next page starts; a null pfr frees the control's cached
// data.
long CRichEditCtrl::FormatRange(FORMATRANGE* pfr, BOOL bDisplay) {
  return static_cast<long>(SendMessage(EM_FORMATRANGE, static_cast<WPARAM>(bDisplay), ptr(pfr)));
}

DWORD CRichEditCtrl::GetEventMask() const { return static_cast<DWORD>(SendMessage(EM_GETEVENTMASK)); }
// Replaces the whole mask and returns the old one, so to add a notification combine it with
// GetEventMask first.
DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask) {
  return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(dwEventMask)));
}
BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly) {
  return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}
void CRichEditCtrl::LimitText(long nChars) { SendMessage(EM_EXLIMITTEXT, 0, nChars); }
long CRichEditCtrl::GetLimitText() const { return static_cast<long>(SendMessage(EM_GETLIMITTEXT)); }
BOOL CRichEditCtrl::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CRichEditCtrl::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
// A non-zero bSysColor selects the system window colour, and cr is ignored.
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
  return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, static_cast<WPARAM>(bSysColor), static_cast<LPARAM>(cr)));
}
