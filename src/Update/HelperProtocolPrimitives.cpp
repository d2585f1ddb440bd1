// Serializers of the helper protocol's fields that the generator would not
// write as the protocol has them: text goes as xsd:string with every
// character outside ASCII as a decimal character reference, `install` and
// `flags` travel without xsi:type, and `needReboot` is read as "true",
// "false" or any decimal number.

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Update/HelperProtocolTypes.h"

namespace ASUProtocol {
namespace generated {
// The generator's table, in a namespace of its own: the runtime's global
// default table belongs to the SOAP environment.
#include "ASUWebService.nsmap"
}  // namespace generated

const Namespace* helperNamespaces() { return generated::namespaces; }

}  // namespace ASUProtocol

// soapcpp2 declares the serializers of custom types at global scope.

namespace {

// An optional sign and decimal digits, the whole text, within [min, max].
bool parseInteger(const char* text, long long min, long long max, long long& value) {
  const char* digits = (*text == '-' || *text == '+') ? text + 1 : text;
  if (*digits < '0' || *digits > '9') return false;
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(text, &end, 10);
  if (*end || errno == ERANGE || parsed < min || parsed > max) return false;
  value = parsed;
  return true;
}

// One element with the value's text; a null type writes no xsi:type.
int writeText(struct soap* soap, const char* tag, int id, const void* value, int typeId, const char* type,
              const char* text) {
  if (soap_element_begin_out(soap, tag, soap_embedded_id(soap, id, value, typeId), type) || soap_send(soap, text))
    return soap->error;
  return soap_element_end_out(soap, tag);
}

// One element of a scalar, whatever its xsi:type says. A nil or self-closed
// element leaves the value as it was.
template <typename T, typename Convert>
T* readScalar(struct soap* soap, const char* tag, T* value, int typeId, Convert convert) {
  if (soap_element_begin_in(soap, tag, 1, nullptr)) return nullptr;
  const bool allocated = !value;
  value = static_cast<T*>(soap_id_enter(soap, soap->id, value, typeId, sizeof(T), nullptr, nullptr, nullptr, nullptr));
  if (!value) return nullptr;
  if (allocated) *value = static_cast<T>(0);
  if (soap->null || !soap->body) {
    if (soap->body && soap_element_end_in(soap, tag)) return nullptr;
    return value;
  }
  const int error = convert(soap, soap_value(soap), value);
  if (soap_element_end_in(soap, tag) || error) return nullptr;
  return value;
}

int intFromText(struct soap* soap, const char* text, int* value) {
  long long parsed = 0;
  if (!text || !parseInteger(text, INT_MIN, INT_MAX, parsed)) return soap->error = SOAP_TYPE;
  *value = static_cast<int>(parsed);
  return SOAP_OK;
}

int unsignedFromText(struct soap* soap, const char* text, unsigned int* value) {
  long long parsed = 0;
  if (!text || !parseInteger(text, 0, UINT_MAX, parsed)) return soap->error = SOAP_TYPE;
  *value = static_cast<unsigned int>(parsed);
  return SOAP_OK;
}

int booleanFromText(struct soap* soap, const char* text, bool* value) {
  if (text && std::strcmp(text, "true") == 0) {
    *value = true;
    return SOAP_OK;
  }
  if (text && std::strcmp(text, "false") == 0) {
    *value = false;
    return SOAP_OK;
  }
  long long parsed = 0;
  if (!text || !parseInteger(text, LLONG_MIN, LLONG_MAX, parsed)) return soap->error = SOAP_TYPE;
  *value = parsed != 0;
  return SOAP_OK;
}

const char* booleanToText(struct soap*, bool value) { return value ? "true" : "false"; }

}  // namespace

#define ASU_SCALAR(Name, Type, writtenType, toText, fromText)                                                 \
  void soap_default_##Name(struct soap*, Type* value) { *value = static_cast<Type>(0); }                      \
  const char* soap_##Name##2s(struct soap * soap, Type value) { return toText(soap, value); }                 \
  int soap_s2##Name(struct soap* soap, const char* text, Type* value) { return fromText(soap, text, value); } \
  int soap_out_##Name(struct soap* soap, const char* tag, int id, const Type* value, const char*) {           \
    return writeText(soap, tag, id, value, SOAP_TYPE_##Name, writtenType, soap_##Name##2s(soap, *value));     \
  }                                                                                                           \
  Type* soap_in_##Name(struct soap* soap, const char* tag, Type* value, const char*) {                        \
    return readScalar(soap, tag, value, SOAP_TYPE_##Name, soap_s2##Name);                                     \
  }

ASU_SCALAR(ASUPlainInt, int, nullptr, soap_int2s, intFromText)
ASU_SCALAR(ASUPlainUnsigned, unsigned int, nullptr, soap_unsignedInt2s, unsignedFromText)
ASU_SCALAR(ASUBoolean, bool, "xsd:boolean", booleanToText, booleanFromText)

// Text. Markup characters get the standard escapes; controls and anything
// outside ASCII a decimal reference (one per character: a wchar_t holds
// every code point here).

const char* soap_ASUText2s(struct soap* soap, std::wstring value) { return soap_wchar2s(soap, value.c_str()); }

int soap_s2ASUText(struct soap* soap, const char* text, std::wstring* value) {
  wchar_t* wide = nullptr;
  if (soap_s2wchar(soap, text, &wide, 1, 0, -1, nullptr)) return soap->error;
  value->assign(wide ? wide : L"");
  return SOAP_OK;
}

int soap_out_ASUText(struct soap* soap, const char* tag, int id, const std::wstring* value, const char*) {
  if (soap_element_begin_out(soap, tag, soap_embedded_id(soap, id, value, SOAP_TYPE_ASUText), "xsd:string"))
    return soap->error;
  std::string text;
  for (const wchar_t c : *value) {
    switch (c) {
      case L'&':
        text += "&amp;";
        break;
      case L'<':
        text += "&lt;";
        break;
      case L'>':
        text += "&gt;";
        break;
      case L'"':
        text += "&quot;";
        break;
      default:
        if (c >= 0x20 && c < 0x7F) {
          text += static_cast<char>(c);
        } else {
          text += "&#" + std::to_string(static_cast<unsigned long>(static_cast<std::uint32_t>(c))) + ";";
        }
    }
  }
  if (soap_send_raw(soap, text.data(), text.size())) return soap->error;
  return soap_element_end_out(soap, tag);
}

std::wstring* soap_in_ASUText(struct soap* soap, const char* tag, std::wstring* value, const char*) {
  if (soap_element_begin_in(soap, tag, 1, nullptr)) return nullptr;
  if (!value) value = ASUProtocol::soap_new_ASUText(soap);
  if (!value) return nullptr;
  value->clear();
  if (soap->body && !soap->null) {
    const wchar_t* text = soap_wstring_in(soap, 1, 0, -1, nullptr);
    if (!text) return nullptr;
    value->assign(text);
  }
  if (soap->body && soap_element_end_in(soap, tag)) return nullptr;
  return value;
}
