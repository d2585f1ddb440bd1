#include "Update/Olvaran/OlvaranExecutor.h"

#include <kernel/cmdline.h>
#include <kernel/handles.h>
#include <kernel/process.h>

#include "Update/FileUtils.h"
#include "Update/Logger.h"
#include "Update/Olvaran/UpdateProgressWindow.h"
#include "Update/TextHelpers.h"
#include "Update/UpdateScript.h"

namespace ASUScriptEngine {

namespace {

std::wstring slashed(std::wstring folder) { return withTrailingSlash(folder); }

}  // namespace

OlvaranExecutor::OlvaranExecutor(const std::wstring& installation, const std::vector<std::wstring>& clientOptions)
    : installation_(installation), clientOptions_(clientOptions) {
  withoutTrailingSlash(installation_);
  moduleFolder_ = installation_ + L"/bin/";
  normalizeSeparators(moduleFolder_, false);
}

OlvaranExecutor::~OlvaranExecutor() = default;

ProcessResult OlvaranExecutor::runUpdate(const std::wstring& scratchFolder) {
  const std::wstring scratch = slashed(scratchFolder);
  // A command line: the client's path quoted, since an installation folder
  // often has a space in its name.
  return run(scratch + L"Olvaran.script", scratch + L"update", installation_ + L"/asurollback",
             win::joinCommandLine({installation_ + L"/bin/quenby"}), false);
}

void OlvaranExecutor::openWindow(UpdateScript& script) {
  if (!window_) window_.reset(new UpdateProgressWindow([this] { requestAbort(); }));
  window_->open(script.strings);
}

void OlvaranExecutor::showPhase(UpdateScript& script, const char* labelKey) {
  openWindow(script);
  label_ = script.strings.getString(labelKey);
  int files = 0;
  for (const FileBlock& block : script.blocks) files += static_cast<int>(block.files.size());
  window_->setRange(files);
  window_->showStep(label_, std::wstring());
}

void OlvaranExecutor::onScriptParsed(UpdateScript& script) {
  openWindow(script);
  // Without its window the check could not be waited for: it then fails,
  // and nothing is changed.
  if (window_->isOpen()) script.archives.setProgressListener(window_.get());
}

MessageAnswer OlvaranExecutor::onVerificationFailed(int checkResult, UpdateScript& script) {
  if (checkResult == SignedJAR::ResultCancelled) return AnswerOther;
  std::wstring names;
  for (const JarVerifier::Entry& entry : script.archives.entries())
    if (entry.result != SignedJAR::ResultOK) names += (names.empty() ? L"" : L", ") + fileNameOf(entry.path);
  const std::wstring text = formatText(script.strings.getString("verifyFailure").c_str(), names);
  if (refusalsTold_)
    showErrorOnce(text, script);
  else
    logLine("Not told, with no screen to tell it on: %ls", text);
  return AnswerOther;
}

void OlvaranExecutor::onBeginUpdate(UpdateScript& script) { showPhase(script, "updatingLabel"); }
void OlvaranExecutor::onBeginRollback(UpdateScript& script) { showPhase(script, "restoringLabel"); }
void OlvaranExecutor::onBeginRecovery(UpdateScript& script) { showPhase(script, "restoringLabel"); }

int OlvaranExecutor::processFile(BlockFile& file, FileBlock& block, UpdateScript& script) {
  if (window_) {
    window_->showStep(label_, file.name);
    window_->advance();
  }
  return ASUScriptExecutor::processFile(file, block, script);
}

bool OlvaranExecutor::isAbortRequested(UpdateScript& script) {
  if (window_) window_->pump();
  return ASUScriptExecutor::isAbortRequested(script);
}

bool OlvaranExecutor::launch(const std::wstring& command, UpdateScript&) {
  std::vector<std::wstring> arguments = win::splitCommandLine(command);
  if (arguments.empty()) return false;
  std::wstring program = arguments.front();
  normalizeSeparators(program, true);
  // A bare name is the installation's program of that name.
  if (program.find(L'/') == std::wstring::npos) program = installation_ + L"/bin/" + program;
  // The script is not signed: what it names may only start the product.
  if (!FileUtils::PathRoots({installation_}).contains(program) || !FileUtils::fileExists(program)) {
    logLine("Launch refused: %s is not a program of the installation %s", program, installation_);
    return false;
  }
  arguments.front() = program;
  bool noOlvaran = false;
  for (const std::wstring& argument : arguments) noOlvaran = noOlvaran || argument == L"-noOlvaran";
  if (!noOlvaran) arguments.push_back(L"-noOlvaran");
  for (const std::wstring& option : clientOptions_) arguments.push_back(option);
  std::wstring commandLine = win::joinCommandLine(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    logLine("Unable to launch %s: %lu", program, static_cast<unsigned long>(GetLastError()));
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  launched_.push_back(arguments);
  logLine("Launched: %s", commandLine);
  return true;
}

}  // namespace ASUScriptEngine
