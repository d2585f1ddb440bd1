#pragma once
// The document object model's objects over an HtmlDocument: the document
// (with its command target), its elements, element lists, the selection, a
// text range and the window. Each holds the document it reads, and the view
// window that shows it (null for a document without a window).
#include <com/object.h>
#include <html/HtmlDocument.h>
#include <html/browser.h>

#include <memory>

// IDispatch without type information: the objects are called through their
// interfaces only.
#define QUENBY_NO_LATE_BINDING                                                                          \
  HRESULT GetTypeInfoCount(UINT* count) override {                                                      \
    if (!count) return E_POINTER;                                                                       \
    *count = 0;                                                                                         \
    return S_OK;                                                                                        \
  }                                                                                                     \
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return TYPE_E_ELEMENTNOTFOUND; }              \
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; } \
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {       \
    return DISP_E_MEMBERNOTFOUND;                                                                       \
  }

namespace html {

// An object with one dispatch interface: it answers IUnknown, IDispatch and `Iid`.
template <class Interface, const IID& Iid>
class DispatchObject : public ComObject<Interface> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv && riid == IID_IDispatch) {
      *ppv = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    return this->answerQuery(riid, ppv, Iid);
  }
  QUENBY_NO_LATE_BINDING
};

// A new document object with one reference, asked for `riid`.
HRESULT createDocumentObject(std::shared_ptr<HtmlDocument> document, HWND view, REFIID riid, void** out);

}  // namespace html
