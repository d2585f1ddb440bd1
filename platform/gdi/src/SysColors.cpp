// System colours and their brushes.
#include <gdi/colors.h>

#include "Objects.h"

#include <atomic>
#include <mutex>

using namespace gdi;

namespace {

const int kColorCount = COLOR_MENUBAR + 1;

// The classic scheme, so that drawings that use system colours are the same
// on every machine.
const COLORREF kDefaults[kColorCount] = {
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

struct SysColors {
  std::mutex mutex;  // brushes; each colour is read without it
  std::atomic<COLORREF> colors[kColorCount];
  std::shared_ptr<BrushObject> brushes[kColorCount];
  SysColors() {
    for (int i = 0; i < kColorCount; ++i) {
      colors[i].store(kDefaults[i], std::memory_order_relaxed);
      brushes[i] = std::make_shared<BrushObject>(LOGBRUSH{BS_SOLID, kDefaults[i], 0});
      brushes[i]->sysColorIndex = i;
      ObjectTable::add(brushes[i], true);
    }
  }
};

SysColors& sysColors() {
  static SysColors* instance = new SysColors;
  return *instance;
}

}  // namespace

DWORD GetSysColor(int index) {
  if (index < 0 || index >= kColorCount) return 0;
  // Every skinned control asks for several when it is made.
  return sysColors().colors[index].load(std::memory_order_relaxed);
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kColorCount) return nullptr;
  return toHandle<HBRUSH>(sysColors().brushes[index]->handle());
}

BOOL SetSysColors(int count, const INT* indexes, const COLORREF* colors) {
  if (count < 0 || (count && (!indexes || !colors))) return FALSE;
  SysColors& s = sysColors();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (int i = 0; i < count; ++i) {
    int index = indexes[i];
    if (index < 0 || index >= kColorCount) continue;
    const COLORREF color = colors[i] & 0xFFFFFF;
    s.colors[index].store(color, std::memory_order_relaxed);
    s.brushes[index]->brush.lbColor = color;
  }
  return TRUE;
}
