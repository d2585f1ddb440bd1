#pragma once

#include <string>

struct soap;

namespace VRQSoap {

// The fault text for a runtime error met while a request is read or
// dispatched, as a printf format: its %s stand for the element's xsi:type
// and name as the error left them. Null for any other error, whose text
// stays the runtime's.
const char *faultFormat(int error);

// The fault text of the context's current error, filled in; empty when the
// table has no row for it.
std::string faultText(const struct soap &context);

// Lets every fault the context sends carry the table's text for its error.
void installFaultTexts(struct soap &context);

} // namespace VRQSoap
