// A conversation of 1,000 messages as the conversation view builds it: each
// message is written to the document, the view scrolls to the bottom and
// repaints its 400x300 area. Reported per whole conversation, with the real
// fonts; "per_message_us" is the average cost of one append and repaint.
#include <benchmark/benchmark.h>
#include <html/HtmlDocument.h>
#include <windows.h>

#include <string>

namespace {

const int kWidth = 400;
const int kHeight = 300;

const wchar_t kPage[] =
    L"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Final//EN\">\n<html>\n<head>\n<style type=\"text/css\">\n"
    L"body {margin: 1px; font-family: tahoma; font-size: 83%;}\n"
    L"p {padding-left: 5px; padding-right: 5px; margin: 0px 0px 0px 0px;}\n"
    L"p.infoRecv { color: RGB(150,80,80); font-weight: bold;}\n"
    L"p.message { color: RGB(0,0,0); padding-left: 15px;}\n"
    L"</style>\n<base href=\"/nonexistent/\" /></head>\n"
    L"<body style=\"overflow:auto; word-wrap:break-word;\">\n</body>\n</html>\n";

std::wstring message(int i) {
  return L"<p class=\"infoRecv\">Alice says (10:" + std::to_wstring(10 + i % 50) +
         L"):</p><p class=\"message\">Message number " + std::to_wstring(i) +
         L": the quick brown fox jumps over the lazy dog, <b>twice</b> <img src=\"smile.png\" alt=\":-)\"></p>";
}

class Canvas {
 public:
  Canvas() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

void BM_AppendThousandMessagesAndRepaint(benchmark::State& state) {
  const int count = int(state.range(0));
  Canvas canvas;
  for (auto _ : state) {
    html::HtmlDocument doc;
    doc.setViewport(kWidth, kHeight);
    doc.write(kPage);
    for (int i = 0; i < count; ++i) {
      doc.write(message(i));
      doc.setScrollTop(doc.scrollHeight());
      doc.draw(canvas.dc(), 0, 0);
    }
    benchmark::DoNotOptimize(doc.scrollTop());
  }
  state.counters["per_message_us"] = benchmark::Counter(
      double(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendThousandMessagesAndRepaint)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Repainting alone, once the 1,000 messages are laid out.
void BM_RepaintLongConversation(benchmark::State& state) {
  Canvas canvas;
  html::HtmlDocument doc;
  doc.setViewport(kWidth, kHeight);
  doc.write(kPage);
  for (int i = 0; i < 1000; ++i) doc.write(message(i));
  doc.setScrollTop(doc.scrollHeight());
  for (auto _ : state) doc.draw(canvas.dc(), 0, 0);
}
BENCHMARK(BM_RepaintLongConversation)->Unit(benchmark::kMicrosecond);

}  // namespace
