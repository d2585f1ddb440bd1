#include "UI/Session/SessionWindowRules.h"

#include <cwctype>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace UI {
namespace SessionWindowRules {

bool isFetchedPicture(const std::wstring& url) {
  std::wstring lower = url;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(towlower(c));
  return lower.rfind(L"http://", 0) == 0 || lower.rfind(L"https://", 0) == 0;
}

bool isConferenceName(const std::wstring& userName) { return equalsIgnoreCase(userName, L"conference"); }

std::wstring titleBase(const TitleParts& parts) {
  if (!parts.assistedUser.empty()) return parts.displayName + L" " + parts.callingText + L" " + parts.assistedUser;
  return parts.conference ? parts.conferenceTitle : parts.displayName;
}

std::wstring composeTitle(const TitleParts& parts) {
  std::wstring title = titleBase(parts);
  if (!parts.presenceText.empty()) title += L" (" + parts.presenceText + L")";
  if (!parts.precedenceName.empty()) title += L" (" + parts.precedenceName + L")";
  return title;
}

TabSwitch showTab(bool hasToggleButtons, int currentTab, int tab, bool invasive) {
  TabSwitch result;
  if (!hasToggleButtons || tab == currentTab) return result;
  if (invasive || currentTab == TabNone) {
    result.switched = true;
  } else {
    // Another tab is in front: the user is not pulled away from it.
    result.blink = tab >= TabCall && tab <= TabShare;
  }
  return result;
}

SavedPlacement placementToSave(int left, int top, int right, int bottom, bool maximised) {
  SavedPlacement saved;
  // An edge off screen is saved on it, so the next window opens in view.
  saved.x = left < 0 ? 0 : left;
  saved.y = top < 0 ? 0 : top;
  saved.width = right - left;
  saved.height = bottom - top;
  saved.state = maximised ? 2 : 0;
  return saved;
}

bool fitPhotoArea(int w, int h, int maxWidth, int maxHeight, Bounds& container, Bounds& photo) {
  if (w <= 0 || h <= 0) return false;
  if (w > maxWidth || h > maxHeight) return false;
  if (w == maxWidth && h == maxHeight) return false;
  container.x += photo.width - w;
  container.width += w - photo.width;
  container.height += h - photo.height;
  photo.width = w;
  photo.height = h;
  return true;
}

Arrival decideArrival(const ArrivalInput& in) {
  enum : unsigned { kCall = 1, kOutIM = 2, kInIM = 4, kCollab = 8, kSubject = 16, kPrecedence = 256 };
  Arrival out;
  const int callPopUpMode = in.precedenceAboveRoutine ? 1 : in.callPopUpMode;
  const bool fullScreen = in.otherFullScreenVideo;
  const bool imFloater = fullScreen || (in.imNotificationType == 1 && in.imPopUpMode == 0);
  const bool callFloater = fullScreen || (in.callNotificationType == 1 && callPopUpMode == 0);
  const bool fileFloater = fullScreen || in.fileNotificationType == 1;
  const unsigned bits = in.features;
  if (!in.local) {
    out.slideIn = ((bits & kInIM) && imFloater) || ((bits & (kCall | kSubject)) && callFloater && !in.pickupOffer) ||
                  ((bits & kCollab) && fileFloater);
  }
  out.quiet = in.bypassClientDoNotDisturb && in.doNotDisturb && !in.local;
  out.minimiseAndFlash = out.slideIn || ((bits & kInIM) && in.imPopUpMode == 0) ||
                         ((bits & kCall) && !in.local && callPopUpMode == 0) ||
                         ((bits & kCollab) && !in.local && in.notify && in.imPopUpMode == 0) || out.quiet;
  if (!out.minimiseAndFlash) {
    out.comeForward = (!in.emoticonPopup && !(bits & (kSubject | kPrecedence))) || (bits & (kOutIM | kInIM)) != 0;
  }
  return out;
}

}  // namespace SessionWindowRules
}  // namespace UI
}  // namespace VRQ
