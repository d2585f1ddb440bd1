#include "Controls/VisualStyles.h"

#include "Misc/Runtime.h"

namespace VRQ {
namespace UI {

namespace {

// What the run's binding found; used on the UI thread only, like all
// painting. Each run (and so each test) looks again.
struct Binding {
  bool searched = false;
  const VisualStyles::Library* library = nullptr;
};

Binding& binding() {
  return Misc::Runtime::current().object<Binding>([] { return new Binding; });
}

// The visual-styles library is a Windows component with no counterpart here
// (it never loads), so the binding always ends without one unless a test
// installs a stand-in.
const VisualStyles::Library* loadLibrary() { return nullptr; }

const VisualStyles::Library* library() {
  Binding& b = binding();
  if (!b.searched) {
    b.searched = true;
    b.library = loadLibrary();
  }
  return b.library;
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
  Binding& b = binding();
  b.searched = true;
  b.library = library;
}

}  // namespace UI
}  // namespace VRQ
