// One run of an update script: a recovery of an interrupted run, or the
// script parsed, confirmed, its archives checked and its passes run (the
// update, and a rollback when it fails); then the script renamed, the
// product launched and the clean-up.

#include "Update/ASUScriptExecutor.h"

#include <cerrno>

#include "Update/Logger.h"
#include "Update/ScriptParser.h"
#include "Update/TextHelpers.h"
#include "Update/UpdateScript.h"

namespace ASUScriptEngine {

namespace {

bool oneOf(int value, std::initializer_list<int> values) {
  for (int v : values)
    if (value == v) return true;
  return false;
}

}  // namespace

ProcessResult ASUScriptExecutor::run(const std::wstring& scriptPath, const std::wstring& updateFolder,
                                     const std::wstring& rollbackRoot, const std::wstring& launchCommand,
                                     bool noLaunch) {
  UpdateScript script;
  script.strings.loadDefaults();
  writableFolders_.clear();
  unpackFailed_ = false;
  unpackErrno_ = 0;
  rightsMissingFor_.clear();
  deleteTransitionalFolder(rollbackRoot);
  rollbackRoot_ = rollbackRoot;
  withTrailingSlash(rollbackRoot_);
  std::wstring root = rollbackRoot;
  removeLeftoverProbes(directoryOf(withoutTrailingSlash(root)));
  if (FileUtils::isDirectory(updateFolder)) {
    workFolder_ = updateFolder;
    withTrailingSlash(workFolder_);
  }
  script.exec = launchCommand;
  // The script renamed done_ is the mark of an update that was finished:
  // a store found with it was on its way out when the run ended, and is no
  // interrupted update to undo. Left from an earlier run, the mark would
  // pass this run's store for finished.
  const std::wstring finishedMark = directoryOf(scriptPath) + L"done_" + fileNameOf(scriptPath);
  if (FileUtils::isDirectory(rollbackRoot_) && FileUtils::fileExists(finishedMark)) {
    logLine("The restore folder of a finished update is removed: %s", rollbackRoot_);
    removeRollbackFolder(rollbackRoot);
  }
  if (!FileUtils::isDirectory(rollbackRoot_)) deleteFile(finishedMark);
  const ProcessResult result =
      FileUtils::isDirectory(rollbackRoot_) ? recover(scriptPath, script) : runScript(scriptPath, script);
  const std::wstring renamed = renameScriptFile(scriptPath, result, script);

  bool cleanUp = false;
  bool launchIt = false;
  if (oneOf(result, {ProcessSuccess, ProcessNetServiceError})) {
    bool confirmed = true;
    if (script.execConfirm)
      confirmed = askUser(formatText(script.strings.getString("LaunchConfirm").c_str(), script.exec),
                          script.strings.getString("Title"), ButtonsYesNo, 2, &script) == AnswerYes;
    // Until the store is gone the renamed script must stay: it marks the
    // store as one of a finished update.
    reachStep("finished");
    cleanUp = removeRollbackFolder(rollbackRoot);
    launchIt = confirmed && !noLaunch;
  } else if (oneOf(result, {ProcessScriptNotFound, ProcessFileNotFound, ProcessAbort, ProcessAbortRequested,
                            ProcessRecoveryDone, ProcessAddinError})) {
    script.exec = launchCommand;
    removeRollbackFolder(rollbackRoot);
    launchIt = !noLaunch;
  } else if (oneOf(result, {ProcessParseError, ProcessCancel})) {
    script.exec = launchCommand;
    launchIt = !noLaunch;
  } else if (result == ProcessError) {
    showErrorOnce(script.strings.getString("restoreFailure"), script);
  }
  const bool dropUpdate = result == ProcessAbort && unpackFailed_;
  if (dropUpdate) {
    const bool noRoom = unpackErrno_ == ENOSPC || unpackErrno_ == EDQUOT;
    showErrorOnce(formatText(script.strings.getString(noRoom ? "unpackNoRoom" : "unpackFailure").c_str(),
                             updateFolder),
                  script);
  }
  if (launchIt && !launch(script.exec, script)) {
    showErrorOnce(formatText(script.strings.getString("LaunchFailure").c_str(), script.exec), script);
    cleanUp = false;
  }

  if (cleanUp || rollbackFailed_) {
    logLine("Deleting script file: %s", renamed);
    const FileUtils::FileResult deleted = deleteFile(renamed);
    if (deleted != FileUtils::Done && deleted != FileUtils::NotFound)
      logLine("Unable to delete the script file: %s", renamed);
  }
  if (cleanUp || rollbackFailed_ || dropUpdate) {
    if (!updateFolder.empty() && FileUtils::isDirectory(updateFolder)) {
      logLine("Stopping Helper Process");
      stopHelper();
      logLine("Deleting update folder: %s", updateFolder);
      if (!deleteDir(updateFolder)) logLine("Unable to delete update folder %s", updateFolder);
    }
  }
  return result;
}

ProcessResult ASUScriptExecutor::runScript(const std::wstring& scriptPath, UpdateScript& script) {
  const ParseResult parsed = parseScript(scriptPath, script);
  script.mode = UpdateScript::Update;
  if (parsed == ScriptNotOpened) {
    logLine("No ASU script file detected: %s", scriptPath);
    return ProcessScriptNotFound;
  }
  if (parsed != ScriptParsed) {
    logLine("Script error detected in: %s", scriptPath);
    return ProcessParseError;
  }
  // Nothing to check or to do (an empty file, or one of blank lines):
  // waiting for an archive check of nothing would never end.
  if (script.blocks.empty() && script.netServiceSteps.empty()) {
    logLine("Script error detected in: %s: the script has no step", scriptPath);
    return ProcessParseError;
  }
  if (script.installConfirm && askUser(script.strings.getString("ApplyConfirm"), script.strings.getString("Title"),
                                       ButtonsYesNo, 2, &script) != AnswerYes)
    return ProcessCancel;
  onScriptParsed(script);
  restoreKeptArchives(script);
  const int verified = verifyArchives(scriptPath, script);
  if (verified != 0 && onVerificationFailed(verified, script) != AnswerYes) return ProcessCancel;
  const ProcessResult result = process(script);
  if (oneOf(result, {ProcessFileNotFound, ProcessAbort, ProcessAbortRequested, ProcessAddinError})) {
    script.mode = UpdateScript::Rollback;
    if (process(script) != ProcessSuccess) return ProcessError;
  }
  return result;
}

int ASUScriptExecutor::verifyArchives(const std::wstring&, UpdateScript& script) {
  script.archives.setReferenceFile(moduleFolder_ + helperFileName);
  return script.archives.verifyAll();
}

ProcessResult ASUScriptExecutor::process(UpdateScript& script) {
  switch (script.mode) {
    case UpdateScript::Update:
      logLine("Begin update.");
      onBeginUpdate(script);
      break;
    case UpdateScript::Rollback:
      logLine("Begin rollback.");
      onBeginRollback(script);
      break;
    case UpdateScript::Recovery:
      logLine("Begin recovery.");
      onBeginRecovery(script);
      break;
    default:
      break;
  }
  ProcessResult result = ProcessSuccess;
  bool failed = false;
  // Only the update extracts: its archives were checked just before, while
  // a recovery's never were, and a rollback needs none of them.
  if (script.mode == UpdateScript::Update && extractArchives(script)) {
    result = ProcessAbort;
    failed = true;
    unpackFailed_ = true;
  } else {
    rollbackCounter_ = 0;
    for (FileBlock& block : script.blocks) {
      const int done = processBlock(block, script);
      if (done == 0) continue;
      result = done == 1 ? ProcessFileNotFound : done == 2 ? ProcessAbortRequested : ProcessAbort;
      failed = true;
      break;
    }
    // Abort pressed while the last files moved is answered too, before the
    // update is taken as done.
    if (!failed && script.mode == UpdateScript::Update && isAbortRequested(script)) {
      result = ProcessAbortRequested;
      failed = true;
    }
    if (!failed && script.mode != UpdateScript::Update && !removeNewFolders(script)) {
      result = ProcessAbort;
      failed = true;
    }
  }
  logLine("End of process: result: %d: %hs.", static_cast<int>(result), resultName(result));
  if (failed || script.mode != UpdateScript::Update) return result;
  const bool pluginDone = runPlugin(script.pluginPath, script);
  bool reboot = false;
  if (!runNetServiceSteps(script, reboot)) return ProcessNetServiceError;
  return pluginDone ? ProcessSuccess : ProcessAddinError;
}

int ASUScriptExecutor::processBlock(FileBlock& block, UpdateScript& script) {
  if (script.mode == UpdateScript::Update && !createRollbackFolder(block)) {
    const std::wstring first = block.files.empty() ? std::wstring() : block.files.front().name;
    askUser(copyFailureText(script, first), script.strings.getString("Title"),
            ButtonsOk, 0, &script);
    return 3;
  }
  for (BlockFile& file : block.files) {
    if (script.mode == UpdateScript::Rollback && !file.installed && !file.backedUp) return 0;
    int done = 4;
    while (done == 4) done = processFile(file, block, script);
    if (done != 0) return done;
  }
  return 0;
}

std::wstring ASUScriptExecutor::renameScriptFile(const std::wstring& scriptPath, int result, UpdateScript& script) {
  if (!FileUtils::fileExists(scriptPath)) return scriptPath;
  std::wstring folder;
  if (oneOf(result, {ProcessSuccess, ProcessAbortRequested, ProcessNetServiceError})) {
    folder = directoryOf(scriptPath);
  } else if (oneOf(result, {ProcessFileNotFound, ProcessParseError, ProcessAbort, ProcessRecoveryDone,
                            ProcessAddinError, ProcessError})) {
    folder = logger != nullptr ? fromUtf8(directoryOf(logger->getFilePath())) : directoryOf(scriptPath);
  } else {
    return scriptPath;
  }
  const std::wstring prefix = oneOf(result, {ProcessSuccess, ProcessAbortRequested, ProcessNetServiceError})
                                  ? L"done_"
                                  : L"failed_";
  if (!folder.empty()) withTrailingSlash(folder);
  const std::wstring renamed = folder + prefix + fileNameOf(scriptPath);
  if (moveFile(scriptPath, renamed) != FileUtils::Done) {
    showErrorOnce(script.strings.getString("restoreFailure"), script);
    return scriptPath;
  }
  return renamed;
}

}  // namespace ASUScriptEngine
