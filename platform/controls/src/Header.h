#pragma once
// One header control ("SysHeader32"): its items in index order and their
// left-to-right display order, the divider tracking and item dragging of
// the mouse, and its drawing. Notifications go to its parent.

#include <commctrl.h>

#include <string>
#include <vector>

namespace controls {
namespace detail {

class Header {
 public:
  Header(HWND hwnd, const CREATESTRUCTW& cs);
  Header(const Header&) = delete;
  Header& operator=(const Header&) = delete;

  static constexpr const wchar_t* kProperty = L"controls.Header";
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct Item {
    std::wstring text;
    int width = 0;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
    HBITMAP bitmap = nullptr;
    int image = -1;
  };
  enum class Mode { None, Pressing, Tracking, Dragging };

  int count() const { return static_cast<int>(items_.size()); }
  bool valid(int index) const { return index >= 0 && index < count(); }

  // Items and order (HeaderControl.cpp)
  int insert(int index, const HDITEMW& item);
  BOOL remove(int index);
  BOOL getItem(int index, HDITEMW* out) const;
  // With HDN_ITEMCHANGING first (a non-zero answer refuses) and
  // HDN_ITEMCHANGED after.
  BOOL setItem(int index, const HDITEMW& in);
  void applyItem(Item& item, const HDITEMW& in);
  void moveInOrder(int index, int position);
  int heightOfFont() const;

  // Geometry
  RECT itemRect(int index) const;
  int hitTest(POINT pt, UINT* flags) const;
  int dropPosition(int x) const;

  // Notifications: WM_NOTIFY to the parent with an NMHEADERW.
  LRESULT notify(UINT code, int item, int button, HDITEMW* pitem) const;
  LRESULT notifyWidth(UINT code, int item, int width) const;

  // Mouse (HeaderInput.cpp)
  void onButtonDown(POINT pt, bool doubleClick);
  void onMouseMove(POINT pt);
  void onButtonUp(POINT pt);
  void trackTo(int x);
  void endMode(bool applied);

  // Drawing (HeaderPaint.cpp)
  void paint(HDC dc);
  void drawItem(HDC dc, int index, const RECT& rect);

  HWND hwnd_;
  DWORD style_;
  std::vector<Item> items_;
  std::vector<int> order_;  // item indexes, left to right
  HFONT font_ = nullptr;
  HIMAGELIST images_ = nullptr;
  Mode mode_ = Mode::None;
  int active_ = -1;  // the item pressed, tracked or dragged
  POINT pressAt_{0, 0};
  int startWidth_ = 0;
  int dropAt_ = -1;  // display position a dragged item would take
  bool pressedLook_ = false;
};

}  // namespace detail
}  // namespace controls
