#pragma once
// Shows a cursor for as long as the object lives, typically the system wait
// cursor around a long operation on the UI thread; every way out of the
// scope, exceptions included, puts the previous cursor back.

#include <windows.h>

namespace VRQ {
namespace UI {

class ScopedCursor {
 public:
  explicit ScopedCursor(HCURSOR newCursor);
  virtual ~ScopedCursor();

 private:
  ScopedCursor(const ScopedCursor&) = delete;
  ScopedCursor& operator=(const ScopedCursor&) = delete;

  HCURSOR previousCursor;
};

}  // namespace UI
}  // namespace VRQ
