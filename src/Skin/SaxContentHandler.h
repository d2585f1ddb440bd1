#pragma once
// The content callbacks the XML reader calls for a skin description. It
// passes the locator and the element starts and ends on to its listener and
// ignores the rest.

#include <xml/sax.h>

#include <string>

#include "Misc/SimpleRefCountedObject.h"

namespace VRQ {
namespace Skin {

class SaxContentHandler : public ISAXContentHandler, private SimpleRefCountedObject {
 public:
  class IContentListener {
   public:
    virtual void onLocator(ISAXLocator* locator) = 0;
    virtual void onElementStart(const std::wstring& localName, ISAXAttributes* attributes) = 0;
    virtual void onElementEnd(const std::wstring& localName) = 0;

   protected:
    ~IContentListener() = default;
  };

  // Starts with the creator's reference and no listener.
  SaxContentHandler();

  // Null detaches: nothing is passed on while no listener is set.
  void setListener(IContentListener* listener);

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT putDocumentLocator(ISAXLocator* pLocator) override;
  HRESULT startDocument() override;
  HRESULT endDocument() override;
  HRESULT startPrefixMapping(const wchar_t* pwchPrefix, int cchPrefix, const wchar_t* pwchUri, int cchUri) override;
  HRESULT endPrefixMapping(const wchar_t* pwchPrefix, int cchPrefix) override;
  HRESULT startElement(const wchar_t* pwchNamespaceUri, int cchNamespaceUri, const wchar_t* pwchLocalName,
                       int cchLocalName, const wchar_t* pwchRawName, int cchRawName,
                       ISAXAttributes* pAttributes) override;
  HRESULT endElement(const wchar_t* pwchNamespaceUri, int cchNamespaceUri, const wchar_t* pwchLocalName,
                     int cchLocalName, const wchar_t* pwchRawName, int cchRawName) override;
  HRESULT characters(const wchar_t* pwchChars, int cchChars) override;
  HRESULT ignorableWhitespace(const wchar_t* pwchChars, int cchChars) override;
  HRESULT processingInstruction(const wchar_t* pwchTarget, int cchTarget, const wchar_t* pwchData,
                                int cchData) override;
  HRESULT skippedEntity(const wchar_t* pwchName, int cchName) override;

 private:
  ~SaxContentHandler() override;

  IContentListener* listener_;
};

}  // namespace Skin
}  // namespace VRQ
