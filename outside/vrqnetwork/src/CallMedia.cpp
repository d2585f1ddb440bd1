#include "CallMedia.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <voiceengine/SoundDeviceTable.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include "Audio/RtpApi.h"
#include "Misc/DbgMsg.h"
#include "ChosenDevice.h"
#include "vrqnetwork/DeviceGuid.h"
#include "vrqnetwork/SoundEffect.h"

namespace VRQ {
namespace Net {

namespace {

// Generous guards against a peer that hangs; a healthy one answers at once.
constexpr int kAnswerGuardMs = 10000;
constexpr int kDtmfPayload = 101;

bool portFree(int port) {
  int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<unsigned short>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

}  // namespace

// Checking that a port is free and binding it are apart in time (the peer
// and the engine bind later), so without a hold two clients that check at
// once are handed the same pair and one call's audio goes to the other.
int holdRtpPortPair(int port) {
  int s = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  // Abstract: the first byte of the path is 0.
  int n = std::snprintf(a.sun_path + 1, sizeof a.sun_path - 1, "quenby-rtp-%d", port);
  socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), len) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

namespace {

std::string folderOfThisProgram() {
  char path[4096];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string p(path, static_cast<std::size_t>(n));
  auto slash = p.rfind('/');
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

}  // namespace

CallMedia::CallMedia(Config config) : config_(std::move(config)), nextPort_(config_.portLow) {
  // Clients on one machine start at different places of the range, so that
  // they seldom reach for the same ports at once.
  // Clients started together have process ids close to each other: the
  // ids are spread over the range rather than laid side by side.
  const int span = std::max(2, config_.portHigh - config_.portLow - 3);
  const unsigned spread = static_cast<unsigned>(::getpid()) * 2654435761u;
  nextPort_ = config_.portLow + static_cast<int>(spread % static_cast<unsigned>(span));
}

CallMedia::PortHold& CallMedia::PortHold::operator=(PortHold&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}

CallMedia::PortHold::~PortHold() {
  if (fd_ >= 0) ::close(fd_);
}

CallMedia::~CallMedia() { endAll(); }

std::string CallPeerProcess::defaultProgram() {
  if (const char* e = std::getenv("QUENBY_CALL_PEER"); e != nullptr && *e != '\0') return e;
  std::string here = folderOfThisProgram();
  std::string beside = here + "/quenby_call_peer";
  if (::access(beside.c_str(), X_OK) == 0) return beside;
  // A test program of the build tree: the installed programs are in bin/.
  return here + "/../bin/quenby_call_peer";
}

int CallMedia::freePortPair(int from, PortHold& hold) {
  const int low = config_.portLow + (config_.portLow & 1);
  int port = from + (from & 1);
  for (int tries = 0; tries < (config_.portHigh - low) / 2 + 1; ++tries, port += 2) {
    if (port + 1 > config_.portHigh) port = low;
    int held = holdRtpPortPair(port);
    if (held < 0) continue;
    if (portFree(port) && portFree(port + 1)) {
      hold = PortHold(held);
      nextPort_ = port + 2;
      return port;
    }
    ::close(held);
  }
  return 0;
}

bool CallMedia::startPeer(Peer& peer, const std::string& media, int toneHz, const std::string& recording) {
  peer.localPort = freePortPair(nextPort_, peer.localHold);
  peer.peerPort = peer.localPort != 0 ? freePortPair(nextPort_, peer.peerHold) : 0;
  if (peer.localPort == 0 || peer.peerPort == 0) {
    VRQ_TRACE_ERROR("No free RTP ports in " << config_.portLow << "-" << config_.portHigh);
    return false;
  }
  const std::string program = config_.peerProgram.empty() ? CallPeerProcess::defaultProgram() : config_.peerProgram;
  return peer.process->start(program, peer.peerPort, peer.localPort, media, toneHz, recording);
}

bool CallPeerProcess::start(const std::string& program, int localPort, int remotePort, const std::string& media,
                            int toneHz, const std::string& recording) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return false;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return false;
  }
  std::string path = program;
  std::vector<std::string> args = {path,         "--local", std::to_string(localPort),
                                   "--remote",   std::to_string(remotePort),
                                   "--media",    media,
                                   "--tone",     std::to_string(toneHz),
                                   "--dtmf-payload", std::to_string(kDtmfPayload)};
  if (!recording.empty()) {
    args.push_back("--record");
    args.push_back(recording);
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Only what the peer needs of the environment: its home (Ferrow's log
  // stays under it) and where its libraries are.
  std::vector<std::string> env;
  for (const char* name : {"QUENBY_HOME", "LD_LIBRARY_PATH", "HOME"})
    if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  int spawned = ::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  if (spawned != 0) {
    VRQ_TRACE_ERROR("The call peer could not start: " << path << " (" << std::strerror(spawned) << ")");
    ::close(in[1]);
    ::close(out[0]);
    pid_ = -1;
    return false;
  }
  toPeer_ = in[1];
  fromPeer_ = out[0];
  std::string ready;
  if (!readLine(ready, kAnswerGuardMs) || ready.rfind("ready", 0) != 0 || ready.find("open=0") == std::string::npos) {
    VRQ_TRACE_ERROR("The call peer did not get ready: " << ready);
    stop();
    return false;
  }
  return true;
}

void CallPeerProcess::stop() {
  // Its input closes: the peer closes its session and ends.
  if (toPeer_ >= 0) ::close(toPeer_);
  toPeer_ = -1;
  if (pid_ > 0) {
    int status = 0;
    // Guards against a hung peer process, which lives in real time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerGuardMs);
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        VRQ_TRACE_ERROR("A call peer did not end when its pipe closed");
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  pid_ = -1;
  if (fromPeer_ >= 0) ::close(fromPeer_);
  fromPeer_ = -1;
}

bool CallPeerProcess::command(const std::string& line) {
  if (toPeer_ < 0) return false;
  std::string text = line + "\n";
  return ::write(toPeer_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool CallPeerProcess::readLine(std::string& line, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    auto nl = buffered_.find('\n');
    if (nl != std::string::npos) {
      line = buffered_.substr(0, nl);
      buffered_.erase(0, nl + 1);
      return true;
    }
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    if (left <= 0 || fromPeer_ < 0) return false;
    pollfd p{fromPeer_, POLLIN, 0};
    if (::poll(&p, 1, left) <= 0) return false;
    char chunk[512];
    ssize_t n = ::read(fromPeer_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffered_.append(chunk, static_cast<std::size_t>(n));
  }
}

PeerReport CallPeerProcess::report(bool withDigits) {
  PeerReport r;
  std::string line;
  if (!command(withDigits ? "report digits" : "report") || !readLine(line, kAnswerGuardMs)) return r;
  std::istringstream in(line);
  std::string word;
  while (in >> word) {
    auto eq = word.find('=');
    if (eq == std::string::npos) continue;
    std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    if (key == "received") r.received = std::atol(value.c_str());
    if (key == "sent") r.sent = std::atol(value.c_str());
    if (key == "rx_hz") r.rxHz = std::atof(value.c_str());
    if (key == "rx_db") r.rxDb = std::atof(value.c_str());
    if (key == "digits") r.digits = std::atoi(value.c_str());
    if (key == "dtmf") r.dtmf = value;
  }
  r.ok = true;
  return r;
}

bool CallMedia::openSession(const Peer& peer) {
  // The client stops its ring-back when it hears of the answer, which may
  // come after the session opens here; a WAV speaker has one writer, so the
  // call's playout would be refused while the ring-back still holds it.
  Media::SoundEffect::stopDataSounds();
  if (!engine_) {
    // Ferrow keeps one engine for the process's life: it is started once,
    // by whichever service carries the first call.
    static bool started = false;
    if (!started) MixerInitialize(0, nullptr);
    started = true;
    AudioSetDTMF2833Codec(kDtmfPayload);
    engine_ = true;
  }
  // The devices the preferences chose, each session anew (they may change
  // between calls).
  AudioSetDeviceGuid(Media::toGuid(Media::chosenDevice(true, config_.microphone).guid), true);
  AudioSetDeviceGuid(Media::toGuid(Media::chosenDevice(false, config_.speaker).guid), false);
  if (AudioSetFormat(0, 0) != 0) {
    VRQ_TRACE_ERROR("The audio format was refused");
    return false;
  }
  char host[] = "127.0.0.1";
  int open = RtpOpenSession(host, host, static_cast<unsigned>(peer.peerPort), static_cast<unsigned>(peer.localPort),
                            20, 46, 0, true);
  if (open != 0) VRQ_TRACE_ERROR("The call's RTP session did not open: " << open);
  return open == 0;
}

void CallMedia::closeSession() {
  if (sessionCall_ == 0) return;
  RtpCloseSession();
  sessionCall_ = 0;
}

bool CallMedia::connect(std::uintptr_t call, const std::string& media, int toneHz, const std::string& recording) {
  auto it = peers_.find(call);
  if (it == peers_.end()) {
    // A port found free may be taken by another program before it is bound:
    // the next free ones are tried then.
    Peer peer;
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) started = startPeer(peer, media, toneHz, recording);
    if (!started) return false;
    it = peers_.emplace(call, std::move(peer)).first;
  } else {
    it->second.process->command("resume");
  }
  if (sessionCall_ == call) {
    RtpReceiveOnlySession(0);
    return true;
  }
  closeSession();
  if (!openSession(it->second)) {
    // This side's port was taken meanwhile: the call moves to new ports.
    it->second.process->stop();
    peers_.erase(it);
    Peer peer;
    if (!startPeer(peer, media, toneHz, recording) || !openSession(peer)) return false;
    it = peers_.emplace(call, std::move(peer)).first;
  }
  sessionCall_ = call;
  return true;
}

void CallMedia::hold(std::uintptr_t call, bool musicOnHold) {
  auto it = peers_.find(call);
  if (it == peers_.end()) return;
  if (!musicOnHold) it->second.process->command("hold");
  if (sessionCall_ != call) return;
  if (musicOnHold) {
    // The user hears the music and sends nothing.
    RtpReceiveOnlySession(1);
  } else {
    closeSession();
  }
}

void CallMedia::end(std::uintptr_t call) {
  if (sessionCall_ == call) closeSession();
  auto it = peers_.find(call);
  if (it == peers_.end()) return;
  it->second.process->stop();
  peers_.erase(it);
}

void CallMedia::endAll() {
  closeSession();
  for (auto& p : peers_) p.second.process->stop();
  peers_.clear();
}

void CallMedia::sendDtmf(std::uintptr_t call, int tone) {
  if (sessionCall_ != call) return;
  AudioStreamSendDTMF2833(tone, 0);
}

PeerReport CallMedia::report(std::uintptr_t call, bool withDigits) {
  auto it = peers_.find(call);
  return it == peers_.end() ? PeerReport() : it->second.process->report(withDigits);
}

pid_t CallMedia::peerPid(std::uintptr_t call) const {
  auto it = peers_.find(call);
  return it == peers_.end() ? -1 : it->second.process->pid();
}

CallMedia::Statistics CallMedia::statistics() const {
  Statistics s;
  s.received = RtpTotalRecvPacketCount1();
  s.lostPercent = RtpLastRecvLostPacketPercent1();
  s.localVoice = RtpGetLocalVoiceActivity1();
  s.remoteVoice = RtpGetRemoteVoiceActivity1();
  return s;
}

}  // namespace Net
}  // namespace VRQ
