#pragma once
// A test's services context, installed while this lives. It is made over the context installed
// before it, so a rig or a test inside a fixture keeps the fixture's fakes
// for what it does not put in itself, and puts that context back when it
// ends. Declared last in a fixture it ends first: what the fixture's other
// members do as they go meets the services of the context around it.

#include "Controller/Context/ClientContext.h"

namespace VRQTest {

class ClientState {
 public:
  ClientState() : context(VRQ::Controller::ClientContext::installed()), previous_(VRQ::Controller::ClientContext::installed()) {
    VRQ::Controller::ClientContext::install(&context);
  }
  ~ClientState() { VRQ::Controller::ClientContext::install(previous_); }

  VRQ::Controller::ClientContext context;

 private:
  VRQ::Controller::ClientContext* previous_;
};

}  // namespace VRQTest
