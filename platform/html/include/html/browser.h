#pragma once
// The browser control and its document object model, as the conversation
// view hosts them: the interfaces it calls, over HtmlView and HtmlDocument.
// In-process only. What a document loads is limited as HtmlDocument says;
// the browser never leaves "about:blank": other addresses are offered to
// the event sink's BeforeNavigate2 and never loaded.
#include <com/dispatch.h>
#include <com/safearray.h>
#include <gdi/types.h>
#include <win/messages.h>

extern const IID IID_IWebBrowser2;
extern const IID IID_IHTMLDocument2;
extern const IID IID_IHTMLDocument3;
extern const IID IID_IHTMLElement;
extern const IID IID_IHTMLElement2;
extern const IID IID_IHTMLElementCollection;
extern const IID IID_IHTMLSelectionObject;
extern const IID IID_IHTMLTxtRange;
extern const IID IID_IHTMLWindow2;
extern const IID IID_IOleCommandTarget;
extern const IID IID_IDocHostUIHandler;
extern const IID DIID_DWebBrowserEvents2;
extern const CLSID CLSID_WebBrowser;
extern const CLSID CLSID_HTMLDocument;
extern const GUID CGID_MSHTML;

#define IDM_SELECTALL 31
#define OLECMDEXECOPT_DODEFAULT 0
#define OLECMDERR_E_NOTSUPPORTED ((HRESULT)0x80040100L)
#define OLECMDERR_E_UNKNOWNGROUP ((HRESULT)0x80040104L)
#define DISPID_BEFORENAVIGATE2 250
#define DISPID_NAVIGATECOMPLETE2 252
#define DISPID_AMBIENT_DLCONTROL (-5512)

struct IHTMLElement : IDispatch {
  virtual HRESULT get_tagName(BSTR* p) = 0;
  virtual HRESULT get_innerText(BSTR* p) = 0;
  virtual HRESULT get_outerText(BSTR* p) = 0;
  virtual HRESULT put_outerHTML(BSTR v) = 0;
  virtual HRESULT getAttribute(BSTR name, LONG flags, VARIANT* value) = 0;

 protected:
  ~IHTMLElement() = default;
};

struct IHTMLElement2 : IDispatch {
  virtual HRESULT get_scrollHeight(LONG* p) = 0;
  virtual HRESULT get_scrollTop(LONG* p) = 0;
  virtual HRESULT put_scrollTop(LONG v) = 0;
  virtual HRESULT get_clientHeight(LONG* p) = 0;

 protected:
  ~IHTMLElement2() = default;
};

struct IHTMLElementCollection : IDispatch {
  virtual HRESULT get_length(LONG* p) = 0;
  // `index` (VT_I4) picks the element; `name` is not looked at.
  virtual HRESULT item(VARIANT name, VARIANT index, IDispatch** element) = 0;

 protected:
  ~IHTMLElementCollection() = default;
};

struct IHTMLTxtRange : IDispatch {
  virtual HRESULT get_htmlText(BSTR* p) = 0;
  virtual HRESULT get_text(BSTR* p) = 0;

 protected:
  ~IHTMLTxtRange() = default;
};

struct IHTMLSelectionObject : IDispatch {
  virtual HRESULT createRange(IDispatch** range) = 0;
  virtual HRESULT empty() = 0;
  virtual HRESULT get_type(BSTR* p) = 0;  // "None" or "Text"

 protected:
  ~IHTMLSelectionObject() = default;
};

struct IHTMLWindow2 : IDispatch {
  virtual HRESULT scrollTo(LONG x, LONG y) = 0;

 protected:
  ~IHTMLWindow2() = default;
};

struct IHTMLDocument2 : IDispatch {
  virtual HRESULT get_body(IHTMLElement** p) = 0;
  virtual HRESULT get_activeElement(IHTMLElement** p) = 0;
  virtual HRESULT get_selection(IHTMLSelectionObject** p) = 0;
  virtual HRESULT get_parentWindow(IHTMLWindow2** p) = 0;
  // Each element of the vector (a string variant) is written in turn.
  virtual HRESULT write(SAFEARRAY* text) = 0;
  virtual HRESULT close() = 0;

 protected:
  ~IHTMLDocument2() = default;
};

struct IHTMLDocument3 : IDispatch {
  virtual HRESULT get_documentElement(IHTMLElement** p) = 0;
  virtual HRESULT getElementsByTagName(BSTR name, IHTMLElementCollection** p) = 0;

