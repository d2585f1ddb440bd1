#pragma once
// The decisions of the session window that need no window: the presence
// icon of a party, the window title, the tab switch, the placement that is
// saved, the photo area's new bounds and what an activation does on arrival.
// The window carries them out; the docked call and the contact details use
// the presence icon too.

#include <string>

#include "UI/CallView/PresenceIcon.h"

namespace VRQ {
namespace UI {
namespace SessionWindowRules {

// The presence icon, shared with the call panel.
using UI::presenceStateToIcon;

// Whether the party's picture address is fetched: only a picture served over
// the web; a local file or a share named by the other side is never opened.
bool isFetchedPicture(const std::wstring& url);

// A party named "conference" (any letter case) is a conference.
bool isConferenceName(const std::wstring& userName);

// What the title is made of; the texts are already localised.
struct TitleParts {
  std::wstring displayName;
  std::wstring assistedUser;
  bool conference = false;
  std::wstring conferenceTitle;  // "CALLVIEW_CONFERENCE_TITLE"
  std::wstring callingText;      // "INSESSIONWINDOW_CALLING_TEXT"
  std::wstring presenceText;     // empty: none
  std::wstring precedenceName;   // empty: none
};
// The floaters' contact text (the title without its suffixes).
std::wstring titleBase(const TitleParts& parts);
std::wstring composeTitle(const TitleParts& parts);

// Tabs: 0 none, 1 call, 2 IM, 3 share.
enum Tab { TabNone = 0, TabCall = 1, TabIM = 2, TabShare = 3 };
struct TabSwitch {
  bool switched = false;  // the pages change and the tab becomes current
  bool blink = false;     // only the tab's button blinks
};
TabSwitch showTab(bool hasToggleButtons, int currentTab, int tab, bool invasive);

// The placement record all session windows share.
struct SavedPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int state = 0;  // 2 maximised, else 0
};
SavedPlacement placementToSave(int left, int top, int right, int bottom, bool maximised);

struct Bounds {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
// The picture container and the photo after a picture of w x h arrived;
// false when the layout stays (no picture, larger than the maximum, or
// exactly the maximum). The container keeps its right edge.
bool fitPhotoArea(int w, int h, int maxWidth, int maxHeight, Bounds& container, Bounds& photo);

// What an activation does on arrival before its features are shown.
struct ArrivalInput {
  unsigned features = 0;
  bool local = false;
  bool notify = false;
  int imPopUpMode = 0;
  int imNotificationType = 0;
  int callPopUpMode = 0;
  int callNotificationType = 0;
  int fileNotificationType = 0;
  bool precedenceAboveRoutine = false;  // the call's priority is not routine
  bool otherFullScreenVideo = false;    // another session shows full-screen video
  bool pickupOffer = false;
  bool bypassClientDoNotDisturb = false;
  bool doNotDisturb = false;
  bool emoticonPopup = false;  // the IM view's emoticon pop-up is up
};
struct Arrival {
  bool slideIn = false;  // a floater may slide in
  bool quiet = false;    // Do-Not-Disturb let the session in: no floater
  bool minimiseAndFlash = false;
  bool comeForward = false;  // otherwise: show it (or flash a minimised one once)
};
Arrival decideArrival(const ArrivalInput& in);

}  // namespace SessionWindowRules
}  // namespace UI
}  // namespace VRQ
