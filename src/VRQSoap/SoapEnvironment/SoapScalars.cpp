/*
 * Converts the text of integers and booleans, and decides whether an element's xsi:type fits the
 * expected type. booleanFromText handles the two words itself and leaves other text to
 * parseInteger, turning its refusal into SOAP_TYPE. typeAccepted puts the context's error back
 * after its trial matches.
 */
#include "VRQSoap/SoapEnvironment/SoapScalars.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace VRQSoap {

bool parseInteger(const char* text, long long min, long long max, long long& value) {
  if (!*text) {
    value = 0;
    return true;
  }
  const char* digits = (*text == '-' || *text == '+') ? text + 1 : text;
  // strtoll would skip leading blanks; asking for a digit here refuses " 5".
  if (*digits < '0' || *digits > '9') return false;
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(text, &end, 10);
  // "12x" stops at the x, and 300 is above a max of 127: both leave value untouched.
  if (*end || errno == ERANGE || parsed < min || parsed > max) return false;
  value = parsed;
  return true;
}

int booleanFromText(struct soap* soap, const char* text, bool* value) {
  if (!text) return SOAP_OK;
  if (std::strcmp(text, "true") == 0 || std::strcmp(text, "false") == 0) {
    *value = *text == 't';
    return SOAP_OK;
  }
  long long number = 0;
  if (!parseInteger(text, LLONG_MIN, LLONG_MAX, number)) return soap->error = SOAP_TYPE;
  *value = number != 0;
  return SOAP_OK;
}

const char* booleanToText(struct soap*, bool value) { return value ? "true" : "false"; }

bool typeAccepted(struct soap* soap, const char* type) {
  if (type == nullptr || *soap->type == '\0') return true;
  const int error = soap->error;
  bool accepted = soap_match_tag(soap, soap->type, type) == SOAP_OK;
  const std::size_t length = std::strlen(type);
  if (!accepted && length >= 4 && std::strcmp(type + length - 4, ":int") == 0)
    accepted = soap_match_tag(soap, soap->type, ":int") == SOAP_OK ||
               soap_match_tag(soap, soap->type, ":short") == SOAP_OK ||
               soap_match_tag(soap, soap->type, ":byte") == SOAP_OK;
  soap->error = error;
  return accepted;
}

}  // namespace VRQSoap
