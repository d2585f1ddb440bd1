/*
 * Shows HTML messages in an embedded browser that stays on one blank page and is written to
 * through its document. create makes the window, the browser, its site and its event sink, then
 * starts loading the blank page. Until that load is reported, appended fragments wait in a queue;
 * afterwards they are cleaned, cut into pieces, written and scrolled into view. documentReady_
 * separates the two phases. Any other navigation is cancelled and handed to the parent window as a
 * notification.
 */
#include "Controls/SkinHtmlEdit.h"
#include "Misc/StringUtils.h"

#include <com/object.h>
#include <com/safearray.h>
#include <html/HtmlCleaner.h>
#include <mshtml.h>

#include <atomic>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/SkinManager.h"
#include "Controls/ChildBounds.h"
#include "Controls/ComRef.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinHtmlEditControlSite.h"
#include "vrqmisc/ResourceTagsInterpreter.h"

namespace VRQ {
namespace UI {

namespace {

// This is also the address by which the event handlers tell the pane's own page from a link, so it
// must equal what the browser reports.
const wchar_t kStartDocument[] = L"about:blank";
const DWORD kPaneStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP;

// Anything but a filled string gives an empty address. That is not the start page, so such a
// navigation is cancelled.
std::wstring addressOf(const VARIANT* url) {
  if (url == nullptr || url->vt != VT_BSTR || url->bstrVal == nullptr) return std::wstring();
  return std::wstring(url->bstrVal, SysStringLen(url->bstrVal));
}

}  // namespace

// The browser's events, handed to the pane while it lives. Counted apart from
// the pane: the browser may hold it a little longer.
class SkinHtmlEdit::EventSink : public ComObject<DWebBrowserEvents2> {
 public:
  explicit EventSink(SkinHtmlEdit* pane) : pane_(pane) {}
  // An event that arrives after this finds no pane and does nothing.
  void detach() { pane_ = nullptr; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, DIID_DWebBrowserEvents2); }
  void BeforeNavigate2(IDispatch* browser, VARIANT* url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                       VARIANT* headers, VARIANT_BOOL* cancel) override {
    if (pane_ != nullptr) pane_->_OnBeforeNavigate2(browser, url, flags, targetFrameName, postData, headers, cancel);
  }
  void NavigateComplete2(IDispatch* browser, VARIANT* url) override {
    if (pane_ != nullptr) pane_->_OnNavigateComplete2(browser, url);
  }

