#pragma once
// Painting helpers: MemRectDC paints into a context someone else owns (the
// WM_PRINT context, or the one a parent hands to paintComposite); MemDC
// paints a window's WM_PAINT into memory and copies the picture to the
// screen in one go when it is destroyed.

#include <afxwin.h>

namespace VRQ {
namespace UI {

class MemRectDC : public CDC {
 public:
  // No handle yet; the rectangle is the window's client rectangle. The user
  // attaches a handle, paints within getRect() and detaches it again.
  explicit MemRectDC(CWnd* window);
  // Detaches the bitmap wrapper, so nothing attached is deleted.
  ~MemRectDC() override;

  RECT* getRect() { return &rect_; }

  // Output and visibility questions already go to the output handle in CDC,
  // so drawing here lands in whatever handle is attached.

  // The bitmap selected into the context now.
  virtual CBitmap* getBitmap();

 protected:
  MemRectDC();

  CBitmap bitmap_;
  RECT rect_;
};

class MemDC : public MemRectDC {
 public:
  MemDC();
  // Copies the picture to the window (when create succeeded) and ends the
  // painting that create began.
  ~MemDC() override;

  // Begins painting the window and prepares the off-screen picture; false
  // (with an ERROR line) when any step fails.
  bool create(CWnd* window);

  // The off-screen bitmap.
  CBitmap* getBitmap() override;

 private:
  MemDC(const MemDC&) = delete;
  MemDC& operator=(const MemDC&) = delete;

  CPaintDC* paintDC_ = nullptr;
  CBitmap offscreen_;
  CBitmap* oldBitmap_ = nullptr;
};

}  // namespace UI
}  // namespace VRQ
