#pragma once
// The document: loads a tree and answers as its document node. Before the
// first successful load it is an empty document.

#include "DomNodeBase.h"

namespace xmlimpl {

class DomDocument : public DomNodeBase<IXMLDOMDocument> {
 public:
  DomDocument();

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT load(const wchar_t* path, VARIANT_BOOL* isSuccessful) override;
  HRESULT loadXML(const wchar_t* text, VARIANT_BOOL* isSuccessful) override;
  HRESULT get_documentElement(IXMLDOMNode** element) override;

 protected:
  DomPlace place() override;

 private:
  HRESULT take(const std::string& bytes, const char* encoding, VARIANT_BOOL* isSuccessful);

  DomTree tree_;
};

}  // namespace xmlimpl
