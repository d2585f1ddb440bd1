#pragma once
// The off-screen picture one owner-drawn menu entry is drawn into before it
// is copied to the menu in one go, with the menu's font for its text.

#include <windows.h>
#include <win/ownerdraw.h>

namespace VRQ {
namespace UI {

class MenuItemBuffer {
 public:
  enum class Failure { None, NoMemoryDC, NoBitmap, NoSelection };

  // A picture of the entry's size, compatible with the entry's context.
  explicit MenuItemBuffer(const DRAWITEMSTRUCT& entry);
  // Restores the picture's context and frees it.
  ~MenuItemBuffer();
  MenuItemBuffer(const MenuItemBuffer&) = delete;
  MenuItemBuffer& operator=(const MenuItemBuffer&) = delete;

  Failure failure() const { return failure_; }
  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void fill(const RECT& rect, COLORREF colour);
  // Text in the font the entry's context holds (the menu font), in `colour`,
  // over a transparent background, until endText.
  void beginText(COLORREF colour);
  void endText();
  // Copies the picture to the entry's place.
  void copyToEntry();

 private:
  const DRAWITEMSTRUCT& entry_;
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
  COLORREF oldTextColour_ = 0;
  int oldMode_ = 0;
  Failure failure_ = Failure::None;
};

}  // namespace UI
}  // namespace VRQ
