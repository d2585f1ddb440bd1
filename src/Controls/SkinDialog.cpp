#include "Controls/SkinDialog.h"

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/ComponentExceptions.h"

namespace VRQ {
namespace UI {

SkinDialog::SkinDialog(int windowID) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "windowID=" << windowID);
}

SkinDialog::~SkinDialog() { VRQ_TRACE_FUNCTION(); }

void SkinDialog::create(CWnd* parent) {
  VRQ_TRACE_FUNCTION();
  // Double clicks are asked for so that a maximise rectangle can take one.
  LPCWSTR windowClass = AfxRegisterWndClass(CS_OWNDC | CS_DBLCLKS, nullptr,
                                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  // Made at the default place, a dialog that nothing places first shows
  // centred on its owner (or the work area), never over the main window's
  // menu bar at the screen's corner; a skin's location or a modal run's
  // centring place it instead.
  if (!CreateEx(WS_EX_DLGMODALFRAME, windowClass, L"", WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU,
                CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, parent ? parent->GetSafeHwnd() : nullptr, nullptr)) {
    VRQ_THROW(CreateSkinDialogException("Error creating dialog."));
  }
  resetProperties();
}

void SkinDialog::dropSystemCaption() {
  ModifyStyle(WS_CAPTION, WS_BORDER, SWP_FRAMECHANGED);
  ModifyStyleEx(WS_EX_DLGMODALFRAME, 0, SWP_FRAMECHANGED);
}

BOOL SkinDialog::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    HWND focus = ::GetFocus();
    if (focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus)) &&
        (::SendMessageW(focus, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(pMsg)) & DLGC_WANTMESSAGE) == 0) {
      SendMessage(WM_CLOSE);
      return TRUE;
    }
  }
  return SkinFrameWnd::PreTranslateMessage(pMsg);
}

}  // namespace UI
}  // namespace VRQ
