#include <gdi/colors.h>
#include <gdi/dc.h>
#include <gdi/drawing.h>
#include <html/HtmlCleaner.h>
#include <html/HtmlDocument.h>
#include <win/clipboard.h>

#include <algorithm>
#include <climits>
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
          dirty_ = true;
        } else if (body_) {
          const std::string clean = cleanHtml(part, CleanMode::Fragment);
          cleaned_ += clean;
          const std::vector<litehtml::element::ptr> added = appendToBody(clean);
          const int oldEnd = contentHeight_;
          if (!dirty_ && renderedWidth_ == width_ && placeAtEnd(added)) {
            changedTop_ = std::min(changedTop_, oldEnd);
            selection_.invalidate(doc_, body_, container_.measureDc());
            setScrollTop(scrollTop_);
          } else {
            dirty_ = true;
          }
        }
      }
    }
    if (doc_ && (dirty_ || renderedWidth_ != width_)) {
      doc_->render(std::max(width_, 1));
      contentHeight_ = doc_->height();
      changedTop_ = 0;
      renderedWidth_ = width_;
      dirty_ = false;
      selection_.invalidate(doc_, body_, container_.measureDc());
      setScrollTop(scrollTop_);
    }
  }

  // A block in the normal flow: nothing floats beside it or leaves it.
  static bool plainBlock(const litehtml::element::ptr& el) {
    return el->get_display() == litehtml::display_block && el->get_float() == litehtml::float_none &&
           el->get_element_position() == litehtml::element_position_static;
  }

  // Nothing inside floats or is positioned, so the element's box holds all of it.
  static bool heldWhole(const litehtml::element::ptr& el) {
    for (size_t i = 0; i < el->get_children_count(); ++i) {
      const litehtml::element::ptr child = el->get_child(int(i));
      if (!child) continue;
      if (child->get_float() != litehtml::float_none ||
          child->get_element_position() != litehtml::element_position_static || !heldWhole(child)) {
        return false;
      }
    }
    return true;
  }

  // A conversation grows at its end: blocks appended to the body are laid
  // out on their own below the last block, which keeps its place, when
  // nothing can tie them to what is there (floats, positioned content,
  // margins collapsing across the join, a body of its own height). False
  // leaves the whole document to be laid out again.
  bool placeAtEnd(const std::vector<litehtml::element::ptr>& added) {
    if (added.empty()) return true;
    const size_t first = body_->get_children_count() - added.size();
    litehtml::element::ptr last;
    for (size_t i = first; i-- > 0 && !last;) {
      const litehtml::element::ptr child = body_->get_child(int(i));
      if (child && !child->is_white_space()) last = child;
    }
    litehtml::position& bodyBox = body_->get_position();
    litehtml::element::ptr root = doc_->root();
    if (!last || !plainBlock(last) || last->margin_bottom() != 0 || body_->get_floats_height() > 0 ||
        bodyBox.height != last->bottom() || !root || root->get_position().height != body_->bottom()) {
      return false;
    }
    for (const auto& el : added) {
      if (!el->is_white_space() && (!plainBlock(el) || !heldWhole(el))) return false;
    }
    int top = last->bottom();
    for (const auto& el : added) {
      if (el->is_white_space()) continue;
      el->render(0, top, bodyBox.width);
      if (el->margin_top() != 0) return false;
      top = el->bottom();
    }
    const int grown = top - bodyBox.height;
    bodyBox.height += grown;
    root->get_position().height += grown;
    contentHeight_ += grown;
    return true;
  }

  // Blocks of the body wholly outside [top, bottom) (document coordinates),
  // and the blanks between the body's children, which show nothing, are
  // skipped while a draw walks the document; the caller shows them again.
  // What may be skipped is known once per child, as children are only ever
  // appended.
  std::vector<litehtml::element*> hideOutside(int top, int bottom) {
    std::vector<litehtml::element*> hidden;
    if (!body_) return hidden;
    for (size_t i = hideable_.size(); i < body_->get_children_count(); ++i) {
      const litehtml::element::ptr child = body_->get_child(int(i));
      Hideable entry;
      if (child && child->is_white_space()) {
        entry = {child.get(), true};
      } else if (child && plainBlock(child) && heldWhole(child)) {
        entry = {child.get(), false};
      }
      hideable_.push_back(entry);
    }
    const int origin = body_->get_placement().y;
    for (const Hideable& entry : hideable_) {
      litehtml::element* child = entry.element;
      if (child == nullptr || child->skip()) continue;
      if (!entry.blank) {
        const int childTop = origin + child->top();
        if (childTop < bottom && childTop + child->height() > top) continue;
      }
      child->skip(true);
      hidden.push_back(child);
    }
    return hidden;
  }

  // litehtml parses the text as a whole page and appends its html element
  // to the element given; the content of that page's body is what belongs
  // in the body. The page goes under the root, beside the body, so that its
  // own html and body are styled as the document's are and sizes relative to
  // the body's (a font-size in %) come out the same. The body's new children.
  std::vector<litehtml::element::ptr> appendToBody(const std::string& clean) {
    const size_t before = body_->get_children_count();
    litehtml::element::ptr root = doc_->root();
    const size_t rootBefore = root->get_children_count();
    doc_->append_children_from_utf8(*root, clean.c_str());
    std::vector<litehtml::element::ptr> pages;
    for (size_t i = rootBefore; i < root->get_children_count(); ++i) pages.push_back(root->get_child(int(i)));
    for (const auto& page : pages) {
      root->removeChild(page);
      const char* tag = page->get_tagName();
      if (!tag || std::strcmp(tag, "html") != 0) continue;
      for (size_t i = 0; i < page->get_children_count(); ++i) {
        litehtml::element::ptr part = page->get_child(int(i));
        const char* partTag = part ? part->get_tagName() : nullptr;
        if (!partTag || std::strcmp(partTag, "body") != 0) continue;
        std::vector<litehtml::element::ptr> content;
        for (size_t k = 0; k < part->get_children_count(); ++k) content.push_back(part->get_child(int(k)));
        for (const auto& c : content) body_->appendChild(c);
      }
    }
    std::vector<litehtml::element::ptr> result;
    for (size_t i = before; i < body_->get_children_count(); ++i) result.push_back(body_->get_child(int(i)));
    return result;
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
    contentHeight_ = 0;
    changedTop_ = 0;
    hideable_.clear();
  }

  int contentHeight() {
    sync();
    return doc_ ? contentHeight_ : 0;
  }
  int scrollHeight() { return std::max(contentHeight(), height_); }
  void setScrollTop(int top) {
    const int most = std::max(0, (doc_ ? contentHeight_ : 0) - height_);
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
  int contentHeight_ = 0;  // the document's height, kept across appends laid out alone
  int changedTop_ = 0;     // see takeChangedTop
  // By index of the body's children: those a draw may skip (null: never).
  struct Hideable {
    litehtml::element* element = nullptr;
    bool blank = false;  // skipped wherever the view is
  };
  std::vector<Hideable> hideable_;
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
  // A paint of part of the view (what an append or a scroll uncovered)
  // walks only the blocks there.
  RECT box{};
  if (GetClipBox(hdc, &box) != ERROR) {
    all.left = std::max(all.left, box.left);
    all.top = std::max(all.top, box.top);
    all.right = std::min(all.right, box.right);
    all.bottom = std::min(all.bottom, box.bottom);
  }
  if (all.left >= all.right || all.top >= all.bottom) {
    RestoreDC(hdc, saved);
    return;
  }
  HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(hdc, &all, window);
  DeleteObject(window);
  if (d.doc_) {
    const int originY = y - d.scrollTop_;
    const std::vector<litehtml::element*> hidden = d.hideOutside(all.top - originY, all.bottom - originY);
    d.container_.beginDraw(hdc, all);
    litehtml::position clip(all.left, all.top, all.right - all.left, all.bottom - all.top);
    d.doc_->draw(reinterpret_cast<litehtml::uint_ptr>(hdc), x, originY, &clip);
    d.container_.endDraw();
    for (litehtml::element* el : hidden) el->skip(false);
    d.selection_.draw(hdc, x, originY);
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

int HtmlDocument::takeChangedTop() {
  impl_->sync();
  const int top = impl_->changedTop_;
  impl_->changedTop_ = INT_MAX;
  return top;
}

std::size_t HtmlDocument::textMeasures() const { return impl_->container_.textMeasures(); }

std::string HtmlDocument::cleanedSource() {
  impl_->sync();
  return impl_->cleaned_;
}

}  // namespace html
