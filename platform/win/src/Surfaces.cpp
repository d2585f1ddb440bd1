// Each top-level window owns one 32-bit surface the size of its window
// rectangle; children draw into it through DCs whose origin and clipping
// follow the child's place and clipping styles.

#include <gdi/Surface.h>
#include <gdi/regions.h>
#include <win/display.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "MessageQueue.h"
#include "Surfaces.h"
#include "UserState.h"

using namespace win::detail;

namespace {

// The surface area each handed-out DC may draw on, marked for the display
// when the DC comes back. Guarded by user().lock.
std::map<HDC, RECT>& acquiredAreas() {
  static auto* areas = new std::map<HDC, RECT>;
  return *areas;
}

std::mutex g_sinkLock;
std::shared_ptr<win::DisplaySink> g_sink;

std::shared_ptr<win::DisplaySink> sink() {
  std::lock_guard<std::mutex> lock(g_sinkLock);
  return g_sink;
}

// Makes or resizes the top-level surface, keeping what it can of the old pixels.
std::shared_ptr<gdi::Surface> surfaceLocked(Window& top) {
  int width = std::max<LONG>(1, top.rect.right - top.rect.left);
  int height = std::max<LONG>(1, top.rect.bottom - top.rect.top);
  if (top.surface && top.surface->width() == width && top.surface->height() == height) return top.surface;
  auto fresh = std::make_shared<gdi::Surface>(width, height);
  if (top.surface) {
    int w = std::min(width, top.surface->width());
    int h = std::min(height, top.surface->height());
    for (int y = 0; y < h; ++y) std::copy(top.surface->row(y), top.surface->row(y) + w, fresh->row(y));
  }
  top.surface = fresh;
  return fresh;
}

RECT toSurface(const RECT& screen, const RECT& topScreen) {
  return RECT{screen.left - topScreen.left, screen.top - topScreen.top, screen.right - topScreen.left,
              screen.bottom - topScreen.top};
}

RECT clientScreenLocked(const Window& w) {
  POINT o = clientOriginLocked(w);
  return RECT{o.x, o.y, o.x + (w.client.right - w.client.left), o.y + (w.client.bottom - w.client.top)};
}

// Takes the window away from the region, as far as it lies within `within`
// (its parent's client area: a child shows nowhere else).
void subtractWindowLocked(HRGN rgn, const Window& w, const RECT& topScreen, const RECT& within) {
  RECT r = toSurface(screenRectLocked(w), topScreen);
  RECT shown;
  if (!IntersectRect(&shown, &r, &within)) return;
  HRGN cut = CreateRectRgnIndirect(&shown);
  if (w.windowRegion) {
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(shape, w.windowRegion, nullptr, RGN_COPY);
    OffsetRgn(shape, r.left, r.top);
    CombineRgn(cut, cut, shape, RGN_AND);
    DeleteObject(shape);
  }
  CombineRgn(rgn, rgn, cut, RGN_DIFF);
  DeleteObject(cut);
}

void intersectShapeLocked(HRGN rgn, const Window& w, const RECT& topScreen) {
  if (!w.windowRegion) return;
  RECT r = toSurface(screenRectLocked(w), topScreen);
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(shape, w.windowRegion, nullptr, RGN_COPY);
  OffsetRgn(shape, r.left, r.top);
  CombineRgn(rgn, rgn, shape, RGN_AND);
  DeleteObject(shape);
}

// What of the window can be drawn on, in surface coordinates: its own area
// within every parent's client area and shape, less the children and the
// siblings above it that it clips. Differences and intersections commute,
// so the windows cut away are gathered and taken out in one go; those that
// miss the area cost nothing.
HRGN visibleRegionLocked(const Window& w, const Window& top, DCArea area) {
  RECT topScreen = screenRectLocked(top);
  RECT clip = toSurface(area == DCArea::Client ? clientScreenLocked(w) : screenRectLocked(w), topScreen);
  std::vector<const Window*> shaped;
  if (w.windowRegion) shaped.push_back(&w);
  // Each window cut away with the client area it shows in: a child that
  // reaches past the client area leaves its parent's frame drawn there.
  struct Cut {
    const Window* window;
    RECT within;
  };
  std::vector<Cut> cuts;
  if (w.style & WS_CLIPCHILDREN) {
    const RECT ownClient = toSurface(clientScreenLocked(w), topScreen);
    for (HWND h : w.children) {
      auto c = findWindowLocked(h);
      if (c && (c->style & WS_VISIBLE)) cuts.push_back(Cut{c.get(), ownClient});
    }
  }
  const Window* cur = &w;
  while (cur != &top) {
    auto parent = findWindowLocked(cur->parent);
    if (!parent) break;
    if (cur->style & WS_CLIPSIBLINGS) {
      for (HWND h : parent->children) {
        if (h == cur->handle) break;
        auto s = findWindowLocked(h);
        if (s && (s->style & WS_VISIBLE))
          cuts.push_back(Cut{s.get(), toSurface(clientScreenLocked(*parent), topScreen)});
      }
    }
    const RECT within = toSurface(clientScreenLocked(*parent), topScreen);
    IntersectRect(&clip, &clip, &within);
    if (parent->windowRegion) shaped.push_back(parent.get());
    cur = parent.get();
  }
  HRGN rgn = CreateRectRgnIndirect(&clip);
  if (IsRectEmpty(&clip)) return rgn;
  for (const Window* s : shaped) intersectShapeLocked(rgn, *s, topScreen);
  std::vector<RECT> plain;
  for (const Cut& c : cuts) {
    if (c.window->windowRegion) {
      subtractWindowLocked(rgn, *c.window, topScreen, c.within);
      continue;
    }
    const RECT r = toSurface(screenRectLocked(*c.window), topScreen);
    RECT shown, meets;
    if (IntersectRect(&shown, &r, &c.within) && IntersectRect(&meets, &shown, &clip)) plain.push_back(shown);
  }
  if (!plain.empty()) {
    HRGN cut = gdi::createRegionFromRects(plain);
    CombineRgn(rgn, rgn, cut, RGN_DIFF);
    DeleteObject(cut);
  }
  return rgn;
}

void addDirtyLocked(Window& top, const RECT& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  RECT& d = top.surfaceDirty;
  if (d.right <= d.left || d.bottom <= d.top)
    d = r;
  else
    d = RECT{std::min(d.left, r.left), std::min(d.top, r.top), std::max(d.right, r.right), std::max(d.bottom, r.bottom)};
  if (auto q = top.queue.lock()) {
    if (std::find(q->displayPending.begin(), q->displayPending.end(), top.handle) == q->displayPending.end())
      q->displayPending.push_back(top.handle);
  }
}

// The screen as the windows make it up, bottom window first, over a black
// desktop: what a display DC reads when the screen cannot be read itself
// (the headless screen).
bool composeScreen(const RECT& area, gdi::Surface& into) {
  Lock lock(user().lock);
  auto desktop = findWindowLocked(user().desktop);
  if (!desktop) return false;
  for (auto it = desktop->children.rbegin(); it != desktop->children.rend(); ++it) {
    auto w = findWindowLocked(*it);
    if (!w || !w->surface || !isVisibleLocked(*w)) continue;
    const RECT at = screenRectLocked(*w);
    const int left = std::max(at.left, area.left), right = std::min(at.right, area.right);
    const int top = std::max(at.top, area.top), bottom = std::min(at.bottom, area.bottom);
    for (int y = top; y < bottom; ++y) {
      const int sy = y - at.top, dy = y - area.top;
      if (sy >= w->surface->height() || dy >= into.height()) break;
      for (int x = left; x < right; ++x) {
        const int sx = x - at.left, dx = x - area.left;
        if (sx >= w->surface->width() || dx >= into.width()) break;
        if (w->windowRegion && !PtInRegion(w->windowRegion, sx, sy)) continue;
        into.setPixel(dx, dy, w->surface->pixel(sx, sy));
      }
    }
  }
  return true;
}

bool readScreen(const RECT& area, gdi::Surface& into) {
  if (auto s = sink()) {
    if (s->readScreen(area, into)) return true;
  }
  return composeScreen(area, into);
}

// Display DCs read the screen through the window layer from the start.
const bool g_screenReaderSet = [] {
  gdi::setScreenReader(&readScreen);
  return true;
}();

}  // namespace

