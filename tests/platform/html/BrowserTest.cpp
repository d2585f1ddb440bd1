/*
 * Drives the HTML browser control through its COM interfaces, from creation in a parent window to
 * scrolling, link clicks, the context menu and selection. The fixture connects an event sink and a
 * host site, loads about:blank, and then writes markup into the document piece by piece.
 * Navigation and input are handled through the message queue, so tests pump messages before they
 * look at what the sink or site recorded. Two tests at the end need no window: one edits a
 * standalone document, the other checks the safe arrays that carry the written text.
 */
#include <com/create.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <html/HtmlDocument.h>
#include <html/HtmlView.h>
#include <html/browser.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace {

// Takes over the string and frees it, so it must be called once for each BSTR received. A null
// BSTR gives an empty string.
std::wstring take(BSTR s) {
  std::wstring text = s ? std::wstring(s, SysStringLen(s)) : std::wstring();
  SysFreeString(s);
  return text;
}

// One document write as the conversation view makes it: a one-element vector.
HRESULT writeOne(IHTMLDocument2* doc, const std::wstring& text) {
  SAFEARRAY* vector = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  if (!vector) return E_OUTOFMEMORY;
  VARIANT* item = nullptr;
  HRESULT hr = SafeArrayAccessData(vector, reinterpret_cast<void**>(&item));
  if (SUCCEEDED(hr)) {
    item->vt = VT_BSTR;
    // The array owns this string from here on, and SafeArrayDestroy frees it together with the
    // vector.
    item->bstrVal = SysAllocString(text.c_str());
    // The lock has to be released before the array is destroyed; SafeArrayDestroy refuses a locked
    // array and would leak it.
    SafeArrayUnaccessData(vector);
    hr = doc->write(vector);
  }
  SafeArrayDestroy(vector);
  return hr;
}

// Records the addresses offered and completed. The reference counts are constants because the sink
// is a member of the fixture, which releases the browser in TearDown, before its members are
// destroyed.
struct Sink : DWebBrowserEvents2 {
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  void BeforeNavigate2(IDispatch*, VARIANT* url, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                       VARIANT_BOOL* cancel) override {
    const std::wstring address(url->bstrVal);
    before.push_back(address);
    // Cancels navigation to anything but the blank start page, so a followed link is recorded in
    // before but does not replace the document.
    if (address != L"about:blank") *cancel = VARIANT_TRUE;
  }
  void NavigateComplete2(IDispatch*, VARIANT* url) override { complete.push_back(url->bstrVal); }
  std::vector<std::wstring> before, complete;
};

