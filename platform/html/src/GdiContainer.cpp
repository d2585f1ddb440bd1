/*
 * Measures, decodes and paints what litehtml asks for while it lays out and draws a document.
 * Layout works on measureDc_ and needs no drawing DC; painting belongs between beginDraw and
 * endDraw, which set the DC used for clipping and the visible rectangle that lets text,
 * backgrounds and borders outside it be skipped. Picture addresses go through resolveLocalPath or
 * the data decoder into picture(), whose cache serves both size queries and painting. Clips nest
 * as saved DC states counted by clipDepth_.
 */
#include "GdiContainer.h"

#include <gdi/ImageCodec.h>
#include <gdi/bitmaps.h>
#include <gdi/dc.h>
#include <gdi/drawing.h>
#include <gdi/text.h>
#include <html/HtmlCleaner.h>
#include <kernel/utf8.h>

#include <algorithm>
#include <cwctype>

namespace html {

std::wstring widen(const std::string& utf8) { return win::fromUtf8(utf8); }

std::string narrow(const std::wstring& text) { return win::toUtf8(text); }

// One cache entry. A null bitmap records a picture that could not be decoded, so it isn't tried
// again at each layout or paint.
struct GdiContainer::Picture {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  HBITMAP bitmap = nullptr;
};

namespace {

COLORREF colorOf(const litehtml::web_color& c) { return RGB(c.red, c.green, c.blue); }

// The first family of a CSS font-family list, with the generic names
// mapped to faces the platform knows.
std::wstring firstFamily(const char* list) {
  std::string s = list ? list : "";
  // Without a comma, find gives npos and substr keeps the whole list. For `"Open Sans", serif` the
  // steps leave `"Open Sans"`, then Open Sans without its quotes and outer blanks.
  s = s.substr(0, s.find(','));
  s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
  s.erase(std::remove(s.begin(), s.end(), '\''), s.end());
  const size_t b = s.find_first_not_of(" \t\r\n");
  const size_t e = s.find_last_not_of(" \t\r\n");
  s = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  // An empty name, from a null list or a leading comma, falls back to the serif face.
  if (s == "serif" || s.empty()) return L"Times New Roman";
  if (s == "sans-serif") return L"Arial";
  if (s == "monospace") return L"Courier New";
  return widen(s);
}

void fill(HDC hdc, int x, int y, int w, int h, COLORREF color) {
  // Empty or negative boxes are left out before a brush is created.
  if (w <= 0 || h <= 0) return;
  RECT r{x, y, x + w, y + h};
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX pairs and keeps a percent sign that isn't followed by two hex digits. "%20" becomes
// 2 * 16 + 0 = 32, a blank, while "100%" stays as it is.
std::string percentDecoded(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() + 0 && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      out += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      // Skips the two digits; the loop's own step passes the percent sign.
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The path part of a local address: "file:///a", "file://localhost/a", "file:/a", "/a", "a".
std::string pathOf(std::string url) {
  std::replace(url.begin(), url.end(), '\\', '/');
  if (url.compare(0, 5, "file:") == 0 || url.compare(0, 5, "FILE:") == 0) {
    url = url.substr(5);
    if (url.compare(0, 2, "//") == 0) {
      url = url.substr(2);
      const size_t slash = url.find('/');
      url = slash == std::string::npos ? std::string() : url.substr(slash);
    }
    return percentDecoded(url);
  }
  return url;
}

// The bytes of a "data:image/...;base64," address; false for anything else.
bool dataImageBytes(const std::string& url, std::string& bytes) {
  const size_t comma = url.find(',');
  if (comma == std::string::npos || url.compare(0, 11, "data:image/") != 0) return false;
  if (url.substr(0, comma).find(";base64") == std::string::npos) return false;
  // Each character adds six bits to `value`, and a byte is taken whenever eight or more are
  // waiting. For "TWFu", T=19 and W=22 make 1238 with 12 bits waiting; 1238 >> 4 is 77, 'M', and 4
  // bits stay for the next byte. Old bits shift out at the top of the unsigned value, which does
  // no harm because at most the low 12 are read.
  unsigned value = 0;
  int bits = 0;
  for (size_t i = comma + 1; i < url.size(); ++i) {
    const char c = url[i];
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    else if (c == '=')
      break;
    else
      continue;  // line breaks and blanks inside the text
    value = (value << 6) | unsigned(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += char((value >> bits) & 0xFF);
    }
  }
  // Addresses whose text yields no bytes count as not decodable.
  return !bytes.empty();
}

}  // namespace

GdiContainer::GdiContainer() : measureDc_(CreateCompatibleDC(nullptr)) {}

GdiContainer::~GdiContainer() {
  for (auto& entry : pictures_) {
    // Entries for failed pictures have no bitmap to delete.
    if (entry.second->bitmap) DeleteObject(entry.second->bitmap);
  }
  DeleteDC(measureDc_);
}

// Clips left open are popped while dc_ is still set: del_clip returns without counting down when
// dc_ is null, so clearing it first would keep the loop from ending.
void GdiContainer::endDraw() {
  while (clipDepth_ > 0) del_clip();
  dc_ = nullptr;
  // Back to a rectangle large enough to skip nothing in practice, yet small enough that adding a
  // box's size to its position stays within an int.
  visible_ = RECT{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};
}

litehtml::uint_ptr GdiContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                             litehtml::font_style italic, unsigned int decoration,
                                             litehtml::font_metrics* fm) {
  LOGFONTW lf{};
  // A negative height asks GDI for the character height without internal leading, which matches a
  // CSS font size: 16 gives -16. At least 1 is used because 0 would select a default height.
  lf.lfHeight = -std::max(size, 1);
  lf.lfWeight = weight;
  lf.lfItalic = italic == litehtml::fontStyleItalic;
  lf.lfUnderline = (decoration & litehtml::font_decoration_underline) != 0;
  lf.lfStrikeOut = (decoration & litehtml::font_decoration_linethrough) != 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  const std::wstring face = firstFamily(faceName);
  // Copies at most 31 characters; the structure was zeroed, so the last one remains the terminator
  // even for a longer name.
  wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectW(&lf);
  if (fm && font) {
    HGDIOBJ old = SelectObject(measureDc_, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(measureDc_, &tm);
    SIZE x{};
    GetTextExtentPoint32W(measureDc_, L"x", 1, &x);
    // The old font goes back before the new one is used elsewhere: a font must not be selected in
    // a DC when delete_font deletes it.
    SelectObject(measureDc_, old);
    fm->ascent = tm.tmAscent;
    fm->descent = tm.tmDescent;
    fm->height = tm.tmHeight;
    // Taken as half the ascent and never below 1; an ascent of 15 gives 7.
    fm->x_height = std::max<int>(1, tm.tmAscent / 2);
    // Spaces need painting only when something shows in them, such as an underline or a
    // strike-through, or when the font is italic.
    fm->draw_spaces = lf.lfItalic || decoration != 0;
  }
  return reinterpret_cast<litehtml::uint_ptr>(font);
}

void GdiContainer::delete_font(litehtml::uint_ptr hFont) { DeleteObject(reinterpret_cast<HFONT>(hFont)); }

// Called during layout, possibly outside beginDraw and endDraw, so it measures on measureDc_. The
// counter rises with every call, including those for empty text.
int GdiContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  ++textMeasures_;
  const std::wstring w = widen(text ? text : "");
  HGDIOBJ old = SelectObject(measureDc_, reinterpret_cast<HFONT>(hFont));
  SIZE size{};
  GetTextExtentPoint32W(measureDc_, w.c_str(), int(w.size()), &size);
  SelectObject(measureDc_, old);
  return size.cx;
}

void GdiContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                             litehtml::web_color color, const litehtml::position& pos) {
  // The text may reach beyond its layout box, so the test assumes at least 4096 by 256 pixels. A
  // line starting 300 pixels above the visible area is skipped, while one starting 200 above is
  // still drawn.
  if (offscreen(pos.x, pos.y, std::max(pos.width, 1 << 12), std::max(pos.height, 1 << 8))) return;
  HDC dc = reinterpret_cast<HDC>(hdc);
  const std::wstring w = widen(text ? text : "");
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(hFont));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, colorOf(color));
  TextOutW(dc, pos.x, pos.y, w.c_str(), int(w.size()));
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
  SelectObject(dc, old);
}

void GdiContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  if (marker.marker_type == litehtml::list_style_type_none) return;
  // Every marker type other than none becomes a filled square, half the shorter side and at least
  // 2 pixels, centred in its box. A 10 by 20 box gives side 5 at offset (2, 7).
  const int side = std::max(2, std::min(marker.pos.width, marker.pos.height) / 2);
  fill(reinterpret_cast<HDC>(hdc), marker.pos.x + (marker.pos.width - side) / 2,
       marker.pos.y + (marker.pos.height - side) / 2, side, side, colorOf(marker.color));
}

std::wstring GdiContainer::resolveLocalPath(const std::string& src, const std::string& baseurl) const {
  // The cleaner's rule again: no file: address, absolute path or way up,
  // whatever reached the document.
  if (src.empty() || !isPictureUrl(src)) return std::wstring();
  if (src.compare(0, 5, "data:") == 0) return std::wstring();  // not files
  std::string path = pathOf(src);
  if (path.empty()) return std::wstring();
  if (path[0] != '/') {
    const std::string& base = baseurl.empty() ? baseUrl_ : baseurl;
    // Relative addresses need a local base; the process's working folder is no place to look.
    if (base.empty() || !isLocalResourceUrl(base)) return std::wstring();
    std::string dir = pathOf(base);
    if (dir.empty() || dir[0] != '/') return std::wstring();
    // Keeps the final slash, so the address can be appended directly.
    dir = dir.substr(0, dir.rfind('/') + 1);
    path = dir + path;
  }
  // A query or fragment is not part of the file name: "x.png?v=2" opens "x.png".
  return widen(path.substr(0, path.find_first_of("?#")));
}

