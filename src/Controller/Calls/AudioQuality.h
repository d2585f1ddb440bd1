#pragma once
// The audio quality the network library takes when a held or parked call is
// taken up again.

namespace VRQ {
namespace Controller {

enum AudioQuality : int { kLowAudioQuality = 1, kCurrentAudioQuality = 2 };

}  // namespace Controller
}  // namespace VRQ