// A host site that answers the context menu itself.
struct Site : IDocHostUIHandler {
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // Both interfaces share one pointer. No reference is added, since the count is fixed and the
    // fixture owns the object.
    if (riid == IID_IDocHostUIHandler || riid == IID_IUnknown) {
      *ppv = static_cast<IDocHostUIHandler*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT ShowContextMenu(DWORD, POINT* pt, IUnknown*, IDispatch*) override {
    if (!pt) return S_FALSE;
    points.push_back(*pt);
    // Runs while the control is still waiting for the answer, which lets a test inspect the
    // document's state at that moment.
    if (onMenu) onMenu();
    // S_OK says the host has dealt with the menu, so the control shows none of its own.
    return S_OK;
  }
  HRESULT GetHostInfo(DOCHOSTUIINFO*) override { return E_NOTIMPL; }
  HRESULT ShowUI(DWORD, IUnknown*, IUnknown*, IUnknown*, IUnknown*) override { return E_NOTIMPL; }
  HRESULT HideUI() override { return E_NOTIMPL; }
  HRESULT UpdateUI() override { return E_NOTIMPL; }
  HRESULT EnableModeless(BOOL) override { return E_NOTIMPL; }
  HRESULT OnDocWindowActivate(BOOL) override { return E_NOTIMPL; }
  HRESULT OnFrameWindowActivate(BOOL) override { return E_NOTIMPL; }
  HRESULT ResizeBorder(LPCRECT, IUnknown*, BOOL) override { return E_NOTIMPL; }
  HRESULT TranslateAccelerator(MSG*, const GUID*, DWORD) override { return E_NOTIMPL; }
  HRESULT GetOptionKeyPath(LPOLESTR*, DWORD) override { return E_NOTIMPL; }
  HRESULT GetDropTarget(IUnknown*, IUnknown**) override { return E_NOTIMPL; }
  HRESULT GetExternal(IDispatch**) override { return E_NOTIMPL; }
  HRESULT TranslateUrl(DWORD, OLECHAR*, OLECHAR**) override { return E_NOTIMPL; }
  HRESULT FilterDataObject(IUnknown*, IUnknown**) override { return E_NOTIMPL; }
  std::vector<POINT> points;
  std::function<void()> onMenu;
};

// Zero margins and a 16 pixel font make positions predictable: each one-line paragraph adds
// exactly 16 pixels to the height.
const wchar_t kPage[] =
    L"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Final//EN\">\n<html>\n<head>\n<style type=\"text/css\">\n"
    L"body {margin: 0px; font-size: 16px;}\np {margin: 0px;}\n</style>\n<base href=\"/nowhere/\" /></head>\n"
    L"<body style=\"overflow:auto; word-wrap:break-word;\">\n</body>\n</html>\n";

// SetUp creates the window and the browser but loads nothing. A test calls start() first; until
// then doc is null.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"BrowserTestParent";
    // The result is not checked: the class stays registered in the process, so a later
    // registration fails and the existing class serves.
    RegisterClassW(&wc);
    // A popup without a frame at (100, 100), so a point in the view is 100 less than its screen
    // position on both axes.
    top = CreateWindowExW(0, L"BrowserTestParent", L"", WS_POPUP | WS_VISIBLE, 100, 100, 320, 200, nullptr, nullptr,
                          nullptr, nullptr);
    ASSERT_EQ(html::CreateWebBrowser(top, 0xE900, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 100}, &browser), S_OK);
    html::BrowserAdvise(browser, &sink);
    html::BrowserSetClientSite(browser, &site);
    LONG_PTR hwnd = 0;
    browser->get_HWND(&hwnd);
    view = reinterpret_cast<HWND>(hwnd);
  }
  void TearDown() override {
    // Still null when a test failed before start() obtained the document.
    if (doc) doc->Release();
    browser->Release();
    DestroyWindow(top);
    VRQTest::pumpUntilIdle();
  }
  // Loads the start document and writes the page, as the conversation view does.
  void start() {
    BSTR blank = SysAllocString(L"about:blank");
    ASSERT_EQ(browser->Navigate(blank, nullptr, nullptr, nullptr, nullptr), S_OK);
    SysFreeString(blank);
    EXPECT_TRUE(sink.complete.empty());  // loading is asynchronous
    // Delivers the queued load. The document is requested after this, once NavigateComplete2 has
    // reported about:blank.
    VRQTest::pumpUntilIdle();
    ASSERT_EQ(sink.complete, std::vector<std::wstring>{L"about:blank"});
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(browser->get_Document(&dispatch), S_OK);
    ASSERT_EQ(dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&doc)), S_OK);
    // QueryInterface gave doc a reference of its own, which TearDown releases.
    dispatch->Release();
    ASSERT_EQ(writeOne(doc, kPage), S_OK);
  }
  // Reads one scroll measure, chosen by a member pointer such as &IHTMLElement2::get_scrollTop. A
  // result of -1 means the getter stored nothing.
  LONG scroll(IHTMLElement* element, HRESULT (IHTMLElement2::*get)(LONG*)) {
    IHTMLElement2* e2 = nullptr;
    EXPECT_EQ(element->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(&e2)), S_OK);
    LONG value = -1;
    (e2->*get)(&value);
    e2->Release();
    return value;
  }
  // The caller receives a reference and must release it.
  IHTMLElement* documentElement() {
    IHTMLDocument3* doc3 = nullptr;
    EXPECT_EQ(doc->QueryInterface(IID_IHTMLDocument3, reinterpret_cast<void**>(&doc3)), S_OK);
    IHTMLElement* root = nullptr;
    doc3->get_documentElement(&root);
    doc3->Release();
    return root;
  }
  std::wstring selectionType() {
    IHTMLSelectionObject* selection = nullptr;
    EXPECT_EQ(doc->get_selection(&selection), S_OK);
    BSTR type = nullptr;
    selection->get_type(&type);
    selection->Release();
    return take(type);
  }

  // Declared first, so the fixed-width font is in force before the other members exist and until
  // they are gone.
  gdi::ScopedTestFontEverywhere testFont;
  Sink sink;
  Site site;
  HWND top = nullptr;
  HWND view = nullptr;
  IWebBrowser2* browser = nullptr;
  IHTMLDocument2* doc = nullptr;
};

