/*
 * Puts COM interfaces over one HtmlDocument. createDocumentObject makes the document object;
 * elements, collections, the selection, ranges and the window are created from it on request and
 * receive the same Shared pair of document pointer and view window. Reads go straight to the
 * document, while calls that alter it then notify the view through Shared. New objects start with
 * one reference, which hand() gives to the caller. Nothing is cached, so asking twice for the body
 * yields two objects over the same element.
 */
#include "DomObjects.h"

#include <html/HtmlView.h>
#include <win/window.h>

#include <atomic>
#include <vector>

namespace html {
namespace {

HRESULT giveString(const std::wstring& text, BSTR* out) {
  // The length is passed explicitly, so embedded null characters survive. Empty text still
  // allocates a non-null BSTR, which is why a null result can only mean that memory ran out.
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), UINT(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT giveLong(LONG value, LONG* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

// A null BSTR is a valid empty string in COM. SysStringLen rather than a search for the terminator
// keeps embedded nulls.
std::wstring textOf(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }

// Reference counting shared by the objects; each answers its own interfaces.
class Counted {
 protected:
  virtual ~Counted() = default;
  ULONG addRef() { return ++count_; }
  ULONG release() {
    // The count is copied to a local because count_ is gone once the object has deleted itself.
    const ULONG left = --count_;
    if (left == 0) delete this;
    return left;
  }

 private:
  // Starts at one: the creator owns that reference and must either pass it on or release it.
  std::atomic<ULONG> count_{1};
};

// An object with several COM bases inherits AddRef and Release from each of them; these overrides
// send all of them to the one count.
#define QUENBY_COUNTED                         \
  ULONG AddRef() override { return addRef(); } \
  ULONG Release() override { return release(); }

// Passes the creator's reference to the caller, so there is no AddRef here. With a null `out`
// nobody would own the object, so that reference is released and the object goes away.
template <class Object, class Interface>
HRESULT hand(Object* object, Interface** out) {
  if (!out) {
    object->Release();
    return E_POINTER;
  }
  *out = object;
  return S_OK;
}

// Copied by value into the objects. The shared_ptr keeps the document alive as long as a caller
// holds any of them, but the window may be destroyed earlier, hence the IsWindow test before each
// use of `view`.
struct Shared {
  std::shared_ptr<HtmlDocument> document;
  HWND view;
  void changed() const {
    if (view && IsWindow(view)) htmlViewContentChanged(view);
  }
  void written() const {
    if (view && IsWindow(view)) htmlViewContentWritten(view);
  }
  void scrollTo(int top) const {
    if (view && IsWindow(view)) {
      htmlViewScrollTo(view, top);
    } else {
      // Without a live window the position is stored in the document itself, so a later
      // get_scrollTop still reads it from there.
      document->setScrollTop(top);
    }
  }
};

class ElementObject : public IHTMLElement, public IHTMLElement2, Counted {
 public:
  ElementObject(Shared shared, HtmlDocument::Element element) : s_(std::move(shared)), element_(std::move(element)) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    // IUnknown, IDispatch and IHTMLElement share one pointer. COM compares objects by their
    // IUnknown pointer, so that answer must stay the same whichever interface is asked.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IHTMLElement) {
      *ppv = static_cast<IHTMLElement*>(this);
    } else if (riid == IID_IHTMLElement2) {
      *ppv = static_cast<IHTMLElement2*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    addRef();
    return S_OK;
  }
  QUENBY_COUNTED
  QUENBY_NO_LATE_BINDING

  HRESULT get_tagName(BSTR* p) override { return giveString(HtmlDocument::tagName(element_), p); }
  HRESULT get_innerText(BSTR* p) override { return giveString(s_.document->innerText(element_), p); }
  HRESULT get_outerText(BSTR* p) override { return get_innerText(p); }
  HRESULT put_outerHTML(BSTR v) override {
    const HRESULT hr = s_.document->setOuterHtml(element_, textOf(v));
    // The view is told even when the replacement failed; the caller learns of the failure from hr
    // alone.
    s_.changed();
    return hr;
  }
  HRESULT getAttribute(BSTR name, LONG, VARIANT* value) override {
    if (!value) return E_POINTER;
    VariantInit(value);
    std::wstring text;
    // A missing attribute is a success with VT_NULL, which callers can tell from an attribute that
    // is present but empty (VT_BSTR).
    if (!s_.document->attribute(element_, textOf(name), text)) {
      value->vt = VT_NULL;
      return S_OK;
    }
    value->vt = VT_BSTR;
    return giveString(text, &value->bstrVal);
  }

  // The root and the body scroll: the view's figures. Other elements are their boxes.
  HRESULT get_scrollHeight(LONG* p) override { return giveLong(LONG(scrolls() ? s_.document->scrollHeight() : 0), p); }
  HRESULT get_scrollTop(LONG* p) override { return giveLong(LONG(isRoot() ? s_.document->scrollTop() : 0), p); }
  // On an element other than the root this does nothing and still returns S_OK. The body reports
  // scrollHeight and clientHeight like the root, but its scrollTop reads 0.
  HRESULT put_scrollTop(LONG v) override {
    if (isRoot()) s_.scrollTo(int(v));
    return S_OK;
  }
  HRESULT get_clientHeight(LONG* p) override { return giveLong(LONG(scrolls() ? s_.document->clientHeight() : 0), p); }

 private:
  // The test for a null element matters: in a document without a root, two null elements would
  // otherwise compare equal.
  bool isRoot() const { return element_ && element_ == s_.document->rootElement(); }
  bool scrolls() const { return isRoot() || (element_ && element_ == s_.document->bodyElement()); }

  Shared s_;
  HtmlDocument::Element element_;
};

HRESULT giveElement(const Shared& s, HtmlDocument::Element element, IHTMLElement** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // A document without the wanted element, such as one with no body yet, gives E_FAIL and a null
  // pointer.
  if (!element) return E_FAIL;
  return hand(static_cast<IHTMLElement*>(new ElementObject(s, std::move(element))), out);
}

class CollectionObject : public DispatchObject<IHTMLElementCollection, IID_IHTMLElementCollection> {
 public:
  CollectionObject(Shared shared, std::vector<HtmlDocument::Element> elements)
      : s_(std::move(shared)), elements_(std::move(elements)) {}
  HRESULT get_length(LONG* p) override { return giveLong(LONG(elements_.size()), p); }
  HRESULT item(VARIANT, VARIANT index, IDispatch** element) override {
    if (!element) return E_POINTER;
    *element = nullptr;
    // The position is read from the second argument and must be a VT_I4; the first is ignored.
    // With three elements, 0 to 2 are accepted and 3 gives E_INVALIDARG. The sign is tested before
    // the cast, since -1 as size_t would be huge.
    if (index.vt != VT_I4 || index.lVal < 0 || size_t(index.lVal) >= elements_.size()) return E_INVALIDARG;
    IHTMLElement* e = nullptr;
    const HRESULT hr = giveElement(s_, elements_[size_t(index.lVal)], &e);
    *element = e;
    return hr;
  }

 private:
  Shared s_;
  // The list is taken when asked for: replacing an element leaves the others in place.
  std::vector<HtmlDocument::Element> elements_;
};

// Holds no copy of the selection: both getters ask the document at the time of the call, so a
// range made earlier reports whatever is selected now.
class RangeObject : public DispatchObject<IHTMLTxtRange, IID_IHTMLTxtRange> {
 public:
  explicit RangeObject(Shared shared) : s_(std::move(shared)) {}
  HRESULT get_htmlText(BSTR* p) override { return giveString(s_.document->selectedHtml(), p); }
  HRESULT get_text(BSTR* p) override { return giveString(s_.document->selectedText(), p); }

 private:
  Shared s_;
};

class SelectionObject : public DispatchObject<IHTMLSelectionObject, IID_IHTMLSelectionObject> {
 public:
  explicit SelectionObject(Shared shared) : s_(std::move(shared)) {}
  HRESULT createRange(IDispatch** range) override { return hand(static_cast<IDispatch*>(new RangeObject(s_)), range); }
  HRESULT empty() override {
    s_.document->clearSelection();
    s_.changed();
    return S_OK;
  }
  HRESULT get_type(BSTR* p) override { return giveString(s_.document->selectionType(), p); }

 private:
  Shared s_;
};

class WindowObject : public DispatchObject<IHTMLWindow2, IID_IHTMLWindow2> {
 public:
  explicit WindowObject(Shared shared) : s_(std::move(shared)) {}
  // Only the vertical position is used; the horizontal argument is ignored.
  HRESULT scrollTo(LONG, LONG y) override {
    s_.scrollTo(int(y));
    return S_OK;
  }

 private:
  Shared s_;
};

class DocumentObject : public IHTMLDocument2, public IHTMLDocument3, public IOleCommandTarget, Counted {
 public:
  explicit DocumentObject(Shared shared) : s_(std::move(shared)) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IHTMLDocument2) {
      *ppv = static_cast<IHTMLDocument2*>(this);
    } else if (riid == IID_IHTMLDocument3) {
      *ppv = static_cast<IHTMLDocument3*>(this);
    } else if (riid == IID_IOleCommandTarget) {
      *ppv = static_cast<IOleCommandTarget*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    addRef();
    return S_OK;
  }
  QUENBY_COUNTED
  QUENBY_NO_LATE_BINDING

  HRESULT get_body(IHTMLElement** p) override { return giveElement(s_, s_.document->bodyElement(), p); }
  HRESULT get_activeElement(IHTMLElement** p) override { return giveElement(s_, s_.document->activeElement(), p); }
  HRESULT get_selection(IHTMLSelectionObject** p) override {
    return hand(static_cast<IHTMLSelectionObject*>(new SelectionObject(s_)), p);
  }
  HRESULT get_parentWindow(IHTMLWindow2** p) override {
    return hand(static_cast<IHTMLWindow2*>(new WindowObject(s_)), p);
  }
  // Takes a one-dimensional array of VARIANTs and writes its strings in order, skipping VT_EMPTY
  // items. The first other type or failed write ends the loop, but what went before stays written:
  // {string, VT_I4, string} writes the first string and returns E_INVALIDARG.
  HRESULT write(SAFEARRAY* text) override {
    if (!text) return E_INVALIDARG;
    // If the type can't be read, vt stays VT_EMPTY and the next test refuses the array.
    VARTYPE vt = VT_EMPTY;
    SafeArrayGetVartype(text, &vt);
    if (vt != VT_VARIANT || SafeArrayGetDim(text) != 1) return E_INVALIDARG;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(text, &data))) return E_FAIL;
    const auto* items = static_cast<const VARIANT*>(data);
    HRESULT hr = S_OK;
    for (ULONG i = 0; i < text->rgsabound[0].cElements && SUCCEEDED(hr); ++i) {
      if (items[i].vt == VT_BSTR) {
        hr = s_.document->write(textOf(items[i].bstrVal));
      } else if (items[i].vt != VT_EMPTY) {
        hr = E_INVALIDARG;
      }
    }
    // Reached on failure as well, because the loop ends through hr instead of returning; the array
    // would otherwise stay locked.
    SafeArrayUnaccessData(text);
    s_.written();
    return hr;
  }
  HRESULT close() override {
    const HRESULT hr = s_.document->close();
    s_.changed();
    return hr;
  }

