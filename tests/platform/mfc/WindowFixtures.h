#pragma once
// Plain platform windows for framework tests: windows the framework did not
// make, with a procedure of their own that notes what reaches it.

#include <afxwin.h>

#include <vector>

namespace MfcTest {

// A window class whose procedure answers WM_APP + 5 with 55 and notes every
// message it receives.
class ForeignWindow {
 public:
  static LPCWSTR className();
  static HWND create(HWND parent = nullptr, int id = 0, DWORD style = WS_OVERLAPPED);
  static std::vector<UINT>& received();
};

// A stand-in control for dialog templates: the low byte of its style is what
// it answers to WM_GETDLGCODE; it keeps a check state (BM_GETCHECK,
// BM_SETCHECK), clicks itself on BM_CLICK (BN_CLICKED to its parent) and
// notes each EM_SETSEL it receives.
class FieldControl {
 public:
  static LPCWSTR className();
  static std::vector<HWND>& selectedAll();
};

// A command or notification as a parent receives it from a child.
LRESULT sendCommand(HWND parent, HWND child, UINT code);
LRESULT sendNotify(HWND parent, HWND child, UINT code);

}  // namespace MfcTest