 protected:
  ~IHTMLDocument3() = default;
};

struct IOleCommandTarget : IUnknown {
  virtual HRESULT Exec(const GUID* group, DWORD id, DWORD options, VARIANT* in, VARIANT* out) = 0;

 protected:
  ~IOleCommandTarget() = default;
};

struct DOCHOSTUIINFO {
  ULONG cbSize;
  DWORD dwFlags;
  DWORD dwDoubleClick;
  OLECHAR* pchHostCss;
  OLECHAR* pchHostNS;
};

// The host's answers about its user interface, asked of the host site.
// Arguments of interface types the platform does not have are IUnknown.
struct IDocHostUIHandler : IUnknown {
  virtual HRESULT ShowContextMenu(DWORD id, POINT* pt, IUnknown* commandTarget, IDispatch* object) = 0;
  virtual HRESULT GetHostInfo(DOCHOSTUIINFO* info) = 0;
  virtual HRESULT ShowUI(DWORD id, IUnknown* activeObject, IUnknown* commandTarget, IUnknown* frame,
                         IUnknown* document) = 0;
  virtual HRESULT HideUI() = 0;
  virtual HRESULT UpdateUI() = 0;
  virtual HRESULT EnableModeless(BOOL enable) = 0;
  virtual HRESULT OnDocWindowActivate(BOOL activate) = 0;
  virtual HRESULT OnFrameWindowActivate(BOOL activate) = 0;
  virtual HRESULT ResizeBorder(LPCRECT border, IUnknown* window, BOOL frameWindow) = 0;
  virtual HRESULT TranslateAccelerator(MSG* msg, const GUID* group, DWORD id) = 0;
  virtual HRESULT GetOptionKeyPath(LPOLESTR* key, DWORD reserved) = 0;
  virtual HRESULT GetDropTarget(IUnknown* dropTarget, IUnknown** result) = 0;
  virtual HRESULT GetExternal(IDispatch** external) = 0;
  virtual HRESULT TranslateUrl(DWORD translate, OLECHAR* url, OLECHAR** translated) = 0;
  virtual HRESULT FilterDataObject(IUnknown* object, IUnknown** result) = 0;

 protected:
  ~IDocHostUIHandler() = default;
};

// The browser's events (dispatch ids 250 and 252), with their arguments as
// typed calls. Addresses come as VT_BSTR variants; setting *cancel to
// VARIANT_TRUE cancels a navigation.
struct DWebBrowserEvents2 : IUnknown {
  virtual void BeforeNavigate2(IDispatch* browser, VARIANT* url, VARIANT* flags, VARIANT* targetFrameName,
                               VARIANT* postData, VARIANT* headers, VARIANT_BOOL* cancel) = 0;
  virtual void NavigateComplete2(IDispatch* browser, VARIANT* url) = 0;

 protected:
  ~DWebBrowserEvents2() = default;
};

struct IWebBrowser2 : IDispatch {
  // Loading is asynchronous, as in a browser: NavigateComplete2 comes from
  // the message loop of the browser window's thread.
  virtual HRESULT Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData, VARIANT* headers) = 0;
  virtual HRESULT get_Document(IDispatch** document) = 0;
  virtual HRESULT put_RegisterAsDropTarget(VARIANT_BOOL value) = 0;
  virtual HRESULT get_RegisterAsDropTarget(VARIANT_BOOL* value) = 0;
  // The browser's window (an HtmlView).
  virtual HRESULT get_HWND(LONG_PTR* hwnd) = 0;

 protected:
  ~IWebBrowser2() = default;
};

namespace html {

// Makes the browser control: its window (an HtmlView) as a child of
// `parent`, and the browser object holding it. The window goes with the
// parent or with DestroyWindow; the object outlives it harmlessly.
HRESULT CreateWebBrowser(HWND parent, int id, DWORD style, const RECT& rect, IWebBrowser2** browser);
// The host site: the browser asks it for IDocHostUIHandler (context menus).
HRESULT BrowserSetClientSite(IWebBrowser2* browser, IUnknown* site);
// One event sink at a time; null removes it.
HRESULT BrowserAdvise(IWebBrowser2* browser, DWebBrowserEvents2* sink);
// Registers CLSID_HTMLDocument (a document without a window) for CoCreateInstance.
HRESULT RegisterHtmlDocumentClass();

}  // namespace html
