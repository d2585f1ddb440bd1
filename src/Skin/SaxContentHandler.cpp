#include "Skin/SaxContentHandler.h"

#include "Misc/DbgMsg.h"
#include "Skin/ComInterfaceQuery.h"
#include "Skin/SkinTrace.h"

namespace VRQ {
namespace Skin {

namespace {

std::wstring text(const wchar_t* chars, int length) {
  return chars == nullptr || length <= 0 ? std::wstring() : std::wstring(chars, static_cast<size_t>(length));
}

}  // namespace

SaxContentHandler::SaxContentHandler() : listener_(nullptr) {}

SaxContentHandler::~SaxContentHandler() {}

void SaxContentHandler::setListener(IContentListener* listener) { listener_ = listener; }

HRESULT SaxContentHandler::QueryInterface(REFIID riid, void** ppvObject) {
  return answerInterfaceQuery<ISAXContentHandler>(this, IID_ISAXContentHandler, riid, ppvObject);
}

ULONG SaxContentHandler::AddRef() { return static_cast<ULONG>(addRef()); }

ULONG SaxContentHandler::Release() { return static_cast<ULONG>(release()); }

HRESULT SaxContentHandler::putDocumentLocator(ISAXLocator* pLocator) {
  VRQ_TRACE_FUNCTION();
  if (listener_ != nullptr) {
    listener_->onLocator(pLocator);
  }
  return S_OK;
}

HRESULT SaxContentHandler::startElement(const wchar_t* pwchNamespaceUri, int cchNamespaceUri,
                                        const wchar_t* pwchLocalName, int cchLocalName, const wchar_t* pwchRawName,
                                        int cchRawName, ISAXAttributes* pAttributes) {
  VRQ_TRACE_FUNCTION();
  const std::wstring localName = text(pwchLocalName, cchLocalName);
  VRQ_TRACE(s_skinId, "pwchNamespaceUri=" << text(pwchNamespaceUri, cchNamespaceUri) << " pwchLocalName=" << localName
                                          << " pwchRawName=" << text(pwchRawName, cchRawName)
                                          << " pAttributes=" << static_cast<const void*>(pAttributes));
  if (listener_ != nullptr) {
    listener_->onElementStart(localName, pAttributes);
  }
  return S_OK;
}

HRESULT SaxContentHandler::endElement(const wchar_t* pwchNamespaceUri, int cchNamespaceUri,
                                      const wchar_t* pwchLocalName, int cchLocalName, const wchar_t* pwchRawName,
                                      int cchRawName) {
  VRQ_TRACE_FUNCTION();
  const std::wstring localName = text(pwchLocalName, cchLocalName);
  VRQ_TRACE(s_skinId, "pwchNamespaceUri=" << text(pwchNamespaceUri, cchNamespaceUri) << " pwchLocalName=" << localName
                                          << " pwchRawName=" << text(pwchRawName, cchRawName));
  if (listener_ != nullptr) {
    listener_->onElementEnd(localName);
  }
  return S_OK;
}

// The rest of the document carries no meaning in a skin description.
HRESULT SaxContentHandler::startDocument() { return S_OK; }
HRESULT SaxContentHandler::endDocument() { return S_OK; }
HRESULT SaxContentHandler::startPrefixMapping(const wchar_t*, int, const wchar_t*, int) { return S_OK; }
HRESULT SaxContentHandler::endPrefixMapping(const wchar_t*, int) { return S_OK; }
HRESULT SaxContentHandler::characters(const wchar_t*, int) { return S_OK; }
HRESULT SaxContentHandler::ignorableWhitespace(const wchar_t*, int) { return S_OK; }
HRESULT SaxContentHandler::processingInstruction(const wchar_t*, int, const wchar_t*, int) { return S_OK; }
HRESULT SaxContentHandler::skippedEntity(const wchar_t*, int) { return S_OK; }

}  // namespace Skin
}  // namespace VRQ
