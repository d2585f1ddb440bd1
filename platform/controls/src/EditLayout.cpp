#include "EditLayout.h"

#include "ControlSupport.h"

#include <algorithm>

namespace controls {
namespace detail {

namespace {

EditLine makeLine(int start, int length, int next, const std::vector<int>& run, int runStart) {
  EditLine l;
  l.start = start;
  l.length = length;
  l.next = next;
  l.x.resize(length + 1);
  const int base = start > runStart ? run[start - runStart - 1] : 0;
  l.x[0] = 0;
  for (int i = 1; i <= length; ++i) l.x[i] = run[start - runStart + i - 1] - base;
  return l;
}

}  // namespace

void EditLayout::build(const std::wstring& shown, bool multiLine, int wrapWidth, const Measure& measure) {
  lines_.clear();
  const int n = static_cast<int>(shown.size());
  int hardStart = 0;
  std::vector<int> run;
  while (true) {
    int hardEnd = n, breakLength = 0;
    if (multiLine) {
      size_t crlf = shown.find(L"\r\n", hardStart);
      if (crlf != std::wstring::npos) {
        hardEnd = static_cast<int>(crlf);
        breakLength = 2;
      }
    }
    const int count = hardEnd - hardStart;
    run.assign(count, 0);
    if (count > 0) measure(shown.data() + hardStart, count, run.data());
    int start = hardStart;
    if (multiLine && wrapWidth > 0) {
      // Soft lines: as much as fits, ending after a blank where there is one.
      while (start < hardEnd) {
        const int base = start > hardStart ? run[start - hardStart - 1] : 0;
        int fit = start;
        while (fit < hardEnd && run[fit - hardStart] - base <= wrapWidth) ++fit;
        if (fit == hardEnd) break;
        // Blanks may hang over the edge.
        while (fit < hardEnd && isBlank(shown[fit])) ++fit;
        if (fit == hardEnd) break;
        int cut = fit;
        while (cut > start && !isBlank(shown[cut - 1])) --cut;
        if (cut == start) cut = std::max(fit, start + 1);
        lines_.push_back(makeLine(start, cut - start, cut, run, hardStart));
        start = cut;
      }
    }
    lines_.push_back(makeLine(start, hardEnd - start, hardEnd + breakLength, run, hardStart));
    if (breakLength == 0) break;
    hardStart = hardEnd + breakLength;
  }
}

int EditLayout::lineOf(int pos) const {
  auto it = std::upper_bound(lines_.begin(), lines_.end(), pos,
                             [](int p, const EditLine& l) { return p < l.start; });
  if (it == lines_.begin()) return 0;
  return static_cast<int>(it - lines_.begin()) - 1;
}

int EditLayout::xOf(int pos) const {
  const EditLine& l = lines_[lineOf(pos)];
  int i = std::max(0, std::min(pos - l.start, l.length));
  return l.x[i];
}

int EditLayout::posAt(int lineIndex, int x) const {
  lineIndex = std::max(0, std::min(lineIndex, lineCount() - 1));
  const EditLine& l = lines_[lineIndex];
  if (x <= 0) return l.start;
  for (int i = 0; i < l.length; ++i) {
    // Past the middle of a character means after it.
    if (x < (l.x[i] + l.x[i + 1] + 1) / 2) return l.start + i;
  }
  return l.start + l.length;
}

int EditLayout::widest() const {
  int w = 0;
  for (const EditLine& l : lines_) w = std::max(w, l.width());
  return w;
}

}  // namespace detail
}  // namespace controls
