// Random bytes served as the requests of one client API connection: the
// connection task's serve loop with the server's bounds (size, depth, list
// members, time-outs), the dispatcher, the operations' readers and
// skeletons, the recording remote methods, and the fault answers;
// everything each request made is released after it.

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "../VRQSoap/RecordingRemoteMethods.h"

#include "VRQSoap/ClientApiContext.h"
#include "VRQSoap/ClientApiTypes.h"
#include "VRQSoap/EsvcEventBuffer.h"
#include "VRQSoap/SoapConnections.h"
#include "VRQSoap/SoapServerTask.h"

namespace {

using VRQ::ClientAPI::SoapServer::SoapConnections;

struct Server
{
    Server() : listening(soap_new())
    {
        VRQSoap::configureClientApiContext(*listening);
        listening->user = &buffer;
        SoapConnections::Limits limits;
        // The input is all there at once: a wait means the runtime wants
        // more than was sent, or a response is not read.
        limits.stall = std::chrono::milliseconds(20);
        limits.idle = std::chrono::milliseconds(20);
        connections.setLimits(limits);
    }
    VRQ::ClientAPI::EsvcEventBuffer buffer;
    SoapConnections connections;
    struct soap *listening;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Server server;
    VRQSoapTest::RemoteMethods &methods = VRQSoapTest::RemoteMethods::instance();
    // An event for "API:GetNextEvent" to answer with, written back out.
    methods.queueEvent(std::make_unique<VRQClientAPI::API__NewCallEvent>());
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return 0;
    const int room = 4 * 1024 * 1024;
    ::setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
    ::setsockopt(ends[1], SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
    std::size_t sent = 0;
    while (sent < size)
    {
        const ssize_t n = ::send(ends[1], data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(ends[1], SHUT_WR);
    if (server.connections.admit(ends[0]))
    {
        auto *task = new VRQ::ClientAPI::SoapServer::SoapServerTask(server.listening, ends[0], server.connections);
        task->svc();
        task->close(0);
    }
    else
    {
        ::close(ends[0]);
    }
    ::close(ends[1]);
    methods.clear();
    return 0;
}
