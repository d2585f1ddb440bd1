#pragma once
// How a new call is to be made: its audio quality, whether video is sent,
// and whether the caller's identity is withheld.

namespace VRQ {
namespace Net {

struct NewCallParams {
  int quality = 1;  // 0 high (the connection is fast), 1 reduced
  bool video = false;
  bool callerIdBlocked = false;
};

}  // namespace Net
}  // namespace VRQ
