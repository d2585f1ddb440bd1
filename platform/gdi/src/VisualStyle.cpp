// The process's look, and the two looks it can take.
#include <gdi/VisualStyle.h>
#include <gdi/colors.h>

#include "FontFace.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>

namespace gdi {

namespace {

// A negative height asks for the character height, without internal leading, as GDI defines
// lfHeight.
LOGFONTW font(const wchar_t* face, LONG height, LONG weight) {
  LOGFONTW f{};
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfCharSet = 1;  // DEFAULT_CHARSET
  // The copy stops one short of the array and the structure was zeroed, so a name that is too long
  // is cut but still ends in a null.
  std::wcsncpy(f.lfFaceName, face, LF_FACESIZE - 1);
  return f;
}

// The colours of the default theme: light grey windows, white panels, the
// blue of its selections, dark blue titles.
const COLORREF kAccent = RGB(51, 102, 204);
// Serves the flat look as window frame, button shadow and first palette entry, so a change here
// shows in all three.
const COLORREF kBorder = RGB(172, 177, 188);

// Only the exact value 1 selects the classic look; unset, empty or any other text gives the flat
// one. It is read once, when Current is built, so later changes to the environment do nothing.
bool classicFromEnvironment() {
  const char* value = std::getenv("QUENBY_CLASSIC_LOOK");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// The mutex guards style. The atomic flat repeats style.flat so that drawing code can ask for the
// look without taking the lock, and whoever changes one must change the other.
struct Current {
  std::mutex mutex;
  VisualStyle style;
  std::atomic<bool> flat{true};
  Current() {
    // This fills only the object itself; handing colours to SetSysColors is left to
    // setVisualStyle.
    style = classicFromEnvironment() ? VisualStyle::classic() : VisualStyle::flatDefault();
    flat = style.flat;
  }
};

Current& current() {
  // Built on first use, which the language makes safe between threads, and never deleted, so code
  // that runs during process exit can still read the style.
  static Current* instance = new Current;
  return *instance;
}

}  // namespace

VisualStyle VisualStyle::classic() {
  VisualStyle s{};
  s.flat = false;
  // The position is the COLOR_ index, so entry 5 is COLOR_WINDOW. Entry 25 has to stay to keep the
  // later ones in place.
  const COLORREF colors[31] = {
      RGB(212, 208, 200),  // COLOR_SCROLLBAR
      RGB(58, 110, 165),   // COLOR_BACKGROUND
      RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
      RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
      RGB(212, 208, 200),  // COLOR_MENU
      RGB(255, 255, 255),  // COLOR_WINDOW
      RGB(0, 0, 0),        // COLOR_WINDOWFRAME
      RGB(0, 0, 0),        // COLOR_MENUTEXT
      RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
      RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
      RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
      RGB(128, 128, 128),  // COLOR_APPWORKSPACE
      RGB(10, 36, 106),    // COLOR_HIGHLIGHT
      RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      RGB(212, 208, 200),  // COLOR_BTNFACE
      RGB(128, 128, 128),  // COLOR_BTNSHADOW
      RGB(128, 128, 128),  // COLOR_GRAYTEXT
      RGB(0, 0, 0),        // COLOR_BTNTEXT
      RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
      RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
      RGB(64, 64, 64),     // COLOR_3DDKSHADOW
      RGB(212, 208, 200),  // COLOR_3DLIGHT
      RGB(0, 0, 0),        // COLOR_INFOTEXT
      RGB(255, 255, 225),  // COLOR_INFOBK
      RGB(181, 181, 181),  // 25, unused
      RGB(0, 0, 128),      // COLOR_HOTLIGHT
      RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
      RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
      RGB(10, 36, 106),    // COLOR_MENUHILIGHT
      RGB(212, 208, 200),  // COLOR_MENUBAR
  };
  // A raw copy: sysColors must hold COLORREF values and have room for all 31.
  std::memcpy(s.sysColors, colors, sizeof colors);
  s.palette = StylePalette{RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200), RGB(212, 208, 200),
                           RGB(10, 36, 106),   RGB(255, 255, 255), RGB(212, 208, 200), RGB(212, 208, 200),
                           RGB(212, 208, 200), RGB(128, 128, 128)};
  s.bodyFont = font(L"Tahoma", -11, 400);
  s.captionFont = font(L"Tahoma", -11, 700);
  s.smallCaptionFont = font(L"Tahoma", -10, 700);
  // Filled by position, so reordering the fields of StyleMetrics would silently move these numbers
  // to other measures.
  s.metrics = StyleMetrics{16, 19, 16, 19, 19, 1, 3, 4, 2, 18, 12, 15, 13, 13, 0};
  return s;
}

// Starts from the classic style and overwrites it, so whatever is not set here is inherited:
// COLOR_BACKGROUND, entry 25 and all but two of the metrics. A change to classic can therefore
// show in this look too.
VisualStyle VisualStyle::flatDefault() {
  VisualStyle s = classic();
  s.flat = true;
  const COLORREF face = RGB(240, 240, 240);
  const COLORREF text = RGB(0, 0, 0);
  COLORREF* c = s.sysColors;
  c[COLOR_SCROLLBAR] = face;
  c[COLOR_ACTIVECAPTION] = RGB(255, 255, 255);
  c[COLOR_INACTIVECAPTION] = face;
  c[COLOR_MENU] = RGB(255, 255, 255);
  c[COLOR_WINDOW] = RGB(255, 255, 255);
  c[COLOR_WINDOWFRAME] = kBorder;
  c[COLOR_MENUTEXT] = text;
  c[COLOR_WINDOWTEXT] = text;
  c[COLOR_CAPTIONTEXT] = RGB(32, 48, 96);
  c[COLOR_ACTIVEBORDER] = face;
  c[COLOR_INACTIVEBORDER] = face;
  c[COLOR_APPWORKSPACE] = face;
  c[COLOR_HIGHLIGHT] = kAccent;
  c[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
  c[COLOR_BTNFACE] = face;
  c[COLOR_BTNSHADOW] = kBorder;
  c[COLOR_GRAYTEXT] = RGB(128, 128, 128);
  c[COLOR_BTNTEXT] = text;
  c[COLOR_INACTIVECAPTIONTEXT] = RGB(128, 128, 128);
  c[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
  c[COLOR_3DDKSHADOW] = RGB(130, 135, 144);
  c[COLOR_3DLIGHT] = RGB(227, 227, 227);
  c[COLOR_INFOTEXT] = text;
  c[COLOR_INFOBK] = RGB(255, 255, 255);
  c[COLOR_HOTLIGHT] = kAccent;
  c[COLOR_GRADIENTACTIVECAPTION] = RGB(255, 255, 255);
  c[COLOR_GRADIENTINACTIVECAPTION] = face;
  c[COLOR_MENUHILIGHT] = kAccent;
  c[COLOR_MENUBAR] = face;
  s.palette = StylePalette{kBorder,
                           kAccent,
                           RGB(229, 236, 249),
                           RGB(204, 218, 242),
                           kAccent,
                           RGB(255, 255, 255),
                           RGB(194, 197, 204),
                           RGB(150, 156, 168),
                           RGB(244, 244, 244),
                           RGB(204, 207, 214)};
  // The theme's body text is 11 pixels; DejaVu Sans is what the theme's
  // faces come out as on this system anyway, so it is named outright.
  s.bodyFont = font(L"DejaVu Sans", -11, 400);
  // Heights and weights match the classic fonts; only the face differs.
  s.captionFont = font(L"DejaVu Sans", -11, 700);
  s.smallCaptionFont = font(L"DejaVu Sans", -10, 700);
  s.metrics.menuItemHeight = 22;
  s.metrics.editMargin = 4;
  return s;
}

// The result is a copy taken under the lock. Changing it has no effect until it is passed to
// setVisualStyle.
VisualStyle visualStyle() {
  Current& c = current();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.style;
}

// Copies the metrics alone, sparing callers the colours and fonts. Two separate calls may straddle
// a change of style; values that must belong together should come from one visualStyle call.
StyleMetrics styleMetrics() {
  Current& c = current();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.style.metrics;
}

StylePalette stylePalette() {
  Current& c = current();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.style.palette;
}

// Relaxed order is enough because the flag stands alone. It says nothing about whether other data
// is up to date; the getters above use the lock for that.
bool flatLook() { return current().flat.load(std::memory_order_relaxed); }

void setVisualStyle(const VisualStyle& style) {
  Current& c = current();
  {
    // The block ends the lock before the calls below. The mutex is not recursive, so anything they
    // reach that asks for the style would otherwise deadlock.
    std::lock_guard<std::mutex> lock(c.mutex);
    c.style = style;
    c.flat = style.flat;
  }
  // SetSysColors takes pairs of index and colour; this list maps each position to itself, so the
  // whole table goes over in one call.
  static const INT indexes[31] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                  16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  // The colours come from the caller's argument, not from the shared copy, which may no longer be
  // read without the lock.
  SetSysColors(31, indexes, style.sysColors);
  // Comes after the new style is stored, so fonts looked up from here on are the new ones.
  bumpFontGeneration();
}

// Replaces the whole style, so adjustments made earlier through setVisualStyle are lost.
void setClassicLook(bool classic) { setVisualStyle(classic ? VisualStyle::classic() : VisualStyle::flatDefault()); }

}  // namespace gdi
