#include "Controls/ScopedCursor.h"

#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

ScopedCursor::ScopedCursor(HCURSOR newCursor) {
  VRQ_ASSERT(0 != newCursor);
  // A null cursor is set all the same: it hides the pointer until the scope ends.
  previousCursor = ::SetCursor(newCursor);
}

ScopedCursor::~ScopedCursor() {
  // With no cursor shown before, the new one stays.
  if (previousCursor) ::SetCursor(previousCursor);
}

}  // namespace UI
}  // namespace VRQ
