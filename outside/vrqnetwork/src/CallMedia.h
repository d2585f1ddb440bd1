#pragma once
// The media of the simulated service's calls, on loopback. The client's side
// goes through Ferrow's exports in the order the network library drives
// them (the engine once; then per session the format, the session, the
// per-call exports and its close); one session at a time, for the call that
// holds the audio: a held call sends nothing, and the session moves when
// another call is resumed. Each far end is a peer program of its own,
// started with an argument vector, bound to loopback and driven over a pipe;
// a peer ends when its pipe closes. All on the library's thread.

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ChosenDevice.h"

namespace VRQ {
namespace Net {

// What a peer said of its side.
struct PeerReport {
  bool ok = false;
  long received = 0;
  long sent = 0;
  double rxHz = 0;
  double rxDb = -120;
  int digits = 0;
  std::string dtmf;  // only when asked for
};

// One far end: the peer program, started with an argument vector and
// driven over a pipe; it ends when the pipe closes.
class CallPeerProcess {
 public:
  CallPeerProcess() = default;
  CallPeerProcess(const CallPeerProcess&) = delete;
  CallPeerProcess& operator=(const CallPeerProcess&) = delete;
  ~CallPeerProcess() { stop(); }

  // False when it could not start or did not get its session open.
  // With `recording` named, the peer writes what it hears there (a WAV file).
  bool start(const std::string& program, int localPort, int remotePort, const std::string& media, int toneHz,
             const std::string& recording = "");
  void stop();
  bool command(const std::string& line);
  PeerReport report(bool withDigits);
  pid_t pid() const { return pid_; }
  // The installed program: QUENBY_CALL_PEER, else beside this program, else
  // in the build tree's bin/.
  static std::string defaultProgram();

 private:
  bool readLine(std::string& line, int timeoutMs);
  pid_t pid_ = -1;
  int toPeer_ = -1;
  int fromPeer_ = -1;
  std::string buffered_;
};

// Holds the RTP port pair starting at `port` against this machine's other
// clients (a name of the abstract socket namespace, freed with the process
// however it ends): a descriptor to close when the pair is given up, or -1
// when another client holds it.
int holdRtpPortPair(int port);

class CallMedia {
 public:
  // A device the preferences name (ChosenDevice.h).
  using Device = Media::WantedDevice;
  struct Config {
    int portLow = 20000;
    int portHigh = 20999;
    std::string peerProgram;  // empty: found beside this program
    Device microphone;
    Device speaker;
  };
  using PeerReport = Net::PeerReport;
  // What Ferrow measured on this side.
  struct Statistics {
    int received = 0;
    int lostPercent = 0;
    int localVoice = 0;
    int remoteVoice = 0;
  };

  explicit CallMedia(Config config);
  ~CallMedia();
  CallMedia(const CallMedia&) = delete;
  CallMedia& operator=(const CallMedia&) = delete;

  // The call is up here: its peer runs (started once, recording what it
  // hears into `recording` when named), the session is its.
  bool connect(std::uintptr_t call, const std::string& media, int toneHz, const std::string& recording = "");
  // Held (either side): this side's session closes; the far end stops
  // sending unless it plays music on hold, which this side then hears.
  void hold(std::uintptr_t call, bool musicOnHold);
  void end(std::uintptr_t call);
  void endAll();
  void sendDtmf(std::uintptr_t call, int tone);
  PeerReport report(std::uintptr_t call, bool withDigits);
  Statistics statistics() const;
  std::uintptr_t sessionCall() const { return sessionCall_; }
  pid_t peerPid(std::uintptr_t call) const;
  bool hasPeer(std::uintptr_t call) const { return peers_.count(call) != 0; }

 private:
  // A port pair this client holds against the other clients of the machine
  // for as long as a call uses it (a name of the abstract socket namespace:
  // the kernel frees it with the process, however it ends).
  class PortHold {
   public:
    PortHold() = default;
    explicit PortHold(int fd) : fd_(fd) {}
    PortHold(PortHold&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    PortHold& operator=(PortHold&& o) noexcept;
    PortHold(const PortHold&) = delete;
    PortHold& operator=(const PortHold&) = delete;
    ~PortHold();

   private:
    int fd_ = -1;
  };
  struct Peer {
    std::unique_ptr<CallPeerProcess> process = std::make_unique<CallPeerProcess>();
    int localPort = 0;  // this side's port for the call
    int peerPort = 0;
    PortHold localHold, peerHold;
  };
  bool startPeer(Peer& peer, const std::string& media, int toneHz, const std::string& recording);
  bool openSession(const Peer& peer);
  void closeSession();
  int freePortPair(int from, PortHold& hold);

  Config config_;
 public:
  // The devices of the next session the client opens.
  void setDevices(const Device& microphone, const Device& speaker) {
    config_.microphone = microphone;
    config_.speaker = speaker;
  }

 private:
  bool engine_ = false;
  std::uintptr_t sessionCall_ = 0;
  std::map<std::uintptr_t, Peer> peers_;
  int nextPort_ = 0;
};

}  // namespace Net
}  // namespace VRQ
