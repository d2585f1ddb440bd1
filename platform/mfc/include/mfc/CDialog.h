#pragma once
// CDialog: a window made from a dialog template, modal (DoModal) or
// modeless (Create), with the dialog manager's keyboard: Tab and Shift+Tab
// walk the tab stops, the arrow keys walk a group, Enter runs the default
// button (DM_SETDEFID, else IDOK) and Escape runs IDCANCEL.

#include <mfc/CGdiObject.h>
#include <mfc/CWnd.h>

#include <string>

class CDataExchange;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  // The template registered under nIDTemplate (mfc::DialogTemplate).
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
  using CWnd::Create;

  // Modal: disables the owner, runs the dialog until EndDialog, hides it,
  // enables and activates the owner again and destroys the window. Answers
  // EndDialog's code, or -1 when the dialog could not be made.
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* pDX);
  // Moves data between the controls and the members (DoDataExchange);
  // false when a value was refused.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  // Dialog units of this dialog's font to pixels.
  void MapDialogRect(LPRECT lpRect) const;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The dialog manager's keyboard handling of a message for this dialog or
  // one of its controls; true when it took the message.
  BOOL IsDialogMessage(MSG* pMsg);

  UINT m_nIDHelp = 0;
  UINT m_nIDTemplate = 0;
  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  BOOL createFromTemplate(LPCDLGTEMPLATE lpTemplate, HWND hWndParent, LPARAM initParam);
  LPCDLGTEMPLATE templateToUse() const;

  CFont m_font;        // the template's font, given to every control
  SIZE m_baseUnits{};  // pixels of 4 horizontal and 8 vertical dialog units
  UINT m_nDefID = 0;
};
