// The "msctls_trackbar32" class: a thumb on a channel between a minimum
// and a maximum, moved by keys and the mouse, each move told to the parent
// as WM_HSCROLL (WM_VSCROLL when vertical) with a TB_ code; programmatic
// changes tell nothing. The parent gives the background colour
// (WM_CTLCOLORSTATIC).

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "ControlSupport.h"
#include "Registration.h"

namespace controls {
namespace detail {

namespace {

const int kMargin = 8;
const int kThumbBreadth = 11;  // along the channel
const int kTickLength = 4;

// Keeps min_ <= pos_ <= max_: only setRange and setPos write these, and both clamp. Neither tells
// the parent; step and the mouse and key cases of handle do that through tell, which is why the
// TBM_ messages stay silent.
class TrackBar {
 public:
  static constexpr const wchar_t* kProperty = L"controls.TrackBar";
  TrackBar(HWND hwnd, const CREATESTRUCTW& cs) : hwnd_(hwnd), style_(static_cast<DWORD>(cs.style)) {}
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  bool vertical() const { return (style_ & TBS_VERT) != 0; }
  int length() const {  // of the client area along the channel
    RECT client{};
    GetClientRect(hwnd_, &client);
    return vertical() ? client.bottom : client.right;
  }
  int breadth() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    return vertical() ? client.right : client.bottom;
  }
  // Without a length set by the owner it follows the control: a breadth of 40 gives 20, 20 gives
  // 12, and 10 gives the minimum of 4.
  int thumbLength() const { return thumbLength_ > 0 ? thumbLength_ : std::max(4, std::min(20, breadth() - 8)); }
  // The pixels the thumb's centre can travel: a length of 127 leaves 127 - 16 - 11 = 100. At least
  // 1, because posAt divides by it.
  int span() const { return std::max(1, length() - 2 * kMargin - kThumbBreadth); }
  // Position to the thumb's centre along the channel, and back.
  int offsetOf(int pos) const {
    // An empty range counts as 1 to avoid dividing by zero. With a span of 100 and a range of 0 to
    // 100, position 50 lies at 8 + 5 + 50 = 63. The product is taken in 64 bits so that a wide
    // range does not overflow.
    const int range = std::max(1, max_ - min_);
    return kMargin + kThumbBreadth / 2 + static_cast<int>(static_cast<long long>(pos - min_) * span() / range);
  }
  int posAt(int offset) const {
    const int range = max_ - min_;
    // Clamping makes a drag past either end stop at min_ or max_.
    const int along = std::clamp(offset - kMargin - kThumbBreadth / 2, 0, span());
    // Adding half the span rounds to the nearest position. With a span of 100 and a range of 0 to
    // 10, offset 57 gives (440 + 50) / 100 = 4 and offset 58 gives (450 + 50) / 100 = 5.
    return min_ + static_cast<int>((static_cast<long long>(along) * range + span() / 2) / span());
  }
  // A rectangle given along and across the channel, in client coordinates.
  RECT oriented(int from, int to, int acrossFrom, int acrossTo) const {
    return vertical() ? RECT{acrossFrom, from, acrossTo, to} : RECT{from, acrossFrom, to, acrossTo};
  }
  RECT thumbRect() const {
    const int centre = offsetOf(pos_);
    const int across = (breadth() - thumbLength()) / 2;
    // The far edge of a RECT is exclusive, hence the + 1: a centre at 63 gives 58 to 69, which is
    // 11 pixels.
    return oriented(centre - kThumbBreadth / 2, centre + kThumbBreadth / 2 + 1, across, across + thumbLength());
  }
  RECT channelRect() const {
    // Runs from margin to margin, so at either end of the range the thumb's outer edge meets the
    // end of the channel.
    const int middle = breadth() / 2;
    return oriented(kMargin, length() - kMargin, middle - 2, middle + 2);
  }
  void setPos(int pos, bool redraw) {
    pos = std::clamp(pos, min_, std::max(min_, max_));
    // An unchanged position costs no repaint. With `redraw` false a new one is stored but the
    // window is not invalidated.
    if (pos == pos_) return;
    pos_ = pos;
    if (redraw) InvalidateRect(hwnd_, nullptr, TRUE);
  }
  void setRange(int low, int high, bool redraw) {
    min_ = low;
    // A maximum below the minimum is raised to it: a minimum of 150 set on 0 to 100 gives 150 to
    // 150, and pos_ follows to 150.
    max_ = std::max(low, high);
    pos_ = std::clamp(pos_, min_, max_);
    if (redraw) InvalidateRect(hwnd_, nullptr, TRUE);
  }
  void tell(int code) {
    HWND parent = GetParent(hwnd_);
    if (!parent) return;
    // Only the two thumb codes carry the position, cut to 16 bits; for the other codes the parent
    // has to ask with TBM_GETPOS.
    const WORD high = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(pos_) : 0;
    SendMessageW(parent, vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, high), reinterpret_cast<LPARAM>(hwnd_));
  }
  void step(int code) {
    int target = pos_;
    switch (code) {
      case TB_LINEUP:
        target -= line_;
        break;
      case TB_LINEDOWN:
        target += line_;
        break;
      case TB_PAGEUP:
        target -= page_;
        break;
      case TB_PAGEDOWN:
        target += page_;
        break;
      case TB_TOP:
        target = min_;
        break;
      case TB_BOTTOM:
        target = max_;
        break;
      default:
        break;
    }
    // Stored before telling, so a parent that asks for the position while handling the message
    // gets the new one. setPos limits the target: 95 plus a page of 20 ends at 100. The code is
    // told even when the thumb was already at the end and did not move.
    setPos(target, true);
    tell(code);
  }
  int along(POINT pt) const { return vertical() ? pt.y : pt.x; }
  std::vector<int> ticks() const {
    // Both ends are always marked unless TBS_NOTICKS is set. Between them come either the
    // automatic ticks or those in tics_, not both: 0 to 10 with a frequency of 3 gives 0, 3, 6, 9,
    // 10.
    std::vector<int> all;
    if (style_ & TBS_NOTICKS) return all;
    all.push_back(min_);
    if (style_ & TBS_AUTOTICKS)
      for (int p = min_ + freq_; p < max_; p += std::max(1, freq_)) all.push_back(p);
    else
      all.insert(all.end(), tics_.begin(), tics_.end());
    all.push_back(max_);
    return all;
  }
  void paint(HDC dc);

