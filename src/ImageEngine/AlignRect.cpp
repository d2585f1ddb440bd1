#include "ImageEngine/AlignRect.h"

#include "Misc/DbgMsg.h"

namespace VRQ {

namespace {

// One axis: `lo`/`hi` are the child's edges, moved as a pair.
void alignAxis(LONG& lo, LONG& hi, LONG parentLo, LONG parentHi, int code) {
  const LONG size = hi - lo;
  switch (code) {
    case 0:
      lo = parentLo;
      break;
    case 1:
      lo = parentHi - size;
      break;
    case 2:
      lo = (parentLo + parentHi) / 2 - size / 2;
      break;
    default:
      return;
  }
  hi = lo + size;
}

}  // namespace

void alignRect(RECT& child, const RECT& parent, const AlignmentPair& align) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "parent=" << parent.left << "," << parent.top << "," << parent.right << ","
                                       << parent.bottom << " child=" << child.left << "," << child.top << ","
                                       << child.right << "," << child.bottom << " &align=" << &align);
  alignAxis(child.top, child.bottom, parent.top, parent.bottom, align.first);
  alignAxis(child.left, child.right, parent.left, parent.right, align.second);
}

}  // namespace VRQ