 private:
  SkinHtmlEdit* pane_;
};

BEGIN_MESSAGE_MAP(SkinHtmlEdit, CWnd)
ON_WM_SIZE()
ON_MESSAGE(WM_COPY, &SkinHtmlEdit::onCopy)
ON_MESSAGE(WM_SYSCOLORCHANGE, &SkinHtmlEdit::onSysColorChange)
END_MESSAGE_MAP()

SkinHtmlEdit::SkinHtmlEdit() = default;

SkinHtmlEdit::~SkinHtmlEdit() { releaseBrowser(); }

// Undoes what create built, in any state of completion, so both its failure path and the
// destructor use it. Each pointer is cleared after its release, which makes a second call do
// nothing.
void SkinHtmlEdit::releaseBrowser() {
  if (browser_ != nullptr) {
    // Site and events are disconnected while the browser is still held; its own reference goes
    // last.
    html::BrowserSetClientSite(browser_, nullptr);
    html::BrowserAdvise(browser_, nullptr);
  }
  if (eventSink_ != nullptr) {
    // The sink may outlive this release if the browser still holds it, so it must forget the pane
    // first.
    eventSink_->detach();
    eventSink_->Release();
    eventSink_ = nullptr;
  }
  if (site_ != nullptr) {
    site_->Release();
    site_ = nullptr;
  }
  // The wrapper was only attached to the browser's window. Detaching keeps the wrapper from
  // destroying a window that belongs to the browser.
  browserWnd_.Detach();
  if (browser_ != nullptr) {
    browser_->Release();
    browser_ = nullptr;
  }
}

void SkinHtmlEdit::create(CWnd* parent, int id) {
  VRQ_TRACE_FUNCTION_ARGS("parent=" << static_cast<const void*>(parent) << " id=" << id);
  if (parent == nullptr || !CreateEx(WS_EX_STATICEDGE, nullptr, L"SkinHtmlEdit window", kPaneStyle, CRect(0, 0, 0, 0),
                                     parent, static_cast<UINT>(id))) {
    VRQ_THROW_INFO(CreateSkinHtmlEditException("Error creating SkinHtmlEdit window."),
                   "parent=" << static_cast<const void*>(parent) << " id=" << id);
  }
  // Copy makes documents without a window of this class.
  static const HRESULT registered = html::RegisterHtmlDocumentClass();
  VRQ_ASSERT(SUCCEEDED(registered));

  // The browser starts without a size; OnSize fits it to the pane later.
  HRESULT hr = html::CreateWebBrowser(m_hWnd, kBrowserId, WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, &browser_);
  if (SUCCEEDED(hr)) {
    LONG_PTR window = 0;
    browser_->get_HWND(&window);
    browserWnd_.Attach(reinterpret_cast<HWND>(window));
    browserWnd_.SetWindowText(L"SkinRichEdit (control)");
    try {
      // An exception is turned into an error code, so that every failed step ends in the one
      // clean-up below.
      if (!CreateControlSite(&site_) || site_ == nullptr) hr = E_FAIL;
    } catch (const VRQException& e) {
      VRQ_TRACE_ERROR("SkinHtmlEdit could not make the browser's site: " << e.what());
      hr = E_FAIL;
    }
  }
  if (SUCCEEDED(hr)) hr = html::BrowserSetClientSite(browser_, site_);
  if (SUCCEEDED(hr)) {
    eventSink_ = new EventSink(this);
    hr = html::BrowserAdvise(browser_, eventSink_);
  }
  if (FAILED(hr)) {
    // The browser is let go while the window that hosts it still exists.
    releaseBrowser();
    DestroyWindow();
    VRQ_THROW_INFO(CreateSkinHtmlEditException("Error creating SkinHtmlEdit's Browser ActiveX control."), "hr=" << hr);
  }
  // Otherwise a file or link dropped on the pane would be opened by the browser itself.
  browser_->put_RegisterAsDropTarget(VARIANT_FALSE);

  const wchar_t* start = GetStartDocument();
  if (start == nullptr) VRQ_TRACE_ERROR("No starting HTML document specified for SkinHtmlEdit.");
  BSTR url = start != nullptr ? SysAllocString(start) : nullptr;
  VARIANT empty;
  VariantInit(&empty);
  hr = browser_->Navigate(url, &empty, &empty, &empty, &empty);
  // The caller owns the string, so it is freed whether or not the navigation could start.
  SysFreeString(url);
  if (FAILED(hr)) {
    VRQ_THROW_INFO(CreateSkinHtmlEditException(),
                   "SkinHtmlEdit could not navigate to starting HTML document. hr=" << hr);
  }
  documentReady_ = false;
  resetProperties();
}

BOOL SkinHtmlEdit::CreateControlSite(SkinHtmlEditControlSite** ppSite) {
  VRQ_ASSERT(ppSite != NULL);
  if (ppSite == nullptr) return TRUE;
  *ppSite = new SkinHtmlEditControlSite(this);
  return TRUE;
}

const wchar_t* SkinHtmlEdit::GetStartDocument() const { return kStartDocument; }

// TRUE means that `document` is set and that the caller holds a reference to release. It is FALSE
// without a browser, before there is a document, or when the document is not HTML.
BOOL SkinHtmlEdit::GetDHtmlDocument(IHTMLDocument2** document) {
  if (document == nullptr) return FALSE;
  *document = nullptr;
  if (browser_ == nullptr) return FALSE;
  ComRef<IDispatch> dispatch;
  if (FAILED(browser_->get_Document(dispatch.out())) || !dispatch) return FALSE;
  return SUCCEEDED(dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(document))) &&
         *document != nullptr;
}

void SkinHtmlEdit::_OnBeforeNavigate2(IDispatch*, VARIANT* url, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                                      VARIANT_BOOL* cancel) {
  const std::wstring address = addressOf(url);
  VRQ_TRACE_FUNCTION_ARGS("url=" << urlWithoutCredentials(address));
  // Only the pane's own page is let through; a clicked link falls to the code below.
  if (address == kStartDocument) return;
  // The owner decides what a link opens; the pane never leaves its page.
  if (cancel != nullptr) *cancel = VARIANT_TRUE;
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  // The notification lives on this stack frame, so a receiver that needs the address later must
  // copy it.
  SkinHtmlEditNotify notify;
  initNotifyHeader(notify.header, m_hWnd, getID(), NOTIFY_HTML_NAVIGATE);
  notify.url = address;
  sendSkinNotify(parent, notify.header);
}

