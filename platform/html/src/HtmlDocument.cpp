#include <gdi/colors.h>
#include <gdi/dc.h>
#include <gdi/drawing.h>
#include <html/HtmlCleaner.h>
#include <html/HtmlDocument.h>
#include <win/clipboard.h>

#include <algorithm>
#include <cstring>

#include "GdiContainer.h"
#include "Selection.h"

namespace html {

extern const char* const kMasterCss;

namespace {

litehtml::context& sharedContext() {
  static litehtml::context* context = [] {
    auto* c = new litehtml::context;
    c->load_master_stylesheet(kMasterCss);
    return c;
  }();
  return *context;
}

std::string lowerAscii(std::string s) {
  for (auto& c : s) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return s;
}

// A page's head may come in several writes (a style sheet rule by rule): the
// document starts once its head is complete or its body has begun, so that
// no part of the head is taken for content of the body.
bool headPending(const std::string& source) {
  const std::string lower = lowerAscii(source);
  const size_t head = lower.find("<head");
  if (head == std::string::npos) return false;
  return lower.find("</head", head) == std::string::npos && lower.find("<body", head) == std::string::npos;
}

HGLOBAL globalCopy(const void* data, size_t bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return nullptr;
  std::memcpy(GlobalLock(memory), data, bytes);
  GlobalUnlock(memory);
  return memory;
}

// The clipboard's HTML format: a header of byte offsets in front of the markup.
std::string clipboardHtml(const std::string& fragment) {
  static const char kHeader[] =
      "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\nEndFragment:%010zu\r\n";
  const std::string before = "<html><body>\r\n<!--StartFragment-->";
  const std::string after = "<!--EndFragment-->\r\n</body></html>";
  char header[160];
  const size_t headerSize =
      size_t(std::snprintf(header, sizeof header, kHeader, size_t(0), size_t(0), size_t(0), size_t(0)));
  const size_t startHtml = headerSize;
  const size_t startFragment = startHtml + before.size();
  const size_t endFragment = startFragment + fragment.size();
  const size_t endHtml = endFragment + after.size();
  std::snprintf(header, sizeof header, kHeader, startHtml, endHtml, startFragment, endFragment);
  return std::string(header) + before + fragment + after;
}

}  // namespace

class HtmlDocument::Impl {
 public:
  Impl() { container_.setViewport(width_, height_); }

  HRESULT write(const std::wstring& text) {
    if (closed_) reset();
    source_ += narrow(text);
    return S_OK;
  }

  HRESULT close() {
    sync();
    closed_ = true;
    return S_OK;
  }

  // Brings the litehtml document up to what has been written and lays it out.
  void sync() {
    if (consumed_ < source_.size() && (doc_ || closed_ || !headPending(source_))) {
      size_t end = source_.size();
      // A piece may end inside a tag; its rest comes with the next write.
      const size_t lt = source_.rfind('<');
      const size_t gt = source_.rfind('>');
      if (!closed_ && lt != std::string::npos && lt >= consumed_ && (gt == std::string::npos || gt < lt)) end = lt;
      if (end > consumed_) {
        const std::string part = source_.substr(consumed_, end - consumed_);
        consumed_ = end;
        if (!doc_) {
          cleaned_ = cleanHtml(part, CleanMode::Document);
          container_.resetDocumentState();
          doc_ = litehtml::document::createFromUTF8(cleaned_.c_str(), &container_, &sharedContext());
          body_ = doc_ && doc_->root() ? doc_->root()->select_one("body") : nullptr;
        } else if (body_) {
          const std::string clean = cleanHtml(part, CleanMode::Fragment);
          cleaned_ += clean;
          appendToBody(clean);
        }
        dirty_ = true;
      }
    }
    if (doc_ && (dirty_ || renderedWidth_ != width_)) {
      doc_->render(std::max(width_, 1));
      renderedWidth_ = width_;
      dirty_ = false;
      selection_.invalidate(doc_, body_, container_.measureDc());
      setScrollTop(scrollTop_);
    }
  }

  // litehtml parses the text as a whole page and appends its html element
  // to the body; the content of that page's body is what belongs there.
  void appendToBody(const std::string& clean) {
    const size_t before = body_->get_children_count();
    doc_->append_children_from_utf8(*body_, clean.c_str());
    std::vector<litehtml::element::ptr> added;
    for (size_t i = before; i < body_->get_children_count(); ++i) added.push_back(body_->get_child(int(i)));
    for (const auto& el : added) {
      const char* tag = el->get_tagName();
      if (!tag || std::strcmp(tag, "html") != 0) continue;
      body_->removeChild(el);
      for (size_t i = 0; i < el->get_children_count(); ++i) {
        litehtml::element::ptr part = el->get_child(int(i));
        const char* partTag = part ? part->get_tagName() : nullptr;
        if (!partTag || std::strcmp(partTag, "body") != 0) continue;
        std::vector<litehtml::element::ptr> content;
        for (size_t k = 0; k < part->get_children_count(); ++k) content.push_back(part->get_child(int(k)));
        for (const auto& c : content) body_->appendChild(c);
      }
    }
  }

