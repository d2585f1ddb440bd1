#pragma once
// Object of a rich edit control ("RichEdit20W"): its messages as members.

#include <mfc/CWnd.h>
#include <richedit.h>

#include <string>

class CRichEditCtrl : public CWnd {
  DECLARE_DYNAMIC(CRichEditCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
  using CWnd::CreateEx;

  // Text and selection
  long GetTextLength() const;
  void GetSel(CHARRANGE& cr) const;
  void GetSel(long& nStartChar, long& nEndChar) const;
  void SetSel(CHARRANGE& cr);
  void SetSel(long nStartChar, long nEndChar);
  void ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo = FALSE);
  std::wstring GetSelText() const;
  // The characters of [nFirst, nLast) as the control counts them (a line
  // break is one '\r').
  int GetTextRange(int nFirst, int nLast, std::wstring& refString) const;
  WORD GetSelectionType() const;
  void HideSelection(BOOL bHide, BOOL bPerm);

  // Undo and the clipboard
  BOOL CanUndo() const;
  BOOL CanRedo() const;
  BOOL Undo();
  BOOL Redo();
  void EmptyUndoBuffer();
  UINT SetUndoLimit(UINT nLimit);
  void Copy();
  void Cut();
  void Paste();
  void Clear();
  BOOL CanPaste(UINT nFormat = 0) const;

  // Character formats
  DWORD GetDefaultCharFormat(CHARFORMATW& cf) const;
  BOOL SetDefaultCharFormat(CHARFORMATW& cf);
  DWORD GetSelectionCharFormat(CHARFORMATW& cf) const;
  BOOL SetSelectionCharFormat(CHARFORMATW& cf);
  BOOL SetWordCharFormat(CHARFORMATW& cf);

  // Positions and lines
  POINT GetCharPos(long lChar) const;
  int CharFromPos(POINT pt) const;
  long LineFromChar(long nIndex) const;
  int LineIndex(int nLine = -1) const;
  int LineLength(int nLine = -1) const;
  int GetLineCount() const;
  int GetFirstVisibleLine() const;
  void LineScroll(int nLines, int nChars = 0);
  long FormatRange(FORMATRANGE* pfr, BOOL bDisplay = TRUE);
  // SF_RTF or SF_TEXT (with SFF_SELECTION: in place of the selection).
  long StreamIn(int nFormat, EDITSTREAM& es);

  // Behaviour
  DWORD GetEventMask() const;
  DWORD SetEventMask(DWORD dwEventMask);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  void LimitText(long nChars = 0);
  long GetLimitText() const;
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
};
