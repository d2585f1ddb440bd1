#pragma once

struct soap;
struct Namespace;

namespace VRQSoap {

// The client API's namespace table: the SOAP envelope, the SOAP encoding, the
// two XML Schema namespaces and the API's own, in the order in which an
// envelope declares them, each SOAP and Schema row also accepting its other
// versions on input.
const Namespace *clientApiNamespaces();

// Settings that every client API context shares (the server, its tests, the
// fuzz target): keep-alive on input and output, narrow strings as UTF-8 both
// ways, the namespace table above and the API's fault texts
// (ClientApiFaults.h), the size, depth and list bounds of ClientApiBounds.h
// and no limit on the requests of one connection. Call on an initialised
// context.
void configureClientApiContext(struct soap &context);

} // namespace VRQSoap
