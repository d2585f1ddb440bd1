#include "UI/Preferences/PreferencesCategories.h"

#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "vrqdata/TelvoxModeManager.h"

namespace VRQ {
namespace UI {

namespace {

using Data::TelvoxModeManager;
namespace C = PrefsCategory;

// Whether one of the rules leaves the category of text `t` out.
bool leftOut(const std::wstring& t, const CategoryListingInputs& in) {
  const int m = in.telvoxMode;
  const bool c = in.converged;
  const std::uint32_t f = in.enabledFeatures ? in.enabledFeatures() : 0;
  auto is = [&](const wchar_t* key) { return t == in.pageName(key); };
  auto clear = [&](std::uint32_t bit) { return (f & bit) == 0; };
  const bool convergedElsewhere = c && m != TelvoxModeManager::MobileDuoline && m != TelvoxModeManager::Pbx;
  if (convergedElsewhere && (is(C::AUDIO_DEVICES) || is(C::AUDIO))) return true;
  if (is(C::VIDEO) &&
      ((c && m == TelvoxModeManager::MobileDuoline) || m == TelvoxModeManager::Pbx || clear(C::VIDEO_FEATURE)))
    return true;
  if ((m == TelvoxModeManager::Duoline || m == TelvoxModeManager::MobileDuoline) && is(C::K700X)) return true;
  if (c && m != TelvoxModeManager::Duoline && m != TelvoxModeManager::RaroDO && is(C::K700X)) return true;
  if (clear(C::CALLS_AND_MEDIA) && (is(C::CONNECTION) || is(C::AUDIO) || is(C::VIDEO) || is(C::CALLS))) return true;
  if (clear(C::CALLS_AND_MEDIA) && is(C::MISC)) return in.pageEmptied(C::MISC);
  if (clear(C::CALLS_AND_MEDIA) && is(C::USERINTF)) return in.pageEmptied(C::USERINTF);
  if (clear(C::INSTANT_MESSAGING) && (is(C::INSTANTMESSAGING) || is(C::CONFERENCE))) return true;
  if (clear(C::DESK_PHONE) && !Data::EnabledTelvoxModes::isModeValid(in.enabledModes, TelvoxModeManager::RaroDO) &&
      is(C::K700X))
    return true;
  if (clear(C::MEET_ME) && is(C::MEETME)) return true;
  if (clear(C::VOICE_MAIL) && is(C::VOICEMAIL)) return true;
  if (clear(C::ATTENDED_USERS_FEATURE) && is(C::ATTENDED_USERS)) return true;
  if (is(C::THIRDPARTYIM) && !(in.hasImPlugins && in.hasImPlugins())) return true;
  if (!in.ldap && is(C::LDAP)) return true;
  const unsigned withoutRaro = in.enabledModes & ~(1u << TelvoxModeManager::RaroDO);
  if (Data::EnabledTelvoxModes::getModeCount(withoutRaro) <= 1 && is(C::TELVOX_MODE)) return true;
  if (clear(C::SMS_FEATURE) && is(C::SMS)) return true;
  if (in.secureBuild && is(C::MSOFFICE)) return true;
  if (!in.quickDial && is(C::QUICKDIAL)) return true;
  return false;
}

}  // namespace

std::vector<std::wstring> listCategories(const std::vector<std::wstring>& keys, const CategoryListingInputs& in) {
  std::vector<std::wstring> listed;
  for (const std::wstring& key : keys) {
    const std::wstring t = Data::text(key);
    if (leftOut(t, in)) continue;
    if (!in.hasPage(t)) {
      VRQ_TRACE_ERROR("Could not find page in our map!");
      continue;
    }
    listed.push_back(t);
  }
  return listed;
}

}  // namespace UI
}  // namespace VRQ
