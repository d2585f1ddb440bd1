/*
 * Declares the reader object that keeps the caller's content and error handlers and parses either
 * a URL or a buffer already in memory. The private run step takes a byte range together with the
 * system id that names the document.
 */
#pragma once
// The SAX reader over libxml2.

#include <xml/sax.h>

#include <string>

namespace xmlimpl {

class SaxAttributes;
class SaxLocator;
struct SaxRun;

class SaxXmlReader : public ComObject<ISAXXMLReader> {
 public:
  SaxXmlReader();

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, IID_ISAXXMLReader); }
  HRESULT putContentHandler(ISAXContentHandler* pHandler) override;
  HRESULT getContentHandler(ISAXContentHandler** ppHandler) override;
  HRESULT putErrorHandler(ISAXErrorHandler* pHandler) override;
  HRESULT getErrorHandler(ISAXErrorHandler** ppHandler) override;
  HRESULT parseURL(const wchar_t* pwchUrl) override;
  HRESULT parseBuffer(const char* data, std::size_t size, const wchar_t* pwchSystemId) override;

 private:
  // The callbacks need this friendship to reach the private handlers, locator, attributes and run
  // state.
  friend struct SaxCallbacks;
  // Being private, it stops outside code from deleting a reader or placing one on the stack.
  ~SaxXmlReader() override;

  HRESULT run(const char* data, std::size_t size, const std::wstring& systemId);
  // Reports a failure found before libxml2 runs as the document's fatal error.
  HRESULT failBeforeParsing(const std::wstring& systemId, HRESULT code, const std::wstring& message);

  ISAXContentHandler* content_ = nullptr;
  ISAXErrorHandler* errors_ = nullptr;
  SaxLocator* locator_;
  SaxAttributes* attributes_;
  SaxRun* run_ = nullptr;
};

}  // namespace xmlimpl
