#pragma once
// The update helper protocol's generated records and serializers (from
// HelperProtocol.h), and what the client and the helper share of it.

#include "ASUProtocolH.h"

namespace ASUProtocol {

// Envelope, encoding, schema instance, schema and ASU ("urn:ASUWebService");
// each standard row also accepts the other W3C versions on input.
const Namespace* helperNamespaces();

}  // namespace ASUProtocol
