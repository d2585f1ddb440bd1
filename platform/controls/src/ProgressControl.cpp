// The "msctls_progress32" class: a bar filled in proportion to a position
// within a range, in blocks or smooth, across or upwards.

#include <commctrl.h>

#include <algorithm>

#include "ControlSupport.h"
#include "Registration.h"

namespace controls {
namespace detail {

namespace {

// Holds the range, position and colours of one bar. The position is kept within low_ and high_,
// and high_ is never below low_, which both the clamp in setPos and the fill in paint rely on.
class ProgressBar {
 public:
  static constexpr const wchar_t* kProperty = L"controls.ProgressBar";
  ProgressBar(HWND hwnd, const CREATESTRUCTW& cs) : hwnd_(hwnd), style_(static_cast<DWORD>(cs.style)) {}
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // Returns the position before the change, which the position messages pass on as their result.
  int setPos(int pos) {
    const int old = pos_;
    pos_ = std::clamp(pos, low_, high_);
    if (pos_ != old) InvalidateRect(hwnd_, nullptr, TRUE);
    return old;
  }
  void paint(HDC dc);

  HWND hwnd_;
  DWORD style_;
  int low_ = 0, high_ = 100, pos_ = 0, step_ = 10;
  COLORREF bar_ = CLR_DEFAULT, background_ = CLR_DEFAULT;
};

void ProgressBar::paint(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  fillSolid(dc, client, background_ == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : background_);
  RECT inner = client;
  // BF_ADJUST shrinks inner to the space within the edge; the next line leaves one more pixel free
  // around the bar.
  DrawEdge(dc, &inner, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  InflateRect(&inner, -1, -1);
  const bool vertical = (style_ & PBS_VERTICAL) != 0;
  const int extent = vertical ? inner.bottom - inner.top : inner.right - inner.left;
  // An empty range counts as 1 to avoid dividing by zero; the position then equals low_, so
  // nothing is filled.
  const int range = std::max(1, high_ - low_);
  // Multiplied in 64 bits, since a wide range times the extent can exceed an int. Position 50 in 0
  // to 200 over 300 pixels fills 75.
  const int filled = static_cast<int>(static_cast<long long>(pos_ - low_) * extent / range);
  HBRUSH brush = CreateSolidBrush(bar_ == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : bar_);
  if (style_ & PBS_SMOOTH) {
    RECT r = vertical ? RECT{inner.left, inner.bottom - filled, inner.right, inner.bottom}
                      : RECT{inner.left, inner.top, inner.left + filled, inner.bottom};
    FillRect(dc, &r, brush);
  } else {
    // Blocks two thirds as long as the bar is thick, with a gap of 2.
    const int thickness = vertical ? inner.right - inner.left : inner.bottom - inner.top;
    const int block = std::max(2, thickness * 2 / 3), gap = 2;
    // A block that starts within the filled length is drawn whole, cut only at the end of the bar.
    // With thickness 15 blocks are 10 long and start every 12, so a filled length of 25 shows
    // blocks at 0, 12 and 24, the last ending at 34.
    for (int at = 0; at < filled; at += block + gap) {
      const int end = std::min(at + block, extent);
      RECT r = vertical ? RECT{inner.left, inner.bottom - end, inner.right, inner.bottom - at}
                        : RECT{inner.left + at, inner.top, inner.left + end, inner.bottom};
      FillRect(dc, &r, brush);
    }
  }
  DeleteObject(brush);
}

LRESULT ProgressBar::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT common = 0;
  if (handleCommonControlMessage(hwnd_, style_, nullptr, message, wParam, lParam, [this](HDC dc) { paint(dc); }, common)) {
    return common;
  }
  switch (message) {
    case PBM_SETRANGE: {
      const LRESULT old = MAKELONG(low_, high_);
      // The ends are signed 16-bit values; the cast to short keeps a negative end negative.
      low_ = static_cast<short>(LOWORD(lParam));
      high_ = std::max(low_, static_cast<int>(static_cast<short>(HIWORD(lParam))));
      setPos(pos_);
      // Needed besides setPos, which repaints only when the position moves: the same position
      // fills a different share of a new range.
      InvalidateRect(hwnd_, nullptr, TRUE);
      return old;
    }
    case PBM_SETRANGE32: {
      const LRESULT old = MAKELONG(low_, high_);
      // Takes full 32-bit ends, but the old range returned holds just the low 16 bits of each.
      low_ = static_cast<int>(wParam);
      high_ = std::max(low_, static_cast<int>(lParam));
      setPos(pos_);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return old;
    }
    case PBM_GETRANGE: {
      // The structure is optional; wParam chooses which end is returned.
      if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{low_, high_};
      return wParam ? low_ : high_;
    }
    case PBM_SETPOS:
      return setPos(static_cast<int>(wParam));
    case PBM_GETPOS:
      return pos_;
    case PBM_DELTAPOS:
      // Stops at the ends of the range, where PBM_STEPIT wraps.
      return setPos(pos_ + static_cast<int>(wParam));
    case PBM_SETSTEP: {
      const int old = step_;
      step_ = static_cast<int>(wParam);
      return old;
    }
    case PBM_GETSTEP:
      return step_;
    case PBM_STEPIT: {
      // Past the end the bar starts again from the bottom of the range.
      int next = pos_ + step_;
      // In 0 to 100, a step of 10 from 95 gives 105 and so 5. Landing exactly on 100 stays there,
      // and the next step gives 10.
      if (next > high_) next = low_ + (next - high_);
      return setPos(next);
    }
    case PBM_SETBARCOLOR: {
      // CLR_DEFAULT is stored as such and turned into the system colour at each paint.
      const COLORREF old = bar_;
      bar_ = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case PBM_GETBARCOLOR:
      return static_cast<LRESULT>(bar_);
    case PBM_SETBKCOLOR: {
      const COLORREF old = background_;
      background_ = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case PBM_GETBKCOLOR:
      return static_cast<LRESULT>(background_);
    case PBM_SETMARQUEE:
      return TRUE;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

}  // namespace

void registerProgressClass() { registerControlClass(PROGRESS_CLASSW, &controlProc<ProgressBar>, 0, 0); }

}  // namespace detail
}  // namespace controls
