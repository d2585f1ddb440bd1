#pragma once
// Dialog data exchange: DoDataExchange moves values between controls and
// members with the DDX_ functions, in the direction m_bSaveAndValidate says.

#include <kernel/base.h>

#include <string>

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  // What Fail throws; UpdateData catches it.
  struct Failure {};

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

  // The control with that id; a missing one fails the exchange.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Refuses the exchange: the last prepared control gets the focus and
  // UpdateData answers false.
  [[noreturn]] void Fail();

  HWND m_hWndLastControl = nullptr;  // the last prepared control
  BOOL m_bEditLastControl = FALSE;
};

void DDX_Text(CDataExchange* pDX, int nIDC, std::wstring& value);
// A number that does not read whole fails the exchange.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Limits the edit to nChars when loading; a longer text fails when saving.
void DDV_MaxChars(CDataExchange* pDX, const std::wstring& value, int nChars);
