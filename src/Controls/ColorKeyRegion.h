#pragma once
// A window region cut out of a bitmap: every pixel whose colour is not the
// key belongs to it.

#include <kernel/base.h>

class CWnd;

namespace VRQ {
namespace UI {

class SkinContainer;

class ColorKeyRegion {
 public:
  // One rectangle per run of non-key pixels in a row; the caller owns the
  // region. Null when the bitmap's pixels cannot be read or the region cannot
  // be made.
  static HRGN create(HBITMAP bitmap, COLORREF key);
  // Makes the key-free part of `face`'s background the region of `window`,
  // whose client area the face fills; false, and the region unchanged, when
  // none can be made.
  static bool apply(CWnd& window, SkinContainer& face, COLORREF key, bool redraw);
};

}  // namespace UI
}  // namespace VRQ
