// The runtime's default namespace table (the global one it links against),
// for a context that no protocol has given its own yet: the SOAP envelope,
// encoding and XML Schema rows only. Every program that links the runtime
// links this file, for the table.

#include "envH.h"

#include "soap.nsmap"

#include <dlfcn.h>

#include <cstring>

// The runtime, entering an object under the id of the element just read
// (soap_id_enter), or a list member under its own id (soap_id_forward, from
// the generated list readers), copies that id into the context's id buffer
// when it nullifies the references that named it (an id used twice, for
// elements of two types): and every reader gives it that very buffer. A
// copy of a string onto itself is undefined (the address sanitizer stops
// the request there), so a request could make the runtime do it at will.
// These definitions stand in front of the runtime's, which it also calls
// through its own symbol table, and hand it a copy of the buffer instead.
namespace {

template <typename Function>
Function runtimes(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool inIdBuffer(const struct soap* soap, const char* id) {
    return id >= soap->id && id < soap->id + sizeof soap->id;
}

// The context's id buffer as it is now, for the call in hand.
struct IdCopy {
    IdCopy(const struct soap* soap, const char* id) : offset(static_cast<std::size_t>(id - soap->id)) {
        std::memcpy(text, soap->id, sizeof text);
        text[sizeof text - 1] = '\0';
    }
    const char* id() const { return text + offset; }
    char text[sizeof(static_cast<struct soap*>(nullptr)->id)];
    std::size_t offset;
};

} // namespace

extern "C" void *soap_id_enter(struct soap *soap, const char *id, void *p, int t, size_t n, const char *type,
                               const char *arrayType,
                               void *(*finstantiate)(struct soap *, int, const char *, const char *, size_t *),
                               int (*fbase)(int, int))
{
    using Enter = void *(*)(struct soap *, const char *, void *, int, size_t, const char *, const char *,
                            void *(*)(struct soap *, int, const char *, const char *, size_t *), int (*)(int, int));
    static const Enter enter = runtimes<Enter>("soap_id_enter");
    if (enter == nullptr) {
        soap->error = SOAP_FATAL_ERROR;
        return nullptr;
    }
    if (id == nullptr || !inIdBuffer(soap, id))
        return enter(soap, id, p, t, n, type, arrayType, finstantiate, fbase);
    const IdCopy copy(soap, id);
    return enter(soap, copy.id(), p, t, n, type, arrayType, finstantiate, fbase);
}

extern "C" void *soap_id_forward(struct soap *soap, const char *id, void *p, size_t i, int t, int tt, size_t n,
                                 unsigned int k, void (*finsert)(struct soap *, int, int, void *, size_t, const void *, void **),
                                 int (*fbase)(int, int))
{
    using Forward = void *(*)(struct soap *, const char *, void *, size_t, int, int, size_t, unsigned int,
                              void (*)(struct soap *, int, int, void *, size_t, const void *, void **), int (*)(int, int));
    static const Forward forward = runtimes<Forward>("soap_id_forward");
    if (forward == nullptr) {
        soap->error = SOAP_FATAL_ERROR;
        return nullptr;
    }
    if (id == nullptr || !inIdBuffer(soap, id))
        return forward(soap, id, p, i, t, tt, n, k, finsert, fbase);
    const IdCopy copy(soap, id);
    return forward(soap, copy.id(), p, i, t, tt, n, k, finsert, fbase);
}
