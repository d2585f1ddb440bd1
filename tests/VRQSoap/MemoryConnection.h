#pragma once

#include <string>

struct soap;

namespace VRQSoapTest {

// A client API context whose connection is a pair of memory buffers: the
// runtime's receive hook reads the request from one, its send hook writes
// the answer into the other. Everything the context made is released with
// the object.
class MemoryConnection
{
public:
    MemoryConnection();
    ~MemoryConnection();
    MemoryConnection(const MemoryConnection &) = delete;
    MemoryConnection &operator=(const MemoryConnection &) = delete;

    // Serves `request` (an HTTP request, or a bare envelope) as one request
    // of the connection: the dispatcher and the operation's skeleton, then
    // the fault when they fail. The runtime's error, SOAP_OK when answered.
    int serve(const std::string &request);

    // What the context sent in answer to the last request.
    const std::string &response() const { return output_; }

    struct soap *get() { return soap_; }

private:
    static size_t receive(struct soap *soap, char *buffer, size_t length);
    static int send(struct soap *soap, const char *data, size_t length);

    struct soap *soap_;
    std::string input_;
    std::size_t read_ = 0;
    std::string output_;
};

// `body` (and `header`, when given) inside a SOAP envelope that declares the
// client API's namespaces.
std::string envelope(const std::string &body, const std::string &header = std::string());

// `content` as the body of an HTTP POST of SOAP to the client API.
std::string httpPost(const std::string &content);

} // namespace VRQSoapTest
