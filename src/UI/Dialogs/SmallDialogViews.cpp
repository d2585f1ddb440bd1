#include "UI/Dialogs/SmallDialogViews.h"

#include "UI/Dialogs/ConfirmWebPushDialog.h"
#include "UI/Dialogs/DialingPrefixController.h"
#include "UI/Dialogs/DialingPrefixDialog.h"
#include "UI/Dialogs/DialingPrefixData.h"
#include "UI/Dialogs/ConfirmWebPushDlgController.h"
#include "UI/Dialogs/LoggingOutDialog.h"
#include "UI/Dialogs/SingleEditDialog.h"
#include "UI/Dialogs/SingleEditDlgController.h"
#include "UI/Dialogs/SingleEditRequest.h"
#include "UI/Dialogs/TemplateController.h"
#include "UI/Dialogs/TemplateView.h"
#include "UI/Views/ViewKind.h"
#include "UI/Views/ViewManager.h"

namespace VRQ {
namespace UI {

namespace {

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
  for (unsigned long viewId : {declineDialogID, declineChatDialogID, webPushDialogID, retrieveParkedCallDialogID,
                               chatroomTopicDialogID})
    views.registerViewKind(viewId, singleEdit);
  // A password: its controller never traces the text.
  views.registerViewKind(chatroomPasswordDialogID,
                         modalKind<SinglePasswordEditDialog, Controller::SingleEditDlgController,
                                   Controller::SingleEditRequest>(true));
  views.registerViewKind(confirmWebPushDlgID, modalKind<ConfirmWebPushDialog, Controller::ConfirmWebPushDlgController,
                                                        Controller::WebPushRequest>());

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
