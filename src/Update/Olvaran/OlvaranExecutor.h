#pragma once
// The update launcher's executor: the one that carries an update script
// into the installed product. Its progress window is the script's listener
// and offers Abort; it launches only programs of the installation, by
// argument vector, with -noOlvaran and the options the launcher was given.

#include <memory>
#include <string>
#include <vector>

#include "Update/ASUScriptExecutor.h"

namespace ASUScriptEngine {

class UpdateProgressWindow;

class OlvaranExecutor : public ASUScriptExecutor {
 public:
  // `installation`: the folder that holds bin/; `clientOptions` are handed
  // to the program launched.
  OlvaranExecutor(const std::wstring& installation, const std::vector<std::wstring>& clientOptions);
  ~OlvaranExecutor() override;

  // The launcher's run: the script "Olvaran.script" of the update scratch
  // folder, its files in "update/" beside it, the store "asurollback" in
  // the installation, the client launched afterwards.
  ProcessResult runUpdate(const std::wstring& scratchFolder);

  void onScriptParsed(UpdateScript& script) override;
  // A refused archive check is told, naming the archives refused; a check
  // the user cancelled is not.
  MessageAnswer onVerificationFailed(int checkResult, UpdateScript& script) override;
  // Off where nobody can answer a box (no screen): the refusal is then only
  // logged, rather than holding the launcher and the client it starts.
  void setRefusalsTold(bool told) { refusalsTold_ = told; }
  void onBeginUpdate(UpdateScript& script) override;
  void onBeginRollback(UpdateScript& script) override;
  void onBeginRecovery(UpdateScript& script) override;
  int processFile(BlockFile& file, FileBlock& block, UpdateScript& script) override;
  // Abort pressed since the window last looked is seen first.
  bool isAbortRequested(UpdateScript& script) override;
  bool launch(const std::wstring& command, UpdateScript& script) override;

  UpdateProgressWindow* window() const { return window_.get(); }
  // The programs launched (their argument vectors), for the tests.
  const std::vector<std::vector<std::wstring>>& launched() const { return launched_; }

 private:
  void openWindow(UpdateScript& script);
  void showPhase(UpdateScript& script, const char* labelKey);

  std::wstring installation_;
  std::vector<std::wstring> clientOptions_;
  std::unique_ptr<UpdateProgressWindow> window_;
  std::wstring label_;
  bool refusalsTold_ = true;
  std::vector<std::vector<std::wstring>> launched_;
};

}  // namespace ASUScriptEngine
