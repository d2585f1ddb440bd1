// The identifiers of the document model. The document class registers its
// creator from here, as the reader does.
#include <xml/dom.h>

#include "DomDocument.h"

const CLSID CLSID_DOMDocument30 = {0x8597111A, 0x9321, 0x47AC, {0x9C, 0x7C, 0xF2, 0xA3, 0x68, 0x9A, 0x45, 0x56}};
const IID IID_IXMLDOMNode = {0x7D71E635, 0xD1A5, 0x4C1E, {0x82, 0x3D, 0x15, 0x20, 0x8E, 0x12, 0x7B, 0x98}};
const IID IID_IXMLDOMDocument = {0x69145850, 0x0C58, 0x4D12, {0xB4, 0xC2, 0xBC, 0x12, 0xCD, 0xA5, 0x36, 0x82}};
const IID IID_IXMLDOMNamedNodeMap = {0xC02BF8AE, 0x8C65, 0x4972, {0x89, 0x84, 0x75, 0x96, 0x9B, 0xC7, 0xF2, 0x2F}};

HRESULT CreateDOMDocument(REFIID riid, void** ppv) {
  if (ppv == nullptr) {
    return E_POINTER;
  }
  auto* document = new xmlimpl::DomDocument;
  const HRESULT hr = document->QueryInterface(riid, ppv);
  document->Release();
  return hr;
}

namespace {
[[maybe_unused]] const bool s_registered = SUCCEEDED(CoRegisterClassCreator(CLSID_DOMDocument30, &CreateDOMDocument));
}