// Finds or decodes a picture and returns null if there is none to show. The pointer stays valid as
// the cache grows, because the map holds each Picture on the heap and entries live as long as the
// container.
const GdiContainer::Picture* GdiContainer::picture(const std::string& src, const std::string& baseurl) {
  std::string bytes;
  const bool inline_ = isLocalResourceUrl(src) && dataImageBytes(src, bytes);
  // Inline pictures are keyed by their whole address, files by their resolved path, so two
  // relative spellings that resolve to the same path share one entry.
  const std::wstring path = inline_ ? widen(src) : resolveLocalPath(src, baseurl);
  if (path.empty()) return nullptr;
  auto found = pictures_.find(path);
  if (found != pictures_.end()) return found->second->bitmap ? found->second.get() : nullptr;
  auto pic = std::make_unique<Picture>();
  gdi::DecodedImage image;
  if (inline_ ? gdi::decodeImage(bytes.data(), bytes.size(), image) : gdi::decodeImageFile(path, image)) {
    pic->width = image.width;
    pic->height = image.height;
    pic->hasAlpha = image.hasAlpha;
    if (image.hasAlpha) {  // AlphaBlend takes premultiplied pixels
      // Scales each colour by its alpha: 0x80FF0000 has alpha 128 and red 255, so red becomes 255
      // * 128 / 255 = 128 and the pixel 0x80800000.
      for (auto& p : image.pixels) {
        const unsigned a = p >> 24;
        const unsigned r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255, b = (p & 0xFF) * a / 255;
        p = (a << 24) | (r << 16) | (g << 8) | b;
      }
    }
    pic->bitmap = gdi::createBitmapFromImage(image);
  }
  // Taken before the move on the next line, which leaves `pic` empty. The entry is stored on
  // failure too.
  const Picture* result = pic->bitmap ? pic.get() : nullptr;
  pictures_.emplace(path, std::move(pic));
  return result;
}

void GdiContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  // The result is dropped: the call fills the cache that get_image_size and draw_background read
  // later.
  picture(src ? src : "", baseurl ? baseurl : "");
}

void GdiContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) {
  const Picture* pic = picture(src ? src : "", baseurl ? baseurl : "");
  // A picture that can't be shown takes no space unless the page gives it a size.
  sz.width = pic ? pic->width : 0;
  sz.height = pic ? pic->height : 0;
}

// Draws on dc_, which draw_background sets for the call. Tiles cover the clip box along the
// repeated axes; along the others one copy is drawn at its position.
void GdiContainer::drawPicture(const Picture& pic, const litehtml::background_paint& bg) {
  HDC src = CreateCompatibleDC(dc_);
  HGDIOBJ old = SelectObject(src, pic.bitmap);
  // A size of 0 means that none was given, so the picture's own size is used.
  const int w = bg.image_size.width > 0 ? bg.image_size.width : pic.width;
  const int h = bg.image_size.height > 0 ? bg.image_size.height : pic.height;
  const litehtml::position& clip = bg.clip_box;
  int x0 = bg.position_x, y0 = bg.position_y;
  int x1 = x0 + w, y1 = y0 + h;
  const bool rx = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
  const bool ry = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
  // Steps back to the first tile that starts at or before the left edge. With the clip box from 0
  // to 100, position 10 and width 30, tiles begin at -20, 10, 40 and 70.
  if (rx) {
    while (x0 > clip.left()) x0 -= w;
    x1 = clip.right();
  }
  if (ry) {
    while (y0 > clip.top()) y0 -= h;
    y1 = clip.bottom();
  }
  const int saved = SaveDC(dc_);
  // Tiles at the edges overhang the box, so they are cut here; RestoreDC removes this clip again.
  IntersectClipRect(dc_, clip.left(), clip.top(), clip.right(), clip.bottom());
  for (int y = y0; y < y1 && w > 0 && h > 0; y += h) {
    for (int x = x0; x < x1; x += w) {
      if (pic.hasAlpha) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc_, x, y, w, h, src, 0, 0, pic.width, pic.height, blend);
      } else {
        StretchBlt(dc_, x, y, w, h, src, 0, 0, pic.width, pic.height, SRCCOPY);
      }
    }
  }
  RestoreDC(dc_, saved);
  // The bitmap is taken out of the temporary DC before that is deleted, since it belongs to the
  // cache and is drawn again later.
  SelectObject(src, old);
  DeleteDC(src);
}

void GdiContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  const litehtml::position& box = bg.clip_box;
  if (offscreen(box.x, box.y, box.width, box.height)) return;
  HDC dc = reinterpret_cast<HDC>(hdc);
  // The colour goes first and the picture over it, so the colour shows through transparent pixels
  // or where no tile falls.
  if (bg.color.alpha > 0) {
    fill(dc, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height, colorOf(bg.color));
  }
  if (bg.image.empty()) return;
  if (const Picture* pic = picture(bg.image, bg.baseurl)) {
    // drawPicture and the clip methods use dc_, which may differ from the DC passed in or be null,
    // so it is swapped for the call and put back.
    HDC previous = dc_;
    dc_ = dc;
    drawPicture(*pic, bg);
    dc_ = previous;
  }
}

void GdiContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& p, bool) {
  if (offscreen(p.x, p.y, p.width, p.height)) return;
  HDC dc = reinterpret_cast<HDC>(hdc);
  // Every visible style is drawn solid: the conversation page uses none other.
  auto visible = [](const litehtml::border& e) {
    return e.width > 0 && e.style != litehtml::border_style_none && e.style != litehtml::border_style_hidden;
  };
  if (visible(b.top)) fill(dc, p.x, p.y, p.width, b.top.width, colorOf(b.top.color));
  if (visible(b.bottom)) fill(dc, p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width, colorOf(b.bottom.color));
  // The vertical edges run the full height and are painted last, so their colours win in the
  // corners.
  if (visible(b.left)) fill(dc, p.x, p.y, b.left.width, p.height, colorOf(b.left.color));
  if (visible(b.right)) fill(dc, p.right() - b.right.width, p.y, b.right.width, p.height, colorOf(b.right.color));
}

void GdiContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
  // Calling an empty std::function would throw, so a click without a handler is ignored.
  if (onAnchor_ && url) onAnchor_(url);
}

// Works on wide characters, because changing single UTF-8 bytes would spoil letters outside ASCII.
// For capitalize, a letter counts as a start at the beginning of the text or after white space:
// "big red" becomes "Big Red".
void GdiContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  std::wstring w = widen(text);
  bool start = true;
  for (auto& c : w) {
    if (tt == litehtml::text_transform_uppercase || (tt == litehtml::text_transform_capitalize && start)) {
      c = wchar_t(std::towupper(wint_t(c)));
    } else if (tt == litehtml::text_transform_lowercase) {
      c = wchar_t(std::towlower(wint_t(c)));
    }
    start = std::iswspace(wint_t(c)) != 0;
  }
  text = narrow(w);
}

// Each call that gets past the null test saves the DC once, and del_clip restores one state, so
// the calls must pair up; endDraw pops any left over. Corner radii are ignored.
void GdiContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x,
                            bool valid_y) {
  if (!dc_) return;
  SaveDC(dc_);
  ++clipDepth_;
  RECT box{};
  // For an axis that isn't limited the current clip box supplies the bounds, so the intersection
  // leaves that axis as it was.
  GetClipBox(dc_, &box);
  IntersectClipRect(dc_, valid_x ? pos.left() : box.left, valid_y ? pos.top() : box.top,
                    valid_x ? pos.right() : box.right, valid_y ? pos.bottom() : box.bottom);
}

void GdiContainer::del_clip() {
  // At depth 0 there is no state of ours to restore; going on would undo one saved by the caller.
  if (!dc_ || clipDepth_ == 0) return;
  RestoreDC(dc_, -1);
  --clipDepth_;
}

// Reports the size last given to setViewport, so that must be set before layout; until then it is
// 0 by 0.
void GdiContainer::get_client_rect(litehtml::position& client) const {
  client.x = 0;
  client.y = 0;
  client.width = width_;
  client.height = height_;
}

// Media queries see the viewport as the whole device, at 96 dots per inch, the same ratio pt_to_px
// uses.
void GdiContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = width_;
  media.height = height_;
  media.device_width = width_;
  media.device_height = height_;
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = 96;
}

}  // namespace html
