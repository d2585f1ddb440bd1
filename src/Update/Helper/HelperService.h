#pragma once
// Orrick, the update helper: it does for the engine the file and folder
// changes the client's process may not make, answering the protocol of
// HelperProtocol.h on 127.0.0.1. It serves only its own user: connections
// from processes of other users are refused, a `user` naming anyone else is
// refused, and it changes only paths inside the installation it belongs to
// (the parent of its program's folder) and inside the user's own folders.
// It ends on terminate, and when the process that started it has ended.

#include <string>
#include <vector>

#include "Update/FileUtils.h"

namespace ASUHelper {

// Who the helper serves and what it may change.
class AccessPolicy {
 public:
  AccessPolicy(unsigned uid, const std::string& userName, const std::vector<std::wstring>& roots);
  // The running program's: its user, its installation and the user's
  // folders (the per-user data folder and the home folder).
  static AccessPolicy ofThisProcess();

  unsigned uid() const { return uid_; }
  bool allowsUser(const std::wstring& user) const;
  // An absolute path that stays, links resolved, inside one of the roots.
  bool allowsPath(const std::wstring& path) const;

 private:
  unsigned uid_;
  std::string userName_;
  FileUtils::PathRoots roots_;
};

// The installation a copy of the program names beside it
// ("<program>.installation"), when that installation holds this very
// program; empty otherwise. `isCopy` tells whether a name was there at all.
std::wstring originInstallationOf(const std::wstring& program, bool& isCopy);

// The installer libraries (msi.dll, DIFxAPI.dll) are loaded from the lib/
// folder of the installation the program belongs to alone: the one a copy
// names, else the program's own. A copy that names none valid loads none;
// the copy's folder and the current folder are never searched.
void loadLibrariesFromInstallationOf(const std::wstring& program);

// "http://127.0.0.1:<port>" or "http://localhost:<port>", with nothing or
// "/" after it; 0 when the text is not such an endpoint.
int portOfEndpoint(const std::string& endpoint);

// Serves the endpoint until terminate or until the process `parent` is no
// longer this process's parent. Returns the program's exit code.
int serve(const std::string& endpoint, const AccessPolicy& policy, int parent);

// "cleanASURollback:": removes what a finished run left under `folder` (the
// transitional "~del_" folder, a rollback store holding no block folder)
// and keeps a store that still holds block folders for the next run's
// recovery. Returns the program's exit code.
int cleanRollback(const std::wstring& folder, const AccessPolicy& policy);

// The program: one argument, the endpoint or "cleanASURollback:<folder>".
int helperMain(int argc, char** argv);

}  // namespace ASUHelper
