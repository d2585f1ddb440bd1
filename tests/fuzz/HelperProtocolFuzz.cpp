// Arbitrary SOAP bytes as the update helper reads a request and as the
// engine's client reads the helper's answer. The helper's policy reaches no
// folder, so whatever a request asks for, nothing on disk is changed.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Update/ASUWebService.h"
#include "Update/Helper/HelperService.h"
#include "Update/Helper/HelperState.h"

namespace {

struct soap* context(std::istream& in, std::ostream& out) {
  struct soap* soap = soap_new();
  soap_set_namespaces(soap, ASUProtocol::helperNamespaces());
  soap->is = &in;
  soap->os = &out;
  return soap;
}

void release(struct soap* soap) {
  soap_destroy(soap);
  soap_end(soap);
  soap_free(soap);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  static const ASUHelper::AccessPolicy nowhere(::getuid(), std::string(), {});
  {
    std::istringstream in(
        "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\n"
        "Content-Length: " +
        std::to_string(size) + "\r\n\r\n" + body);
    std::ostringstream out;
    struct soap* soap = context(in, out);
    ASUHelper::HelperState state(nowhere);
    soap->user = &state;
    ASUProtocol::soap_serve(soap);
    release(soap);
  }
  {
    std::istringstream in("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                          std::to_string(size) + "\r\n\r\n" + body);
    std::ostringstream out;
    struct soap* soap = context(in, out);
    ASUWebService::Response response;
    ASUWebService::readResponse(soap, response);
    release(soap);
  }
  {
    std::istringstream in("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n" + body);
    std::ostringstream out;
    struct soap* soap = context(in, out);
    ASUProtocol::ASU__terminateResponse response;
    ASUWebService::readTerminateResponse(soap, response);
    release(soap);
  }
  return 0;
}
