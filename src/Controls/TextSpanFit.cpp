#include "Controls/TextSpanFit.h"

#include <algorithm>

namespace VRQ {
namespace UI {

bool fitSpanToWidth(int horizontalAlignment, int width, int& left, int& right) {
  const int l = left;
  const int r = right;
  switch (horizontalAlignment) {
    case 0:
      right = std::min(r, l + width);
      return true;
    case 1:
      left = std::max(l, r - width);
      return true;
    case 2: {
      const int middle = (l + r) / 2;
      const int half = width / 2;
      left = std::max(l, middle - half);
      right = std::min(r, middle + half);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace UI
}  // namespace VRQ
