/*
 * Plays sound files through one replaceable player function, copied under a mutex and called
 * outside it so that the player may itself call setPlayer.
 */
#include "vrqdata/Sound.h"

#include <mutex>

namespace VRQ {
namespace Data {
namespace {

std::mutex playerMutex;
Sound::Player& player() {
  static Sound::Player instance;
  return instance;
}

}  // namespace

void Sound::play(bool repeat) const {
  if (file_.empty()) return;
  Player current;
  {
    std::lock_guard<std::mutex> lock(playerMutex);
    current = player();
  }
  if (current) current(file_, repeat);
}

void Sound::stopPlaying() {
  Player current;
  {
    std::lock_guard<std::mutex> lock(playerMutex);
    current = player();
  }
  // An empty file name means stop; play returns early on one, so it cannot stop a sound by
  // accident.
  if (current) current(std::wstring(), false);
}

void Sound::setPlayer(Player newPlayer) {
  std::lock_guard<std::mutex> lock(playerMutex);
  player() = std::move(newPlayer);
}

}  // namespace Data
}  // namespace VRQ
