// A conversation of 1,000 messages as the conversation view builds it: each
// message is written to the document, the view scrolls to the bottom and
// repaints its 400x300 area. Reported per whole conversation, with the real
// fonts; "per_message_us" is the average cost of one append and repaint.
// Then the pair of the goal: one append to 1,000 messages against one to 10.
#include <benchmark/benchmark.h>
#include <html/HtmlDocument.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchPair.h"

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

// Repainting alone, once the 10 or 1,000 messages are laid out.
void BM_RepaintConversation(benchmark::State& state) {
  Canvas canvas;
  html::HtmlDocument doc;
  doc.setViewport(kWidth, kHeight);
  doc.write(kPage);
  for (int i = 0; i < int(state.range(0)); ++i) doc.write(message(i));
  doc.setScrollTop(doc.scrollHeight());
  for (auto _ : state) doc.draw(canvas.dc(), 0, 0);
}
BENCHMARK(BM_RepaintConversation)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A conversation of `count` messages, laid out and scrolled to its end.
std::unique_ptr<html::HtmlDocument> conversation(int count) {
  auto doc = std::make_unique<html::HtmlDocument>();
  doc->setViewport(kWidth, kHeight);
  doc->write(kPage);
  for (int i = 0; i < count; ++i) doc->write(message(i));
  doc->setScrollTop(doc->scrollHeight());
  return doc;
}

// One message appended as the view appends it: written, laid out, scrolled
// to the end and the view repainted.
void appendOne(html::HtmlDocument& doc, HDC dc, int i) {
  doc.write(message(i));
  doc.setScrollTop(doc.scrollHeight());
  doc.draw(dc, 0, 0);
}

// The pair of the goal: one message appended to a conversation of 1,000
// against one appended to a conversation of 10 (each append to the short one
// goes to a fresh copy, so it stays at 10; the long one grows by the hundred
// or so appends measured). Goal: at most 1.5 times.
void BM_AppendToLongAgainstShortConversation(benchmark::State& state) {
  const long calls = 5;
  const int rounds = 21;
  Canvas canvas;
  for (auto _ : state) {
    std::unique_ptr<html::HtmlDocument> longOne = conversation(1000);
    std::vector<std::unique_ptr<html::HtmlDocument>> shortOnes;
    for (long i = 0; i < calls * (rounds + 1); ++i) shortOnes.push_back(conversation(10));
    int appended = 1000;
    std::size_t nextShort = 0;
    auto subject = [&] { appendOne(*longOne, canvas.dc(), appended++); };
    auto baseline = [&] { appendOne(*shortOnes[nextShort++ % shortOnes.size()], canvas.dc(), 10); };
    bench::reportPair(state, bench::comparePair(subject, baseline, calls, calls, rounds), 1.5, true);
  }
}
BENCHMARK(BM_AppendToLongAgainstShortConversation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
