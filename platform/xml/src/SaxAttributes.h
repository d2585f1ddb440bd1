#pragma once
// The attribute list handed to startElement, refilled for every element.

#include <xml/sax.h>

#include <string>
#include <vector>

namespace xmlimpl {

class SaxAttributes : public ComObject<ISAXAttributes> {
 public:
  struct Entry {
    std::wstring uri;
    std::wstring localName;
    std::wstring qName;
    std::wstring value;
  };

  void clear() { entries_.clear(); }
  void add(Entry entry) { entries_.push_back(std::move(entry)); }

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, IID_ISAXAttributes); }
  HRESULT getLength(int* pnLength) override;
  HRESULT getURI(int nIndex, const wchar_t** ppwchUri, int* pcchUri) override;
  HRESULT getLocalName(int nIndex, const wchar_t** ppwchLocalName, int* pcchLocalName) override;
  HRESULT getQName(int nIndex, const wchar_t** ppwchQName, int* pcchQName) override;
  HRESULT getValue(int nIndex, const wchar_t** ppwchValue, int* pcchValue) override;
  HRESULT getValueFromName(const wchar_t* pwchUri, int cchUri, const wchar_t* pwchLocalName, int cchLocalName,
                           const wchar_t** ppwchValue, int* pcchValue) override;

 private:
  HRESULT field(int index, std::wstring Entry::*member, const wchar_t** text, int* length);

  std::vector<Entry> entries_;
};

}  // namespace xmlimpl
