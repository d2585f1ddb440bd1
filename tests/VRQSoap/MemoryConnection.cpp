#include "MemoryConnection.h"

#include "VRQSoap/ClientApiContext.h"
#include "VRQSoap/ClientApiTypes.h"

#include <algorithm>
#include <cstring>

namespace VRQSoapTest {

MemoryConnection::MemoryConnection() : soap_(soap_new())
{
    VRQSoap::configureClientApiContext(*soap_);
    soap_->user = this;
    soap_->frecv = receive;
    soap_->fsend = send;
}

MemoryConnection::~MemoryConnection()
{
    soap_destroy(soap_);
    soap_end(soap_);
    soap_free(soap_);
}

int MemoryConnection::serve(const std::string &request)
{
    input_ = request;
    read_ = 0;
    output_.clear();
    // soap_begin_serve answers its own failures with a fault.
    if (soap_begin_serve(soap_))
        return soap_->error;
    if (VRQClientAPI::soap_serve_request(soap_) && soap_->error < SOAP_STOP)
        soap_send_fault(soap_);
    return soap_->error;
}

size_t MemoryConnection::receive(struct soap *soap, char *buffer, size_t length)
{
    auto *connection = static_cast<MemoryConnection *>(soap->user);
    const std::size_t count = std::min(length, connection->input_.size() - connection->read_);
    std::memcpy(buffer, connection->input_.data() + connection->read_, count);
    connection->read_ += count;
    return count;
}

int MemoryConnection::send(struct soap *soap, const char *data, size_t length)
{
    static_cast<MemoryConnection *>(soap->user)->output_.append(data, length);
    return SOAP_OK;
}

std::string envelope(const std::string &body, const std::string &header)
{
    std::string declarations;
    for (const Namespace *row = VRQSoap::clientApiNamespaces(); row->id; ++row)
        declarations += std::string(" xmlns:") + row->id + "=\"" + row->ns + "\"";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope" + declarations +
           " SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" +
           (header.empty() ? "" : "<SOAP-ENV:Header>" + header + "</SOAP-ENV:Header>") + "<SOAP-ENV:Body>" + body +
           "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string httpPost(const std::string &content)
{
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
           std::to_string(content.size()) + "\r\nSOAPAction: \"\"\r\n\r\n" + content;
}

} // namespace VRQSoapTest
