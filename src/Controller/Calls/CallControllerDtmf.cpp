// DTMF tones into the call: one tone from the dial pad, or a string paced by
// a timer, and the voice-mail keys. Tone strings carry mailbox passwords,
// conference PINs and access codes: only their lengths are ever traced.

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallServices.h"
#include "Misc/DbgMsg.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {
constexpr long kToneGapMs = 300;
constexpr long kPauseMs = 500;

// The tone of a character: 0-9, 10 "*", 11 "#"; -1 a pause; -2 no tone.
int toneOf(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c == L'*') return 10;
  if (c == L'#') return 11;
  if (c == L',') return -1;
  return -2;
}
}  // namespace

void CallController::sendDTMFTone(int tone) {
  VRQ_TRACE(DbgMsg::EntryId, "tone: 1 sent");
  if (noCallHandler()) return;
  network().callHandler_SendDTMFTone(callHandler_, tone);
}

void CallController::sendDTMFTonesFromString(const std::wstring& tones) {
  VRQ_TRACE(DbgMsg::EntryId, "str= " + std::to_string(tones.size()) + " characters");
  pendingDtmfTones_ += tones;
  if (!pendingDtmfTones_.empty() && dtmfTimer_ == nullptr) sendDTMFTonesFromStringImpl();
}

// An invalid character is skipped with its error line; the rest of the
// string is still sent, so one stray character never loses the digits that
// follow it.
void CallController::sendDTMFTonesFromStringImpl() {
  dtmfTimer_ = nullptr;
  while (!pendingDtmfTones_.empty()) {
    const int tone = toneOf(pendingDtmfTones_.front());
    pendingDtmfTones_.erase(0, 1);
    if (tone == -1) {
      dtmfTimer_ = schedule(&CallController::sendDTMFTonesFromStringImpl, kPauseMs);
      return;
    }
    if (tone == -2) {
      VRQ_TRACE_ERROR("Char in string does not correspond to a DTMF tone or a pause.");
      continue;
    }
    sendDTMFTone(tone);
    if (!pendingDtmfTones_.empty()) dtmfTimer_ = schedule(&CallController::sendDTMFTonesFromStringImpl, kToneGapMs);
    return;
  }
}

void CallController::replyToVoiceMail() { sendDTMFTonesFromString(services_->voiceMailKey(CallServices::KeyReply)); }
void CallController::callBack() { sendDTMFTonesFromString(services_->voiceMailKey(CallServices::KeyCallBack)); }
void CallController::prevVoiceMailMessage() {
  sendDTMFTonesFromString(services_->voiceMailKey(CallServices::KeyPrevious));
}
void CallController::nextVoiceMailMessage() { sendDTMFTonesFromString(services_->voiceMailKey(CallServices::KeyNext)); }
void CallController::playVoiceMailMessage() { sendDTMFTonesFromString(services_->voiceMailKey(CallServices::KeyPlay)); }
void CallController::deleteVoiceMailMessage() {
  sendDTMFTonesFromString(services_->voiceMailKey(CallServices::KeyDelete));
}

void CallController::userDefinedVoiceMailOperation(int number) {
  if (number == 1) {
    sendDTMFTonesFromString(services_->voiceMailKey(CallServices::KeyMem1));
  } else if (number == 2) {
    sendDTMFTonesFromString(services_->voiceMailKey(CallServices::KeyMem2));
  } else {
    VRQ_TRACE_ERROR("User-defined voicemail operation " + std::to_string(number) + " does not exist.");
  }
}

}  // namespace Controller
}  // namespace VRQ
