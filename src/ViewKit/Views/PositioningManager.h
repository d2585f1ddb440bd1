#pragma once
// Decides where the next small floating window (call notices, authorisation
// requests) goes: windows stack along a column away from a start corner of a
// limit rectangle, and a full column is continued by a new one further in.
// Windows are opaque keys; the caller moves its window to the rectangle it
// gets and removes the key when the window goes away.

#include <windows.h>

#include <list>
#include <mutex>

namespace VRQ {
namespace UI {

class PositioningManager {
 public:
  // Corners of the limit rectangle.
  enum { TOP_LEFT = 0, BOTTOM_LEFT = 1, TOP_RIGHT = 2, BOTTOM_RIGHT = 3 };
  // 0: windows stack vertically, columns follow horizontally; 1: the axes swapped.
  enum { VERTICAL = 0, HORIZONTAL = 1 };

  PositioningManager();
  virtual ~PositioningManager();

  // Each setter forgets every placed window when the value changes.
  void setPositionLimit(const RECT& limit);
  void setStartCorner(int corner);
  void setPositioningOrientation(int orientation);
  int getStartCorner() const { return startCorner_; }
  int getPositioningOrientation() const { return orientation_; }
  RECT getPositionLimit() const { return limit_; }

  void removeComponent(const void* key);
  // Places the window of `rect`'s size; answers its screen rectangle.
  RECT computeNextPosition(const void* key, const RECT& rect);
  // False when the placed rectangle is empty.
  bool computeNextPositionWH(const void* key, int width, int height, RECT& result);

  // The size of a rectangle in the placement frame: {0, 0, across, along}.
  RECT normalizeRect(const RECT& rect) const;
  // A placement-frame rectangle on the screen.
  RECT deNormalizeRect(const RECT& rect) const;

 private:
  struct Entry {
    const void* key;
    RECT rect;  // in the placement frame
  };
  typedef std::list<Entry> Column;

  void resetLocked();
  void removeLocked(const void* key);

  std::list<Column> columns_;
  RECT limit_;
  RECT normalizedLimit_;
  int startCorner_;
  int orientation_;
  std::mutex mutex_;
};

}  // namespace UI
}  // namespace VRQ
