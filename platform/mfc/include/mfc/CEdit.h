#pragma once
// Object of an "EDIT" control: its messages as members.

#include <mfc/CWnd.h>

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;

  // Selection and text
  DWORD GetSel() const;
  void GetSel(int& nStartChar, int& nEndChar) const;
  // Scrolls the caret into view unless asked not to.
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo = FALSE);
  void Clear();
  void Copy();
  void Cut();
  void Paste();
  BOOL Undo();
  BOOL CanUndo() const;
  void EmptyUndoBuffer();
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);

  // Limit
  void LimitText(int nChars = 0);
  void SetLimitText(UINT nMax);
  UINT GetLimitText() const;

  // Lines and positions
  int GetLineCount() const;
  int GetLine(int nIndex, LPWSTR lpszBuffer) const;  // the buffer's first WORD holds its size
  int GetLine(int nIndex, LPWSTR lpszBuffer, int nMaxLength) const;
  int LineIndex(int nLine = -1) const;
  int LineLength(int nLine = -1) const;
  int LineFromChar(int nIndex = -1) const;
  int GetFirstVisibleLine() const;
  void LineScroll(int nLines, int nChars = 0);
  CPoint PosFromChar(UINT nChar) const;
  // The character index in the low word, the line in the high word.
  int CharFromPos(CPoint pt) const;

  // Look
  void SetPasswordChar(WCHAR ch);
  WCHAR GetPasswordChar() const;
  void SetMargins(UINT nLeft, UINT nRight);
  DWORD GetMargins() const;
  void GetRect(LPRECT lpRect) const;
  void SetRect(LPCRECT lpRect);
  void SetRectNP(LPCRECT lpRect);
  BOOL SetCueBanner(LPCWSTR lpszText, BOOL fDrawIfFocused = FALSE);
  BOOL GetCueBanner(LPWSTR lpszText, int cchText) const;
};