namespace win {
namespace detail {

HDC acquireDC(HWND hwnd, DCArea area, HRGN limit) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  if (!w || isDesktopLocked(hwnd)) return nullptr;
  auto top = rootLocked(w);
  if (!top || isDesktopLocked(top->handle)) return nullptr;
  auto surface = surfaceLocked(*top);
  RECT topScreen = screenRectLocked(*top);
  RECT own = toSurface(area == DCArea::Client ? clientScreenLocked(*w) : screenRectLocked(*w), topScreen);
  HRGN visible = visibleRegionLocked(*w, *top, area);
  OffsetRgn(visible, -own.left, -own.top);
  if (limit) CombineRgn(visible, visible, limit, RGN_AND);
  POINT origin{own.left, own.top};
  HDC hdc;
  if ((w->cls->style & (CS_OWNDC | CS_CLASSDC)) && area == DCArea::Client) {
    if (!w->ownDC || gdi::surfaceOf(w->ownDC) != surface) {
      if (w->ownDC) DeleteDC(w->ownDC);
      w->ownDC = gdi::createSurfaceDC(surface, origin, visible);
    } else {
      gdi::setSurfaceDCArea(w->ownDC, origin, visible);
    }
    hdc = w->ownDC;
  } else {
    hdc = gdi::createSurfaceDC(surface, origin, visible);
  }
  RECT box{};
  GetRgnBox(visible, &box);
  acquiredAreas()[hdc] = RECT{box.left + origin.x, box.top + origin.y, box.right + origin.x, box.bottom + origin.y};
  DeleteObject(visible);
  return hdc;
}

bool isOwnDC(HWND hwnd, HDC hdc) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  return w && w->ownDC == hdc;
}

