/*
 * Creates and deletes the engine and hands out its interfaces, counting references on each.
 * GetInterface adds a reference and returns a pointer to a member of the engine, so it is not the
 * caller's to delete; Delete refuses while references are held.
 */
#include "Interfaces.h"

namespace voiceengine {

int InterfaceRefs::releaseRef() {
  int left = --refs_;
  // A release too many is undone, so the count settles at 0 and cannot cancel another interface's
  // references in interfacesHeld().
  if (left < 0) {
    ++refs_;
    return -1;
  }
  return left;
}

VoiceEngineImpl::VoiceEngineImpl() = default;
VoiceEngineImpl::~VoiceEngineImpl() { core.terminate(); }

bool VoiceEngineImpl::interfacesHeld() const {
  return base.refs.refs() + codec.refs.refs() + vqe.refs.refs() + network.refs.refs() + volume.refs.refs() +
             hardware.refs.refs() + dtmf.refs.refs() + rtpRtcp.refs.refs() + encryption.refs.refs() >
         0;
}

}  // namespace voiceengine

using voiceengine::VoiceEngineImpl;

GIPSVoiceEngine* GIPSVoiceEngine::Create() { return new VoiceEngineImpl(); }

bool GIPSVoiceEngine::Delete(GIPSVoiceEngine*& engine) {
  auto* impl = static_cast<VoiceEngineImpl*>(engine);
  if (impl == nullptr) return false;
  // On refusal engine is left as it was, so the caller can release its interfaces and try again.
  if (impl->interfacesHeld()) return false;
  delete impl;
  engine = nullptr;
  return true;
}

#define VOICEENGINE_GET_INTERFACE(Interface, member)            \
  Interface* Interface::GetInterface(GIPSVoiceEngine* engine) { \
    if (engine == nullptr) return nullptr;                      \
    auto* impl = static_cast<VoiceEngineImpl*>(engine);         \
    impl->member.refs.addRef();                                 \
    return &impl->member;                                       \
  }

VOICEENGINE_GET_INTERFACE(GIPSVEBase, base)
VOICEENGINE_GET_INTERFACE(GIPSVECodec, codec)
VOICEENGINE_GET_INTERFACE(GIPSVEVQE, vqe)
VOICEENGINE_GET_INTERFACE(GIPSVENetwork, network)
VOICEENGINE_GET_INTERFACE(GIPSVEVolumeControl, volume)
VOICEENGINE_GET_INTERFACE(GIPSVEHardware, hardware)
VOICEENGINE_GET_INTERFACE(GIPSVEDTMF, dtmf)
VOICEENGINE_GET_INTERFACE(GIPSVERTP_RTCP, rtpRtcp)
VOICEENGINE_GET_INTERFACE(GIPSVEEncryption, encryption)
