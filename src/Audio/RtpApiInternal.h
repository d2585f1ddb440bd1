#pragma once
// Operations the export families share inside the library.

#include <netinet/in.h>

#include <string>

namespace ferrow {

// The sound-device counts the system reports (the device table here).
int waveInGetNumDevs();
int mixerGetNumDevs();

void ParseIniFile();
// Where ParseIniFile looks, in order (0, 1, 2).
std::string iniFileCandidate(int which);

void GetWaveDevIds(unsigned int& recording, unsigned int& playout);

int RtpGetRTCPStat();

// What setQos marks.
struct QosTarget {
  int socket = -1;
  const sockaddr_in* destination = nullptr;
  std::string markingAddress;
  unsigned short markingPort = 0;
  int transportKind = 0;  // 0 UDP, 1 and 2 TCP
  int dscp = 0;
  int rate = 0;
  bool useTos = false;
};
bool setQos(const QosTarget& target);
// The 12-byte request the marking driver takes.
void buildDscpRequest(const QosTarget& target, unsigned int address, unsigned char request[12]);
bool SetTosByte(int socket, int dscp);
int CreateUdpSocket(bool plainSockets);

// Forgets the stored flow specification, as at load.
void resetFlowSpec();

// Datagrams the receive threads refused as longer than their buffers.
unsigned int truncatedDatagrams();
// Waits until no receive thread runs, detached ones included; false when
// one still runs after the time limit.
bool waitForReceiveThreadsToEnd(int milliseconds);

}  // namespace ferrow
