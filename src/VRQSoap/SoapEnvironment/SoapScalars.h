#pragma once
// Reading and writing one element of a scalar type: what every protocol of
// the program (the client API, the update helper's) needs for the scalar
// types whose serializers soapcpp2 leaves to us. The peers of both send
// numbers without xsi:type, booleans as any integer, and nil or self-closed
// elements for values they leave as they were.

#include <stdsoap2.h>

namespace VRQSoap {

// An optional sign and decimal digits, the whole text, within [min, max];
// the empty text is 0.
bool parseInteger(const char* text, long long min, long long max, long long& value);

// "false", "true", or any decimal integer (non-zero is true); the empty text
// is false, and no text leaves the value as it was.
int booleanFromText(struct soap* soap, const char* text, bool* value);
const char* booleanToText(struct soap* soap, bool value);

// Writes one element with the value's text; a null or empty type writes no
// xsi:type. The text is made once the start tag is out: both may use the
// context's scratch buffer.
template <typename Text>
int writeScalar(struct soap* soap, const char* tag, int id, const void* value, int typeId, const char* type,
                Text text) {
  if (soap_element_begin_out(soap, tag, soap_embedded_id(soap, id, value, typeId), type) || soap_send(soap, text()))
    return soap->error;
  return soap_element_end_out(soap, tag);
}

// Whether the element's xsi:type, if any, names `type` (any type when null).
// An int also takes the narrower integer types, which peers use for small
// values.
bool typeAccepted(struct soap* soap, const char* type);

// Reads one element of a scalar type. A null type accepts any xsi:type. A
// nil or self-closed element leaves the value as it was (a value the runtime
// allocates here starts at T's default); otherwise the content, empty or
// not, goes through the conversion.
template <typename T, typename Convert>
T* readScalar(struct soap* soap, const char* tag, T* value, const char* type, int typeId, Convert convert) {
  if (soap_element_begin_in(soap, tag, 1, nullptr)) return nullptr;
  if (!typeAccepted(soap, type)) {
    soap->error = SOAP_TYPE;
    return nullptr;
  }
  const bool allocated = !value;
  value = static_cast<T*>(soap_id_enter(soap, soap->id, value, typeId, sizeof(T), nullptr, nullptr, nullptr, nullptr));
  if (!value) return nullptr;
  if (allocated) *value = T();
  if (*soap->href == '#') {
    value =
        static_cast<T*>(soap_id_forward(soap, soap->href, value, 0, typeId, typeId, sizeof(T), 0, nullptr, nullptr));
    if (soap->body && soap_element_end_in(soap, tag)) return nullptr;
    return value;
  }
  if (soap->null || !soap->body) {
    if (soap->body && soap_element_end_in(soap, tag)) return nullptr;
    return value;
  }
  const int error = convert(soap, soap_value(soap), value);
  if (soap_element_end_in(soap, tag) || error) return nullptr;
  return value;
}

}  // namespace VRQSoap