  void reset() {
    selection_.reset();
    activeLink_ = nullptr;
    body_ = nullptr;
    doc_ = nullptr;
    source_.clear();
    cleaned_.clear();
    consumed_ = 0;
    closed_ = false;
    scrollTop_ = 0;
    renderedWidth_ = -1;
  }

  int contentHeight() {
    sync();
    return doc_ ? doc_->height() : 0;
  }
  int scrollHeight() { return std::max(contentHeight(), height_); }
  void setScrollTop(int top) {
    const int most = std::max(0, (doc_ ? doc_->height() : 0) - height_);
    scrollTop_ = std::max(0, std::min(top, most));
  }

  litehtml::element::ptr linkElementAt(int x, int y) {
    sync();
    if (!doc_) return nullptr;
    litehtml::element::ptr el = doc_->root()->get_element_by_point(x, y + scrollTop_, x, y);
    for (; el; el = el->parent()) {
      const char* tag = el->get_tagName();
      if (tag && std::strcmp(tag, "a") == 0 && el->get_attr("href")) return el;
    }
    return nullptr;
  }

  GdiContainer container_;
  litehtml::document::ptr doc_;
  litehtml::element::ptr body_;
  litehtml::element::ptr activeLink_;
  litehtml::element::ptr pressedLink_;
  Selection selection_;
  std::string source_;
  std::string cleaned_;
  size_t consumed_ = 0;
  bool closed_ = false;
  bool dirty_ = false;
  bool pressed_ = false;
  int width_ = 0;
  int height_ = 0;
  int renderedWidth_ = -1;
  int scrollTop_ = 0;
  std::string cursor_ = "auto";
  std::function<void(const std::wstring&)> navigate_;
};

HtmlDocument::HtmlDocument() : impl_(new Impl) {}
HtmlDocument::~HtmlDocument() = default;

HRESULT HtmlDocument::write(const std::wstring& text) { return impl_->write(text); }
HRESULT HtmlDocument::close() { return impl_->close(); }

void HtmlDocument::setViewport(int width, int height) {
  impl_->width_ = std::max(0, width);
  impl_->height_ = std::max(0, height);
  impl_->container_.setViewport(impl_->width_, impl_->height_);
  impl_->sync();
  impl_->setScrollTop(impl_->scrollTop_);
}

int HtmlDocument::scrollHeight() { return impl_->scrollHeight(); }
int HtmlDocument::scrollTop() const { return impl_->scrollTop_; }
int HtmlDocument::clientHeight() const { return impl_->height_; }
int HtmlDocument::clientWidth() const { return impl_->width_; }
void HtmlDocument::setScrollTop(int top) {
  impl_->sync();
  impl_->setScrollTop(top);
}

void HtmlDocument::draw(HDC hdc, int x, int y) {
  Impl& d = *impl_;
  d.sync();
  const int saved = SaveDC(hdc);
  IntersectClipRect(hdc, x, y, x + d.width_, y + d.height_);
  RECT all{x, y, x + d.width_, y + d.height_};
  HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(hdc, &all, window);
  DeleteObject(window);
  if (d.doc_) {
    d.container_.beginDraw(hdc, all);
    litehtml::position clip(x, y, d.width_, d.height_);
    d.doc_->draw(reinterpret_cast<litehtml::uint_ptr>(hdc), x, y - d.scrollTop_, &clip);
    d.container_.endDraw();
    d.selection_.draw(hdc, x, y - d.scrollTop_);
  }
  RestoreDC(hdc, saved);
}

void HtmlDocument::mouseDown(int x, int y, bool extendSelection) {
  Impl& d = *impl_;
  d.sync();
  d.pressed_ = true;
  d.pressedLink_ = d.linkElementAt(x, y);
  d.activeLink_ = d.pressedLink_;
  const Caret at = d.selection_.hit(x, y + d.scrollTop_);
  if (extendSelection) {
    d.selection_.extendTo(at);
  } else {
    d.selection_.start(at);
  }
}

void HtmlDocument::mouseMove(int x, int y, bool buttonDown) {
  Impl& d = *impl_;
  d.sync();
  d.cursor_ = d.linkElementAt(x, y) ? "pointer" : "auto";
  if (buttonDown && d.pressed_) d.selection_.extendTo(d.selection_.hit(x, y + d.scrollTop_));
}

void HtmlDocument::mouseUp(int x, int y) {
  Impl& d = *impl_;
  if (!d.pressed_) return;
  mouseMove(x, y, true);
  d.pressed_ = false;
  litehtml::element::ptr link = d.linkElementAt(x, y);
  // A drag that selected text is no click.
  if (link && link == d.pressedLink_ && !d.selection_.hasSelection()) {
    const std::string href = link->get_attr("href", "");
    if (isSafeLinkUrl(href) && d.navigate_) d.navigate_(widen(href));
  }
  d.pressedLink_ = nullptr;
}

void HtmlDocument::mouseLeave() { impl_->cursor_ = "auto"; }

std::wstring HtmlDocument::linkAt(int x, int y) {
  litehtml::element::ptr link = impl_->linkElementAt(x, y);
  return link ? widen(link->get_attr("href", "")) : std::wstring();
}

void HtmlDocument::setNavigateHandler(std::function<void(const std::wstring&)> handler) {
  impl_->navigate_ = std::move(handler);
}

std::wstring HtmlDocument::cursor() const { return widen(impl_->cursor_); }

void HtmlDocument::selectAll() {
  impl_->sync();
  impl_->selection_.selectAll();
}

void HtmlDocument::clearSelection() { impl_->selection_.clear(); }

std::wstring HtmlDocument::selectionType() {
  impl_->sync();
  return impl_->selection_.hasSelection() ? L"Text" : L"None";
}

std::wstring HtmlDocument::selectedText() {
  impl_->sync();
  return impl_->selection_.text(false);
}

std::wstring HtmlDocument::selectedHtml() {
  impl_->sync();
  return widen(impl_->selection_.html());
}

std::wstring HtmlDocument::activeElementTag() {
  impl_->sync();
  return impl_->activeLink_ ? L"A" : L"BODY";
}

std::wstring HtmlDocument::activeElementText() {
  impl_->sync();
  if (!impl_->activeLink_) return bodyText();
  std::string text;
  impl_->activeLink_->get_text(text);
  return widen(text);
}

BOOL HtmlDocument::copySelection(HWND owner) {
  const std::wstring text = selectedText();
  if (text.empty()) return FALSE;
  const std::string markup = clipboardHtml(narrow(selectedHtml()));
  if (!OpenClipboard(owner)) return FALSE;
  EmptyClipboard();
  BOOL ok = TRUE;
  if (HGLOBAL t = globalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t))) {
    if (!SetClipboardData(CF_UNICODETEXT, t)) {
      GlobalFree(t);
      ok = FALSE;
    }
  }
  const UINT htmlFormat = RegisterClipboardFormatW(L"HTML Format");
  if (HGLOBAL h = htmlFormat ? globalCopy(markup.c_str(), markup.size() + 1) : nullptr) {
    if (!SetClipboardData(htmlFormat, h)) {
      GlobalFree(h);
      ok = FALSE;
    }
  }
  CloseClipboard();
  return ok;
}

