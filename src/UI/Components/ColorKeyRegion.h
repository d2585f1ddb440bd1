#pragma once
// A window region cut out of a bitmap: every pixel whose colour is not the
// key belongs to it.

#include <kernel/base.h>

namespace VRQ {
namespace UI {

class ColorKeyRegion {
 public:
  // One rectangle per run of non-key pixels in a row; the caller owns the
  // region. Null when the bitmap's pixels cannot be read or the region cannot
  // be made.
  static HRGN create(HBITMAP bitmap, COLORREF key);
};

}  // namespace UI
}  // namespace VRQ
