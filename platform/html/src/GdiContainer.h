#pragma once
// litehtml's document container over the platform's GDI: fonts and text
// through the platform fonts, pictures decoded by the platform codecs from
// local files and data:image addresses only, backgrounds, borders and clipping on the current DC.
#include <gdi/types.h>
#include <litehtml.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace html {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& text);

class GdiContainer : public litehtml::document_container {
 public:
  GdiContainer();
  virtual ~GdiContainer();

  // Drawing outside `visible` (device coordinates) is skipped: litehtml walks every element of a long conversation.
  void beginDraw(HDC hdc, const RECT& visible) {
    dc_ = hdc;
    visible_ = visible;
  }
  void endDraw();
  void setViewport(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void setAnchorHandler(std::function<void(const std::string&)> handler) { onAnchor_ = std::move(handler); }
  HDC measureDc() const { return measureDc_; }
  // The file a picture's address names, or empty when it is not local.
  std::wstring resolveLocalPath(const std::string& src, const std::string& baseurl) const;
  const std::string& baseUrl() const { return baseUrl_; }
  void resetDocumentState() { baseUrl_.clear(); }

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr hFont) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override { return "Times New Roman"; }
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t* base_url) override { baseUrl_ = base_url ? base_url : ""; }
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
  void set_cursor(const litehtml::tchar_t* cursor) override { cursor_ = cursor ? cursor : ""; }
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  // Style sheets are never fetched: the cleaner drops @import, and this
  // answers an empty sheet should one slip through.
  void import_css(litehtml::tstring& text, const litehtml::tstring&, litehtml::tstring&) override { text.clear(); }
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = "en";
    culture.clear();
  }

  const std::string& cursor() const { return cursor_; }
  // Texts measured so far: what a layout cost (for tests and diagnostics).
  std::size_t textMeasures() const { return textMeasures_; }

 private:
  struct Picture;
  const Picture* picture(const std::string& src, const std::string& baseurl);
  void drawPicture(const Picture& pic, const litehtml::background_paint& bg);

  HDC measureDc_ = nullptr;
  bool offscreen(int x, int y, int width, int height) const {
    return x >= visible_.right || y >= visible_.bottom || x + width <= visible_.left || y + height <= visible_.top;
  }

  HDC dc_ = nullptr;
  RECT visible_{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};
  int width_ = 0;
  int height_ = 0;
  int clipDepth_ = 0;
  std::size_t textMeasures_ = 0;
  std::string baseUrl_;
  std::string cursor_;
  std::function<void(const std::string&)> onAnchor_;
  std::map<std::wstring, std::unique_ptr<Picture>> pictures_;
};

}  // namespace html
