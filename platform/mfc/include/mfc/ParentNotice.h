#pragma once
// Parent notices (WM_PARENTNOTIFY) at windows that only pass them on: every
// window above a child hears of its making and end, and most do nothing with it.

#include <mfc/CWnd.h>

// In CWnd::m_nFlags: the class's WindowProc and DefWindowProc leave
// WM_PARENTNOTIFY to CWnd's own handling, so the framework's procedure may
// answer a notice at once where that handling would end in DefWindowProcW
// doing nothing. A class that handles notices in its map still hears them.
#define WF_PLAINPARENTNOTIFY 0x0020

// In CWnd::m_nFlags: the window layer passes the window's parent notices over
// (CWnd::PassOverParentNotices); an owner set or the object detached ends it.
#define WF_PASSOVERPARENTNOTIFY 0x0040

// Whether CWnd's handling of this WM_PARENTNOTIFY at pWnd would end in
// DefWindowProcW doing nothing: the class's map holds CWnd's own entry for
// it, it is not a child's making or end with an object to offer it to, and
// the procedure the framework took the window over from is DefWindowProcW.
bool AfxParentNoticeEndsInDefault(CWnd* pWnd, WPARAM wParam, LPARAM lParam);
