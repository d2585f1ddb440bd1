#pragma once
// The call controllers of the paired-phone modes, as the session
// controllers make them, and the window-less Duoline controller of session
// routing. install() puts both in place at start-up.

#include "Controller/Session/InSessionController.h"

namespace VRQ {
namespace Controller {

class PairedCallMaker : public InSessionController::IPairedCallMaker {
 public:
  static void install();
  ConvergedCallController* makeConverged(InSessionController* owner) override;
  CallController* makeDL3(InSessionController* owner, ISessionListener* session) override;
  CallController* makeCSTA(InSessionController* owner, ISessionListener* session) override;
};

}  // namespace Controller
}  // namespace VRQ
