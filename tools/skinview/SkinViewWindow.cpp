#include "SkinViewWindow.h"

BEGIN_MESSAGE_MAP(SkinViewWindow, VRQ::UI::SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

int SkinViewWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) { return SkinFrameWnd::OnCreate(lpCreateStruct); }

void SkinViewWindow::OnDestroy() {
  Default();
  ::PostQuitMessage(0);
}
