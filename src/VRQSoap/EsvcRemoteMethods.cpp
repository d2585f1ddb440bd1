// The event service: "API:GetNextEvent" waits, on the connection's thread,
// for the next event of the connection's stream. A file of its own (outside
// the unity batches), so that the dispatcher's tests may link their own.

#include <sstream>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "VRQSoap/ClientApiTypes.h"
#include "VRQSoap/EsvcEventBuffer.h"

namespace VRQClientAPI {

int API__GetNextEvent(struct soap* soap, API__GetNextEventResponse& response) {
  VRQ_TRACE_FUNCTION();
  static const int clientApiChannel = VRQ::DbgMsg::getChannelByName("CLIENTAPI");
  response.event = nullptr;
  auto* buffer = static_cast<VRQ::ClientAPI::EsvcEventBuffer*>(soap->user);
  VRQ_ASSERT_MSG(buffer, "soap.user is NULL");
  API__Event* event = buffer != nullptr ? buffer->getNextEvent(soap) : nullptr;
  if (event == nullptr) return soap_receiver_fault(soap, "Event stream lost", nullptr);
  // The context frees the event, by its concrete type, with the request's
  // other objects once the response is sent.
  struct soap_clist* link = soap_link(soap, static_cast<int>(event->soap_type()), -1, VRQClientAPI_fdelete);
  if (link == nullptr) {
    delete event;
    return soap->error = SOAP_EOM;
  }
  link->ptr = event;
  response.event = event;
  VRQ_TRACE(VRQ::DbgMsg::AdvUserLogId, "Received Client API Event with type = " << event->soap_type());
  if (VRQ::DbgMsg::isOpen(clientApiChannel)) {
    std::ostringstream printed;
    event->print(printed, "");
    VRQ_TRACE(clientApiChannel, "Client API Event detailed description: " << printed.str());
  }
  return SOAP_OK;
}

}  // namespace VRQClientAPI
