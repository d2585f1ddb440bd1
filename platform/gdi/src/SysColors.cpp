// System colours and their brushes.
#include <gdi/VisualStyle.h>
#include <gdi/colors.h>

#include "Objects.h"

#include <atomic>
#include <mutex>

using namespace gdi;

namespace {

const int kColorCount = COLOR_MENUBAR + 1;


// Holds each system colour twice: as an atomic for quick reads and inside a brush. SetSysColors
// has to update both, or GetSysColor and the brush would disagree.
struct SysColors {
  std::mutex mutex;  // brushes; each colour is read without it
  std::atomic<COLORREF> colors[kColorCount];
  std::shared_ptr<BrushObject> brushes[kColorCount];
  SysColors() {
    const VisualStyle style = visualStyle();
    const COLORREF* kDefaults = style.sysColors;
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
  // A null entry must be caught here, before handle() is called on it.
  if (index < 0 || index >= kColorCount) return 0;
  // Every skinned control asks for several when it is made.
  return sysColors().colors[index].load(std::memory_order_relaxed);
}

// Takes no lock because the brush pointers do not change after construction; only the colour
// inside a brush does. A handle obtained earlier therefore still refers to the same brush after
// SetSysColors.
HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kColorCount) return nullptr;
  return toHandle<HBRUSH>(sysColors().brushes[index]->handle());
}

// Null arrays are accepted only when count is 0. Indexes out of range are skipped without failing
// the call, so the valid ones still take effect.
BOOL SetSysColors(int count, const INT* indexes, const COLORREF* colors) {
  if (count < 0 || (count && (!indexes || !colors))) return FALSE;
  SysColors& s = sysColors();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (int i = 0; i < count; ++i) {
    int index = indexes[i];
    if (index < 0 || index >= kColorCount) continue;
    // Keeps the three colour bytes and drops the top one: 0x02112233 is stored as 0x112233.
    const COLORREF color = colors[i] & 0xFFFFFF;
    s.colors[index].store(color, std::memory_order_relaxed);
    s.brushes[index]->brush.lbColor = color;
  }
  return TRUE;
}
