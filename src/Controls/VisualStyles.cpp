#include "Controls/VisualStyles.h"

namespace VRQ {
namespace UI {

namespace {

// UI thread only, like all painting.
bool s_searched = false;
const VisualStyles::Library* s_library = nullptr;

// The visual-styles library is a Windows component with no counterpart here
// (it never loads), so the binding always ends without one unless a test
// installs a stand-in.
const VisualStyles::Library* loadLibrary() { return nullptr; }

const VisualStyles::Library* library() {
  if (!s_searched) {
    s_searched = true;
    s_library = loadLibrary();
  }
  return s_library;
}

}  // namespace

BOOL VisualStyles::IsAppThemed() {
  const Library* lib = library();
  return lib && lib->isAppThemed ? lib->isAppThemed() : FALSE;
}

HTHEME VisualStyles::OpenThemeData(HWND window, LPCWSTR classList) {
  const Library* lib = library();
  return lib && lib->openThemeData ? lib->openThemeData(window, classList) : nullptr;
}

HRESULT VisualStyles::CloseThemeData(HTHEME theme) {
  const Library* lib = library();
  return lib && lib->closeThemeData ? lib->closeThemeData(theme) : E_FAIL;
}

HRESULT VisualStyles::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                          const RECT* clip) {
  const Library* lib = library();
  return lib && lib->drawThemeBackground ? lib->drawThemeBackground(theme, dc, part, state, rect, clip) : E_FAIL;
}

void VisualStyles::setLibraryForTesting(const Library* library) {
  s_searched = true;
  s_library = library;
}

void VisualStyles::resetForTesting() {
  s_searched = false;
  s_library = nullptr;
}

}  // namespace UI
}  // namespace VRQ