  HRESULT get_documentElement(IHTMLElement** p) override { return giveElement(s_, s_.document->rootElement(), p); }
  HRESULT getElementsByTagName(BSTR name, IHTMLElementCollection** p) override {
    return hand(
        static_cast<IHTMLElementCollection*>(new CollectionObject(s_, s_.document->elementsByTagName(textOf(name)))),
        p);
  }

  HRESULT Exec(const GUID* group, DWORD id, DWORD, VARIANT*, VARIANT*) override {
    // The group is checked before the id, since ids have meaning only within their group; a null
    // group is refused too.
    if (!group || !(*group == CGID_MSHTML)) return OLECMDERR_E_UNKNOWNGROUP;
    if (id != IDM_SELECTALL) return OLECMDERR_E_NOTSUPPORTED;
    s_.document->selectAll();
    s_.changed();
    return S_OK;
  }

 private:
  Shared s_;
};

}  // namespace

HRESULT createDocumentObject(std::shared_ptr<HtmlDocument> document, HWND view, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  auto* object = new DocumentObject(Shared{std::move(document), view});
  const HRESULT hr = object->QueryInterface(riid, out);
  // Drops the creator's reference. After a successful query the count goes from 2 to 1 and the
  // caller owns the object; after a refused interface it goes from 1 to 0 and the object is
  // deleted.
  object->Release();
  return hr;
}

}  // namespace html