void SkinHtmlEdit::_OnNavigateComplete2(IDispatch*, VARIANT* url) {
  // The end of any other navigation is ignored, so the set-up runs for the start page only.
  if (addressOf(url) == kStartDocument) finishOnNavigateComplete2();
}

void SkinHtmlEdit::finishOnNavigateComplete2() {
  VRQ_TRACE_FUNCTION();
  // This must come first: clear and appendHTML look at the flag, and while it is off clear would
  // empty the queue and write nothing.
  documentReady_ = true;
  // The tab key must land in the browser's innermost window.
  for (HWND window = m_hWnd; window != nullptr;) {
    // Walks down the chain of first children. Each window that has a child loses the tab stop, and
    // the last one gets it.
    HWND child = ::GetWindow(window, GW_CHILD);
    if (child == nullptr) {
      CWnd::ModifyStyle(window, 0, WS_TABSTOP, 0);
    } else {
      CWnd::ModifyStyle(window, WS_TABSTOP, 0, 0);
    }
    window = child;
  }
  // This writes the page's head and empties fragments_, which the loop below fills again, so that
  // no queued fragment is listed twice.
  if (FAILED(clear(true))) VRQ_TRACE_ERROR("SkinHtmlEdit could not initialize its starting document.");
  // With the flag set, appendHTML writes at once and does not add to the queue that is being
  // walked.
  for (const std::wstring& fragment : pendingFragments_) appendHTML(fragment);
  pendingFragments_.clear();
}

HRESULT SkinHtmlEdit::appendHTMLInternal(const std::wstring& html) {
  // One write takes at most this many characters; writeInPieces cuts longer texts beforehand.
  VRQ_ASSERT_MSG(html.size() <= appendHTMLSubstringLength_, "HTML string too long:" << html.size() << " chars");
  ComRef<IHTMLDocument2> document;
  if (!GetDHtmlDocument(document.out())) return E_NOINTERFACE;
  if (!document) {
    VRQ_TRACE_ERROR("skinHtmlEdit::appendHTMLInternal,doc is NULL ");
    return E_FAIL;
  }
  return writeDocument(document.get(), html);
}

void SkinHtmlEdit::writeInPieces(const std::wstring& fragment) {
  // A message from another user ends where it ends: cleaned and closed off
  // on its own, whatever it leaves open (a comment, a tag, an attribute
  // value) cannot swallow the messages after it.
  const std::wstring html = ::html::cleanHtml(fragment, ::html::CleanMode::Fragment);
  // The cutting comes after the cleaning, because a cut may fall inside a tag and a piece alone
  // cannot be judged.
  const std::size_t length = appendHTMLSubstringLength_;
  std::size_t position = 0;
  std::wstring piece = html.substr(0, length);
  while (!piece.empty()) {
    appendHTMLInternal(piece);
    // A piece shorter than the limit is the last. If the length is an exact multiple, say 2000
    // with a limit of 1000, the third piece is empty and the loop condition ends it.
    if (piece.size() < length) break;
    position += length;
    piece = html.substr(position, length);
  }
}

HRESULT SkinHtmlEdit::appendHTML(const std::wstring& html) {
  VRQ_TRACE_FUNCTION_ARGS("length=" << html.size());
  // The text is remembered as it was given, before cleaning, whether it is written now or later.
  fragments_.push_back(html);
  if (!documentReady_) {
    pendingFragments_.push_back(html);
    return S_OK;
  }
  writeInPieces(html);
  return scrollToBottom();
}

// Forgets all fragments and writes a fresh page head with the current style rules. With
// keepDocument the head goes into the document as it stands; without it the old content is dropped
// first.
HRESULT SkinHtmlEdit::clear(bool keepDocument) {
  VRQ_TRACE_FUNCTION_ARGS("keepDocument=" << keepDocument);
  fragments_.clear();
  // Before the start page is loaded only the queue is emptied; finishOnNavigateComplete2 writes
  // the head later.
  if (!documentReady_) {
    pendingFragments_.clear();
    return S_OK;
  }
  HRESULT hr = S_OK;
  if (!keepDocument) {
    ComRef<IHTMLDocument2> document;
    if (!GetDHtmlDocument(document.out())) return E_NOINTERFACE;
    if (!document) {
      VRQ_TRACE_ERROR("SkinHtmlEdit::clear(), doc is NULL");
      return E_FAIL;
    }
    hr = writeDocument(document.get(), std::wstring());
    if (FAILED(hr)) return hr;
    // Closing ends the old document, so the next write starts a new one in its place.
    hr = document->close();
    if (FAILED(hr)) return hr;
  }
  hr = appendHTMLInternal(
      L"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Final//EN\">\n"
      L"<html>\n"
      L"<head>\n"
      L"<style type=\"text/css\">\n");
  // The rules are written one by one, which keeps each write short, and the first failure stops
  // the rest.
  for (auto rule = styleSheet_.begin(); SUCCEEDED(hr) && rule != styleSheet_.end(); ++rule) {
    hr = appendHTMLInternal(*rule + L"\n");
  }
  if (SUCCEEDED(hr)) {
    // The base address makes relative image paths in the fragments resolve inside the theme's
    // folder.
    hr = appendHTMLInternal(L"</style>\n<base href=\"" + Skin::SkinManager::instance().getThemePath() +
                            htmlImageRelPath_ +
                            L"\" /></head>\n"
                            L"<body style=\"overflow:auto; word-wrap:break-word;\">\n"
                            L"</body>\n"
                            L"</html>\n");
  }
  return hr;
}

