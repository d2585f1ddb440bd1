#include "LibraryState.h"

#include <voiceengine/VoiceEngine.h>

#include <mutex>
#include <vector>

#include "AudioEventLog.h"
#include "RtpApiInternal.h"

namespace ferrow {
namespace {

LibraryState* g_state = nullptr;

// What the system's loader did at process attach: create the engine and take
// its nine interfaces, which are held for the life of the process.
LibraryState* bind() {
  auto* s = new LibraryState();
  s->engine = GIPSVoiceEngine::Create();
  s->base = GIPSVEBase::GetInterface(s->engine);
  s->codec = GIPSVECodec::GetInterface(s->engine);
  s->vqe = GIPSVEVQE::GetInterface(s->engine);
  s->network = GIPSVENetwork::GetInterface(s->engine);
  s->volume = GIPSVEVolumeControl::GetInterface(s->engine);
  s->hardware = GIPSVEHardware::GetInterface(s->engine);
  s->dtmf = GIPSVEDTMF::GetInterface(s->engine);
  s->rtpRtcp = GIPSVERTP_RTCP::GetInterface(s->engine);
  s->encryption = GIPSVEEncryption::GetInterface(s->engine);
  return s;
}

__attribute__((constructor)) void bindAtLoad() { state(); }

}  // namespace

LibraryState& state() {
  static std::once_flag once;
  std::call_once(once, [] { g_state = bind(); });
  return *g_state;
}

void rebindLibraryForTest() {
  LibraryState& old = state();
  old.base->GIPSVE_Terminate();
  // The old engine stays allocated: its interfaces were never given back.
  // It stays reachable too, as every engine is held for the life of the process.
  static std::vector<LibraryState*>* retired = new std::vector<LibraryState*>;
  retired->push_back(&old);
  g_state = bind();
  resetAudioEventLog();
  resetFlowSpec();
}

int kitFailure(int event) {
  int error = state().base != nullptr ? state().base->GIPSVE_LastError() : -1;
  CountAudioEvent(event, error);
  return error;
}

}  // namespace ferrow