  HWND hwnd_;
  DWORD style_;
  int min_ = 0, max_ = 100, pos_ = 0;
  int line_ = 1, page_ = 20, freq_ = 1;
  int selStart_ = 0, selEnd_ = 0;
  // 0 lets thumbLength() derive the length from the breadth.
  int thumbLength_ = 0;
  // Sorted, and without the two end ticks, which ticks() adds.
  std::vector<int> tics_;
  bool dragging_ = false;
  bool paging_ = false;
  // From the thumb's centre to the point pressed, along the channel; keeps the thumb from jumping
  // to the mouse when a drag starts.
  int grabOffset_ = 0;
  bool focused_ = false;
};

// Draws from back to front: background, channel, selection, ticks, thumb, focus. The parent's
// answer has to come first, because it may also set the background mode that is read from `dc`
// afterwards.
void TrackBar::paint(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  HWND parent = GetParent(hwnd_);
  HBRUSH given = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(hwnd_)))
                        : nullptr;
  // A brush paints the background even with a transparent answer (a parent
  // lending its own picture, so the thumb leaves no trail); a transparent
  // answer without one paints nothing, and the parent's background shows.
  if (given) {
    FillRect(dc, &client, given);
  } else if (GetBkMode(dc) != TRANSPARENT) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  }
  RECT channel = channelRect();
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillRect(dc, &channel, GetSysColorBrush(COLOR_WINDOW));
  if ((style_ & TBS_ENABLESELRANGE) && selEnd_ > selStart_) {
    const int middle = breadth() / 2;
    RECT sel = oriented(offsetOf(selStart_), offsetOf(selEnd_), middle - 1, middle + 1);
    FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  const RECT thumb = thumbRect();
  // Ticks keep 2 pixels clear of the thumb's sides, so their place follows the thumb length even
  // when TBS_NOTHUMB hides the thumb.
  const int acrossStart = vertical() ? thumb.left : thumb.top;
  const int acrossEnd = vertical() ? thumb.right : thumb.bottom;
  HBRUSH tickBrush = GetSysColorBrush(COLOR_BTNTEXT);
  for (int t : ticks()) {
    const int at = offsetOf(t);
    // Ticks go below or to the right by default, above or to the left with TBS_TOP, and on both
    // sides with TBS_BOTH.
    if (!(style_ & TBS_TOP) || (style_ & TBS_BOTH)) {
      RECT tick = oriented(at, at + 1, acrossEnd + 2, acrossEnd + 2 + kTickLength);
      FillRect(dc, &tick, tickBrush);
    }
    if ((style_ & TBS_TOP) || (style_ & TBS_BOTH)) {
      RECT tick = oriented(at, at + 1, acrossStart - 2 - kTickLength, acrossStart - 2);
      FillRect(dc, &tick, tickBrush);
    }
  }
  if (!(style_ & TBS_NOTHUMB)) {
    RECT face = thumb;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (dragging_ ? DFCS_PUSHED : 0));
  }
  if (focused_) {
    RECT focus = client;
    DrawFocusRect(dc, &focus);
  }
}

