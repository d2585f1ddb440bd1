#include "vrqdata/IMPrefs.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

IMFontColor IMPrefs::getIMFontColor() const {
  const int color = getInt("FontColor", DefaultColor);
  return color >= DefaultColor && color <= OrangeIM ? static_cast<IMFontColor>(color) : DefaultColor;
}

void IMPrefs::setIMColor(int color) {
  if (color < DefaultColor || color > OrangeIM) return;
  if (setInt("FontColor", color)) notifyChanged();
}

FontStyle IMPrefs::getIMFontStyle() const {
  return static_cast<FontStyle>(getInt("FontStyle", FontStyleNone) &
                                (FontStyleBold | FontStyleItalic | FontStyleUnderline));
}

void IMPrefs::setIMFontStyle(bool bold, bool italic, bool underline) {
  const int style = (bold ? FontStyleBold : 0) | (italic ? FontStyleItalic : 0) | (underline ? FontStyleUnderline : 0);
  if (setInt("FontStyle", style)) notifyChanged();
}

void IMPrefs::notifyChanged() {
  if (!listenersEnabled()) return;
  imPrefsHandlers_.callHandlers(&IIMPrefsHandler::onIMPrefsChanged);
}

}  // namespace Data
}  // namespace VRQ
