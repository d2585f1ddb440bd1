// The runtime's default namespace table (the global one it links against),
// for a context that no protocol has given its own yet: the SOAP envelope,
// encoding and XML Schema rows only.

#include "envH.h"

#include "soap.nsmap"
