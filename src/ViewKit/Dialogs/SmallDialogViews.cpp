#include "ViewKit/Dialogs/SmallDialogViews.h"

#include "Skin/ControlIds.h"
#include "ViewKit/Dialogs/ConfirmWebPushDialog.h"
#include "ViewKit/Dialogs/ConfirmWebPushDlgController.h"
#include "ViewKit/Dialogs/DialingPrefixController.h"
#include "ViewKit/Dialogs/DialingPrefixData.h"
#include "ViewKit/Dialogs/DialingPrefixDialog.h"
#include "ViewKit/Dialogs/LoggingOutDialog.h"
#include "ViewKit/Dialogs/SingleEditDialog.h"
#include "ViewKit/Dialogs/SingleEditDlgController.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "ViewKit/Dialogs/TemplateController.h"
#include "ViewKit/Dialogs/TemplateView.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

namespace {

using Id = Skin::ControlId;

// A dialog run modally over the caller's request record; `extra` goes to
// the controller after the record.
template <class Dialog, class DialogController, class Request, class... Extra>
ViewKind modalKind(Extra... extra) {
  ViewKind kind;
  kind.makeController = [extra...](const ViewCreation& creation) -> Controller::IController* {
    return new DialogController(static_cast<Request*>(creation.controllerData), extra...);
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new Dialog(static_cast<int>(creation.viewId), static_cast<DialogController*>(creation.controller),
                      creation.parentWindow);
  };
  return kind;
}

}  // namespace

void registerSmallDialogViews(ViewManager& views) {
  const ViewKind singleEdit =
      modalKind<SingleEditDialog, Controller::SingleEditDlgController, Controller::SingleEditRequest>();
  for (unsigned long viewId : {Id::declineDialogID, Id::declineChatDialogID, Id::webPushDialogID,
                               Id::retrieveParkedCallDialogID, Id::chatroomTopicDialogID})
    views.registerViewKind(viewId, singleEdit);
  // A password: its controller never traces the text.
  views.registerViewKind(
      Id::chatroomPasswordDialogID,
      modalKind<SinglePasswordEditDialog, Controller::SingleEditDlgController, Controller::SingleEditRequest>(true));
  views.registerViewKind(
      Id::confirmWebPushDlgID,
      modalKind<ConfirmWebPushDialog, Controller::ConfirmWebPushDlgController, Controller::WebPushRequest>());

  ViewKind dialingPrefix;
  dialingPrefix.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new Controller::DialingPrefixController(static_cast<Controller::DialingPrefixData*>(creation.controllerData));
  };
  dialingPrefix.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new DialingPrefixDialog(static_cast<Controller::DialingPrefixController*>(creation.controller),
                                   creation.parentWindow);
  };
  views.registerViewKind(DialingPrefixDialog::VIEW_ID, dialingPrefix);

  ViewKind loggingOut;
  loggingOut.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new LoggingOutDialog(creation.parentWindow);
  };
  views.registerViewKind(LoggingOutDialog::VIEW_ID, loggingOut);

  ViewKind templateView;
  templateView.reuse = true;
  templateView.needsMainWindow = true;
  templateView.makeController = [&views](const ViewCreation&) -> Controller::IController* {
    return new Controller::TemplateController(views);
  };
  templateView.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new TemplateView(static_cast<Controller::TemplateController*>(creation.controller), creation.mainWindow);
  };
  views.registerViewKind(TemplateView::VIEW_ID, templateView);
}

}  // namespace UI
}  // namespace VRQ
