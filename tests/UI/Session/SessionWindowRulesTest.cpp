// The session window's decisions: presence icons, title, tabs, the saved
// placement, the photo area and what an activation does on arrival.

#include <gtest/gtest.h>

#include "Misc/StringUtils.h"
#include "UI/Session/SessionWindowRules.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace {

using namespace VRQ::UI::SessionWindowRules;
using VRQ::Net::PresenceStatusInfo;

// The icon depends on all three inputs: the same state and note can give different icons with and
// without the bypass.
struct IconCase {
  int state;
  std::wstring note;
  bool bypass;
  int icon;
};

TEST(SessionWindowRules, PresenceIconsWithAndWithoutTheDoNotDisturbBypass) {
  const std::wstring phone = PresenceStatusInfo::Note_OnThePhone_;
  std::wstring phoneOtherCase = phone;
  // Flips the case of each letter, so the text differs from the original note but is equal to it
  // when case is ignored.
  for (wchar_t& c : phoneOtherCase) c = iswupper(c) ? towlower(c) : towupper(c);
  // The flipped note shows how each state compares. In the plain set, state 2 ignores case and
  // still gives the phone icon 5, while state 3 needs the exact text and falls back to 4. With the
  // bypass, state 2 ignores case too and gives 15. Unknown states, 42 and 8, give 0 in both sets.
  const IconCase cases[] = {
      // Plain icon set.
      {0, L"", false, 0},
      {1, L"", false, 1},
      {1, PresenceStatusInfo::Note_PendingAuthorization_, false, 8},
      {2, L"", false, 3},
      {2, PresenceStatusInfo::Note_Available_, false, 3},
      {2, phoneOtherCase, false, 5},
      {2, L"Lunch", false, 2},
      {3, phone, false, 5},
      {3, phoneOtherCase, false, 4},
      {4, L"", false, 0},
      {5, L"", false, 0},
      {6, L"", false, 0},
      {7, L"", false, 2},
      {42, L"", false, 0},
      // The set of the Do-Not-Disturb bypass.
      {0, L"", true, 17},
      {2, L"", true, 17},
      {2, L"Lunch", true, 14},
      {1, PresenceStatusInfo::Note_Available_, true, 10},
      {2, PresenceStatusInfo::Note_Away_, true, 11},
      {3, PresenceStatusInfo::Note_Busy_, true, 12},
      {3, PresenceStatusInfo::Note_DND_, true, 13},
      {2, phoneOtherCase, true, 15},
      {2, PresenceStatusInfo::Note_Inactive_, true, 16},
      {4, L"", true, 19},
      {5, L"x", true, 19},
      {6, L"", true, 20},
      {7, L"", true, 18},
      {8, L"", true, 0},
  };
  for (const IconCase& c : cases) {
    EXPECT_EQ(presenceStateToIcon(c.state, c.note, c.bypass), c.icon)
        << "state " << c.state << " bypass " << c.bypass;
  }
}

