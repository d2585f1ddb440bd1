/*
 * Puts a COM browser object in front of an HTML view window and lets hosts create, site and advise
 * it. Browser forwards the view's context menu and navigation questions to the host's handler and
 * event sink. Navigation asks the sink first, and only the blank start document is then loaded, in
 * a posted step that ends with the completion event. The window and the object can go in either
 * order: the object checks that the window exists before using it, and takes itself off the view
 * when destroyed.
 */
#include <com/create.h>
#include <html/HtmlView.h>
#include <html/browser.h>
#include <win/window.h>

#include <memory>
#include <string>

#include "DomObjects.h"

// Identifiers of this platform's own (they name the same interfaces in-process only).
const GUID IID_IWebBrowser2 = {0x3E6180B0, 0xEC89, 0x4769, {0xA7, 0x84, 0xF7, 0xF5, 0x7B, 0x7B, 0x25, 0xB8}};
const GUID IID_IHTMLDocument2 = {0x5454B1DF, 0xEC03, 0x40F1, {0xB3, 0xE8, 0xC0, 0xE0, 0x87, 0x05, 0xD8, 0xEA}};
const GUID IID_IHTMLDocument3 = {0x00980474, 0x579C, 0x4CB5, {0x80, 0x56, 0x38, 0xFB, 0x77, 0xD8, 0xB5, 0x0E}};
const GUID IID_IHTMLElement = {0xAD112151, 0x1A18, 0x40F9, {0xA2, 0x83, 0x12, 0x47, 0x0A, 0x2B, 0x5C, 0x03}};
const GUID IID_IHTMLElement2 = {0x8B4738D5, 0x09EF, 0x4DA4, {0xB6, 0x06, 0xB7, 0x1C, 0xDA, 0x36, 0x5E, 0xCA}};
const GUID IID_IHTMLElementCollection = {0x9C5562A1, 0xF299, 0x44CF, {0x86, 0x65, 0xAF, 0x4B, 0x85, 0xBB, 0x9D, 0x50}};
const GUID IID_IHTMLSelectionObject = {0x98F63133, 0x1056, 0x42B7, {0x86, 0xE8, 0x80, 0xB4, 0xF4, 0xE4, 0x94, 0x51}};
const GUID IID_IHTMLTxtRange = {0x3D2D9454, 0x5EEC, 0x4E51, {0xA7, 0x5F, 0xA0, 0xCE, 0x19, 0x8B, 0x5D, 0xC6}};
const GUID IID_IHTMLWindow2 = {0x05F2C7E2, 0x7DC8, 0x4D79, {0xAC, 0xE0, 0xB4, 0xAD, 0x45, 0xF2, 0x54, 0x89}};
const GUID IID_IOleCommandTarget = {0x3A494B62, 0x8BFB, 0x45C0, {0xA5, 0x79, 0x48, 0x7C, 0x1F, 0x88, 0x32, 0x3D}};
const GUID IID_IDocHostUIHandler = {0x66E29A5E, 0x7785, 0x40F4, {0x96, 0x3C, 0x7E, 0xBF, 0x33, 0x7F, 0xC6, 0x78}};
const GUID DIID_DWebBrowserEvents2 = {0xB26A15AF, 0x952B, 0x4919, {0xA5, 0x3D, 0x6F, 0x2E, 0xD7, 0xCD, 0xCE, 0xD6}};
const GUID CLSID_WebBrowser = {0x1CA2DA9A, 0x1D35, 0x4EBF, {0xB7, 0xEF, 0x53, 0x07, 0xDE, 0x5B, 0xF0, 0xB3}};
const GUID CLSID_HTMLDocument = {0xFE7CE53B, 0x3B7E, 0x4A98, {0xA2, 0x03, 0xD5, 0xB4, 0x96, 0xAC, 0xB8, 0x22}};
const GUID CGID_MSHTML = {0x790A39EB, 0x69B0, 0x4BEA, {0x91, 0xCB, 0x7D, 0xD5, 0xBA, 0xB9, 0x66, 0x2B}};

