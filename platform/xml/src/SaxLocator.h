#pragma once
// The reader's position source. While a document is read it follows the
// parser; while an error is reported it gives the error's position; after
// the reading it keeps the last position.

#include <xml/sax.h>

#include <string>

typedef struct _xmlParserCtxt* xmlParserCtxtPtr;

namespace xmlimpl {

class SaxLocator : public ComObject<ISAXLocator> {
 public:
  void begin(xmlParserCtxtPtr ctxt, const std::wstring& systemId);
  void end();
  // While set, the locator answers with this position.
  void pin(int line, int column);
  void unpin();

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, IID_ISAXLocator); }
  HRESULT getColumnNumber(int* pnColumn) override;
  HRESULT getLineNumber(int* pnLine) override;
  HRESULT getSystemId(const wchar_t** ppwchSystemId) override;

 private:
  void refresh();

  xmlParserCtxtPtr ctxt_ = nullptr;
  std::wstring systemId_;
  int line_ = 0;
  int column_ = 0;
  bool pinned_ = false;
};

}  // namespace xmlimpl
