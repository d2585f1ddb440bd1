// Serializers of the helper protocol's fields that the generator would not
// write as the protocol has them: text goes as xsd:string with every
// character outside ASCII as a decimal character reference, `install` and
// `flags` travel without xsi:type, and `needReboot` is read as "true",
// "false" or any decimal number. The element framing is the SOAP
// environment's, shared with the client API (SoapScalars.h).

#include <cstdint>
#include <limits>
#include <string>

#include "Update/HelperProtocolTypes.h"
#include "VRQSoap/SoapEnvironment/SoapScalars.h"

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

// Any integer of T's range; no text leaves the value as it was.
template <typename T>
int integerFromText(struct soap* soap, const char* text, T* value) {
  if (!text) return SOAP_OK;
  long long parsed = 0;
  if (!VRQSoap::parseInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), parsed))
    return soap->error = SOAP_TYPE;
  *value = static_cast<T>(parsed);
  return SOAP_OK;
}

}  // namespace

#define ASU_SCALAR(Name, Type, writtenType, toText, fromText)                                                 \
  void soap_default_##Name(struct soap*, Type* value) { *value = static_cast<Type>(0); }                      \
  const char* soap_##Name##2s(struct soap * soap, Type value) { return toText(soap, value); }                 \
  int soap_s2##Name(struct soap* soap, const char* text, Type* value) { return fromText(soap, text, value); } \
  int soap_out_##Name(struct soap* soap, const char* tag, int id, const Type* value, const char*) {           \
    return VRQSoap::writeScalar(soap, tag, id, value, SOAP_TYPE_##Name, writtenType,                          \
                                [&] { return soap_##Name##2s(soap, *value); });                               \
  }                                                                                                           \
  Type* soap_in_##Name(struct soap* soap, const char* tag, Type* value, const char*) {                        \
    return VRQSoap::readScalar(soap, tag, value, nullptr, SOAP_TYPE_##Name, soap_s2##Name);                   \
  }

ASU_SCALAR(ASUPlainInt, int, nullptr, soap_int2s, integerFromText<int>)
ASU_SCALAR(ASUPlainUnsigned, unsigned int, nullptr, soap_unsignedInt2s, integerFromText<unsigned int>)
ASU_SCALAR(ASUBoolean, bool, "xsd:boolean", VRQSoap::booleanToText, VRQSoap::booleanFromText)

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
