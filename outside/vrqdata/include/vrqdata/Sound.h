#pragma once
// A sound of the preferences: a wave file that the media side plays. The
// player is installed by the network library (its sound effects); without
// one, playing does nothing.

#include <functional>
#include <string>

namespace VRQ {
namespace Data {

class Sound {
 public:
  // An empty file asks the player to stop what it plays.
  using Player = std::function<void(const std::wstring& file, bool repeat)>;

  Sound() = default;
  explicit Sound(std::wstring file) : file_(std::move(file)) {}

  const std::wstring& getFile() const { return file_; }
  bool empty() const { return file_.empty(); }
  // Hands the file to the player; a sound without a file plays nothing.
  void play(bool repeat) const;

  // Stops the sound playing (a looped one plays until then).
  static void stopPlaying();

  static void setPlayer(Player player);

 private:
  std::wstring file_;
};

}  // namespace Data
}  // namespace VRQ
