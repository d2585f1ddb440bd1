#pragma once
// The engine's codec list.

#include "voiceengine/GIPSVECommon.h"

namespace voiceengine {

constexpr int kPayloadPcmu = 0;
constexpr int kPayloadPcma = 8;
constexpr int kDefaultTelephoneEvent = 106;
constexpr int kSampleRate = 8000;
constexpr int kMinPacketSamples = 80;   // 10 ms
constexpr int kMaxPacketSamples = 960;  // 120 ms

int codecCount();
const GIPS_CodecInst& codecAt(int index);
// The audio codec a send codec record names (payload type and name must
// agree); null for anything else, telephone-event included.
const GIPS_CodecInst* findAudioCodec(const GIPS_CodecInst& codec);

}  // namespace voiceengine
