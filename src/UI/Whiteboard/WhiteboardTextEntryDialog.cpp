#include "UI/Whiteboard/WhiteboardTextEntryDialog.h"

#include <string>

#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/WindowText.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

namespace {

// The skinned frame's message that names its default button.
const UINT kSetDefaultButton = WM_USER + 1;
// Puts the dialog back at the mouse once its modal run has begun.
const UINT kPlaceAtMouse = WM_APP + 1;

}  // namespace

BEGIN_MESSAGE_MAP(WhiteboardTextEntryDialog, SkinDialog)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_MESSAGE(kPlaceAtMouse, &WhiteboardTextEntryDialog::onPlaceAtMouse)
END_MESSAGE_MAP()

WhiteboardTextEntryDialog::WhiteboardTextEntryDialog(CWnd* parent, ViewManager* views) : SkinDialog(VIEW_ID) {
  VRQ_TRACE_FUNCTION();
  create(parent);
  bool skinned = false;
  if (views != nullptr) {
    // The theme draws its own title strip, and sizes the window without a caption.
    dropSystemCaption();
    try {
      views->skinWindow(this, VIEW_ID);
      skinned = true;
    } catch (const VRQException& e) {
      ModifyStyle(WS_BORDER, WS_CAPTION, SWP_FRAMECHANGED);
      ModifyStyleEx(0, WS_EX_DLGMODALFRAME, SWP_FRAMECHANGED);
      // The hand layout of OnCreate stays: the text can still be typed.
      VRQ_TRACE_ERROR("The whiteboard's text entry keeps its plain look: " << e.what());
    }
  }
  PostMessage(kSetDefaultButton, OK_ID, 0);
  ::GetCursorPos(&place_);
  SetWindowText(Data::text(L"WHITEBOARD_TEXTINPUT_TITLE").c_str());
  // A theme's description sets the size; the plain dialog is 200 by 90.
  SetWindowPos(nullptr, place_.x, place_.y, 200, 90, SWP_NOZORDER | (skinned ? SWP_NOSIZE : 0));
  ShowWindow(SW_SHOW);
}

WhiteboardTextEntryDialog::~WhiteboardTextEntryDialog() {
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int WhiteboardTextEntryDialog::OnCreate(LPCREATESTRUCT cs) {
  if (SkinDialog::OnCreate(cs) == -1) return -1;
  CFont* font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  try {
    createChildren(this, child(edit_, EDIT_ID), child(ok_, OK_ID).onClick(&WhiteboardTextEntryDialog::onOK),
                   child(cancel_, CANCEL_ID).onClick(&WhiteboardTextEntryDialog::onCancel));
  } catch (const ComponentException& e) {
    VRQ_TRACE_ERROR("The whiteboard's text entry could not make its controls: " << e.what());
    return -1;
  }
  edit_.SetFont(font);
  edit_.MoveWindow(4, 4, 186, 20);
  edit_.SendMessage(EM_LIMITTEXT, kMaxTextLength, 0);
  edit_.SetFocus();
  ok_.MoveWindow(4, 30, 60, 20);
  ok_.setText(Data::text(L"OK"));
  cancel_.MoveWindow(70, 30, 60, 20);
  cancel_.setText(Data::text(L"CANCEL"));
  return 0;
}

int WhiteboardTextEntryDialog::showModal() {
  // The modal run centres the dialog before its loop; the loop's first
  // message puts it back.
  PostMessage(kPlaceAtMouse, 0, 0);
  return SkinDialog::showModal();
}

LRESULT WhiteboardTextEntryDialog::onPlaceAtMouse(WPARAM, LPARAM) {
  SetWindowPos(nullptr, place_.x, place_.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
  return 0;
}

void WhiteboardTextEntryDialog::onOK() {
  text_ = windowTextOf(edit_);
  endDialog(OK_ID);
}

void WhiteboardTextEntryDialog::onCancel() { endDialog(CANCEL_ID); }

void WhiteboardTextEntryDialog::OnClose() { endDialog(CANCEL_ID); }

void WhiteboardTextEntryDialog::OnDestroy() {
  endDialog(CANCEL_ID);
  SkinDialog::OnDestroy();
}

}  // namespace UI
}  // namespace VRQ
