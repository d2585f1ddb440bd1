#include "UI/Login/LoginDialogRunner.h"

#include <memory>

#include "Misc/DbgMsg.h"
#include "Skin/SkinManager.h"
#include "UI/Login/LoginDialog.h"
#include "UI/Login/LoginDialogController.h"

namespace VRQ {
namespace UI {

int runLoginDialog(int viewId, CWnd* parent, Controller::LoginRequest& request, Controller::ILoginSettings& settings) {
  VRQ_TRACE_FUNCTION_ARGS("viewId=" << viewId);
  Controller::LoginDialogController controller(&request, settings);
  std::unique_ptr<LoginDialog> dialog;
  try {
    dialog.reset(new LoginDialog(&controller, parent, viewId));
  } catch (const VRQException& e) {
    VRQ_TRACE_ERROR("Could not create view to show as modal: " << e.what());
    return -1;
  }
  Skin::SkinManager::instance().skinWindow(dialog.get(), viewId);
  const int result = dialog->showModal();
  dialog.reset();
  return result;
}

}  // namespace UI
}  // namespace VRQ
