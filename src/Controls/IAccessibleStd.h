#pragma once
// How an owner-drawn control that draws many elements in one window answers
// accessibility requests: in child indexes, -1 for the control itself and 0
// to n-1 for its elements. The accessibility bridge (AccessibleCOM) turns
// these answers into an IAccessible object. A false answer means "not
// supported".

#include <windows.h>

#include <set>
#include <string>

namespace VRQ {
namespace UI {

// Roles a control answers with (getAccRole).
namespace AccessibleRole {
enum : int { Outline = 1, OutlineItem = 2, ToolBar = 3, PushButton = 4, CheckButton = 5, ButtonMenu = 6 };
}

// State flags a control answers with (getAccState), OR-ed.
namespace AccessibleState {
enum : int {
  Normal = 0x001,
  Unavailable = 0x002,
  Selectable = 0x004,
  Focusable = 0x008,
  Selected = 0x010,
  Focused = 0x020,
  Collapsed = 0x040,
  Expanded = 0x080,
  OffScreen = 0x100,
  Invisible = 0x200,
  Checked = 0x400,
  HasPopup = 0x800
};
}

// Directions of accNavigate: the NAVDIR numbers.
namespace AccessibleNavDir {
enum : int { Up = 1, Down = 2, Left = 3, Right = 4, Next = 5, Previous = 6, FirstChild = 7, LastChild = 8 };
}

// Events a control raises through its wrapper (AccessibleCOMWrapper::notifyEvent).
namespace AccessibleEvent {
enum : int {
  Focus = 0,
  MenuPopupStart = 1,
  MenuPopupEnd = 2,
  Selection = 3,
  SelectionAdd = 4,
  SelectionRemove = 5,
  SelectionWithin = 6,
  StateChange = 7,
  Reorder = 8,
  NameChange = 9,
  ValueChange = 10,
  DescriptionChange = 11
};
}

// Navigation from the control itself (start -1) among `count` elements:
// the first or the last child; any other direction finds nothing.
inline bool navigateFromControl(int direction, int count, int& end) {
  if (count == 0) return false;
  if (direction == AccessibleNavDir::FirstChild) {
    end = 0;
    return true;
  }
  if (direction == AccessibleNavDir::LastChild) {
    end = count - 1;
    return true;
  }
  return false;
}

struct IAccessibleStd {
  virtual std::wstring getAccName(int child) = 0;
  virtual int getAccRole(int child) = 0;
  virtual int getAccState(int child) = 0;
  // In screen coordinates.
  virtual void accLocation(int child, RECT& rect) = 0;
  // True when the point (screen) is on the control; `child` the element under it.
  virtual bool accHitTest(int x, int y, int& child) = 0;
  virtual bool accNavigate(int direction, int start, int& end) = 0;
  virtual bool getAccKeyboardShortcut(int child, std::wstring& text);
  virtual bool getAccDefaultAction(int child, std::wstring& text);
  virtual bool accDoDefaultAction(int child);
  virtual bool getAccValue(int child, std::wstring& text);
  virtual bool getAccChildCount(int& count);
  virtual bool getAccFocus(bool& focused, int& child);
  // Inserts the child id (index + 1) of every selected element.
  virtual bool getAccSelection(std::set<LONG>& children);
  // `noSuchElement` comes in false; the control sets it when it took nothing.
  virtual bool accSelect(int child, long flags, bool& noSuchElement);
  virtual bool getAccDescription(int child, std::wstring& text);
  virtual bool getAccHelp(int child, std::wstring& text);
  virtual bool putAccValue(int child, std::wstring value);
  virtual HWND getWindowHwnd() = 0;

 protected:
  // Controls are never deleted through this face.
  ~IAccessibleStd() = default;
};

}  // namespace UI
}  // namespace VRQ
