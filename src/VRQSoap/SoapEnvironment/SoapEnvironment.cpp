// The runtime's default namespace table (the global one it links against),
// for a context that no protocol has given its own yet: the SOAP envelope,
// encoding and XML Schema rows only. Every program that links the runtime
// links this file, for the table.

#include "envH.h"

#include "soap.nsmap"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VRQSOAP_ADDRESS_CHECKED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define VRQSOAP_ADDRESS_CHECKED 1
#endif

#ifdef VRQSOAP_ADDRESS_CHECKED
#include <dlfcn.h>

#include <cstring>

// Under the address sanitizer only. The runtime, entering an object under
// the id of the element just read (and nullifying the references that named
// the id first), copies the id it is given into the context's id buffer,
// and every reader (the generated ones, VRQSoap::readScalar) gives it that
// very buffer. No byte changes, but the string interceptor reports the
// copy's ranges as overlapping. A suppression of that report holds only
// while a symbolizer process can name the runtime's function at each report
// and the suppression file is given, so a loaded machine, or a run outside
// scripts/sanitize.sh, failed the reading of any request with an id. This
// definition stands in front of the runtime's, which the runtime also calls
// through its own symbol table, and hands it a copy of the buffer instead.
extern "C" void *soap_id_enter(struct soap *soap, const char *id, void *p, int t, size_t n, const char *type,
                               const char *arrayType,
                               void *(*finstantiate)(struct soap *, int, const char *, const char *, size_t *),
                               int (*fbase)(int, int))
{
    using Enter = void *(*)(struct soap *, const char *, void *, int, size_t, const char *, const char *,
                            void *(*)(struct soap *, int, const char *, const char *, size_t *), int (*)(int, int));
    static const auto runtimes = reinterpret_cast<Enter>(::dlsym(RTLD_NEXT, "soap_id_enter"));
    if (runtimes == nullptr) {
        soap->error = SOAP_FATAL_ERROR;
        return nullptr;
    }
    if (id != soap->id)
        return runtimes(soap, id, p, t, n, type, arrayType, finstantiate, fbase);
    char copy[sizeof soap->id];
    std::memcpy(copy, soap->id, sizeof copy);
    copy[sizeof copy - 1] = '\0';
    return runtimes(soap, copy, p, t, n, type, arrayType, finstantiate, fbase);
}
#endif
