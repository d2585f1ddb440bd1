#include "VRQSoap/ClientApiContext.h"

#include "VRQSoap/ClientApiBounds.h"

#include <sys/socket.h>

#include "VRQSoap/ClientApiFaults.h"
#include "VRQSoap/ClientApiTypes.h"

namespace VRQSoap {
namespace generated {
// The generator's table, in a namespace of its own: the runtime's global
// default table belongs to the SOAP environment.
#include "ClientApi.nsmap"
} // namespace generated

const Namespace *clientApiNamespaces() { return generated::namespaces; }

void configureClientApiContext(struct soap &context)
{
    soap_set_mode(&context, SOAP_IO_KEEPALIVE | SOAP_C_UTFSTRING);
    soap_set_namespaces(&context, generated::namespaces);
    installFaultTexts(context);
    // Whatever a program sends costs bounded memory and depth; the number of
    // requests on one connection stays unlimited.
    context.recv_maxlength = kMaxRequestBytes;
    context.maxlevel = kMaxNesting;
    context.maxoccurs = kMaxListItems;
    context.max_keep_alive = 0;
    // A program that goes while its answer is sent ends its connection, not
    // the client.
    context.socket_flags = MSG_NOSIGNAL;
}

} // namespace VRQSoap
