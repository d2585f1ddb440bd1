#include "UI/Dialogs/SmallDialogViews.h"

#include "UI/Dialogs/ConfirmWebPushDialog.h"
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

void registerSmallDialogViews(ViewManager& views) {
  ViewKind singleEdit;
  singleEdit.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new Controller::SingleEditDlgController(
        static_cast<Controller::SingleEditRequest*>(creation.controllerData));
  };
  singleEdit.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new SingleEditDialog(static_cast<int>(creation.viewId),
                                static_cast<Controller::SingleEditDlgController*>(creation.controller),
                                creation.parentWindow);
  };
  for (unsigned long viewId : {declineDialogID, declineChatDialogID, webPushDialogID, retrieveParkedCallDialogID,
                               chatroomTopicDialogID})
    views.registerViewKind(viewId, singleEdit);

  ViewKind password;
  password.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    // A password: its controller never traces the text.
    return new Controller::SingleEditDlgController(
        static_cast<Controller::SingleEditRequest*>(creation.controllerData), true);
  };
  password.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new SinglePasswordEditDialog(static_cast<int>(creation.viewId),
                                        static_cast<Controller::SingleEditDlgController*>(creation.controller),
                                        creation.parentWindow);
  };
  views.registerViewKind(chatroomPasswordDialogID, password);

  ViewKind webPush;
  webPush.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new Controller::ConfirmWebPushDlgController(
        static_cast<Controller::WebPushRequest*>(creation.controllerData));
  };
  webPush.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new ConfirmWebPushDialog(static_cast<int>(creation.viewId),
                                    static_cast<Controller::ConfirmWebPushDlgController*>(creation.controller),
                                    creation.parentWindow);
  };
  views.registerViewKind(confirmWebPushDlgID, webPush);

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