TEST_F(BrowserTest, StartsOnTheBlankDocumentAndScrollsTheWrittenConversation) {
  start();
  for (int i = 0; i < 20; ++i) ASSERT_EQ(writeOne(doc, L"<p>line " + std::to_wstring(i) + L"</p>"), S_OK);
  IHTMLElement* body = nullptr;
  ASSERT_EQ(doc->get_body(&body), S_OK);
  const LONG height = scroll(body, &IHTMLElement2::get_scrollHeight);
  EXPECT_EQ(height, 20 * 16);
  IHTMLWindow2* window = nullptr;
  ASSERT_EQ(doc->get_parentWindow(&window), S_OK);
  // Asks for 320, past the end. The view is 100 high, so the position stops at 320 - 100 = 220,
  // which the check below reads back.
  ASSERT_EQ(window->scrollTo(0, height), S_OK);
  window->Release();
  IHTMLElement* root = documentElement();
  EXPECT_EQ(scroll(root, &IHTMLElement2::get_scrollTop), height - 100);
  EXPECT_EQ(scroll(root, &IHTMLElement2::get_clientHeight), 100);
  // Where the conversation view puts back the distance from the end.
  IHTMLElement2* root2 = nullptr;
  root->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(&root2));
  root2->put_scrollTop(30);
  root2->Release();
  // Asks the window's own document, which shows that the value set through COM reached the view
  // that is displayed.
  EXPECT_EQ(html::htmlViewDocument(view)->scrollTop(), 30);
  BSTR text = nullptr;
  body->get_innerText(&text);
  // Paragraphs are joined by a carriage return and line feed: 6 + 2 + 6 characters make the 14
  // compared.
  EXPECT_EQ(take(text).substr(0, 14), L"line 0\r\nline 1");
  root->Release();
  body->Release();
}

TEST_F(BrowserTest, NavigationIsOfferedAndNeverHappens) {
  start();
  writeOne(doc, L"<p><a href=\"http://e.example/\">link</a></p>");
  // The link starts at the top left corner and its four characters are 8 pixels wide each, so (10,
  // 5) falls on the second one.
  VRQTest::clickAt(view, POINT{10, 5});
  VRQTest::pumpUntilIdle();
  // The first entry is about:blank from start(), the second the link.
  ASSERT_EQ(sink.before.size(), 2u);
  EXPECT_EQ(sink.before[1], L"http://e.example/");
  BSTR away = SysAllocString(L"http://e.example/other");
  // S_OK means that the request was taken, not that the page changed: the sink cancels it,
  // complete stays at one entry and the body still reads "link".
  EXPECT_EQ(browser->Navigate(away, nullptr, nullptr, nullptr, nullptr), S_OK);
  SysFreeString(away);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(sink.before.back(), L"http://e.example/other");
  EXPECT_EQ(sink.complete.size(), 1u);
  IHTMLElement* body = nullptr;
  doc->get_body(&body);
  BSTR text = nullptr;
  body->get_innerText(&text);
  EXPECT_EQ(take(text), L"link");
  body->Release();
  // The link pressed has the focus: the active element is an anchor with its text.
  IHTMLElement* active = nullptr;
  ASSERT_EQ(doc->get_activeElement(&active), S_OK);
  BSTR tag = nullptr;
  active->get_tagName(&tag);
  EXPECT_EQ(take(tag), L"A");
  active->get_innerText(&text);
  EXPECT_EQ(take(text), L"link");
  active->Release();
}

TEST_F(BrowserTest, TheContextMenuIsTheSitesAndSelectAllIsACommand) {
  start();
  writeOne(doc, L"<p class=\"message\">Hello <img src=\"x.png\" alt=\":-)\"></p>");
  std::wstring typeAtMenu;
  site.onMenu = [&] { typeAtMenu = selectionType(); };
  VRQTest::clickAt(view, POINT{20, 30}, win::MouseButton::Right);
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(site.points.size(), 1u);
  // The site gets screen coordinates: the view's 20 plus the window's left edge at 100.
  EXPECT_EQ(site.points[0].x, 120);
  // The right click by itself selected nothing.
  EXPECT_EQ(typeAtMenu, L"None");

  IOleCommandTarget* commands = nullptr;
  ASSERT_EQ(doc->QueryInterface(IID_IOleCommandTarget, reinterpret_cast<void**>(&commands)), S_OK);
  EXPECT_EQ(commands->Exec(&CGID_MSHTML, IDM_SELECTALL, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr), S_OK);
  // The two failures are told apart: an unsupported command in a known group, then a known command
  // id under a group the document does not have.
  EXPECT_EQ(commands->Exec(&CGID_MSHTML, 17, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr), OLECMDERR_E_NOTSUPPORTED);
  EXPECT_EQ(commands->Exec(&IID_IUnknown, IDM_SELECTALL, 0, nullptr, nullptr), OLECMDERR_E_UNKNOWNGROUP);
  commands->Release();
  EXPECT_EQ(selectionType(), L"Text");

  IHTMLSelectionObject* selection = nullptr;
  doc->get_selection(&selection);
  IDispatch* rangeDispatch = nullptr;
  ASSERT_EQ(selection->createRange(&rangeDispatch), S_OK);
  IHTMLTxtRange* range = nullptr;
  ASSERT_EQ(rangeDispatch->QueryInterface(IID_IHTMLTxtRange, reinterpret_cast<void**>(&range)), S_OK);
  BSTR markup = nullptr;
  range->get_htmlText(&markup);
  // The selection comes back as markup, with the picture and the paragraph's class kept, not just
  // as its text.
  EXPECT_EQ(take(markup), L"<p class=\"message\">Hello <img src=\"x.png\" alt=\":-)\"></p>");
  range->Release();
  rangeDispatch->Release();
  selection->empty();
  selection->Release();
  EXPECT_EQ(selectionType(), L"None");
}

