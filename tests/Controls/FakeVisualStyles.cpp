/*
 * Fakes the four theme functions and gathers them in `library`, so that painting code handed that
 * table takes its themed path. The draw function leaves its arguments in static members for a test
 * to read; no code here resets them, so values last from one draw to the next.
 */
#include "FakeVisualStyles.h"

#include <commctrl.h>

namespace VRQTest {

namespace {

BOOL themed() { return TRUE; }
// Any non-null value serves as the handle, since the other functions here ignore it.
VRQ::UI::HTHEME open(HWND, LPCWSTR) { return reinterpret_cast<VRQ::UI::HTHEME>(1); }
HRESULT close(VRQ::UI::HTHEME) { return S_OK; }
HRESULT draw(VRQ::UI::HTHEME, HDC dc, int part, int state, const RECT* rect, const RECT*) {
  FakeVisualStyles::part = part;
  FakeVisualStyles::state = state;
  FakeVisualStyles::drawn = *rect;
  HBRUSH brush = CreateSolidBrush(FakeVisualStyles::kColour);
  FillRect(dc, rect, brush);
  DeleteObject(brush);
  return S_OK;
}

}  // namespace

const COLORREF FakeVisualStyles::kColour = RGB(255, 0, 255);
int FakeVisualStyles::part = 0;
int FakeVisualStyles::state = 0;
RECT FakeVisualStyles::drawn = {0, 0, 0, 0};
const VRQ::UI::VisualStyles::Library FakeVisualStyles::library = {themed, open, close, draw};

LRESULT sendPrePaint(CWnd& control, UINT itemState) {
  CClientDC dc(&control);
  NMCUSTOMDRAW record = {};
  record.hdr.hwndFrom = control.m_hWnd;
  record.hdr.idFrom = static_cast<UINT_PTR>(control.GetDlgCtrlID());
  record.hdr.code = NM_CUSTOMDRAW;
  record.dwDrawStage = CDDS_PREPAINT;
  record.hdc = dc.m_hDC;
  control.GetClientRect(&record.rc);
  record.uItemState = itemState;
  // SendMessage returns after the parent has answered, so the local `record` and DC are still
  // alive while it reads them.
  return control.GetParent()->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

}  // namespace VRQTest