// Asks for a position beyond the last possible one, and the browser stops at the end: with a
// height of 900 and a view of 300 it rests at 600.
HRESULT SkinHtmlEdit::scrollToBottom() {
  ComRef<IHTMLDocument2> document;
  if (!GetDHtmlDocument(document.out())) return E_FAIL;
  ComRef<IHTMLWindow2> window;
  ComRef<IHTMLElement> body;
  ComRef<IHTMLElement2> body2;
  if (FAILED(document->get_parentWindow(window.out())) || !window) return E_FAIL;
  if (FAILED(document->get_body(body.out())) || !body) return E_FAIL;
  if (FAILED(body2.queryFrom(body.get(), IID_IHTMLElement2)) || !body2) return E_FAIL;
  LONG height = 0;
  body2->get_scrollHeight(&height);
  // The view repaints what the scroll uncovered and what the writes added.
  return window->scrollTo(0, height);
}

// The content height is taken from the body, the position and the view height from the root
// element. restoreScrollPosition relies on both measurements being taken this way. On failure the
// values not yet read stay zero.
HRESULT SkinHtmlEdit::getScrollInfo(long& scrollHeight, long& scrollTop, long& clientHeight) {
  scrollHeight = scrollTop = clientHeight = 0;
  ComRef<IHTMLDocument2> document;
  if (browser_ == nullptr || !GetDHtmlDocument(document.out())) return E_FAIL;
  ComRef<IHTMLElement> body;
  ComRef<IHTMLElement2> body2;
  HRESULT hr = document->get_body(body.out());
  if (SUCCEEDED(hr)) hr = body2.queryFrom(body.get(), IID_IHTMLElement2);
  LONG value = 0;
  if (SUCCEEDED(hr)) hr = body2->get_scrollHeight(&value);
  if (FAILED(hr)) return hr;
  scrollHeight = value;
  ComRef<IHTMLDocument3> document3;
  ComRef<IHTMLElement> root;
  ComRef<IHTMLElement2> root2;
  hr = document3.queryFrom(document.get(), IID_IHTMLDocument3);
  if (SUCCEEDED(hr)) hr = document3->get_documentElement(root.out());
  if (SUCCEEDED(hr)) hr = root2.queryFrom(root.get(), IID_IHTMLElement2);
  if (SUCCEEDED(hr)) hr = root2->get_scrollTop(&value);
  if (FAILED(hr)) return hr;
  scrollTop = value;
  hr = root2->get_clientHeight(&value);
  if (FAILED(hr)) return hr;
  clientHeight = value;
  return S_OK;
}

// Keeps the distance between the lower edge of the view and the end of the content, whatever the
// new sizes are.
HRESULT SkinHtmlEdit::restoreScrollPosition(long oldScrollHeight, long oldScrollTop, long oldClientHeight) {
  long scrollHeight = 0, scrollTop = 0, clientHeight = 0;
  HRESULT hr = getScrollInfo(scrollHeight, scrollTop, clientHeight);
  if (FAILED(hr)) return hr;
  ComRef<IHTMLDocument2> document;
  ComRef<IHTMLDocument3> document3;
  ComRef<IHTMLElement> root;
  ComRef<IHTMLElement2> root2;
  if (!GetDHtmlDocument(document.out())) return E_FAIL;
  hr = document3.queryFrom(document.get(), IID_IHTMLDocument3);
  if (SUCCEEDED(hr)) hr = document3->get_documentElement(root.out());
  if (SUCCEEDED(hr)) hr = root2.queryFrom(root.get(), IID_IHTMLElement2);
  if (FAILED(hr)) return hr;
  // With an old height of 1000, position 700 and view 300, the view touched the end. At a new
  // height of 1200 and a view of 200 this gives 1000, and 1000 + 200 touches the end again. From
  // position 500 it gives 800, again 200 short of the end.
  return root2->put_scrollTop(LONG(oldScrollTop + oldClientHeight + scrollHeight - clientHeight - oldScrollHeight));
}

