#pragma once
// Registers the small shared views with the view manager: the one-line
// dialogs (run modally, with the caller's SingleEditRequest or
// WebPushRequest as the controller data), the logging-out notice and the
// template view.

namespace VRQ {
namespace UI {

class ViewManager;

enum SmallDialogViewId {
  declineDialogID = 6119,
  declineChatDialogID = 6120,
  webPushDialogID = 6121,
  retrieveParkedCallDialogID = 6122,
  chatroomTopicDialogID = 6123,
  chatroomPasswordDialogID = 6124,
  confirmWebPushDlgID = 6128,
};

void registerSmallDialogViews(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