std::wstring HtmlDocument::bodyText() {
  impl_->sync();
  return impl_->selection_.text(true);
}

HtmlDocument::Element HtmlDocument::rootElement() {
  impl_->sync();
  return impl_->doc_ ? impl_->doc_->root() : nullptr;
}

HtmlDocument::Element HtmlDocument::bodyElement() {
  impl_->sync();
  return impl_->body_;
}

HtmlDocument::Element HtmlDocument::activeElement() {
  impl_->sync();
  return impl_->activeLink_ ? impl_->activeLink_ : impl_->body_;
}

namespace {

void collectByTag(const litehtml::element::ptr& el, const std::string& name, std::vector<HtmlDocument::Element>& out) {
  for (size_t i = 0; i < el->get_children_count(); ++i) {
    litehtml::element::ptr child = el->get_child(int(i));
    if (!child) continue;
    const char* tag = child->get_tagName();
    if (tag && *tag && (name == "*" || lowerAscii(tag) == name)) out.push_back(child);
    collectByTag(child, name, out);
  }
}

}  // namespace

std::vector<HtmlDocument::Element> HtmlDocument::elementsByTagName(const std::wstring& name) {
  std::vector<Element> out;
  if (Element root = rootElement()) {
    const std::string wanted = lowerAscii(narrow(name));
    if (wanted == "html" || wanted == "*") out.push_back(root);
    collectByTag(root, wanted, out);
  }
  return out;
}

std::wstring HtmlDocument::tagName(const Element& element) {
  if (!element) return std::wstring();
  std::wstring name = widen(element->get_tagName() ? element->get_tagName() : "");
  for (auto& c : name) {
    if (c >= L'a' && c <= L'z') c = wchar_t(c - L'a' + L'A');
  }
  return name;
}

std::wstring HtmlDocument::innerText(const Element& element) {
  impl_->sync();
  if (!element) return std::wstring();
  return impl_->selection_.textOf(element.get());
}

bool HtmlDocument::attribute(const Element& element, const std::wstring& name, std::wstring& value) {
  const char* found = element ? element->get_attr(lowerAscii(narrow(name)).c_str()) : nullptr;
  if (!found) return false;
  value = widen(found);
  return true;
}

HRESULT HtmlDocument::setOuterHtml(const Element& element, const std::wstring& html) {
  impl_->sync();
  if (!element || element == impl_->body_ || element == rootElement()) return E_INVALIDARG;
  // The markup's text, as a parser reads it: references decoded, tags gone.
  const std::string clean = cleanHtml(narrow(html), CleanMode::Fragment);
  std::string text;
  if (litehtml::document::ptr scratch =
          litehtml::document::createFromUTF8(clean.c_str(), &impl_->container_, &sharedContext())) {
    scratch->root()->get_text(text);
  }
  impl_->selection_.replace(element.get(), widen(text));
  return S_OK;
}

std::string HtmlDocument::cleanedSource() {
  impl_->sync();
  return impl_->cleaned_;
}

}  // namespace html