void SkinHtmlEdit::OnSize(UINT, int, int) {
  Default();
  // The first size messages arrive while the pane's window is being made, before there is a
  // browser.
  if (browserWnd_.m_hWnd == nullptr) return;
  // The browser window here draws no edge of its own to hide: it fills the pane.
  RECT client;
  GetClientRect(&client);
  browserWnd_.SetWindowPos(nullptr, client.left, client.top, client.right - client.left, client.bottom - client.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT SkinHtmlEdit::onSysColorChange(WPARAM, LPARAM) {
  stylesheetChanged(useSystemColors_);
  return 0;
}

std::wstring SkinHtmlEdit::interpretResourceTags(const std::wstring& text) const {
  const ResourceTagsInterpreter interpreter;
  return interpreter.interpretString(text, nullptr, NetProvAction(0));
}

void SkinHtmlEdit::doneSkinning() {
  VRQ_TRACE_FUNCTION();
  stylesheetChanged(useSystemColors_);
  // Static content takes the same way as a message, so it waits in the queue if the start page is
  // not loaded yet.
  if (!staticHtmlContent_.empty()) appendHTML(interpretResourceTags(staticHtmlContent_));
}

// The tooltip names are known but always answer with an empty text; any other name throws.
void SkinHtmlEdit::getProperty(const std::wstring& name, std::wstring& value) {
  static const auto none = [](SkinHtmlEdit&, const std::wstring&, PropertyResult value) { value.clear(); };
  static const PropertyTable<SkinHtmlEdit, PropertyResult> table{{L"tooltip", none}, {L"customtooltip", none}};
  if (!table.dispatch(*this, name, value))
    VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property name."), "name=" << name);
}

// The values are only stored and take effect through doneSkinning. There is no common handler to
// fall back on, so an unknown name throws.
void SkinHtmlEdit::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinHtmlEdit> table{
      {L"htmlstylesheet",
       [](SkinHtmlEdit& s, PropertyValue, PropertyValue value) {
         bool valid = true;
         s.skinStyleSheet_ = splitStyleRules(value, valid);
         // A faulty value is only logged; the rules that the splitter returned are kept.
         if (!valid) VRQ_TRACE(DbgMsg::AdvUserLogId, "Invalid htmlStyle's value " << value);
       }},
      {L"statichtmlcontent", [](SkinHtmlEdit& s, PropertyValue, PropertyValue value) { s.staticHtmlContent_ = value; }},
      {L"htmlimagerelpath", [](SkinHtmlEdit& s, PropertyValue, PropertyValue value) { s.htmlImageRelPath_ = value; }},
  };
  if (!table.dispatch(*this, name, value))
    VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property name."), "name=" << name);
}

// Forgets the skin's values only; the shown document and the remembered fragments stay.
void SkinHtmlEdit::resetProperties() {
  skinStyleSheet_.clear();
  staticHtmlContent_.clear();
  htmlImageRelPath_.clear();
}

void SkinHtmlEdit::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinHtmlEdit bounds."),
                   "x=" << x << " y=" << y << " width=" << width << " height=" << height);
  }
  int oldX = 0, oldY = 0, oldWidth = 0, oldHeight = 0;
  getBounds(oldX, oldY, oldWidth, oldHeight);
  // Unchanged bounds end here, which spares the browser a new layout and a scroll.
  if (x == oldX && y == oldY && width == oldWidth && height == oldHeight) return;
  long scrollHeight = 0, scrollTop = 0, clientHeight = 0;
  // This has to be measured before the move, because a new width wraps the text differently and
  // changes the heights.
  const HRESULT hr = getScrollInfo(scrollHeight, scrollTop, clientHeight);
  // OnSize runs within this call, so the browser already has its new size when the position is
  // restored.
  MoveWindow(x, y, width, height, TRUE);
  // The end of the conversation stays in view.
  if (SUCCEEDED(hr)) restoreScrollPosition(scrollHeight, scrollTop, clientHeight);
}

}  // namespace UI
}  // namespace VRQ
