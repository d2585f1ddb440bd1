/*
 * Shows an incoming chat invitation as a pop-up with accept, decline and ignore buttons. Each
 * answer goes to the controller, whose results come back through onReportResult() and either close
 * the window, let the user try again or mark the invitation as expired. Declining takes a second
 * step through a small menu. Closing runs through closeLater() and a posted WM_CLOSE, so OnClose()
 * calls the controller's close() after a decline or ignore as well.
 */
#include "UI/IM/IncomingChatInvitationWindow.h"

#include "Controller/Context/ClientContext.h"
#include "Controller/SessionRouting/ChatListenersFactory.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

using Controller::IncomingChatInvitationController;

BEGIN_MESSAGE_MAP(IncomingChatInvitationWindow, SkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_COMMAND(IncomingChatInvitationWindow::kDeclineCommand, &IncomingChatInvitationWindow::onDecline)
ON_COMMAND(IncomingChatInvitationWindow::kDeclineWithReasonCommand, &IncomingChatInvitationWindow::onDeclineWithReason)
END_MESSAGE_MAP()

IncomingChatInvitationWindow::IncomingChatInvitationWindow(unsigned long viewId,
                                                           IncomingChatInvitationController* controller)
    : ManagedWindow(controller), viewId_(viewId) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  inviteText_.changeStyle(0, SS_NOPREFIX, 0);
  create();
}

IncomingChatInvitationWindow::~IncomingChatInvitationWindow() {
  VRQ_TRACE_FUNCTION();
  // attached_ is set only once OnCreate() has reached the controller, so viewDetached() is sent
  // only to match a viewAttached(). view_ is cleared first, so the controller no longer holds a
  // pointer to the dying window when it is told.
  if (attached_ && controller_ != nullptr) {
    controller_->view_ = nullptr;
    controller_->viewDetached(viewId_);
  }
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

BOOL IncomingChatInvitationWindow::PreCreateWindow(CREATESTRUCT& cs) {
  // A pop-up: the skin draws its title and close box.
  cs.style &= ~static_cast<LONG>(WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CAPTION);
  // WS_CAPTION includes the WS_BORDER bit, so the line above clears the border too and it has to
  // be added back here, after the clearing.
  cs.style |= WS_POPUP | WS_BORDER | WS_MINIMIZEBOX;
  return SkinFrameWnd::PreCreateWindow(cs);
}

int IncomingChatInvitationWindow::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinFrameWnd::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateIncomingChatInvitationWindowException>("IncomingChatInvitationWindow creation failed.", [this] {
    createChildren(
        this, child(inviteText_, Id::incomingChatInvitationInviteText, SkinStatic::TYPE_TEXT),
        child(timestampText_, Id::incomingChatInvitationTimestampText, SkinStatic::TYPE_TEXT),
        child(acceptButton_, Id::incomingChatInvitationAccept).onClick(&IncomingChatInvitationWindow::onAcceptButton),
        child(declineButton_, Id::incomingChatInvitationDecline)
            .onClick(&IncomingChatInvitationWindow::onDeclineButton),
        child(ignoreButton_, Id::incomingChatInvitationIgnore).onClick(&IncomingChatInvitationWindow::onIgnoreButton));
    declineMenu_.createPopup();
    declineMenu_.AppendMenu(MF_STRING, kDeclineCommand, VRQ::Data::text(L"CALLVIEW_DECLINEMENU_DECLINE").c_str());
    declineMenu_.AppendMenu(MF_STRING, kDeclineWithReasonCommand,
                            VRQ::Data::text(L"CALLVIEW_DECLINEMENU_WITHREASON").c_str());
  });
  // Comes last, when all the controls exist, so that an invitation text reported during
  // viewAttached() can be shown at once.
  if (controller_ != nullptr) {
    controller_->view_ = this;
    attached_ = true;
    controller_->viewAttached(viewId_);
  }
  return 0;
}

