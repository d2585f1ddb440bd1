#pragma once
// One accepted connection of the client API, served on a thread of its own:
// requests one after another while the program keeps the connection, each
// dispatched to its operation and answered.

#include <ace/Task.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "VRQSoap/ElementShapeScanner.h"
#include "VRQSoap/SoapConnections.h"

struct soap;

namespace VRQ {
namespace ClientAPI {
namespace SoapServer {

class SoapServerTask : public ACE_Task_Base {
 public:
  // Copies the listening context for the connection on `socket`, which the
  // task owns from now on; `connections` has admitted it.
  SoapServerTask(struct soap* listening, int socket, SoapConnections& connections);
  ~SoapServerTask() override;

  int svc() override;
  // What a connection's thread adds to its nice value once its first
  // request has shown it to be a command connection rather than the event
  // stream's: enough that ten programs flooding the client with commands
  // leave the stream's thread and the UI thread most of the processors
  // whenever those have work (five steps still left the stream's thread
  // waiting for a processor about as long as it ran).
  static constexpr int kCommandNice = 10;
  // What the stream's writer of bulky events adds to the stream thread's
  // nice value: below the command connections, whose answers would
  // otherwise wait behind milliseconds of one event's writing.
  static constexpr int kBulkyEventNice = kCommandNice + 5;
  // A request at least this long (a note or a name of a million
  // characters) has its memory handed back to the system once answered: the
  // allocator would keep the pages of its text, its decoded copy and the
  // copies handed on, at a new high-water mark after each such request.
  static constexpr size_t kReleaseAfterBytes = 256 * 1024;
  // Deletes the task once its thread is done.
  int close(u_long flags) override;
  // The serve loop: 0 when the connection ended after an answer that closed
  // it (or without a request), else the error of the fault that ended it.
  virtual int serve();

 private:
  // Waits for the first byte of the next request (after what is left of the
  // last one's body); false when the idle bound ran out or the connection
  // is gone.
  bool waitForRequest();
  // Reads and drops the rest of the last request's body; false when the
  // connection ended or stalled first.
  bool skipBodyRest();
  // Up to `length` bytes of the connection: those read ahead first, then
  // the socket's, waited for until `deadline`; 0 at the end, on an error or
  // past the deadline.
  size_t take(char* buffer, size_t length, std::chrono::steady_clock::time_point deadline);
  size_t takeRaw(char* buffer, size_t length, std::chrono::steady_clock::time_point deadline);
  // Frees the context, which closes the socket.
  void releaseContext();
  // After the connection's first request: a connection that does not own
  // the event stream yields the processor to those that do.
  void settlePriority();
  // True when the request read so far is the stream owner's event request
  // and the event it will return is bulky.
  bool bulkyEventNext();
  // The writer of bulky events, started the first time; false when no
  // thread could be had.
  bool startBulkyWriter();
  // Ends the request with the fault of its error (`inEnvelope`: met while
  // looking for the envelope); the error.
  int answerFault(bool inEnvelope);
  // The runtime's hooks: the close tells the connections; the socket is
  // read and written here; the headers and the body pass the shape
  // scanner; a GET is a fault.
  static int closeSocket(struct soap* soap, int socket);
  static int parseHeaders(struct soap* soap);
  static int parseHeader(struct soap* soap, const char* key, const char* value);
  static size_t receive(struct soap* soap, char* buffer, size_t length);
  static int send(struct soap* soap, const char* data, size_t length);
  // Waits until `deadline` for `events` on the socket; false when it ran
  // out.
  static bool waitForSocket(struct soap* soap, short events, std::chrono::steady_clock::time_point deadline);
  static int refuseGet(struct soap* soap);

  // The task of this thread, for the hooks.
  static thread_local SoapServerTask* currentTask;

  struct soap* soap_;
  SoapConnections& connections_;
  bool counted_;
  VRQSoap::ElementShapeScanner shape_;
  int (*parse_)(struct soap*) = nullptr;
  int (*parseHeader_)(struct soap*, const char*, const char*) = nullptr;
  bool keepAliveAsked_ = false;
  // Where the request being read is: its request line and headers, which
  // must all come within the stall bound of its first byte, or its body,
  // which ends at its Content-Length.
  bool inHead_ = true;
  std::chrono::steady_clock::time_point headDeadline_;
  static constexpr size_t kUnbounded = static_cast<size_t>(-1);
  // What is left of the body (kUnbounded: without a length, it runs to the
  // end of the input), and what was read past its end: the next request's
  // beginning.
  size_t bodyLeft_ = 0;
  std::string ahead_;
  // What the request being read has read so far, headers and body.
  size_t requestBytes_ = 0;
  bool firstServed_ = false;
  // Started at the stream's first bulky event.
  class BulkyWriter;
  std::unique_ptr<BulkyWriter> bulkyWriter_;
};

}  // namespace SoapServer
}  // namespace ClientAPI
}  // namespace VRQ