void releaseDC(HWND hwnd, HDC hdc) {
  if (!hdc) return;
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    auto top = w ? rootLocked(w) : nullptr;
    auto area = acquiredAreas().find(hdc);
    if (area != acquiredAreas().end()) {
      // Anything in the DC's area may have been drawn on.
      if (top && !isDesktopLocked(top->handle)) addDirtyLocked(*top, area->second);
      acquiredAreas().erase(area);
    }
    if (w && w->ownDC == hdc) return;
  }
  DeleteDC(hdc);
}

std::vector<RECT> regionRects(HRGN region) {
  std::vector<RECT> rects;
  if (!region) return rects;
  const DWORD size = GetRegionData(region, 0, nullptr);
  if (size < sizeof(RGNDATAHEADER)) return rects;
  std::vector<char> block(size);
  RGNDATA* data = reinterpret_cast<RGNDATA*>(block.data());
  if (GetRegionData(region, size, data) != size) return rects;
  const RECT* first = reinterpret_cast<const RECT*>(data->Buffer);
  rects.assign(first, first + data->rdh.nCount);
  return rects;
}

void clearOutsideShape(gdi::Surface& surface, HRGN region) {
  const int width = surface.width(), height = surface.height();
  std::vector<unsigned char> inside(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (const RECT& r : regionRects(region)) {
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, height); ++y)
      for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, width); ++x)
        inside[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 1;
  }
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = surface.row(y);
    const unsigned char* in = inside.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x)
      if (!in[x]) row[x] = 0;
  }
}

void markDisplayLocked(const Window& w) {
  auto top = rootLocked(findWindowLocked(w.handle));
  if (!top || isDesktopLocked(top->handle) || top->messageOnly) return;
  top->displayDirty = true;
  if (auto q = top->queue.lock()) {
    if (std::find(q->displayPending.begin(), q->displayPending.end(), top->handle) == q->displayPending.end())
      q->displayPending.push_back(top->handle);
  }
}

void flushDisplay() {
  auto s = sink();
  struct Work {
    HWND hwnd;
    bool state;
    win::TopLevelState top;
    std::shared_ptr<gdi::Surface> surface;
    RECT dirty;
  };
  std::vector<Work> work;
  {
    Lock lock(user().lock);
    auto q = findQueueLocked(GetCurrentThreadId());
    if (!q || q->displayPending.empty()) return;
    for (HWND h : q->displayPending) {
      auto w = findWindowLocked(h);
      if (!w) continue;
      Work item{h, w->displayDirty, {}, w->surface, w->surfaceDirty};
      item.top.visible = isVisibleLocked(*w);
      item.top.screenRect = screenRectLocked(*w);
      item.top.clientRect = clientScreenLocked(*w);
      item.top.style = w->style;
      item.top.exStyle = w->exStyle;
      item.top.owner = w->owner;
      item.top.title = w->text;
      item.top.menuBarHeight = (w->menu != nullptr && !(w->style & WS_CHILD)) ? GetSystemMetrics(SM_CYMENU) : 0;
      item.top.shape = regionRects(w->windowRegion);
      item.top.urgent = w->urgent;
      item.top.foreground = user().foreground == h;
      w->displayDirty = false;
      w->surfaceDirty = RECT{};
      work.push_back(std::move(item));
    }
    q->displayPending.clear();
  }
  if (!s) return;
  for (auto& item : work) {
    if (item.state) s->update(item.hwnd, item.top);
    if (item.surface && item.dirty.right > item.dirty.left && item.dirty.bottom > item.dirty.top && item.top.visible)
      s->present(item.hwnd, *item.surface, item.dirty);
  }
}

void displayDestroyed(HWND hwnd) {
  if (auto s = sink()) s->destroyed(hwnd);
}

}  // namespace detail

void SetDisplaySink(std::shared_ptr<DisplaySink> s) {
  std::lock_guard<std::mutex> lock(g_sinkLock);
  g_sink = std::move(s);
}

std::shared_ptr<DisplaySink> GetDisplaySink() { return sink(); }

bool ScreenFramesCaptions() {
  const std::shared_ptr<DisplaySink> screen = sink();
  return !screen || screen->framesCaptions();
}

std::shared_ptr<gdi::Surface> WindowSurface(HWND top) {
  Lock lock(user().lock);
  auto w = findWindowLocked(top);
  return w ? w->surface : nullptr;
}

void AddQueueWaitDescriptor(int fd, std::function<void()> onReadable, std::function<bool()> hasBuffered) {
  detail::currentQueue().addWaitDescriptor(fd, std::move(onReadable), std::move(hasBuffered));
}

void RemoveQueueWaitDescriptor(int fd) {
  // A display closed by a static destructor finds its thread's queue gone,
  // and the descriptor with it.
  if (detail::currentQueueEnded()) return;
  detail::currentQueue().removeWaitDescriptor(fd);
}

void FlushDisplay() { detail::flushDisplay(); }

}  // namespace win
