#pragma once
// What every program of ours does first, before any other code of ours runs.

namespace VRQ {

// Makes the multibyte conversions and the wide character classes work in
// UTF-8 (LC_CTYPE "C.UTF-8") and opens the trace channels that the
// environment variable VRQ_TRACE_CHANNELS lists (see DbgMsg::initChannels).
// A write to a closed pipe or socket fails with EPIPE instead of ending the
// program (win::ignoreBrokenPipes).
void initProgram();

}  // namespace VRQ