TEST(SessionWindowRules, TitleTable) {
  struct Case {
    const char* what;
    TitleParts parts;
    std::wstring base;
    std::wstring title;
  };
  // Each title gets the conference and "calling for" texts, although just one row needs each of
  // them. The other rows thereby show that these texts stay out of a title they do not belong to.
  auto parts = [](std::wstring name) {
    TitleParts p;
    p.displayName = std::move(name);
    p.conferenceTitle = L"Conference";
    p.callingText = L"calling for";
    return p;
  };
  // The percent sign has to come through unchanged, which it might not if the name were ever used
  // as a format string.
  TitleParts party = parts(L"Ann 100% Smith");
  party.presenceText = L"Available";
  TitleParts conference = parts(L"conference");
  // The flag comes from the name test, which ignores case. The title then shows the fixed
  // conference text and not the name as it was written.
  conference.conference = isConferenceName(L"CONference");
  TitleParts assisted = parts(L"Ann");
  assisted.assistedUser = L"Bob";
  TitleParts precedence = parts(L"Ann");
  precedence.presenceText = L"Busy";
  precedence.precedenceName = L"Flash";
  // The base is the name part alone. Presence and precedence are added by composeTitle, each in
  // its own brackets and in that order.
  const Case cases[] = {
      {"party with presence", party, L"Ann 100% Smith", L"Ann 100% Smith (Available)"},
      {"conference", conference, L"Conference", L"Conference"},
      {"assisted call", assisted, L"Ann calling for Bob", L"Ann calling for Bob"},
      {"precedence after presence", precedence, L"Ann", L"Ann (Busy) (Flash)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(titleBase(c.parts), c.base) << c.what;
    EXPECT_EQ(composeTitle(c.parts), c.title) << c.what;
  }
  EXPECT_TRUE(isConferenceName(L"Conference"));
  // The whole name has to match; a name that merely starts with the word is an ordinary party.
  EXPECT_FALSE(isConferenceName(L"conference2"));
  EXPECT_FALSE(isConferenceName(L""));
}

TEST(SessionWindowRules, OnlyWebPicturesOfThePartyAreFetched) {
  struct Case {
    std::wstring url;
    bool fetched;
  };
  // Just http and https are fetched, with the scheme compared regardless of case. Local files,
  // network shares, other schemes and an empty address are refused.
  const Case cases[] = {
      {L"http://pics.example.test/carol.png", true}, {L"HTTPS://pics.example.test/carol.png", true},
      {L"file:///etc/passwd", false},                {L"\\\\server\\share\\carol.png", false},
      {L"ftp://pics.example.test/carol.png", false}, {L"", false},
      {L"/home/alice/carol.png", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isFetchedPicture(c.url), c.fetched) << VRQ::toUtf8(c.url);
}

TEST(SessionWindowRules, TabSwitches) {
  struct Case {
    bool toggles;
    int current;
    int tab;
    bool invasive;
    bool switched;
    bool blink;
  };
  const Case cases[] = {
      {true, TabNone, TabIM, false, true, false},    // nothing shown: switches at once
      {true, TabCall, TabIM, false, false, true},    // another tab in front: blinks only
      {true, TabCall, TabIM, true, true, false},     // the user asked
      {true, TabIM, TabIM, true, false, false},      // the same tab again: nothing
      {true, TabCall, TabNone, true, true, false},   // tab 0 hides every page
      {true, TabCall, TabNone, false, false, false}, // never blinks a missing button
      {false, TabNone, TabNone, false, false, false},
      {false, TabNone, TabCall, true, false, false}, // tabs off
  };
  // A switch and a blink exclude each other in every row: the tab comes to the front, or its
  // button asks for attention, or nothing happens.
  for (const Case& c : cases) {
    const TabSwitch s = showTab(c.toggles, c.current, c.tab, c.invasive);
    EXPECT_EQ(s.switched, c.switched) << c.current << "->" << c.tab << " invasive " << c.invasive;
    EXPECT_EQ(s.blink, c.blink) << c.current << "->" << c.tab << " invasive " << c.invasive;
  }
}

TEST(SessionWindowRules, PlacementToSave) {
  struct Case {
    int l, t, r, b;
    bool maximised;
    SavedPlacement expected;
  };
  // The size is the difference of the edges and is taken before a negative position is moved to 0.
  // In the last row 370 - (-30) = 400 and 495 - (-5) = 500; from the moved corner it would come
  // out as 370 x 495. The state is 2 for a maximised window and 0 otherwise.
  const Case cases[] = {
      {10, 20, 410, 520, true, {10, 20, 400, 500, 2}},
      {10, 20, 410, 520, false, {10, 20, 400, 500, 0}},
      {-30, -5, 370, 495, false, {0, 0, 400, 500, 0}},
  };
  for (const Case& c : cases) {
    const SavedPlacement s = placementToSave(c.l, c.t, c.r, c.b, c.maximised);
    EXPECT_EQ(s.x, c.expected.x);
    EXPECT_EQ(s.y, c.expected.y);
    EXPECT_EQ(s.width, c.expected.width);
    EXPECT_EQ(s.height, c.expected.height);
    EXPECT_EQ(s.state, c.expected.state);
  }
}

TEST(SessionWindowRules, PhotoAreaFollowsThePicture) {
  struct Case {
    int w, h;
    bool changes;
  };
  // Maximum 96 x 96; the photo now 64 x 64 in a container at x 200.
  const Case cases[] = {{96, 96, false}, {95, 96, true}, {97, 50, false}, {50, 97, false}, {0, 10, false}};
  for (const Case& c : cases) {
    // Both boxes are changed in place by fitPhotoArea, so each case starts with new ones.
    Bounds container{200, 10, 80, 90};
    Bounds photo{8, 8, 64, 64};
    EXPECT_EQ(fitPhotoArea(c.w, c.h, 96, 96, container, photo), c.changes) << c.w << "x" << c.h;
    // A picture of exactly the maximum size, one too large on either side, or one with a zero side
    // leaves the area as it was.
    if (!c.changes) {
      EXPECT_EQ(container.x, 200);
      EXPECT_EQ(photo.width, 64);
      continue;
    }
    EXPECT_EQ(photo.width, c.w);
    EXPECT_EQ(photo.height, c.h);
    EXPECT_EQ(photo.x, 8);
    // The container begins at 200 and is 80 wide, so its right edge is at 280. A wider photo has
    // to move the left edge outwards instead.
    EXPECT_EQ(container.x + container.width, 280) << "the right edge stays";
    // The height follows the photo's own change: for the 95 x 96 picture, 90 + 96 - 64 = 122.
    EXPECT_EQ(container.height, 90 + c.h - 64);
  }
}

TEST(SessionWindowRules, ArrivalOfAnActivation) {
  // The base for several inputs below: precedence and pickup are copies of it, and quiet is a copy
  // of precedence. A change here therefore reaches those cases too.
  ArrivalInput incomingCall;
  incomingCall.features = 1;
  incomingCall.notify = true;
  incomingCall.callPopUpMode = 0;
  incomingCall.callNotificationType = 1;

  // Pop-up mode 0 with floaters: minimised, flashing, a floater.
  Arrival a = decideArrival(incomingCall);
  EXPECT_TRUE(a.minimiseAndFlash);
  EXPECT_TRUE(a.slideIn);

  // A precedence call above routine counts as pop-up mode 1.
  ArrivalInput precedence = incomingCall;
  // The one difference from the incoming call, and it reverses all of the outcome: the window
  // comes forward instead of being minimised with a floater.
  precedence.precedenceAboveRoutine = true;
  a = decideArrival(precedence);
  EXPECT_FALSE(a.slideIn);
  EXPECT_FALSE(a.minimiseAndFlash);
  EXPECT_TRUE(a.comeForward);

  // Do-Not-Disturb bypassed: flashes, quietly.
  ArrivalInput quiet = precedence;
  // Both flags are set on top of the precedence call, and the flashing that precedence had turned
  // off comes back.
  quiet.bypassClientDoNotDisturb = true;
  quiet.doNotDisturb = true;
  a = decideArrival(quiet);
  EXPECT_TRUE(a.quiet);
  EXPECT_TRUE(a.minimiseAndFlash);

  // An outgoing IM never floats and comes forward.
  ArrivalInput outgoingIM;
  outgoingIM.features = 2;
  // The call is local, which outweighs the notification type and the full-screen video set below,
  // although either could ask for a floater.
  outgoingIM.local = true;
  outgoingIM.notify = true;
  outgoingIM.imNotificationType = 1;
  outgoingIM.otherFullScreenVideo = true;
  a = decideArrival(outgoingIM);
  EXPECT_FALSE(a.slideIn);
  EXPECT_FALSE(a.minimiseAndFlash);
  EXPECT_TRUE(a.comeForward);

  // Full-screen video elsewhere: every kind wants its floater.
  ArrivalInput im;
  // No notification type is set here, so the floater comes from the full-screen video.
  im.features = 4;
  im.imPopUpMode = 1;
  im.otherFullScreenVideo = true;
  EXPECT_TRUE(decideArrival(im).slideIn);

  // A call offered for pickup never floats.
  ArrivalInput pickup = incomingCall;
  // The same input without this flag gets a floater above, so the flag alone takes it away.
  pickup.pickupOffer = true;
  EXPECT_FALSE(decideArrival(pickup).slideIn);

  // A subject change alone does not bring the window forward.
  ArrivalInput subject;
  subject.features = 16;
  // Pop-up mode 1 is what a precedence call counts as when it comes forward, yet for a subject
  // change it is not enough.
  subject.callPopUpMode = 1;
  EXPECT_FALSE(decideArrival(subject).comeForward);
}

}  // namespace
