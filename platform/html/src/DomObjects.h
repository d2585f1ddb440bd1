#pragma once
// The document object model's objects over an HtmlDocument: the document
// (with its command target), its elements, element lists, the selection, a
// text range and the window. Each holds the document it reads, and the view
// window that shows it (null for a document without a window).
#include <html/HtmlDocument.h>
#include <html/browser.h>

#include <memory>

namespace html {

// A new document object with one reference, asked for `riid`.
HRESULT createDocumentObject(std::shared_ptr<HtmlDocument> document, HWND view, REFIID riid, void** out);

}  // namespace html
