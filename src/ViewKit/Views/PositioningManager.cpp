#include "ViewKit/Views/PositioningManager.h"

#include <algorithm>
#include <iterator>

namespace VRQ {
namespace UI {

namespace {

RECT makeRect(int left, int top, int right, int bottom) {
  RECT r;
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
  return r;
}

}  // namespace

PositioningManager::PositioningManager()
    : limit_(makeRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))),
      normalizedLimit_(),
      startCorner_(BOTTOM_RIGHT),
      orientation_(VERTICAL) {
  normalizedLimit_ = normalizeRect(limit_);
}

PositioningManager::~PositioningManager() = default;

void PositioningManager::resetLocked() {
  columns_.clear();
  normalizedLimit_ = normalizeRect(limit_);
}

void PositioningManager::setPositionLimit(const RECT& limit) {
  if (EqualRect(&limit, &limit_)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  limit_ = limit;
  resetLocked();
}

void PositioningManager::setStartCorner(int corner) {
  if (corner == startCorner_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  startCorner_ = corner;
  resetLocked();
}

void PositioningManager::setPositioningOrientation(int orientation) {
  if (orientation == orientation_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  orientation_ = orientation;
  resetLocked();
}

void PositioningManager::removeComponent(const void* key) {
  std::lock_guard<std::mutex> lock(mutex_);
  removeLocked(key);
}

void PositioningManager::removeLocked(const void* key) {
  for (auto column = columns_.begin(); column != columns_.end(); ++column) {
    for (auto entry = column->begin(); entry != column->end(); ++entry) {
      if (entry->key != key) continue;
      column->erase(entry);
      if (column->empty()) columns_.erase(column);
      return;
    }
  }
}

RECT PositioningManager::normalizeRect(const RECT& rect) const {
  const int width = std::abs(rect.right - rect.left);
  const int height = std::abs(rect.bottom - rect.top);
  return orientation_ == HORIZONTAL ? makeRect(0, 0, height, width) : makeRect(0, 0, width, height);
}

RECT PositioningManager::deNormalizeRect(const RECT& frame) const {
  RECT r = orientation_ == HORIZONTAL ? makeRect(frame.top, frame.left, frame.bottom, frame.right) : frame;
  const int width = orientation_ == HORIZONTAL ? normalizedLimit_.bottom : normalizedLimit_.right;
  const int height = orientation_ == HORIZONTAL ? normalizedLimit_.right : normalizedLimit_.bottom;
  if (startCorner_ == BOTTOM_LEFT || startCorner_ == BOTTOM_RIGHT) {
    const int top = height - r.bottom;
    r.bottom = height - r.top;
    r.top = top;
  }
  if (startCorner_ == TOP_RIGHT || startCorner_ == BOTTOM_RIGHT) {
    const int left = width - r.right;
    r.right = width - r.left;
    r.left = left;
  }
  OffsetRect(&r, limit_.left, limit_.top);
  return r;
}

RECT PositioningManager::computeNextPosition(const void* key, const RECT& rect) {
  removeComponent(key);
  std::lock_guard<std::mutex> lock(mutex_);
  const RECT size = normalizeRect(rect);
  const int w = size.right;
  const int h = size.bottom;
  const int across = normalizedLimit_.right;
  const int along = normalizedLimit_.bottom;

  auto place = [&](Column& column, Column::iterator before, const RECT& r) {
    column.insert(before, Entry{key, r});
    return deNormalizeRect(r);
  };
  auto openColumn = [&](std::list<Column>::iterator before, int x) {
    auto column = columns_.insert(before, Column());
    return place(*column, column->end(), makeRect(x, 0, x + w, h));
  };

  if (!columns_.empty() && columns_.front().front().rect.left >= w) return openColumn(columns_.begin(), 0);

  int x = 0;
  for (auto column = columns_.begin(); column != columns_.end(); ++column) {
    x = 0;
    const int left = column->front().rect.left;
    auto next = std::next(column);
    bool admits = left + w <= across;
    if (next != columns_.end() && next->front().rect.left > left) admits = next->front().rect.left - left >= w;
    if (!admits) continue;
    int y = h;
    for (auto entry = column->begin(); entry != column->end(); ++entry) {
      if (entry->rect.top >= y) return place(*column, entry, makeRect(entry->rect.left, y - h, entry->rect.left + w, y));
      y = entry->rect.bottom + h;
      x = std::max(x, static_cast<int>(entry->rect.right));
    }
    if (y < along) return place(*column, column->end(), makeRect(left, y - h, left + w, y));
    if (next != columns_.end() && !next->empty() && x + w <= next->front().rect.left) return openColumn(next, x);
  }
  if (x + w > across) x = 0;
  return openColumn(columns_.end(), x);
}

bool PositioningManager::computeNextPositionWH(const void* key, int width, int height, RECT& result) {
  result = computeNextPosition(key, makeRect(0, 0, width, height));
  return !IsRectEmpty(&result);
}

}  // namespace UI
}  // namespace VRQ
