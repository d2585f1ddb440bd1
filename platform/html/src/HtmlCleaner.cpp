/*
 * Parses HTML with gumbo and writes it out again with the permitted elements, attributes and
 * addresses. cleanHtml hands the tree to Writer, which walks it depth first, asks cleanAttribute
 * about attributes, and sends style attributes and style elements through cleanCss. The address
 * tests build on one another: schemeOf reads the scheme, isLocalResourceUrl adds the host test,
 * and isPictureUrl narrows that to relative paths and data images. GdiContainer applies the last
 * two again when it loads a picture.
 */
#include <gumbo.h>
#include <html/HtmlCleaner.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "GdiContainer.h"

namespace html {
namespace {

std::string lower(std::string s) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which
  // UTF-8 bytes would be in a signed char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Browsers ignore white space and control characters inside a scheme
// ("java\tscript:"), so the scheme is read the same way.
std::string schemeOf(const std::string& url) {
  std::string scheme;
  for (unsigned char c : url) {
    if (c <= 0x20) continue;
    if (c == ':') return lower(scheme);
    // A character that can't belong to a scheme before any colon means there is none: "img/a:b"
    // stops at the slash and gives an empty string.
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::string();
    scheme += char(c);
  }
  return std::string();
}

// Strips control characters as well as blanks, everything up to 0x20, from both ends.
std::string trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
  return s.substr(b, e - b);
}

bool isDataImage(const std::string& url) {
  std::string t = lower(trimmed(url));
  // SVG is turned away although it is an image type; comparing only the first 18 characters also
  // covers forms with parameters after the type.
  return t.compare(0, 11, "data:image/") == 0 && t.compare(0, 18, "data:image/svg+xml") != 0;
}

// These go together with their content, unlike unknown elements, whose children are kept.
const char* const kDroppedElements[] = {
    "script",   "noscript", "template", "iframe", "frame",  "frameset", "object", "embed",    "applet",
    "link",     "meta",     "form",     "input",  "button", "select",   "option", "optgroup", "textarea",
    "fieldset", "legend",   "datalist", "output", "keygen", "isindex",  "svg",    "math",     "param",
    "audio",    "video",    "source",   "track",  "canvas", "dialog",   "portal"};

// Elements written without an end tag. One missing from this list would get one, and a parser
// reads "</br>" as a second line break.
const char* const kVoidElements[] = {"area", "base", "br", "col", "hr", "img", "wbr"};

bool inList(const char* name, const char* const* list, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (std::strcmp(name, list[i]) == 0) return true;
  }
  return false;
}

void escapeText(const char* text, std::string& out) {
  for (const char* p = text; *p; ++p) {
    switch (*p) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += *p;
    }
  }
}