// The copy of the conversation view: a document without a window where
// every picture is replaced by its alternative text.
TEST(HtmlDocumentObject, PicturesReplacedByTheirAlternativeText) {
  // The class must be registered before CoCreateInstance can find it.
  ASSERT_EQ(html::RegisterHtmlDocumentClass(), S_OK);
  IHTMLDocument2* doc = nullptr;
  ASSERT_EQ(
      CoCreateInstance(CLSID_HTMLDocument, nullptr, CLSCTX_ALL, IID_IHTMLDocument2, reinterpret_cast<void**>(&doc)),
      S_OK);
  ASSERT_EQ(writeOne(doc, L"<p>a <img src=\"s.png\" alt=\":-)\"> b <img alt=\";-)\"> c <img src=\"t.png\"></p>"), S_OK);
  ASSERT_EQ(doc->close(), S_OK);
  IHTMLDocument3* doc3 = nullptr;
  ASSERT_EQ(doc->QueryInterface(IID_IHTMLDocument3, reinterpret_cast<void**>(&doc3)), S_OK);
  IHTMLElementCollection* images = nullptr;
  BSTR img = SysAllocString(L"IMG");
  ASSERT_EQ(doc3->getElementsByTagName(img, &images), S_OK);
  SysFreeString(img);
  LONG count = 0;
  images->get_length(&count);
  ASSERT_EQ(count, 3);
  // Counting upwards relies on the collection keeping its three entries while pictures leave the
  // document. If it shrank, replacing picture 0 would move the third picture to index 1, and the
  // second would be skipped.
  for (LONG i = 0; i < count; ++i) {
    VARIANT name, index;
    VariantInit(&name);
    VariantInit(&index);
    index.vt = VT_I4;
    index.lVal = i;
    IDispatch* item = nullptr;
    ASSERT_EQ(images->item(name, index, &item), S_OK);
    IHTMLElement* element = nullptr;
    ASSERT_EQ(item->QueryInterface(IID_IHTMLElement, reinterpret_cast<void**>(&element)), S_OK);
    item->Release();
    BSTR alt = SysAllocString(L"alt");
    VARIANT value;
    element->getAttribute(alt, 0, &value);
    SysFreeString(alt);
    // The third picture has no alt attribute, so its value is not a string and the picture stays.
    // It adds no text, which is why the result ends in "c " with nothing after it.
    if (value.vt == VT_BSTR) {
      EXPECT_EQ(element->put_outerHTML(value.bstrVal), S_OK);
    }
    VariantClear(&value);
    element->Release();
  }
  images->Release();
  doc3->Release();
  IHTMLElement* body = nullptr;
  ASSERT_EQ(doc->get_body(&body), S_OK);
  BSTR text = nullptr;
  body->get_outerText(&text);
  EXPECT_EQ(take(text), L"a :-) b ;-) c ");
  body->Release();
  doc->Release();
}

TEST(SafeArray, VectorsOwnTheirElements) {
  SAFEARRAY* vector = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  ASSERT_NE(vector, nullptr);
  LONG low = -1, high = -1;
  SafeArrayGetLBound(vector, 1, &low);
  // The upper bound is inclusive: two elements from 0 end at 1.
  SafeArrayGetUBound(vector, 1, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 1);
  VARIANT* items = nullptr;
  ASSERT_EQ(SafeArrayAccessData(vector, reinterpret_cast<void**>(&items)), S_OK);
  EXPECT_EQ(items[0].vt, VT_EMPTY);
  items[1].vt = VT_BSTR;
  items[1].bstrVal = SysAllocString(L"text");
  // Fails while the data is being accessed and leaves the array whole, so it has to be destroyed
  // again after the unlock.
  EXPECT_EQ(SafeArrayDestroy(vector), DISP_E_ARRAYISLOCKED);
  SafeArrayUnaccessData(vector);
  EXPECT_EQ(SafeArrayDestroy(vector), S_OK);  // frees the string too (the leak checker would say)
  // A vector of VT_DISPATCH elements is refused with a null result, so there is nothing to free
  // here.
  EXPECT_EQ(SafeArrayCreateVector(VT_DISPATCH, 0, 1), nullptr);
}

}  // namespace
