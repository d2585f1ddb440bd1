#pragma once
// One combo box: a selection field (an "EDIT" child, or drawn here for a
// drop-down list), a button, and a list ("ComboLBox") that is a child of a
// simple combo and a pop-up of the others. The items live in the list; the
// CB_ messages pass through to it.

#include <win/dialogs.h>
#include <win/ownerdraw.h>
#include <windows.h>

namespace controls {
namespace detail {

class ListBox;

extern const wchar_t kComboListClass[];

class ComboBox {
 public:
  ComboBox(HWND hwnd, const CREATESTRUCTW& cs);
  ComboBox(const ComboBox&) = delete;
  ComboBox& operator=(const ComboBox&) = delete;

  static ComboBox* from(HWND hwnd);
  static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The combo whose list is being created on this thread, taken once by the
  // list as it is made.
  static ComboBox* takeCreatingList();

  HWND hwnd() const { return hwnd_; }
  // What the list tells its combo.
  void listGone();
  void listPicked();
  void listCancelled();
  void focusFromList();

 private:
  static LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleComboMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  void create();
  void createEdit();
  void subclassEdit();

  DWORD kind() const { return style_ & 3; }
  bool simple() const { return kind() == CBS_SIMPLE; }
  bool dropDownList() const { return kind() == CBS_DROPDOWNLIST; }
  bool ownerDrawn() const { return (style_ & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
  bool hasStrings() const { return !ownerDrawn() || (style_ & CBS_HASSTRINGS); }
  LRESULT toList(UINT message, WPARAM wParam, LPARAM lParam) const;
  int curSel() const;
  void notify(int code);

  // Geometry and drawing (ComboBoxControl.cpp)
  int fieldTotal() const;
  RECT buttonRect() const;
  RECT itemRect() const;
  void layout();
  void placeList();
  RECT droppedListRect() const;
  int fontHeight() const;
  void setFont(HFONT font, bool redraw);
  void paint();
  void drawField(HDC hdc, const RECT& field);
  void updateText();
  void setEditText(LPCWSTR text);
  LRESULT getText(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT setText(LPCWSTR text);

  // The drop-down, keys and focus (ComboBoxDropDown.cpp)
  void dropDown(bool buttonHeld);
  void closeUp(bool accept, bool revert);
  void toggleDropDown();
  bool onKey(UINT vk);
  bool onSysKey(UINT vk);
  void onButtonDown(POINT pt);
  void onListSelChange();
  void onFocusIn();
  void onFocusOut(HWND newFocus);

  HWND hwnd_;
  DWORD style_;
  HWND edit_ = nullptr;
  HWND list_ = nullptr;
  ListBox* listObject_ = nullptr;
  HFONT font_ = nullptr;
  int fieldHeight_ = 0;
  int droppedHeight_ = 0;
  int droppedWidth_ = 0;
  int committed_ = -1;  // the selection last told to the parent
  bool dropped_ = false;
  bool extendedUI_ = false;
  bool focused_ = false;
  int settingText_ = 0;
};

}  // namespace detail
}  // namespace controls
