#pragma once
// The category keys of the preferences window's pages, and the rules that
// decide which of the skin's categories apply to the current account.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {
namespace PrefsCategory {

constexpr const wchar_t* USER = L"PREFERENCES_USER";
constexpr const wchar_t* TELVOX_MODE = L"PREFERENCES_TELVOX_MODE";
constexpr const wchar_t* CONNECTION = L"PREFERENCES_CONNECTION";
constexpr const wchar_t* NETWORK = L"PREFERENCES_NETWORK";
constexpr const wchar_t* LDAP = L"PREFERENCES_LDAP";
constexpr const wchar_t* AUDIO_DEVICES = L"PREFERENCES_AUDIO_DEVICES";
constexpr const wchar_t* AUDIO = L"PREFERENCES_AUDIO";
constexpr const wchar_t* SOUNDS = L"PREFERENCES_SOUNDS";
constexpr const wchar_t* VIDEO = L"PREFERENCES_VIDEO";
constexpr const wchar_t* VOICEMAIL = L"PREFERENCES_VOICEMAIL";
constexpr const wchar_t* K700X = L"PREFERENCES_K700X";
constexpr const wchar_t* FILEEXCHANGE = L"PREFERENCES_FILEEXCHANGE";
constexpr const wchar_t* PRESENCE = L"PREFERENCES_PRESENCE";
constexpr const wchar_t* MEETME = L"PREFERENCES_MEETME";
constexpr const wchar_t* INSTANTMESSAGING = L"PREFERENCES_INSTANTMESSAGING";
constexpr const wchar_t* DISPLAY = L"PREFERENCES_DISPLAY";
constexpr const wchar_t* SYSTEM = L"PREFERENCES_SYSTEM";
constexpr const wchar_t* MSOFFICE = L"PREFERENCES_MSOFFICE";
constexpr const wchar_t* MISC = L"PREFERENCES_MISC";
constexpr const wchar_t* USERINTF = L"PREFERENCES_USERINTF";
constexpr const wchar_t* CALLS = L"PREFERENCES_CALLS";
constexpr const wchar_t* SMS = L"PREFERENCES_SMS";
constexpr const wchar_t* THIRDPARTYIM = L"PREFERENCES_THIRDPARTYIM";
constexpr const wchar_t* RINGTONES = L"PREFERENCES_RINGTONES_TITLE";
constexpr const wchar_t* CONFERENCE = L"PREFERENCES_CONFERENCE";
constexpr const wchar_t* ATTENDED_USERS = L"PREFERENCES_ATTENDED_USERS";
constexpr const wchar_t* QUICKDIAL = L"PREFERENCES_QUICKDIAL";

// The enabled-feature bits the listing reads.
constexpr std::uint32_t INSTANT_MESSAGING = Data::ServicePackage::InstantMessaging;
constexpr std::uint32_t DESK_PHONE = Data::ServicePackage::DeskPhone;
constexpr std::uint32_t VOICE_MAIL = Data::ServicePackage::VoiceMail;
constexpr std::uint32_t ATTENDED_USERS_FEATURE = Data::ServicePackage::AttendedUsers;
constexpr std::uint32_t MEET_ME = Data::ServicePackage::MeetMe;
constexpr std::uint32_t SMS_FEATURE = Data::ServicePackage::Sms;
constexpr std::uint32_t CALLS_AND_MEDIA = Data::ServicePackage::Calls;
constexpr std::uint32_t VIDEO_FEATURE = Data::ServicePackage::Video;

}  // namespace PrefsCategory

// What the category listing reads, once per rebuild; the functions are
// asked per category, as the values behind them may change meanwhile.
struct CategoryListingInputs {
  int telvoxMode = 0;
  bool converged = false;
  unsigned enabledModes = 1;
  // The client ini: the global address book with LDAP, and quick dials.
  bool ldap = false;
  bool quickDial = true;
  bool secureBuild = false;
  std::function<std::uint32_t()> enabledFeatures;
  std::function<bool()> hasImPlugins;
  // Lets the page of the key hide its controls by the features, then tells
  // whether nothing is left to show.
  std::function<bool(const wchar_t* key)> pageEmptied;
  // The name the page of the key goes by (its skin's title or its category
  // text).
  std::function<std::wstring(const wchar_t* key)> pageName;
  // Whether a page of that name is registered.
  std::function<bool(const std::wstring& name)> hasPage;
};

// The texts of the categories to list, in the order of `keys` (the skin's
// list of category keys); a category without a page is logged and left out.
std::vector<std::wstring> listCategories(const std::vector<std::wstring>& keys, const CategoryListingInputs& in);

}  // namespace UI
}  // namespace VRQ
