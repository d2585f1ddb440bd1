#pragma once
// When a call's audio starts to flow each way, from the voice engine's trace
// lines on the MEDIA channel: the first received packet played and the first
// packet sent. The client's lines and the stand-in's (the same library in
// this process) are read alike, each stamped by this program's clock as it
// comes.

#include <chrono>
#include <mutex>
#include <string>

#include "Misc/DbgMsg.h"

namespace benchcalls {

struct AudioFlowStamps {
  double playedMs = -1;
  double sentMs = -1;
  void see(const std::string& line, double ms) {
    if (playedMs < 0 && line.find("first packet played") != std::string::npos) playedMs = ms;
    if (sentMs < 0 && line.find("first packet sent") != std::string::npos) sentMs = ms;
  }
  bool bothWays() const { return playedMs >= 0 && sentMs >= 0; }
};

// This process's MEDIA lines, stamped from the moment it was armed.
class MediaLines : public VRQ::DbgMsg::LineLogger {
 public:
  MediaLines() {
    VRQ::DbgMsg::setDefaultLogDest(this);
    VRQ::DbgMsg::setChannelOpen(VRQ::DbgMsg::getChannelByName("MEDIA"), true);
  }
  ~MediaLines() override {
    VRQ::DbgMsg::setChannelOpen(VRQ::DbgMsg::getChannelByName("MEDIA"), false);
    VRQ::DbgMsg::setDefaultLogDest(nullptr);
  }
  void arm() {
    std::lock_guard<std::mutex> lock(mutex_);
    start_ = std::chrono::steady_clock::now();
    stamps_ = AudioFlowStamps();
  }
  AudioFlowStamps stamps() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stamps_;
  }
  void logLine(const std::string& line, const VRQ::DbgMsg::LogLineType&) override {
    std::lock_guard<std::mutex> lock(mutex_);
    stamps_.see(line, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count());
  }

 private:
  mutable std::mutex mutex_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  AudioFlowStamps stamps_;
};

}  // namespace benchcalls
