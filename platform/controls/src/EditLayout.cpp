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
  layoutLines(shown, 0, -1, multiLine, wrapWidth, measure, lines_);
  shown_ = shown;
  multiLine_ = multiLine;
  wrapWidth_ = wrapWidth;
  valid_ = true;
}

void EditLayout::update(const std::wstring& shown, bool multiLine, int wrapWidth, const Measure& measure) {
  if (!valid_ || !multiLine || multiLine != multiLine_ || wrapWidth != wrapWidth_) {
    build(shown, multiLine, wrapWidth, measure);
    return;
  }
  const std::wstring& old = shown_;
  const size_t oldSize = old.size(), newSize = shown.size();
  const size_t common = std::min(oldSize, newSize);
  size_t prefix = 0;
  while (prefix < common && old[prefix] == shown[prefix]) ++prefix;
  if (prefix == oldSize && prefix == newSize) return;
  size_t suffix = 0;
  while (suffix < common - prefix && old[oldSize - 1 - suffix] == shown[newSize - 1 - suffix]) ++suffix;
  // The first line the change may reach starts after the last line break
  // wholly before it; the lines after the first line break wholly inside the
  // unchanged end stay as they were, moved along.
  size_t from = 0;
  if (prefix >= 2) {
    const size_t crlf = old.rfind(L"\r\n", prefix - 2);
    if (crlf != std::wstring::npos) from = crlf + 2;
  }
  const size_t tailBreak = old.find(L"\r\n", oldSize - suffix);
  const int delta = static_cast<int>(newSize) - static_cast<int>(oldSize);
  const int oldTail = tailBreak == std::wstring::npos ? -1 : static_cast<int>(tailBreak) + 2;
  std::vector<EditLine> lines;
  lines.reserve(lines_.size() + 16);
  size_t i = 0;
  for (; i < lines_.size() && lines_[i].start < static_cast<int>(from); ++i) lines.push_back(std::move(lines_[i]));
  layoutLines(shown, static_cast<int>(from), oldTail < 0 ? -1 : oldTail + delta, true, wrapWidth, measure, lines);
  if (oldTail >= 0) {
    for (; i < lines_.size() && lines_[i].start < oldTail; ++i) {
    }
    for (; i < lines_.size(); ++i) {
      EditLine& l = lines_[i];
      l.start += delta;
      l.next += delta;
      lines.push_back(std::move(l));
    }
  }
  lines_.swap(lines);
  shown_ = shown;
}

void EditLayout::layoutLines(const std::wstring& shown, int hardStart, int stopAt, bool multiLine, int wrapWidth,
                             const Measure& measure, std::vector<EditLine>& out) const {
  const int n = static_cast<int>(shown.size());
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
        out.push_back(makeLine(start, cut - start, cut, run, hardStart));
        start = cut;
      }
    }
    out.push_back(makeLine(start, hardEnd - start, hardEnd + breakLength, run, hardStart));
    if (breakLength == 0) break;
    hardStart = hardEnd + breakLength;
    if (hardStart == stopAt) break;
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
