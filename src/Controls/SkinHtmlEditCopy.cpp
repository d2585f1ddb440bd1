// The conversation pane's document writes, copy and select all.

#include <com/create.h>
#include <com/safearray.h>
#include <mshtml.h>
#include <win/clipboard.h>

#include <cstring>

#include "Misc/DbgMsg.h"
#include "Controls/ComRef.h"
#include "Controls/SkinHtmlEdit.h"

namespace VRQ {
namespace UI {

HRESULT SkinHtmlEdit::writeDocument(IHTMLDocument2* document, const std::wstring& html) {
  // The vector owns the string copy and frees it on every path.
  SAFEARRAY* text = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  if (text == nullptr) return E_OUTOFMEMORY;
  VARIANT* item = nullptr;
  if (FAILED(SafeArrayAccessData(text, reinterpret_cast<void**>(&item))) || item == nullptr) {
    SafeArrayDestroy(text);
    return E_FAIL;
  }
  item->vt = VT_BSTR;
  item->bstrVal = SysAllocStringLen(html.data(), static_cast<UINT>(html.size()));
  const bool copied = item->bstrVal != nullptr;
  SafeArrayUnaccessData(text);
  const HRESULT hr = copied ? document->write(text) : E_OUTOFMEMORY;
  SafeArrayDestroy(text);
  return hr;
}

bool SkinHtmlEdit::isRangeInAnchor(IHTMLDocument2* document) {
  if (document == nullptr) return false;
  ComRef<IHTMLElement> active;
  if (FAILED(document->get_activeElement(active.out())) || !active) return false;
  ComString tag;
  if (FAILED(active->get_tagName(tag.out()))) return false;
  return tag.str() == L"A";
}

void SkinHtmlEdit::onSelectAll() {
  VRQ_TRACE_FUNCTION();
  ComRef<IHTMLDocument2> document;
  if (!GetDHtmlDocument(document.out())) return;
  ComRef<IOleCommandTarget> commands;
  if (FAILED(commands.queryFrom(document.get(), IID_IOleCommandTarget))) return;
  commands->Exec(&CGID_MSHTML, IDM_SELECTALL, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr);
}

HRESULT SkinHtmlEdit::getSelectedHTML(std::wstring& html) {
  ComRef<IHTMLDocument2> document;
  if (!GetDHtmlDocument(document.out())) return E_NOINTERFACE;
  ComRef<IHTMLSelectionObject> selection;
  HRESULT hr = document->get_selection(selection.out());
  if (FAILED(hr)) return hr;
  if (!selection) return E_FAIL;
  ComString text;
  if (isRangeInAnchor(document.get())) {
    ComRef<IHTMLElement> active;
    hr = document->get_activeElement(active.out());
    if (SUCCEEDED(hr) && !active) hr = E_FAIL;
    if (SUCCEEDED(hr)) hr = active->get_innerText(text.out());
  } else {
    ComRef<IDispatch> rangeObject;
    hr = selection->createRange(rangeObject.out());
    if (FAILED(hr)) return hr;
    ComRef<IHTMLTxtRange> range;
    if (FAILED(range.queryFrom(rangeObject.get(), IID_IHTMLTxtRange)) || !range) return E_FAIL;
    hr = range->get_htmlText(text.out());
  }
  if (FAILED(hr)) return hr;
  html = text.str();
  return hr;
}

HRESULT SkinHtmlEdit::replaceImgTagsWithAltAttributes(const std::wstring& html, std::wstring& text, bool& haveText) {
  haveText = false;
  ComRef<IHTMLDocument2> document;
  HRESULT hr = CoCreateInstance(CLSID_HTMLDocument, nullptr, CLSCTX_ALL, IID_IHTMLDocument2, document.outVoid());
  if (FAILED(hr)) return hr;
  if (!document) return E_FAIL;
  hr = writeDocument(document.get(), html);
  if (FAILED(hr)) return hr;
  hr = document->close();
  if (FAILED(hr)) return hr;
  ComRef<IHTMLDocument3> document3;
  if (FAILED(document3.queryFrom(document.get(), IID_IHTMLDocument3)) || !document3) return E_FAIL;

  ComRef<IHTMLElementCollection> images;
  BSTR tagName = SysAllocString(L"IMG");
  hr = document3->getElementsByTagName(tagName, images.out());
  SysFreeString(tagName);
  if (FAILED(hr)) return hr;
  if (!images) return E_FAIL;
  LONG count = 0;
  hr = images->get_length(&count);
  if (FAILED(hr)) return hr;
  BSTR altName = SysAllocString(L"alt");
  for (LONG i = 0; i < count; ++i) {
    VARIANT name, index;
    VariantInit(&name);
    VariantInit(&index);
    index.vt = VT_I4;
    index.lVal = i;
    ComRef<IDispatch> item;
    ComRef<IHTMLElement> image;
    if (FAILED(images->item(name, index, item.out())) || FAILED(image.queryFrom(item.get(), IID_IHTMLElement)) ||
        !image) {
      VRQ_TRACE_ERROR("Dispatch interface for IHTMLElement is not valid.");
      continue;
    }
    VARIANT alt;
    VariantInit(&alt);
    if (SUCCEEDED(image->getAttribute(altName, 0, &alt)) && alt.vt == VT_BSTR) image->put_outerHTML(alt.bstrVal);
    VariantClear(&alt);
  }
  SysFreeString(altName);

  ComRef<IHTMLElement> body;
  hr = document->get_body(body.out());
  if (FAILED(hr)) return hr;
  if (!body) return E_FAIL;
  ComString outer;
  hr = body->get_outerText(outer.out());
  if (FAILED(hr)) return hr;
  text = outer.str();
  // An empty text is no text, as an empty automation string is a null one.
  haveText = !text.empty();
  return hr;
}

HRESULT SkinHtmlEdit::setUnicodeTextClipboardData(const std::wstring* text) {
  if (text == nullptr) return S_OK;
  if (!OpenClipboard(nullptr)) return S_OK;
  HRESULT hr = S_OK;
  if (!EmptyClipboard()) {
    hr = S_FALSE;
  } else {
    const std::size_t bytes = (text->size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    void* data = memory != nullptr ? GlobalLock(memory) : nullptr;
    if (data == nullptr) {
      if (memory != nullptr) GlobalFree(memory);
      hr = E_OUTOFMEMORY;
    } else {
      std::memcpy(data, text->c_str(), bytes);
      GlobalUnlock(memory);
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);
        hr = S_FALSE;
      }
    }
  }
  CloseClipboard();
  return hr;
}

LRESULT SkinHtmlEdit::onCopy(WPARAM, LPARAM) {
  VRQ_TRACE_FUNCTION();
  std::wstring html;
  HRESULT hr = getSelectedHTML(html);
  if (FAILED(hr)) {
    VRQ_TRACE_ERROR("SkinHtmlEdit::onCopy(), failed with getSelectedHTML function. Error code = " << hr);
  }
  std::wstring text;
  bool haveText = false;
  hr = replaceImgTagsWithAltAttributes(html, text, haveText);
  if (FAILED(hr)) {
    VRQ_TRACE_ERROR(
        "SkinHtmlEdit::onCopy(), failed with replaceImgTagsWithAltAttributes function. Error code = " << hr);
  }
  hr = setUnicodeTextClipboardData(haveText ? &text : nullptr);
  if (FAILED(hr)) {
    VRQ_TRACE_ERROR("SkinHtmlEdit::onCopy, failed with setUnicodeTextClipboardData function. Error code = " << hr);
  }
  return 0;
}

}  // namespace UI
}  // namespace VRQ
