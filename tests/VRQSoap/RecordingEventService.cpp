// The recording "API:GetNextEvent", in a file of its own: the server's tests
// link the real event service with the other recording remote methods.

#include "RecordingRemoteMethods.h"

#include "VRQSoap/ClientApiTypes.h"

namespace VRQClientAPI {

int API__GetNextEvent(struct soap *soap, API__GetNextEventResponse &response)
{
    VRQSoapTest::RecordedCall call;
    call.operation = "GetNextEvent";
    VRQSoapTest::RemoteMethods::instance().add(std::move(call));
    response.event = VRQSoapTest::RemoteMethods::instance().nextEvent();
    if (!response.event)
        return soap_receiver_fault(soap, "Event stream lost", nullptr);
    return SOAP_OK;
}

} // namespace VRQClientAPI