namespace html {
namespace {

// Navigate() compares the address with this exactly, including case.
const wchar_t kStartDocument[] = L"about:blank";

// Reference counted. The view holds it as a plain host pointer, which the destructor takes back.
class Browser : public DispatchObject<IWebBrowser2, IID_IWebBrowser2>, public IHtmlViewHost {
 public:
  explicit Browser(HWND view) : view_(view) {}

  // S_OK does not mean that something was loaded: a cancelled navigation and an address other than
  // the start document return it too.
  HRESULT Navigate(BSTR url, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override {
    if (!url) return E_INVALIDARG;
    if (!IsWindow(view_)) return E_FAIL;
    // The length comes from the BSTR itself, so the text is not cut at an embedded null character.
    const std::wstring address(url, SysStringLen(url));
    if (beforeNavigate(address)) return S_OK;
    // Only the empty start document is ever loaded.
    if (address != kStartDocument) return S_OK;
    // The load keeps the browser, also when the view goes before it runs.
    AddRef();
    // The deleter gives back the reference taken above once the last copy of the callback is gone,
    // whether or not it ever ran.
    std::shared_ptr<Browser> keep(this, [](Browser* browser) { browser->Release(); });
    htmlViewPost(view_, [this, address, keep] {
      // The document is looked up when the callback runs, not when it is posted. Without one the
      // emptying is skipped, but completion is still reported.
      if (std::shared_ptr<HtmlDocument> doc = htmlViewSharedDocument(view_)) {
        doc->write(L"");
        doc->close();
        htmlViewContentChanged(view_);
      }
      navigateComplete(address);
    });
    return S_OK;
  }
  // Fails once the window is gone. The out pointer is cleared first, so the caller never sees a
  // stale value on failure.
  HRESULT get_Document(IDispatch** document) override {
    if (!document) return E_POINTER;
    *document = nullptr;
    std::shared_ptr<HtmlDocument> doc = IsWindow(view_) ? htmlViewSharedDocument(view_) : nullptr;
    if (!doc) return E_FAIL;
    return createDocumentObject(doc, view_, IID_IDispatch, reinterpret_cast<void**>(document));
  }
  // The value is only stored for the getter; nothing else in this class acts on it.
  HRESULT put_RegisterAsDropTarget(VARIANT_BOOL value) override {
    dropTarget_ = value;
    return S_OK;
  }
  HRESULT get_RegisterAsDropTarget(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = dropTarget_;
    return S_OK;
  }
  HRESULT get_HWND(LONG_PTR* hwnd) override {
    if (!hwnd) return E_POINTER;
    *hwnd = reinterpret_cast<LONG_PTR>(view_);
    return S_OK;
  }

  // The view's questions, passed to the host site and the event sink.
  HRESULT ShowContextMenu(DWORD id, POINT* pt, IUnknown* target, IDispatch* object) override {
    // S_FALSE tells the view that the host showed no menu of its own.
    return handler_ ? handler_->ShowContextMenu(id, pt, target, object) : S_FALSE;
  }
  // Navigation started in the view passes through the same sink check as Navigate().
  void BeforeNavigate2(const std::wstring& url, bool* cancel) override { *cancel = beforeNavigate(url); }

  // Only the handler interface is kept, with the reference QueryInterface adds; the site itself is
  // not held. A null site just disconnects.
  void setSite(IUnknown* site) {
    if (handler_) handler_->Release();
    handler_ = nullptr;
    if (site) site->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&handler_));
  }
  void setSink(DWebBrowserEvents2* sink) {
    // The new sink is referenced before the old one is released, so passing the current sink again
    // cannot destroy it in between.
    if (sink) sink->AddRef();
    if (sink_) sink_->Release();
    sink_ = sink;
  }

