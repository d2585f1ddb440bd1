#pragma once
// The voice engine's device GUIDs as the system's GUID structure holds them
// (the first three groups little-endian), both ways.

#include <com/guid.h>
#include <voiceengine/SoundDeviceTable.h>

#include <cstring>

namespace VRQ {
namespace Net {
namespace Media {

inline GUID toGuid(const voiceengine::SoundDeviceGuid& g) {
  GUID out{};
  out.Data1 = DWORD(g.bytes[0]) | DWORD(g.bytes[1]) << 8 | DWORD(g.bytes[2]) << 16 | DWORD(g.bytes[3]) << 24;
  out.Data2 = static_cast<WORD>(g.bytes[4] | g.bytes[5] << 8);
  out.Data3 = static_cast<WORD>(g.bytes[6] | g.bytes[7] << 8);
  std::memcpy(out.Data4, g.bytes + 8, 8);
  return out;
}

inline voiceengine::SoundDeviceGuid fromGuid(const GUID& g) {
  voiceengine::SoundDeviceGuid out{};
  for (int i = 0; i < 4; ++i) out.bytes[i] = static_cast<unsigned char>(g.Data1 >> (8 * i));
  out.bytes[4] = static_cast<unsigned char>(g.Data2);
  out.bytes[5] = static_cast<unsigned char>(g.Data2 >> 8);
  out.bytes[6] = static_cast<unsigned char>(g.Data3);
  out.bytes[7] = static_cast<unsigned char>(g.Data3 >> 8);
  std::memcpy(out.bytes + 8, g.Data4, 8);
  return out;
}

}  // namespace Media
}  // namespace Net
}  // namespace VRQ
