#pragma once
// Handlers for reader tests that write what they receive as lines.

#include <xml/sax.h>

#include <functional>
#include <string>
#include <vector>

namespace xmltest {

std::string narrow(const wchar_t* text, int length);

class ContentRecorder : public ComObject<ISAXContentHandler> {
 public:
  std::vector<std::string> lines;
  ISAXLocator* locator = nullptr;
  bool withPositions = false;
  // Runs at each element start with its local name (may throw).
  std::function<void(const std::string&)> onStart;

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, IID_ISAXContentHandler); }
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

  // Element starts only ("start:<qname>").
  std::vector<std::string> starts() const;

 private:
  std::string position();
  std::string pendingText_;
  void flushText();
};

class ErrorRecorder : public ComObject<ISAXErrorHandler> {
 public:
  std::vector<std::string> lines;
  HRESULT answerToError = E_FAIL;
  HRESULT lastCode = S_OK;

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, IID_ISAXErrorHandler); }
  HRESULT error(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) override;
  HRESULT fatalError(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) override;
  HRESULT ignorableWarning(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) override;

 private:
  void record(const char* kind, ISAXLocator* locator, HRESULT code);
};

}  // namespace xmltest
