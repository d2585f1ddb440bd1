/*
 * Scans property texts from left to right, cutting out one bracketed entry at a time and appending
 * it to the caller's vector. Both parsers leave the numbers to PropertyMarshaller; the resize
 * parser also turns a name into a kind. The rectangles are stored still relative, so
 * resolveRelativeRect has to be applied with the current area before they are used as positions.
 */
#include "Controls/FrameHitRect.h"

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"
#include "Controls/ComponentExceptions.h"

namespace VRQ {
namespace UI {

namespace {

// clang-format off
[[noreturn]] void parseFailure() { VRQ_THROW(UI::InvalidPropertyValueException("Unable to parse property value")); }
// clang-format on

LONG resolveCoordinate(LONG value, LONG nearEdge, LONG farEdge) {
  // With edges 0 and 100, 5 gives 5, -1 gives 100 and -11 gives 90; the + 1 is what puts -1
  // exactly on the far edge.
  return value < 0 ? farEdge + value + 1 : nearEdge + value;
}

RECT readRect(const std::wstring& value, size_t open, size_t close) {
  RECT r = {0, 0, 0, 0};
  VRQ::Skin::PropertyMarshaller::unmarshalProperty(value.substr(open + 1, close - open - 1), r);
  return r;
}

int kindByName(const std::wstring& text) {
  // The index in this table is the returned kind, so the order must stay that of FrameHitKind
  // values 0 to 7.
  static const wchar_t* const kNames[] = {L"top-left",    L"top",    L"top-right",   L"left",
                                          L"right",       L"bottom-left", L"bottom", L"bottom-right"};
  std::wstring name = trim(text);
  lowercase(name);
  for (int kind = 0; kind < 8; ++kind) {
    if (name == kNames[kind]) return kind;
  }
  parseFailure();
}

}  // namespace

void resolveRelativeRect(RECT& out, const RECT& area, const RECT& r) {
  out.left = resolveCoordinate(r.left, area.left, area.right);
  out.right = resolveCoordinate(r.right, area.left, area.right);
  out.top = resolveCoordinate(r.top, area.top, area.bottom);
  out.bottom = resolveCoordinate(r.bottom, area.top, area.bottom);
}

void parseFrameRects(const std::wstring& value, int kind, std::vector<FrameHitRect>& out) {
  size_t pos = 0;
  for (;;) {
    const size_t open = value.find(L'(', pos);
    // No further parenthesis ends the list without an error, so text holding none appends nothing.
    if (open == std::wstring::npos) return;
    const size_t close = value.find(L')', pos);
    if (close == std::wstring::npos || close < open) parseFailure();
    out.push_back(FrameHitRect{readRect(value, open, close), kind});
    // Searching from the closing parenthesis skips the commas between the four numbers.
    const size_t comma = value.find(L',', close);
    if (comma == std::wstring::npos) return;
    pos = comma + 1;
  }
}

void parseFrameResizeRects(const std::wstring& value, std::vector<FrameHitRect>& out) {
  size_t pos = 0;
  for (;;) {
    const size_t bracket = value.find(L'[', pos);
    if (bracket == std::wstring::npos) return;
    const size_t open = value.find(L'(', pos);
    const size_t close = value.find(L')', pos);
    const size_t end = value.find(L']', pos);
    // All four marks are searched from `pos`, so a stray one ahead of its partner breaks the order
    // and fails here.
    if (open == std::wstring::npos || close == std::wstring::npos || end == std::wstring::npos ||
        !(bracket < open && open < close && close < end)) {
      parseFailure();
    }
    const size_t comma = value.find(L',', close);
    if (comma == std::wstring::npos || comma > end) parseFailure();
    const RECT r = readRect(value, open, close);
    // For "[(1,2,3,4),top]" the comma is at 10 and the end at 14, so three characters from 11,
    // "top", give kind 1.
    out.push_back(FrameHitRect{r, kindByName(value.substr(comma + 1, end - comma - 1))});
    const size_t next = value.find(L',', end);
    if (next == std::wstring::npos) return;
    pos = next + 1;
  }
}

}  // namespace UI
}  // namespace VRQ
