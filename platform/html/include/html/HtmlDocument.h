#pragma once
// A document of the conversation view: text written to it as a browser
// document is written (pieces may split a tag; a write after close starts a
// new document), cleaned before it is laid out, drawn through GDI, scrolled,
// selected with the mouse and copied. Links are reported, never followed.
// UI thread only.
#include <gdi/types.h>
#include <kernel/hresult.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace litehtml {
class element;
}

namespace html {

class HtmlDocument {
 public:
  HtmlDocument();
  ~HtmlDocument();
  HtmlDocument(const HtmlDocument&) = delete;
  HtmlDocument& operator=(const HtmlDocument&) = delete;

  // document.write and document.close.
  HRESULT write(const std::wstring& text);
  HRESULT close();

  // The visible area, in pixels; the layout width follows it.
  void setViewport(int width, int height);
  int scrollHeight();
  int scrollTop() const;
  int clientHeight() const;
  int clientWidth() const;
  void setScrollTop(int top);  // kept within the content

  // Draws the visible area with its top left corner at (x, y); only what
  // falls inside the DC's clipping box is walked and drawn.
  void draw(HDC hdc, int x, int y);
  // The top, in document coordinates, of what layouts changed since the last
  // call: INT_MAX when nothing did, the old end of the content after appends
  // that were laid out alone, 0 when the whole document may have moved.
  int takeChangedTop();

  // Mouse input, in viewport coordinates. A press on a link makes it the
  // active element; a click (press and release without a drag) on a link
  // calls the navigation handler with its address.
  void mouseDown(int x, int y, bool extendSelection);
  void mouseMove(int x, int y, bool buttonDown);
  void mouseUp(int x, int y);
  void mouseLeave();
  std::wstring linkAt(int x, int y);
  void setNavigateHandler(std::function<void(const std::wstring& url)> handler);
  // The cursor the content asks for at the last mouse position ("pointer" over links, else "auto").
  std::wstring cursor() const;

  void selectAll();
  void clearSelection();
  // "None" or "Text", as a browser's selection object reports it.
  std::wstring selectionType();
  // The selection as plain text (pictures replaced by their alternative
  // text, paragraphs on lines of their own) and as HTML.
  std::wstring selectedText();
  std::wstring selectedHtml();
  // The element with the focus: "A" after a press on a link, else "BODY".
  std::wstring activeElementTag();
  std::wstring activeElementText();
  // Puts the selection on the clipboard as CF_UNICODETEXT and "HTML Format".
  // FALSE when there is nothing selected or the clipboard cannot be opened.
  BOOL copySelection(HWND owner);

  // All the text of the body, as selectedText gives it.
  std::wstring bodyText();

  // The elements, for the document object model. A handle keeps its
  // element alive; after a new document is started it points at nothing shown.
  using Element = std::shared_ptr<litehtml::element>;
  Element rootElement();
  Element bodyElement();
  Element activeElement();                                           // the link last pressed, else the body
  std::vector<Element> elementsByTagName(const std::wstring& name);  // case-insensitive, "*" for all
  static std::wstring tagName(const Element& element);               // upper case, as browsers give it
  std::wstring innerText(const Element& element);
  bool attribute(const Element& element, const std::wstring& name, std::wstring& value);
  // Sets an element's outer HTML. Only text replaces an element here (tags
  // in `html` are dropped, its text kept); text, selection and copy see the
  // change at once, the drawing keeps the element until the page is written
  // again. E_INVALIDARG for the root and body.
  HRESULT setOuterHtml(const Element& element, const std::wstring& html);
  // The document as litehtml was given it, after cleaning (for tests and diagnostics).
  std::string cleanedSource();
  // Texts measured by the layouts so far (for tests and diagnostics).
  std::size_t textMeasures() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace html
