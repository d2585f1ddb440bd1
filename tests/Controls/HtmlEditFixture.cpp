/*
 * Runs a live HTML pane in a popup parent and records what passes between them.
 * `RecordingHtmlEdit` wraps each document the pane obtains in a `WriteRecorder`, which notes
 * string lengths and forwards the calls. The parent stores addresses as they arrive by message.
 * The string table is loaded in the fixture's constructor, before a test calls `createPane`. The
 * clipboard helpers work without the pane.
 */
#include "HtmlEditFixture.h"

#include <html/HtmlDocument.h>
#include <html/HtmlView.h>
#include <mshtml.h>
#include <win/clipboard.h>

#include <atomic>
#include <cstring>

#include "Misc/ResourcesManager.h"
#include "Controls/SkinNotify.h"
#include "support/MessagePump.h"

namespace VRQTest {

namespace {

// The pane's document with its writes noted; everything else goes to the real one.
class WriteRecorder final : public IHTMLDocument2 {
 public:
  // Takes over the caller's reference to `real` without an AddRef; the destructor releases it.
  // `writes` is kept by reference, so the vector must outlive the recorder.
  WriteRecorder(IHTMLDocument2* real, std::vector<std::size_t>& writes) : real_(real), writes_(writes) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // For these interfaces the recorder returns itself, so a caller that queries again still has
    // its writes noted. Other interfaces come straight from the real document.
    if (riid == IID_IHTMLDocument2 || riid == IID_IUnknown || riid == IID_IDispatch) {
      *ppv = static_cast<IHTMLDocument2*>(this);
      AddRef();
      return S_OK;
    }
    return real_->QueryInterface(riid, ppv);
  }
  ULONG AddRef() override { return ++count_; }
  ULONG Release() override {
    // The new count is copied because `count_` can't be read once the object has deleted itself.
    const ULONG left = --count_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetTypeInfoCount(UINT* count) override { return real_->GetTypeInfoCount(count); }
  HRESULT GetTypeInfo(UINT i, LCID lcid, ITypeInfo** info) override { return real_->GetTypeInfo(i, lcid, info); }
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    return real_->GetIDsOfNames(riid, names, count, lcid, ids);
  }
  HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* info,
                 UINT* argErr) override {
    return real_->Invoke(id, riid, lcid, flags, params, result, info, argErr);
  }
  HRESULT get_body(IHTMLElement** p) override { return real_->get_body(p); }
  HRESULT get_activeElement(IHTMLElement** p) override { return real_->get_activeElement(p); }
  HRESULT get_selection(IHTMLSelectionObject** p) override { return real_->get_selection(p); }
  HRESULT get_parentWindow(IHTMLWindow2** p) override { return real_->get_parentWindow(p); }
  HRESULT write(SAFEARRAY* text) override {
    VARIANT* items = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(text, reinterpret_cast<void**>(&items)))) {
      // Expects a one-dimensional array of VARIANTs holding strings, as `bstrVal` is read without
      // a look at the type. Lengths are in characters, without the terminator: L"abc" adds 3.
      for (ULONG i = 0; i < text->rgsabound[0].cElements; ++i) writes_.push_back(SysStringLen(items[i].bstrVal));
      SafeArrayUnaccessData(text);
    }
    return real_->write(text);
  }
  HRESULT close() override { return real_->close(); }

 private:
  ~WriteRecorder() { real_->Release(); }

  IHTMLDocument2* real_;
  std::vector<std::size_t>& writes_;
  // Starts at 1, the reference that GetDHtmlDocument hands to its caller.
  std::atomic<ULONG> count_{1};
};

}  // namespace

BEGIN_MESSAGE_MAP(HtmlParent, CWnd)
ON_MESSAGE(VRQ::UI::WM_VRQNOTIFY, &HtmlParent::OnVRQNotify)
END_MESSAGE_MAP()

HtmlParent::HtmlParent() {
  CreateEx(0, nullptr, L"conversation", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 400, 300, nullptr, nullptr);
}

// Destroying the window here, not in the base destructor, keeps this class's message map in force
// until the window is gone.
HtmlParent::~HtmlParent() { DestroyWindow(); }

LRESULT HtmlParent::OnVRQNotify(WPARAM wParam, LPARAM) {
  const VRQ::UI::notifyHeader* header = VRQ::UI::notifyHeaderOf(wParam);
  if (header->code == VRQ::UI::NOTIFY_HTML_NAVIGATE) {
    const auto* notify = reinterpret_cast<const VRQ::UI::SkinHtmlEditNotify*>(header);
    // The address is copied into the record's own string, so it stays valid after the sender's
    // structure is gone.
    navigations.push_back(Navigation{header->sender, header->id, notify->url});
  }
  return 0;
}

BOOL RecordingHtmlEdit::GetDHtmlDocument(IHTMLDocument2** document) {
  // Counted before the base call, so a request that fails counts too.
  ++documentRequests;
  if (!SkinHtmlEdit::GetDHtmlDocument(document)) return FALSE;
  *document = new WriteRecorder(*document, writes);
  return TRUE;
}

HtmlEditFixture::HtmlEditFixture() {
  VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
      strings.write("Strings.en.properties",
                    "INSTANTMESSAGE_COPY=Copy %s%d\nINSTANTMESSAGE_SELECTALL=Select All\n"
                    "IM_WELCOME=Welcome & hello\n"));
}

HtmlEditFixture::~HtmlEditFixture() {
  // Runs before the members are destroyed, so the pane and its parent still exist while
  // outstanding messages are handled.
  pumpUntilIdle();
}

void HtmlEditFixture::createPane(bool load) {
  pane.create(&parent, 42);
  pane.setBounds(10, 10, 300, 100);
  pane.doneSkinning();
  if (load) pumpUntilIdle();
}

html::HtmlDocument& HtmlEditFixture::document() { return *html::htmlViewDocument(view()); }

std::wstring HtmlEditFixture::conversation() { return document().bodyText(); }

int HtmlEditFixture::distanceFromEnd() {
  html::HtmlDocument& doc = document();
  // With 500 pixels of content in a 100-pixel view, a scroll position of 400 gives 0 (at the end)
  // and 350 gives 50.
  return doc.scrollHeight() - doc.scrollTop() - doc.clientHeight();
}

void HtmlEditFixture::scrollViewTo(int top) { html::htmlViewScrollTo(view(), top); }

std::wstring clipboardText(const std::wstring& none) {
  // A clipboard that can't be opened gets its own text, so a failed check tells it apart from
  // `none`.
  if (!OpenClipboard(nullptr)) return L"<clipboard busy>";
  std::wstring text = none;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    // The text is copied before the clipboard closes, because the clipboard owns the memory.
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void putClipboardText(const std::wstring& text) {
  // A failure is recorded and leaves only this function; the calling test runs on unless it checks
  // for it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The extra character is the terminator that CF_UNICODETEXT requires.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  // On success the system owns the memory, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

}  // namespace VRQTest
