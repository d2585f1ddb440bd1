#pragma once
// The visual-styles entry points, bound at run time on first use. Without
// the library IsAppThemed answers FALSE and the others E_FAIL without
// drawing, so every caller paints unthemed. This platform has no
// visual-styles library: tests may hand the binding a stand-in.

#include <windows.h>

namespace VRQ {
namespace UI {

typedef HANDLE HTHEME;

// Theme part and states of push buttons.
const int BP_PUSHBUTTON = 1;
const int PBS_NORMAL = 1;
const int PBS_HOT = 2;
const int PBS_PRESSED = 3;
const int PBS_DISABLED = 4;
const int PBS_DEFAULTED = 5;

class VisualStyles {
 public:
  // The library's entry points; a null one fails without drawing.
  struct Library {
    BOOL (*isAppThemed)();
    HTHEME (*openThemeData)(HWND window, LPCWSTR classList);
    HRESULT (*closeThemeData)(HTHEME theme);
    HRESULT (*drawThemeBackground)(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip);
  };

  static BOOL IsAppThemed();
  static HTHEME OpenThemeData(HWND window, LPCWSTR classList);
  static HRESULT CloseThemeData(HTHEME theme);
  static HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                     const RECT* clip);

  // Replaces what the run's binding found (null: no library) for the rest
  // of the run.
  static void setLibraryForTesting(const Library* library);
};

}  // namespace UI
}  // namespace VRQ
