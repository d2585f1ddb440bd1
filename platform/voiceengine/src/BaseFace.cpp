/*
 * Forwards the base interface's calls to the engine core and, for playout and sending, to the
 * channel looked up by number. An unknown channel gives -1. Starting or stopping involves both
 * sides, the core for the sound devices and the channel for its own state, and their order differs
 * between start and stop.
 */
#include <cstring>

#include "Channel.h"
#include "Interfaces.h"
#include "SoundDevices.h"

namespace voiceengine {
namespace {
const char kVersion[] = "VoiceEngine 1.0.0 (G.711 PCMU/PCMA, RFC 2833, external transport)";
}

int BaseFace::GIPSVE_Init(int, int, int, bool, bool, int) { return core_.init(); }

int BaseFace::GIPSVE_Terminate() { return core_.terminate(); }

int BaseFace::GIPSVE_GetVersion(char* version, int length) {
  if (version == nullptr || length <= 0) return core_.fail(GIPSVE_ERR_INVALID_ARGUMENT);
  // sizeof counts the terminating zero, so a buffer of exactly the text's length is refused and a
  // version string is never cut short.
  if (static_cast<std::size_t>(length) < sizeof kVersion) return core_.fail(GIPSVE_ERR_BUFFER_TOO_SMALL);
  std::memcpy(version, kVersion, sizeof kVersion);
  return 0;
}

int BaseFace::GIPSVE_LastError() { return core_.lastError(); }

int BaseFace::GIPSVE_SetTraceStatus(int enable, int) { return core_.setTraceStatus(enable != 0); }

int BaseFace::GIPSVE_SetTraceFileName(const char* fileName) { return core_.setTraceFile(fileName); }

int BaseFace::GIPSVE_SetTraceCallback(GIPSVETraceCallback* callback) { return core_.setTraceCallback(callback); }

int BaseFace::GIPSVE_CreateChannel() { return core_.createChannel(); }

int BaseFace::GIPSVE_DeleteChannel(int channel) { return core_.deleteChannel(channel); }

int BaseFace::GIPSVE_StartPlayout(int channel) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  if (ch->playing()) return 0;
  // The core goes first: if it cannot start playout, the channel stays stopped and a later call
  // can try again.
  if (core_.startPlayout(*ch) != 0) return -1;
  ch->startPlayout();
  core_.trace("channel %d playout started", channel);
  return 0;
}

int BaseFace::GIPSVE_StopPlayout(int channel) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  if (!ch->playing()) return 0;
  // The reverse of the start: the channel stops producing audio before the core is told.
  ch->stopPlayout();
  core_.stopPlayout(*ch);
  core_.trace("channel %d playout stopped", channel);
  return 0;
}

int BaseFace::GIPSVE_StartSend(int channel) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  if (ch->sending()) return 0;
  auto source = core_.openRecording();
  if (!source) return -1;
  // Ownership of the source moves to the channel, and if startSend refuses, the source is
  // destroyed with its argument.
  int error = ch->startSend(std::move(source));
  if (error != 0) return core_.fail(error);
  core_.trace("channel %d sending started", channel);
  return 0;
}

int BaseFace::GIPSVE_StopSend(int channel) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  ch->stopSend();
  core_.trace("channel %d sending stopped", channel);
  return 0;
}

}  // namespace voiceengine
