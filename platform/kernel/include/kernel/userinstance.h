#pragma once
// What programs of the original platform do with machine-wide named kernel
// objects and window look-ups across processes, for the processes of one
// user: named markers and a hand-over socket, both in the user's runtime
// folder.
//
// A marker is a lock file held (an open-file lock) by the process that created it; it
// exists exactly as long as a handle that holds it is open, and a process
// that ends, however it ends, lets go of it. Closing the holding handle
// removes the file. The hand-over socket is where a running instance listens
// for the argument vectors of later starts.

#include <kernel/base.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Creates the marker, or (with ERROR_ALREADY_EXISTS as last error) answers a
// handle that holds nothing when another handle, in this or another process,
// holds it. Null when the runtime folder cannot be used. CloseHandle ends it.
HANDLE CreateUserMarkerW(LPCWSTR name);
// A handle when some handle holds the marker; null with ERROR_FILE_NOT_FOUND
// when none does.
HANDLE OpenUserMarkerW(LPCWSTR name);

// A handle that is signalled once the marker, held now, is let go (its
// holder closes it or ends); null with ERROR_FILE_NOT_FOUND when nobody holds
// it. This is how a process waits on a mutex that another one owns.
HANDLE WatchUserMarkerW(LPCWSTR name);

namespace win {

// QUENBY_HOME's "run" folder when that variable is set (tests and the demo
// keep apart from a real session), else XDG_RUNTIME_DIR's "quenby", else
// "/tmp/quenby-<uid>". Made on first use, private to the user; empty when it
// cannot be made or is not the user's own.
std::string userRuntimeFolder();
// The file of a marker or socket name: characters outside [A-Za-z0-9._-] are
// written as "%XX" bytes of their UTF-8 form, so no name leaves the folder.
std::string userRuntimeFile(const std::wstring& name, const char* suffix);

// Listens on the socket of `name` and answers each connection of the same
// user with what the receiver returns for the argument vector it sent; the
// receiver runs on the server's own thread. Connections of other users are
// refused.
class HandOverServer {
 public:
  using Receiver = std::function<bool(const std::vector<std::wstring>& arguments)>;

  HandOverServer();
  ~HandOverServer();  // stops the thread and removes the socket
  HandOverServer(const HandOverServer&) = delete;
  HandOverServer& operator=(const HandOverServer&) = delete;

  // False when the socket cannot be made (its path is too long, the folder
  // is unusable).
  bool listen(const std::wstring& name, Receiver receiver);
  void stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

enum class HandOverResult { NoListener, Refused, Accepted };

// Sends the argument vector to the instance listening under `name` and waits
// at most `timeoutMs` for its answer (Refused when none comes in time).
HandOverResult handOverArguments(const std::wstring& name, const std::vector<std::wstring>& arguments,
                                 DWORD timeoutMs);

}  // namespace win
