/*
 * Reads and writes the IM preferences and tells the registered handlers when something changed.
 * Getters check or mask the stored number before it becomes an enum, so an unknown value never
 * leaves them. Setters call notifyChanged() only when the store reports a change, so writing the
 * same value again stays silent.
 */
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

std::wstring IMPrefs::getTimeStampFormatString(int format) {
  switch (format) {
    case 1:
      return L"%I:%M %p";
    case 2:
      return L"%H:%M:%S";
    default:
      return L"%H:%M";
  }
}

void IMPrefs::setIMPrefsValues(bool soundAlertOn, bool spellCheckerEnabled, int timeStampFormat, int popUpMode,
                               int notificationType, int isTypingMode, int idleTimeout) {
  // The |= does not short-circuit: the later setters run even after an earlier one reported a
  // change, and listeners are told once for the whole batch.
  bool changed = setSoundAlertOnQuietly(soundAlertOn);
  changed |= setSpellCheckerEnabledQuietly(spellCheckerEnabled);
  changed |= setTimeStampFormatQuietly(timeStampFormat);
  changed |= setPopUpModeQuietly(popUpMode);
  changed |= setNotificationTypeQuietly(notificationType);
  changed |= setIsTypingModeQuietly(isTypingMode);
  changed |= setIdleTimeoutQuietly(idleTimeout);
  if (changed) notifyChanged();
}

void IMPrefs::notifyChanged() {
  // With listeners off the new values stay stored; only the telling is skipped.
  if (!listenersEnabled()) return;
  imPrefsHandlers_.callHandlers(&IIMPrefsHandler::onIMPrefsChanged);
}

}  // namespace Data
}  // namespace VRQ
