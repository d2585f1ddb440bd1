/*
 * Holds the fixed codec list, read by index or searched by payload type and name.
 */
#include "Codecs.h"

#include <strings.h>

namespace voiceengine {
namespace {
const GIPS_CodecInst kCodecs[] = {
    {kPayloadPcmu, "PCMU", kSampleRate, 160, 1, 64000},
    {kPayloadPcma, "PCMA", kSampleRate, 160, 1, 64000},
    {kDefaultTelephoneEvent, "telephone-event", kSampleRate, 160, 1, 0},
};
}  // namespace

int codecCount() { return static_cast<int>(sizeof kCodecs / sizeof kCodecs[0]); }

// Does no bounds check: the caller must keep index within 0 to codecCount() - 1.
const GIPS_CodecInst& codecAt(int index) { return kCodecs[index]; }

const GIPS_CodecInst* findAudioCodec(const GIPS_CodecInst& codec) {
  for (const auto& known : kCodecs) {
    // Rate 0 marks telephone-event, which must not match as a send codec.
    if (known.rate == 0) continue;
    if (known.pltype == codec.pltype && ::strncasecmp(known.plname, codec.plname, sizeof codec.plname) == 0) {
      return &known;
    }
  }
  return nullptr;
}

}  // namespace voiceengine
