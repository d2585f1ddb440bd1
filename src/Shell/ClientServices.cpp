/*
 * Registers eight services with the context and installs it for the program; the destructor
 * removes it only while it is still the installed one.
 */
#include "Shell/ClientServices.h"

namespace VRQ {

ClientServices::ClientServices() {
  context_.use(buddyList_);
  context_.use(calls_);
  context_.use(chat_);
  context_.use(im_);
  context_.use(makeSession_);
  context_.use(parkPickup_);
  context_.use(share_);
  context_.use(callDockViews_);
  Controller::ClientContext::install(&context_);
}

ClientServices::~ClientServices() {
  if (Controller::ClientContext::installed() == &context_) Controller::ClientContext::install(nullptr);
}

}  // namespace VRQ