// Values are written between double quotes, so a quote inside must be escaped here, which
// escapeText doesn't need to do.
void escapeAttribute(const std::string& value, std::string& out) {
  for (char c : value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
}

bool isUrlAttribute(const std::string& name) {
  return name == "href" || name == "src" || name == "background" || name == "lowsrc" || name == "dynsrc" ||
         name == "action" || name == "formaction" || name == "poster" || name == "cite" || name == "longdesc" ||
         name == "usemap" || name == "codebase" || name == "data" || name == "xlink:href";
}

// The value to keep for an attribute, or false to drop it.
bool cleanAttribute(const std::string& tag, const std::string& name, std::string& value) {
  // Drops event handlers such as onclick by their prefix, so no list of event names has to be kept
  // up to date.
  if (name.size() > 2 && name[0] == 'o' && name[1] == 'n') return false;
  if (name == "srcset" || name == "formaction" || name == "action" || name == "xmlns" || name == "dynsrc" ||
      name == "lowsrc" || name == "ping" || name == "codebase" || name == "data") {
    return false;
  }
  if (name == "style") {
    // The value is rewritten in place and the attribute kept, even if little of the style remains.
    value = cleanCss(value);
    return true;
  }
  if (!isUrlAttribute(name)) return true;
  // A link is followed only on a click, so it is judged by its scheme alone, where addresses that
  // load something must pass the stricter tests below.
  if (name == "href" && tag == "a") return isSafeLinkUrl(value);
  // A base must name a place that relative addresses can be joined to, which a data image is not.
  if (name == "href" && tag == "base") return isLocalResourceUrl(value) && !isDataImage(value);
  // Everything else with an address loads it.
  return isPictureUrl(value);
}

// Collects the output in out_ while it walks the tree. Use one Writer per tree and call take()
// once at the end, since it moves the text out.
class Writer {
 public:
  Writer(CleanMode mode) : mode_(mode) {}

  void node(const GumboNode* n) {
    switch (n->type) {
      case GUMBO_NODE_DOCUMENT:
        children(&n->v.document.children);
        break;
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE:
        element(n);
        break;
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA:
        // Gumbo has already decoded the entities in text, so they are escaped again here;
        // otherwise "&lt;b&gt;" would come back as a tag.
        escapeText(n->v.text.text, out_);
        break;
      // Comments are left out of the result.
      case GUMBO_NODE_COMMENT:
        break;
    }
  }

  std::string take() { return std::move(out_); }

 private:
  void children(const GumboVector* v) {
    for (unsigned i = 0; i < v->length; ++i) node(static_cast<const GumboNode*>(v->data[i]));
  }

  // An empty name marks an element gumbo doesn't know; element() then writes its children without
  // the tags.
  static std::string tagName(const GumboElement& e) {
    if (e.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(e.tag);
    return std::string();
  }

  void element(const GumboNode* n) {
    const GumboElement& e = n->v.element;
    if (e.tag_namespace != GUMBO_NAMESPACE_HTML) return;  // svg and math may carry script
    const std::string tag = tagName(e);
    if (tag.empty()) {  // unknown elements: their content only
      children(&e.children);
      return;
    }
    // Returns before any child is visited, so nothing nested in a dropped element reaches the
    // output.
    if (inList(tag.c_str(), kDroppedElements, sizeof kDroppedElements / sizeof *kDroppedElements)) return;
    // A base counts only in a whole document and directly inside the head. A fragment is placed in
    // another page, where a base would redirect that page's relative addresses.
    if (tag == "base" && (mode_ == CleanMode::Fragment || !n->parent || n->parent->type != GUMBO_NODE_ELEMENT ||
                          n->parent->v.element.tag != GUMBO_TAG_HEAD)) {
      return;
    }
    if (tag == "base") {
      const GumboAttribute* href = gumbo_get_attribute(&e.attributes, "href");
      // Refused here as a whole; cleanAttribute would remove just the href and leave an empty base
      // element.
      if (!href || !isLocalResourceUrl(href->value) || isDataImage(href->value)) return;
    }
    if (mode_ == CleanMode::Fragment && (tag == "html" || tag == "head" || tag == "body" || tag == "title")) {
      // In a fragment the tags of html and body are left out but their children stay, while head
      // and title vanish with their content.
      if (tag != "title" && tag != "head") children(&e.children);
      return;
    }
    out_ += '<';
    out_ += tag;
    for (unsigned i = 0; i < e.attributes.length; ++i) {
      const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
      std::string name = lower(a->name);
      std::string value = a->value ? a->value : "";
      // Names are written without escaping, so one containing a quote, bracket, slash or equals
      // sign would change the structure of the tag.
      if (name.empty() || name.find_first_of("\"'<>/=") != std::string::npos) continue;
      if (!cleanAttribute(tag, name, value)) continue;
      out_ += ' ';
      out_ += name;
      out_ += "=\"";
      escapeAttribute(value, out_);
      out_ += '"';
    }
    out_ += '>';
    if (inList(tag.c_str(), kVoidElements, sizeof kVoidElements / sizeof *kVoidElements)) return;
    if (tag == "style") {
      // The pieces are joined before cleaning, so a construct split over two text nodes is seen
      // whole. The result isn't passed through escapeText, because entities aren't decoded inside
      // a style element.
      std::string css;
      for (unsigned i = 0; i < e.children.length; ++i) {
        const auto* c = static_cast<const GumboNode*>(e.children.data[i]);
        if (c->type == GUMBO_NODE_TEXT || c->type == GUMBO_NODE_WHITESPACE) css += c->v.text.text;
      }
      out_ += cleanCss(css);
    } else {
      children(&e.children);
    }
    out_ += "</";
    out_ += tag;
    out_ += '>';
  }

  CleanMode mode_;
  std::string out_;
};

// Ends a CSS token that starts at `i` with `(`: the index after the matching `)`.
size_t skipParenthesis(const std::string& css, size_t open) {
  int depth = 0;
  for (size_t i = open; i < css.size(); ++i) {
    if (css[i] == '(') ++depth;
    if (css[i] == ')' && --depth == 0) return i + 1;
  }
  return css.size();
}

}  // namespace

bool isSafeLinkUrl(const std::string& url) {
  const std::string scheme = schemeOf(url);
  // Refuses four schemes and accepts the rest, including relative addresses, whose scheme is
  // empty.
  return scheme != "javascript" && scheme != "vbscript" && scheme != "data" && scheme != "livescript";
}

// Accepts data images, addresses without a scheme, and file: addresses with no host or with
// localhost. A drive letter such as "C:\x" reads as scheme "c" and is refused.
bool isLocalResourceUrl(const std::string& raw) {
  const std::string url = trimmed(raw);
  if (isDataImage(url)) return true;
  // Backslashes count as slashes in browsers ("\\host\share").
  std::string norm = url;
  std::replace(norm.begin(), norm.end(), '\\', '/');
  // Must come before the scheme test: "//host/a" has no scheme and would pass there as a relative
  // address.
  if (norm.compare(0, 2, "//") == 0) return false;
  const std::string scheme = schemeOf(norm);
  if (scheme.empty()) return true;
  if (scheme != "file") return false;
  const size_t colon = norm.find(':');
  std::string rest = norm.substr(colon + 1);
  if (rest.compare(0, 2, "//") != 0) return true;  // file:/path
  rest = rest.substr(2);
  const std::string host = lower(rest.substr(0, rest.find('/')));
  return host.empty() || host == "localhost";
}

// Stricter than isLocalResourceUrl: apart from data images it takes only relative paths that don't
// climb, so file: addresses and absolute paths are refused.
bool isPictureUrl(const std::string& raw) {
  const std::string url = trimmed(raw);
  if (url.empty()) return false;
  if (isDataImage(url)) return true;
  if (!isLocalResourceUrl(url) || !schemeOf(url).empty()) return false;
  // A percent sign is refused outright, since an encoded form such as "%2e%2e" would not be seen
  // by the segment check below.
  if (url[0] == '/' || url[0] == '\\' || url.find('%') != std::string::npos) return false;
  std::string path = url.substr(0, url.find_first_of("?#"));
  std::replace(path.begin(), path.end(), '\\', '/');
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    // Compares whole segments: "a/../b.png" is refused, but "a..b/c.png" passes. Backslashes were
    // turned into slashes above, so they separate segments too.
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

std::string cleanCss(const std::string& css) {
  std::string out;
  out.reserve(css.size());
  // Keywords are matched in the lower-case copy and text is taken from the original. Lowering
  // works byte by byte and keeps the length, so one index fits both.
  const std::string low = lower(css);
  size_t i = 0;
  while (i < css.size()) {
    if (low.compare(i, 7, "@import") == 0) {
      size_t end = css.find(';', i);
      // Skips to just after the next semicolon; without one the rest of the sheet is dropped.
      i = end == std::string::npos ? css.size() : end + 1;
      continue;
    }
    if (low.compare(i, 4, "url(") == 0 || low.compare(i, 11, "expression(") == 0) {
      const bool isUrl = low[i] == 'u';
      // Index of the opening parenthesis, 3 characters into "url(" and 10 into "expression(".
      const size_t open = i + (isUrl ? 3 : 10);
      const size_t end = skipParenthesis(css, open);
      // A sheet that ends inside the parenthesis closes it there, as CSS does.
      const size_t argEnd = css[end - 1] == ')' ? end - 1 : end;
      // Blanks and one pair of matching quotes are removed so that the bare address is tested;
      // `url( 'a.png' )` is written back as `url("a.png")`.
      std::string arg = trimmed(css.substr(open + 1, argEnd - open - 1));
      if (arg.size() >= 2 && (arg[0] == '"' || arg[0] == '\'') && arg.back() == arg[0])
        arg = arg.substr(1, arg.size() - 2);
      // A "<" would let the address spell "</style>" and end the sheet.
      if (isUrl && isPictureUrl(arg) && arg.find_first_of("()\"'\\<>") == std::string::npos) {
        out += "url(\"" + arg + "\")";
      } else {
        // "none" keeps the declaration well formed where the value stood; expression() always ends
        // up here.
        out += "none";
      }
      i = end;
      continue;
    }
    if (low.compare(i, 8, "behavior") == 0 || low.compare(i, 9, "-moz-bind") == 0) {
      // Renames the property to one that means nothing, so its declaration stays parseable but has
      // no effect.
      out += "x-dropped";
      i += low[i] == 'b' ? 8 : 9;
      continue;
    }
    // Colour functions are case-insensitive in CSS, but litehtml reads only
    // the lower-case names ("RGB(1,2,3)" is what the conversation sheets use).
    if (low.compare(i, 4, "rgb(") == 0 || low.compare(i, 5, "rgba(") == 0) {
      // Only the function name is lowered and skipped; its arguments are copied by the following
      // rounds.
      const size_t n = low[i + 3] == 'a' ? 5 : 4;
      out += low.substr(i, n);
      i += n;
      continue;
    }
    // "</" would end the style element that holds the sheet.
    if (css[i] == '<') {
      // The blank ends the hex escape; without it a following letter such as "a" would be read as
      // another digit.
      out += "\\3c ";
      ++i;
      continue;
    }
    // Escapes could spell any of the above; a sheet from a peer needs none.
    if (css[i] == '\\') {
      ++i;
      continue;
    }
    out += css[i++];
  }
  return out;
}

std::string cleanHtml(const std::string& utf8, CleanMode mode) {
  GumboOptions options = kGumboDefaultOptions;
  if (mode == CleanMode::Fragment) {
    // Parses the text as if it stood inside a body element, the place a fragment is meant for.
    options.fragment_context = GUMBO_TAG_BODY;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  }
  GumboOutput* output = gumbo_parse_with_options(&options, utf8.data(), utf8.size());
  if (!output) return std::string();
  Writer writer(mode);
  writer.node(mode == CleanMode::Fragment ? output->root : output->document);
  // The tree must outlive the walk, but the writer's text is its own copy, so it can be taken
  // after the tree is gone.
  gumbo_destroy_output(&options, output);
  return writer.take();
}

// Gumbo reads UTF-8, so wide text is converted on the way in and back on the way out.
std::wstring cleanHtml(const std::wstring& text, CleanMode mode) { return widen(cleanHtml(narrow(text), mode)); }

}  // namespace html