 private:
  ~Browser() override {
    // Without this the view would keep calling a deleted host.
    if (IsWindow(view_)) setHtmlViewHost(view_, nullptr);
    setSite(nullptr);
    setSink(nullptr);
  }

  // True when the sink cancelled.
  bool beforeNavigate(const std::wstring& url) {
    if (!sink_) return false;
    // The handler may replace or remove the sink during the event, which releases sink_. The local
    // pointer with its own reference keeps the sink alive until the call returns.
    DWebBrowserEvents2* sink = sink_;
    sink->AddRef();
    VARIANT address, empty, flags;
    VariantInit(&address);
    VariantInit(&empty);
    VariantInit(&flags);
    address.vt = VT_BSTR;
    address.bstrVal = SysAllocStringLen(url.data(), UINT(url.size()));
    flags.vt = VT_I4;
    flags.lVal = 0;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    // Copies of an empty variant own nothing, so only the address with its BSTR needs
    // VariantClear.
    VARIANT target = empty, post = empty, headers = empty;
    sink->BeforeNavigate2(static_cast<IWebBrowser2*>(this), &address, &flags, &target, &post, &headers, &cancel);
    VariantClear(&address);
    sink->Release();
    // Any nonzero value cancels, so a sink that stores 1 instead of VARIANT_TRUE, which is -1, is
    // understood too.
    return cancel != VARIANT_FALSE;
  }

  // Holds the sink during the call for the same reason as beforeNavigate().
  void navigateComplete(const std::wstring& url) {
    if (!sink_) return;
    DWebBrowserEvents2* sink = sink_;
    sink->AddRef();
    VARIANT address;
    VariantInit(&address);
    address.vt = VT_BSTR;
    address.bstrVal = SysAllocStringLen(url.data(), UINT(url.size()));
    sink->NavigateComplete2(static_cast<IWebBrowser2*>(this), &address);
    VariantClear(&address);
    sink->Release();
  }

  // Not owned: the window can be destroyed while references to the browser remain.
  HWND view_;
  IDocHostUIHandler* handler_ = nullptr;
  DWebBrowserEvents2* sink_ = nullptr;
  VARIANT_BOOL dropTarget_ = VARIANT_TRUE;
};

// An unchecked downcast, valid only for objects of this class.
Browser* browserOf(IWebBrowser2* browser) { return static_cast<Browser*>(browser); }

// Each call makes a fresh document with no view attached.
HRESULT createWindowlessDocument(REFIID riid, void** ppv) {
  return createDocumentObject(std::make_shared<HtmlDocument>(), nullptr, riid, ppv);
}

}  // namespace

// On success the caller gets the object without a further AddRef and must release it.
HRESULT CreateWebBrowser(HWND parent, int id, DWORD style, const RECT& rect, IWebBrowser2** browser) {
  if (!browser) return E_POINTER;
  *browser = nullptr;
  HWND view = createHtmlView(parent, id, style, rect);
  if (!view) return E_FAIL;
  auto* object = new Browser(view);
  // From here on the view's questions reach the object.
  setHtmlViewHost(view, object);
  *browser = object;
  return S_OK;
}

// Only browsers made by CreateWebBrowser exist here, so the cast is sound.
HRESULT BrowserSetClientSite(IWebBrowser2* browser, IUnknown* site) {
  if (!browser) return E_POINTER;
  browserOf(browser)->setSite(site);
  return S_OK;
}

// There is one sink at a time: a new one replaces the old, and null disconnects it.
HRESULT BrowserAdvise(IWebBrowser2* browser, DWebBrowserEvents2* sink) {
  if (!browser) return E_POINTER;
  browserOf(browser)->setSink(sink);
  return S_OK;
}

// Makes creation by CLSID_HTMLDocument yield documents without a window.
HRESULT RegisterHtmlDocumentClass() { return CoRegisterClassCreator(CLSID_HTMLDocument, createWindowlessDocument); }

}  // namespace html
