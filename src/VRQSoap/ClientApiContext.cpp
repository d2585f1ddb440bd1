#include "VRQSoap/ClientApiContext.h"

#include "VRQSoap/ClientApiBounds.h"

#include <dlfcn.h>
#include <cstring>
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
    // Every value the API writes is reached through one reference, so its
    // messages never hold an id or an href: written as a tree they come out
    // the same, without the runtime's walk of its 4,096-bucket pointer table
    // for multiply referenced values twice in every message. Input still
    // resolves the references a program may send.
    soap_set_omode(&context, SOAP_XML_TREE);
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

// The runtime resolves the ids and references of every message it has read
// (soap_end_recv), walking its 1,999-bucket id table three times even when
// the message held none, as the client API's requests never do: a sixth of
// a request's instructions. This definition stands in front of the
// runtime's own, which the runtime calls through its own symbol table, and
// hands on to it only when the table holds an entry; with an empty table
// the runtime's walk changes nothing and returns SOAP_OK.
extern "C" int soap_resolve(struct soap *soap)
{
    static const auto runtimes = reinterpret_cast<int (*)(struct soap *)>(::dlsym(RTLD_NEXT, "soap_resolve"));
    // Empty when the first bucket is and each equals the next: one memcmp,
    // which the C library runs in wide steps.
    const auto &table = soap->iht;
    if (table[0] == nullptr && std::memcmp(&table[0], &table[1], sizeof table - sizeof table[0]) == 0)
        return SOAP_OK;
    return runtimes != nullptr ? runtimes(soap) : (soap->error = SOAP_FATAL_ERROR);
}