LRESULT TrackBar::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT common = 0;
  if (handleCommonControlMessage(hwnd_, style_, nullptr, message, wParam, lParam, [this](HDC dc) { paint(dc); }, common)) {
    return common;
  }
  // Only meaningful for mouse messages. The signed macros matter during a capture, when the mouse
  // can be left of or above the window and its coordinates are negative.
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case TBM_GETPOS:
      return pos_;
    case TBM_SETPOS:
      setPos(static_cast<int>(lParam), wParam != 0);
      return 0;
    case TBM_GETRANGEMIN:
      return min_;
    case TBM_GETRANGEMAX:
      return max_;
    case TBM_SETRANGE:
      // Each half is a signed word: 0xFFF6 means -10, and without the cast to short it would
      // become 65526.
      setRange(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), wParam != 0);
      return 0;
    case TBM_SETRANGEMIN:
      setRange(static_cast<int>(lParam), max_, wParam != 0);
      return 0;
    case TBM_SETRANGEMAX:
      setRange(min_, static_cast<int>(lParam), wParam != 0);
      return 0;
    case TBM_SETTICFREQ:
      freq_ = std::max(1, static_cast<int>(wParam));
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case TBM_SETTIC:
      // The ends are refused because ticks() supplies them itself.
      if (static_cast<int>(lParam) <= min_ || static_cast<int>(lParam) >= max_) return FALSE;
      tics_.push_back(static_cast<int>(lParam));
      std::sort(tics_.begin(), tics_.end());
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    case TBM_GETTIC: {
      const size_t i = wParam;
      return i < tics_.size() ? tics_[i] : -1;
    }
    case TBM_GETTICPOS: {
      const size_t i = wParam;
      return i < tics_.size() ? offsetOf(tics_[i]) : -1;
    }
    case TBM_GETNUMTICS:
      // Counts the ends too: two ticks set by the owner give 4 here, while TBM_GETTIC knows only
      // indices 0 and 1.
      return (style_ & TBS_NOTICKS) ? 0 : static_cast<LRESULT>(ticks().size());
    case TBM_GETPTICS:
      return 0;
    case TBM_CLEARTICS:
      tics_.clear();
      if (wParam) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case TBM_SETPAGESIZE: {
      const int old = page_;
      page_ = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETPAGESIZE:
      return page_;
    case TBM_SETLINESIZE: {
      const int old = line_;
      line_ = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETLINESIZE:
      return line_;
    case TBM_SETSEL:
      selStart_ = static_cast<short>(LOWORD(lParam));
      selEnd_ = static_cast<short>(HIWORD(lParam));
      if (wParam) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case TBM_SETSELSTART:
      selStart_ = static_cast<int>(lParam);
      if (wParam) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case TBM_SETSELEND:
      selEnd_ = static_cast<int>(lParam);
      if (wParam) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case TBM_GETSELSTART:
      return selStart_;
    case TBM_GETSELEND:
      return selEnd_;
    case TBM_CLEARSEL:
      selStart_ = selEnd_ = 0;
      if (wParam) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case TBM_GETTHUMBRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = thumbRect();
      return 0;
    case TBM_GETCHANNELRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = channelRect();
      return 0;
    case TBM_SETTHUMBLENGTH:
      thumbLength_ = static_cast<int>(wParam);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case TBM_GETTHUMBLENGTH:
      return thumbLength();
    case WM_GETDLGCODE:
      // Without this a dialog would take the arrow keys to move the focus between its controls.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focused_ = message == WM_SETFOCUS;
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_LEFT:
        case VK_UP:
          step(TB_LINEUP);
          break;
        case VK_RIGHT:
        case VK_DOWN:
          step(TB_LINEDOWN);
          break;
        case VK_PRIOR:
          step(TB_PAGEUP);
          break;
        case VK_NEXT:
          step(TB_PAGEDOWN);
          break;
        case VK_HOME:
          step(TB_TOP);
          break;
        case VK_END:
          step(TB_BOTTOM);
          break;
        default:
          break;
      }
      return 0;
    case WM_KEYUP:
      switch (wParam) {
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
          // Closes what WM_KEYDOWN began, for the same keys. A key held down repeats its step but
          // is released once, so one TB_ENDTRACK follows the whole run.
          tell(TB_ENDTRACK);
          break;
        default:
          break;
      }
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd_) SetFocus(hwnd_);
      const RECT thumb = thumbRect();
      // Keeps the moves and the release coming here when the mouse leaves the window.
      SetCapture(hwnd_);
      if (PtInRect(&thumb, pt)) {
        dragging_ = true;
        // With the centre at 63, a press at 66 stores 3; a move to 76 then asks posAt for 73.
        grabOffset_ = along(pt) - offsetOf(pos_);
        InvalidateRect(hwnd_, nullptr, TRUE);
      } else {
        // A press beside the thumb moves it a page towards the press.
        paging_ = true;
        step(along(pt) < offsetOf(pos_) ? TB_PAGEUP : TB_PAGEDOWN);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (dragging_) {
        const int before = pos_;
        setPos(posAt(along(pt) - grabOffset_), true);
        // Moves too small to change the position are not told.
        if (pos_ != before) tell(TB_THUMBTRACK);
      }
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that case then
        // finds no drag to cancel. The parent hears TB_THUMBPOSITION first and TB_ENDTRACK after
        // it.
        dragging_ = false;
        tell(TB_THUMBPOSITION);
        InvalidateRect(hwnd_, nullptr, TRUE);
      }
      if (paging_ || GetCapture() == hwnd_) {
        paging_ = false;
        if (GetCapture() == hwnd_) ReleaseCapture();
        tell(TB_ENDTRACK);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture: the drag or page press ends here, pos_ stays where it
      // was, and the parent is told nothing.
      if (reinterpret_cast<HWND>(lParam) != hwnd_ && (dragging_ || paging_)) {
        dragging_ = paging_ = false;
        InvalidateRect(hwnd_, nullptr, TRUE);
      }
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

}  // namespace

void registerTrackBarClass() { registerControlClass(TRACKBAR_CLASSW, &controlProc<TrackBar>, 0, CS_DBLCLKS); }

}  // namespace detail
}  // namespace controls
