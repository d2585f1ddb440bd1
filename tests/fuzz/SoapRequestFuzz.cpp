// Random bytes served as one HTTP request of the client API: the dispatcher,
// the operation's readers and skeleton, the recording remote methods, and
// the fault answer; everything the request made is released after it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "../VRQSoap/MemoryConnection.h"
#include "../VRQSoap/RecordingRemoteMethods.h"

#include "VRQSoap/ClientApiTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VRQSoapTest::RemoteMethods &methods = VRQSoapTest::RemoteMethods::instance();
    // An event for "API:GetNextEvent" to answer with, written back out.
    methods.queueEvent(std::make_unique<VRQClientAPI::API__NewCallEvent>());
    {
        VRQSoapTest::MemoryConnection connection;
        connection.serve(std::string(reinterpret_cast<const char *>(data), size));
    }
    methods.clear();
    return 0;
}