// Fits the width to the invitation text and keeps position and height: a text 300 pixels wide
// gives 300 plus kTextMargin. The base goes first, so the text is measured in the font the control
// has after skinning, or in the DC's default font if it has none.
void IncomingChatInvitationWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  CClientDC dc(&inviteText_);
  CFont* font = inviteText_.GetFont();
  CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
  const std::wstring text = windowTextOf(inviteText_);
  const CSize extent = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
  if (old != nullptr) dc.SelectObject(old);
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, window.left, window.top, extent.cx + kTextMargin, window.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IncomingChatInvitationWindow::showView(int showState) {
  // The frame was put on the main window's monitor when it was made.
  return showManagedWindow(*this, showState, ShowMode::InPlace);
}

void IncomingChatInvitationWindow::onInvitationText(const std::wstring& text, const std::wstring& time) {
  inviteText_.SetWindowText(text.c_str());
  timestampText_.SetWindowText(time.c_str());
}

// Posts at most one WM_CLOSE. If the controller reports ReportClose from inside decline(), the
// closeLater() that follows in onDecline() adds no second one.
void IncomingChatInvitationWindow::closeLater() {
  // Posted: the report may come from inside one of this window's handlers.
  if (!closing_) PostMessage(WM_CLOSE);
  closing_ = true;
}

void IncomingChatInvitationWindow::onReportResult(int result) {
  switch (result) {
    case IncomingChatInvitationController::ReportExpired:
      retitle(VRQ::Data::text(L"INCOMINGCHATINVITATION_TITLE_EXPIRED"));
      // The answers are blocked, but the window itself is enabled below so that the user can still
      // read and close it.
      for (SkinButton* button : {&acceptButton_, &declineButton_, &ignoreButton_}) button->EnableWindow(FALSE);
      EnableWindow(TRUE);
      Invalidate();
      break;
    case IncomingChatInvitationController::ReportRetry:
      // The three buttons are left as they were, so the user can answer again.
      EnableWindow(TRUE);
      break;
    case IncomingChatInvitationController::ReportClose:
    case IncomingChatInvitationController::ReportJoined:
      closeLater();
      break;
    default:
      VRQ_ASSERT_MSG(false, "Unknown result");
      break;
  }
}

// Does not close the window, unlike declining and ignoring: it stays until the controller reports
// joined or close, and a retry report lets the user accept again.
void IncomingChatInvitationWindow::onAcceptButton() {
  if (controller_ != nullptr) controller_->accept();
}

// Only opens the menu. The declining is done by the two command handlers below, and dismissing the
// menu leaves the invitation unanswered.
void IncomingChatInvitationWindow::onDeclineButton() {
  POINT cursor{};
  if (!::GetCursorPos(&cursor)) {
    VRQ_TRACE_ERROR("Unable to find cursor position " << ::GetLastError());
    return;
  }
  if (!declineMenu_.trackPopup(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, cursor.x, cursor.y, this))
    VRQ_TRACE_ERROR("Unable to display decline menu " << ::GetLastError());
}

void IncomingChatInvitationWindow::onDecline() {
  if (controller_ != nullptr) controller_->decline(false);
  closeLater();
}

void IncomingChatInvitationWindow::onDeclineWithReason() {
  if (controller_ != nullptr) controller_->decline(true);
  closeLater();
}

void IncomingChatInvitationWindow::onIgnoreButton() {
  if (controller_ != nullptr) controller_->ignore();
  closeLater();
}

void IncomingChatInvitationWindow::OnClose() {
  // By default Windows destroys the window on WM_CLOSE, before the controller is told. This object
  // must therefore outlive its window, as controller_ is still read afterwards.
  Default();
  if (controller_ != nullptr) controller_->close();
}

void registerIncomingChatInvitationView(ViewManager& views) {
  ViewKind kind;
  kind.many = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    const auto* invitation = static_cast<const Controller::ChatInvitation*>(creation.controllerData);
    // Without a session there is nothing to accept or decline, so no controller is made.
    if (invitation == nullptr || invitation->session == nullptr) return nullptr;
    return new IncomingChatInvitationController(Controller::ClientContext::given(creation.context), invitation);
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    // The cast gives null for a controller of another class, which the window's constructor
    // asserts against.
    return new IncomingChatInvitationWindow(creation.newId,
                                            dynamic_cast<IncomingChatInvitationController*>(creation.controller));
  };
  views.registerViewKind(IncomingChatInvitationWindow::Id::incomingChatInvitationWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ
