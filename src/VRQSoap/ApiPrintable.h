#pragma once
// The root of the client API's classes as soapcpp2 sees them.

#include "Misc/Printable.h"

#include <iosfwd>
#include <string>

namespace VRQSoap {

// soapcpp2 serialises only the bases it knows, and the classes it generates
// must be instantiable (their soap_alloc makes one). The schema names this
// class as an opaque base: it adds nothing to the wire, and since every API
// class declares its own print, Printable's print stays pure for every other
// printable.
class ApiPrintable : public VRQ::Printable {
 protected:
  ApiPrintable() = default;
  ApiPrintable(const ApiPrintable&) = default;
  ApiPrintable& operator=(const ApiPrintable&) = default;
  ~ApiPrintable() = default;
};

}  // namespace VRQSoap
