#pragma once
// The checks and the preview of a sound file the user names on a
// preferences page (the sounds rows, the ring tones): one place, so that
// every page tells the same things in the same boxes.

#include <com/guid.h>

#include <string>

namespace VRQ {
namespace Controller {
class IController;
}
namespace Net {
namespace Media {
class SoundEffect;
}
}  // namespace Net
namespace UI {

// An empty path is fine. A missing file, or one whose name does not end in
// ".wav" (case aside), is told in an error box over `parent`: false then.
bool validateWaveFile(Controller::IController* parent, const std::wstring& path);

// Plays `path` once through `player` on `device`; nothing for an empty path
// or the null GUID (no device stored). True when it was handed to the player.
bool previewWaveFile(Net::Media::SoundEffect& player, const std::wstring& path, const GUID& device);

// A device GUID as the audio preferences store it
// ("{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"); the null GUID for anything else.
GUID deviceGuidFromText(const std::wstring& text);

}  // namespace UI
}  // namespace VRQ
