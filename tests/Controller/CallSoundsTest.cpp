// The calls ring with the sounds of the preferences as they stand when the
// call comes: a ring-in chosen on the sounds page is what the next incoming
// call plays, in a loop, and switched-off call sounds play nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Controller/Calls/CallServices.h"
#include "Misc/StringUtils.h"
#include "support/ScopedQuenbyHome.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/Sound.h"

namespace VRQTest {
namespace {

TEST(CallSounds, TheRingInOfThePreferencesIsWhatTheNextIncomingCallRings) {
  ScopedQuenbyHome home;
  auto& prefs = VRQ::Data::PreferencesManager::instance();
  ASSERT_TRUE(prefs.loadPrefs(VRQ::fromUtf8(home.file("Data")), false));
  VRQ::Data::AudioPrefs& audio = prefs.getAudioPrefs();
  std::vector<std::pair<std::wstring, bool>> plays;
  VRQ::Data::Sound::setPlayer([&plays](const std::wstring& file, bool repeat) { plays.emplace_back(file, repeat); });
  auto& calls = VRQ::Controller::ClientContext::current().calls();
  const bool soundsWereOn = audio.getCallSoundsEnabled();

  audio.setCallSoundsEnabled(true);
  audio.setRinginSoundPath(L"/sounds/first.wav");
  calls.playSound(VRQ::Controller::CallServices::SoundRingin, true, false);
  audio.setRinginSoundPath(L"/sounds/chosen later.wav");
  calls.playSound(VRQ::Controller::CallServices::SoundRingin, true, false);
  audio.setCallSoundsEnabled(false);
  calls.playSound(VRQ::Controller::CallServices::SoundRingin, true, false);

  VRQ::Data::Sound::setPlayer(nullptr);
  audio.setCallSoundsEnabled(soundsWereOn);
  const std::vector<std::pair<std::wstring, bool>> expected = {{L"/sounds/first.wav", true},
                                                              {L"/sounds/chosen later.wav", true}};
  EXPECT_EQ(expected, plays);
}

}  // namespace
}  // namespace VRQTest
