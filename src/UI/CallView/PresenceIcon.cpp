/*
 * Maps a presence state and its note to an icon index through one of two tables, picked by the
 * bypass flag. The tables share no index but 0: with the flag set the icons run from 10 to 20,
 * without it they are 1 to 5 and 8.
 */
#include "UI/CallView/PresenceIcon.h"

#include "Misc/StringUtils.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

using Net::PresenceStatusInfo;

namespace {

int bypassIcon(int state, const std::wstring& note) {
  switch (state) {
    case 0:
      return 17;
    case 1:
    case 2:
    case 3: {
      if (note.empty()) return 17;
      struct Row {
        const std::wstring* note;
        int icon;
      };
      const Row rows[] = {{&PresenceStatusInfo::Note_Available_, 10}, {&PresenceStatusInfo::Note_Away_, 11},
                          {&PresenceStatusInfo::Note_Busy_, 12},      {&PresenceStatusInfo::Note_DND_, 13},
                          {&PresenceStatusInfo::Note_OnThePhone_, 15}, {&PresenceStatusInfo::Note_Inactive_, 16}};
      // The first match wins, whatever its letter case. A note in the user's own words matches no
      // row and gives 14, while an empty one has already given 17.
      for (const Row& row : rows) {
        if (equalsIgnoreCase(note, *row.note)) return row.icon;
      }
      return 14;
    }
    case 4:
    case 5:
      return 19;
    case 6:
      return 20;
    case 7:
      return 18;
    default:
      return 0;
  }
}

int plainIcon(int state, const std::wstring& note) {
  switch (state) {
    case 1:
      return note == PresenceStatusInfo::Note_PendingAuthorization_ ? 8 : 1;
    case 2:
      // For state 2 the note decides: on the phone gives 5, empty or available 3, and other text
      // 2.
      if (equalsIgnoreCase(note, PresenceStatusInfo::Note_OnThePhone_)) return 5;
      if (note.empty() || equalsIgnoreCase(note, PresenceStatusInfo::Note_Available_)) return 3;
      return 2;
    case 3:
      return note == PresenceStatusInfo::Note_OnThePhone_ ? 5 : 4;
    case 7:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

int presenceStateToIcon(int state, const std::wstring& note, bool bypassClientDoNotDisturb) {
  return bypassClientDoNotDisturb ? bypassIcon(state, note) : plainIcon(state, note);
}

}  // namespace UI
}  // namespace VRQ
