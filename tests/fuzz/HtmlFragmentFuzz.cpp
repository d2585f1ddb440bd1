// Fragments from peers through the cleaner and the layout: whatever the
// bytes, the cleaned text holds no active element, and writing it to a
// conversation page, laying it out, selecting, copying and drawing it never
// crashes.
#include <gdi/TestFont.h>
#include <gdi/bitmaps.h>
#include <gdi/dc.h>
#include <html/HtmlCleaner.h>
#include <html/HtmlDocument.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const wchar_t kPage[] =
    L"<html>\n<head>\n<style type=\"text/css\">\nbody {margin: 1px; font-family: tahoma; font-size: 83%;}\n"
    L"p.message { color: RGB(0,0,0); padding-left: 15px;}\n</style>\n<base href=\"/nonexistent/\" /></head>\n"
    L"<body style=\"overflow:auto; word-wrap:break-word;\">\n</body>\n</html>\n";

std::wstring widened(const std::string& s) {
  // Bytes as Latin-1 characters: every input is a valid wide string.
  return std::wstring(s.begin(), s.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 14) return 0;
  static gdi::ScopedTestFontEverywhere testFont;
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (html::CleanMode mode : {html::CleanMode::Fragment, html::CleanMode::Document}) {
    std::string out = html::cleanHtml(input, mode);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Text keeps its words, but a "<" in text is always escaped: no such tag can be left.
    for (const char* active : {"<script", "<iframe", "<object", "<embed", "<form", "<link", "<svg", "<meta"}) {
      if (out.find(active) != std::string::npos) __builtin_trap();
    }
  }

  html::HtmlDocument doc;
  doc.setViewport(160, 120);
  doc.write(kPage);
  doc.scrollHeight();  // laid out: what follows is appended to the body
  // The first byte splits the fragment into two writes, as long messages
  // are; the view may lay out between them.
  const size_t split = size ? data[0] % (size + 1) : 0;
  doc.write(widened(input.substr(0, split)));
  if (size > 1 && (data[1] & 1)) doc.scrollHeight();
  doc.write(widened(input.substr(split)));
  doc.scrollHeight();
  doc.selectAll();
  doc.selectedText();
  doc.selectedHtml();
  doc.mouseDown(20, 10, false);
  doc.mouseMove(90, 60, true);
  doc.mouseUp(90, 60);
  doc.setScrollTop(doc.scrollHeight());

  static HDC dc = [] {
    HDC d = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 160;
    info.bmiHeader.biHeight = -120;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    SelectObject(d, CreateDIBSection(d, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    return d;
  }();
  doc.draw(dc, 0, 0);
  return 0;
}
