#pragma once
// Instant messages.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {

// The style bits of message text.
enum FontStyle { FontStyleNone = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleUnderline = 4 };

namespace Data {

// The colour of message text: the system's text colour (0) or one of the 14
// colours of the conversation window's palette, in its order.
enum IMFontColor { DefaultColor = 0, OrangeIM = 14 };

class IMPrefs : public PrefsGroup {
 public:
  class IIMPrefsHandler {
   public:
    virtual ~IIMPrefsHandler() = default;
    virtual void onIMPrefsChanged() = 0;
  };

  IMPrefs() : PrefsGroup("IM") {}

  VRQ_PREF_INT(getIdleTimeout, setIdleTimeout, "IdleTimeout", 300)
  VRQ_PREF_INT(getNotificationType, setNotificationType, "NotificationType", 0)
  VRQ_PREF_INT(getPopUpMode, setPopUpMode, "PopUpMode", 0)
  VRQ_PREF_BOOL(getSoundAlertOn, setSoundAlertOn, "SoundAlertOn", true)
  VRQ_PREF_BOOL(isSpellCheckerEnabled, setSpellCheckerEnabled, "SpellCheckerEnabled", true)
  // 0, 1 or 2: the time stamps of conversations (getTimeStampFormatString).
  VRQ_PREF_INT(getTimeStampFormat, setTimeStampFormat, "TimeStampFormat", 0)
  // 1: the other party sees when the user types.
  VRQ_PREF_INT(getIsTypingMode, setIsTypingMode, "IsTypingMode", 1)
  VRQ_PREF_STRING(getCurrentDictionary, setCurrentDictionary, "CurrentDictionary", L"en_US")

  // A stored value outside 0 to 14 reads as the default colour.
  IMFontColor getIMFontColor() const;
  // A colour outside 0 to 14 is refused and the stored one kept.
  void setIMColor(int color);
  FontStyle getIMFontStyle() const;
  void setIMFontStyle(bool bold, bool italic, bool underline);

  // The strftime form of a time-stamp format; any other value gives format 0's.
  static std::wstring getTimeStampFormatString(int format);
  // Stores all seven at once; the listeners hear of it once.
  void setIMPrefsValues(bool soundAlertOn, bool spellCheckerEnabled, int timeStampFormat, int popUpMode,
                        int notificationType, int isTypingMode, int idleTimeout);

  HandlerList<IIMPrefsHandler> imPrefsHandlers_;

 protected:
  void notifyChanged() override;
};

}  // namespace Data
}  // namespace VRQ
