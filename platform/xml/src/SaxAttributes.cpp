#include "SaxAttributes.h"

namespace xmlimpl {

namespace {

HRESULT hand(const std::wstring& text, const wchar_t** out, int* length) {
  if (out == nullptr || length == nullptr) {
    return E_POINTER;
  }
  *out = text.c_str();
  *length = static_cast<int>(text.size());
  return S_OK;
}

bool sameText(const std::wstring& have, const wchar_t* text, int length) {
  if (length < 0 || (text == nullptr && length > 0)) {
    return false;
  }
  return have.size() == static_cast<size_t>(length) && have.compare(0, have.size(), text, length) == 0;
}

}  // namespace

HRESULT SaxAttributes::getLength(int* pnLength) {
  if (pnLength == nullptr) {
    return E_POINTER;
  }
  *pnLength = static_cast<int>(entries_.size());
  return S_OK;
}

HRESULT SaxAttributes::field(int index, std::wstring Entry::*member, const wchar_t** text, int* length) {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
    return E_INVALIDARG;
  }
  return hand(entries_[index].*member, text, length);
}

HRESULT SaxAttributes::getURI(int nIndex, const wchar_t** ppwchUri, int* pcchUri) {
  return field(nIndex, &Entry::uri, ppwchUri, pcchUri);
}

HRESULT SaxAttributes::getLocalName(int nIndex, const wchar_t** ppwchLocalName, int* pcchLocalName) {
  return field(nIndex, &Entry::localName, ppwchLocalName, pcchLocalName);
}

HRESULT SaxAttributes::getQName(int nIndex, const wchar_t** ppwchQName, int* pcchQName) {
  return field(nIndex, &Entry::qName, ppwchQName, pcchQName);
}

HRESULT SaxAttributes::getValue(int nIndex, const wchar_t** ppwchValue, int* pcchValue) {
  return field(nIndex, &Entry::value, ppwchValue, pcchValue);
}

HRESULT SaxAttributes::getValueFromName(const wchar_t* pwchUri, int cchUri, const wchar_t* pwchLocalName,
                                        int cchLocalName, const wchar_t** ppwchValue, int* pcchValue) {
  if (pwchLocalName == nullptr) {
    return E_INVALIDARG;
  }
  for (const Entry& entry : entries_) {
    if (sameText(entry.uri, pwchUri, cchUri) && sameText(entry.localName, pwchLocalName, cchLocalName)) {
      return hand(entry.value, ppwchValue, pcchValue);
    }
  }
  return E_INVALIDARG;
}

}  // namespace xmlimpl
