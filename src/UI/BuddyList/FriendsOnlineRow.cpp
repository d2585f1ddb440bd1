#include "UI/BuddyList/FriendsOnlineRow.h"

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {
namespace FriendsOnlineRow {

using VRQ::Net::PresenceStatusInfo;

namespace {

int newPresenceIndex(int state, const std::wstring& note) {
  switch (state) {
    case PresenceStatusInfo::Unknown:
      return 14;
    case PresenceStatusInfo::Unavailable:
    case PresenceStatusInfo::Connected:
    case PresenceStatusInfo::Active: {
      if (note.empty()) return -1;
      const std::pair<const std::wstring*, int> notes[] = {
          {&PresenceStatusInfo::Note_Available_, 7}, {&PresenceStatusInfo::Note_Away_, 8},
          {&PresenceStatusInfo::Note_Busy_, 9},      {&PresenceStatusInfo::Note_DND_, 10},
          {&PresenceStatusInfo::Note_OnThePhone_, 12}, {&PresenceStatusInfo::Note_Inactive_, 13},
      };
      for (const auto& n : notes)
        if (note == *n.first) return n.second;
      return 11;
    }
    case PresenceStatusInfo::CannotFindUser:
    case PresenceStatusInfo::Forbidden:
      return 16;
    case PresenceStatusInfo::Pending:
      return 17;
    case PresenceStatusInfo::CantDetermine:
      return 15;
    default:
      return -1;
  }
}

int singleColumnIndex(int state, const std::wstring& note) {
  switch (state) {
    case PresenceStatusInfo::Unknown:
    case PresenceStatusInfo::Forbidden:
      return 0;
    case PresenceStatusInfo::Unavailable:
      return note == PresenceStatusInfo::Note_PendingAuthorization_ ? 6 : 1;
    case PresenceStatusInfo::Connected:
      if (equalsIgnoreCase(note, PresenceStatusInfo::Note_OnThePhone_)) return 5;
      if (note.empty() || equalsIgnoreCase(note, PresenceStatusInfo::Note_Available_)) return 3;
      return 2;
    case PresenceStatusInfo::Active:
      return note == PresenceStatusInfo::Note_OnThePhone_ ? 5 : 4;
    case PresenceStatusInfo::CantDetermine:
      return 2;
    default:
      VRQ_TRACE_ERROR("Invalid presence state " << state);
      return -1;
  }
}

}  // namespace

int presenceImageIndex(int state, const std::wstring& note, bool newPresence) {
  return newPresence ? newPresenceIndex(state, note) : singleColumnIndex(state, note);
}

std::wstring doubleAmpersands(std::wstring text) {
  replaceAll(L"&", L"&&", text);
  return text;
}

std::wstring rowText(const std::wstring& nickname, const std::wstring& presenceText, bool presenceInTooltip) {
  std::wstring text = nickname;
  if (!presenceInTooltip) text += L" (" + presenceText + L")";
  return doubleAmpersands(text);
}

std::wstring tooltipText(const std::wstring& sipAddress, const std::wstring& presenceText, int serviceDescription,
                         bool presenceInTooltip, bool newPresence) {
  if (newPresence) {
    Data::ResourcesManager& texts = Data::ResourcesManager::instance();
    if (serviceDescription == 1) return texts.getString(L"TOOLTIP_SOFTPHONEAVAILABLE");
    if (serviceDescription == 2 || serviceDescription == 3) return texts.getString(L"TOOLTIP_SOFTPHONENOTAVAILABLE");
  }
  return presenceInTooltip ? sipAddress + L" - " + presenceText : sipAddress;
}

}  // namespace FriendsOnlineRow
}  // namespace UI
}  // namespace VRQ
