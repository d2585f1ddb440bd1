#include "Controller/Session/PairedCallMaker.h"

#include "Controller/Calls/CallServices.h"
#include "Controller/Session/CSTACallController.h"
#include "Controller/Session/InSessionController.h"
#include "Controller/Session/ConvergedCallNopopController.h"
#include "Controller/Session/DL3CallController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"

namespace VRQ {
namespace Controller {

void PairedCallMaker::install() {
  static PairedCallMaker maker;
  InSessionController::setPairedCallMaker(&maker);
  SessionListenersManager::instance().setConvergedNopopMaker(&ConvergedCallNopopController::make);
}

ConvergedCallController* PairedCallMaker::makeConverged(InSessionController* owner) {
  return new ConvergedCallController(owner->clientContext().calls(), owner);
}

CallController* PairedCallMaker::makeDL3(InSessionController* owner, ISessionListener* session) {
  return new DL3CallController(owner, session);
}

CallController* PairedCallMaker::makeCSTA(InSessionController* owner, ISessionListener* session) {
  return new CSTACallController(owner, session);
}

}  // namespace Controller
}  // namespace VRQ
