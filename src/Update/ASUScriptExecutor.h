#pragma once
// The update-script executor. The client keeps one for its life: it sets
// the user's work folder, has add-in libraries registered through it, and
// through it the elevated helper Orrick is started when a change needs
// rights this process lacks. Every operation that changes a file or the
// system is virtual and works in this process when it can, otherwise through
// the helper (HelperLink.h, ASUWebService.h).
//
// It talks to the user only through message boxes without an owner, and
// writes every step to the engine's log. Nothing here throws.

#include <kernel/handles.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Update/FileUtils.h"

namespace ASUScriptEngine {

class UpdateScript;
class NetServiceStep;
class FileBlock;
class BlockFile;

enum ProcessResult {
  ProcessNone = 0,
  ProcessSuccess = 1,
  ProcessScriptNotFound = 2,
  ProcessFileNotFound = 3,
  ProcessParseError = 4,
  ProcessCancel = 5,
  ProcessAbort = 6,
  ProcessAbortRequested = 7,
  ProcessRecoveryDone = 8,
  ProcessAddinError = 9,
  ProcessNetServiceError = 10,  // has no name of its own
  ProcessError = 11,
};

// Of a fixed type: a script may name a set that is not listed (it shows OK).
enum MessageButtons : int {
  ButtonsOk = 0,
  ButtonsOkCancel = 1,
  ButtonsYesNo = 2,
  ButtonsAbortRetryIgnore = 3,
  ButtonsRetryCancel = 4
};

enum MessageAnswer {
  AnswerOther = -1,
  AnswerOk = 0,
  AnswerCancel = 1,
  AnswerYes = 2,
  AnswerNo = 3,
  AnswerAbort = 4,
  AnswerRetry = 5,
  AnswerIgnore = 6,
  AnswerContinue = 7,
  AnswerTryAgain = 8,
};

// What an update plug-in may call back.
class IASUPluginEvents {
 public:
  virtual void onError(const std::wstring& text) = 0;
  virtual void showMessage(const std::wstring& text, const std::wstring& caption) = 0;

 protected:
  ~IASUPluginEvents() = default;
};

// The helper program's file name: "Orrick", or "Orrick64" when the 32-bit
// program runs on 64-bit Windows (never here); setHelperPath sets it to the
// name of the path it is given.
extern std::wstring helperFileName;

class ASUScriptExecutor : public IASUPluginEvents {
 public:
  ASUScriptExecutor();
  ASUScriptExecutor(const ASUScriptExecutor&) = delete;
  ASUScriptExecutor& operator=(const ASUScriptExecutor&) = delete;

  void onError(const std::wstring& text) override;
  void showMessage(const std::wstring& text, const std::wstring& caption) override;
  // Stops the helper and ends the use of sockets.
  virtual ~ASUScriptExecutor();

  // The whole run: a recovery of what an interrupted run left in the
  // rollback root, or the script carried out (update, and on failure a
  // rollback); then the script renamed, the product launched unless
  // `noLaunch`, and the clean-up.
  virtual ProcessResult run(const std::wstring& scriptPath, const std::wstring& updateFolder,
                            const std::wstring& rollbackRoot, const std::wstring& launchCommand, bool noLaunch);
  // One pass over the blocks in the script's mode.
  virtual ProcessResult process(UpdateScript& script);
  // Every archive of the script extracted in order; true when one failed.
  virtual bool extractArchives(UpdateScript& script);
  // 0 done, 1 a file missing, 2 abort confirmed, 3 failed.
  virtual int processBlock(FileBlock& block, UpdateScript& script);
  // The archive check failed; the base answers AnswerOther.
  virtual MessageAnswer onVerificationFailed(int checkResult, UpdateScript& script);
  virtual void onScriptParsed(UpdateScript& script);
  // One file of a block in the script's mode: 0 done, 1 update file
  // missing, 2 abort confirmed, 3 failed, 4 retry.
  virtual int processFile(BlockFile& file, FileBlock& block, UpdateScript& script);
  // 0 done, 1 failed. Only an archive of the reference signer is extracted.
  virtual int extractSignedJar(const std::wstring& archivePath);
  // True without a plug-in, or when it ran and answered true.
  virtual bool runPlugin(const std::wstring& libraryPath, UpdateScript& script);
  virtual bool launch(const std::wstring& command, UpdateScript& script);
  // Every network-component step of the script, in order; the first that
  // fails ends the walk with false. `reboot` is set, never cleared.
  virtual bool runNetServiceSteps(UpdateScript& script, bool& reboot);
  // One step: here while no helper runs, by the helper once one does (or
  // when the step fails here). True when the step worked or when this
  // Windows is older than the step asks for.
  virtual bool netService(const NetServiceStep& step, bool& reboot);
  virtual bool netServiceLocal(const NetServiceStep& step, bool& reboot);
  // A message box without owner; the style and the script are for derived
  // executors. Logs the text and the answer.
  virtual MessageAnswer askUser(const std::wstring& text, const std::wstring& caption, MessageButtons buttons,
                                int style, UpdateScript* script);
  // Asks the user to confirm an abort the owner asked for; true once confirmed.
  virtual bool isAbortRequested(UpdateScript& script);
  virtual void onBeginUpdate(UpdateScript& script);
  virtual void onBeginRollback(UpdateScript& script);
  virtual void onBeginRecovery(UpdateScript& script);

  // Routed: done here when this process may change the folder, otherwise by
  // the helper (started on demand); once a helper runs, everything goes to
  // it. A failed exchange with the helper fails the operation.
  virtual FileUtils::FileResult copyFile(const std::wstring& source, const std::wstring& target);
  virtual FileUtils::FileResult moveFile(const std::wstring& source, const std::wstring& target);
  virtual bool createDir(const std::wstring& folder);
  virtual bool deleteDir(const std::wstring& folder);
  virtual FileUtils::FileResult deleteFile(const std::wstring& file);
  virtual bool createRollbackInfoFile(const std::wstring& file, const std::wstring& fromFolder,
                                      const std::wstring& toFolder);
  virtual bool addToRollbackInfoFile(const std::wstring& file, const std::wstring& fileName);
  // The library's own registration (or unregistration) entry, here first;
  // the helper's when this process lacks the rights or cannot load the
  // library. True when the library is registered (unregistered) after.
  virtual bool registerDLL(const std::wstring& path, bool doRegister);
  // Runs the statement on the installed product's cached package, here
  // first, then by the helper.
  virtual bool updateMsiCache(const std::wstring& productCode, const std::wstring& statement, const std::wstring& user);
  // A step behind its marker file (the inf path with ".new" for ".inf"):
  // run while the marker exists, the marker deleted after a step that worked.
  virtual bool installDriver(const NetServiceStep& step, bool& reboot);
  // File maintenance, not called by the run. Both folders' files into the
  // target, then both folders removed.
  virtual bool mergeFolders(const std::wstring& folderA, const std::wstring& folderB, const std::wstring& target);
  // The runtime files older versions installed; false at the first that
  // cannot be deleted.
  virtual bool removeObsoleteFiles(const std::wstring& folder);
  // The shared dictionaries for all users, unless some exist already; the
  // source goes once its files are copied.
  virtual void installDictionaries(const std::wstring& sourceFolder);

  // The work folder: `folder` when it exists (then true).
  bool setUserFolder(const std::wstring& folder);
  // Shows `text` with an OK button once in the executor's life.
  void showErrorOnce(const std::wstring& text, UpdateScript& script);
  // The helper program to start (empty: the copy of the installed one); a
  // change of a path set before stops a running helper.
  void setHelperPath(const std::wstring& path);
  // True when a helper runs afterwards: started, accepting connections and
  // listening as a process of our own user. A helper whose port was lost
  // before it listened is started again on another port, up to
  // kHelperStartAttempts starts in all.
  bool startHelper();
  static constexpr int kHelperStartAttempts = 3;
  // Asks the helper to end (ends it by force when it does not), and deletes
  // its copy.
  void stopHelper();
  // How long startHelper waits for the helper to accept, and stopHelper
  // for it to end (tests shorten them).
  void setHelperWaits(int startMs, int stopMs) {
    startWaitMs_ = startMs;
    stopWaitMs_ = stopMs;
  }

  // A named step of the run reached: "unpacked" (an archive extracted,
  // before anything of the installation changed) and "finished" (the
  // script marked done, the store not yet removed). For tests of a run
  // interrupted there: with QUENBY_UPDATE_STOP naming the step the process
  // logs it and stops itself (SIGSTOP), to be killed.
  static void reachStep(const char* step);

  // The owner of the executor asks to abort the update.
  void requestAbort() { abortPending_ = true; }

  // A result's name; empty for 10 and for anything unknown.
  static std::string resultName(int result);

  ProcessResult runScript(const std::wstring& scriptPath, UpdateScript& script);
  // The script's archives held to the signer of the helper program beside
  // this one; 0 when all passed.
  int verifyArchives(const std::wstring& scriptPath, UpdateScript& script);
  // The script file's path after the run.
  std::wstring renameScriptFile(const std::wstring& scriptPath, int result, UpdateScript& script);
  // The user's text for a file that could not be placed: the "CopyFailure"
  // text with its name, or what rights are missing when that is why.
  std::wstring copyFailureText(UpdateScript& script, const std::wstring& name) const;
  // The signed archives that an unpacking cut short had kept aside (its
  // manifest-only archive in their place) put back before the check.
  void restoreKeptArchives(UpdateScript& script);

  // The rollback store.
  bool createRollbackFolder(FileBlock& block);
  bool writeFileInfoToRollbackInfoFile(const BlockFile& file, const FileBlock& block);
  // Records the folders on the way to the file that do not exist yet, before
  // the move makes them.
  bool recordNewFolders(const BlockFile& file, FileBlock& block);
  // After a rollback or recovery: the folders the update made go, innermost
  // first, unless something the update did not put there is in them.
  bool removeNewFolders(UpdateScript& script);
  bool readRollbackFolderInfo(FileBlock& block);
  bool collectRollbackFiles(FileBlock& block, const std::wstring& relativeFolder);
  bool readRollbackFolders(UpdateScript& script);
  ProcessResult recover(const std::wstring& scriptPath, UpdateScript& script);
  static std::wstring transitionalFolderOf(const std::wstring& folder);
  bool deleteTransitionalFolder(const std::wstring& rollbackRoot);
  bool removeRollbackFolder(const std::wstring& rollbackRoot);

 protected:
  std::wstring moduleFolder_;
  std::wstring rollbackRoot_;
  std::wstring workFolder_;
  std::wstring helperPath_;
  bool abortPending_ = false;
  bool abortConfirmed_ = false;
  bool errorNoticeShown_ = false;
  int rollbackCounter_ = 0;
  bool rollbackFailed_ = false;
  // This run's extraction failed (with the system's errno, when it gave
  // one): the update is dropped, and the user told.
  bool unpackFailed_ = false;
  int unpackErrno_ = 0;
  // A folder was found not writable and the helper could not be started.
  std::wstring rightsMissingFor_;
  HANDLE helperProcess_ = nullptr;
  // The folder made for the helper's copy ("" when none), ending in "/".
  std::wstring helperCopyFolder_;
  // The reference signer's certificate while archives are extracted.
  std::vector<unsigned char> referenceSigner_;
  std::map<int, std::wstring> cultures_;

 private:
  // A run ended during a write-access probe leaves the probe's empty folder;
  // those in `folder` go.
  void removeLeftoverProbes(const std::wstring& folder);
  // A fresh folder of the user's own for the helper's copy (the earlier
  // copy and its folder go first); false when none could be made.
  bool makeHelperCopyFolder();
  // The copy and the folder made for it, if any.
  void removeHelperCopy();
  // Whether the change of `folder` needs the helper, and if so, whether one
  // runs; false: the operation fails without a local attempt.
  bool routeFor(const std::wstring& folder);
  // The helper's answer for a change in `folder`, passed on; a refusal
  // (access denied) records that the rights for the folder are missing.
  bool helperDone(bool done, const std::wstring& folder);
  FileUtils::FileResult helperResult(FileUtils::FileResult result, const std::wstring& folder);
  FileUtils::FileResult moveLocally(const std::wstring& source, const std::wstring& target);
  void endHelper();
  // One start of the helper program on a port chosen for it: running and
  // listening; or the port lost (another program holds it, or the helper
  // ended before it listened), worth another port; or failed.
  enum class HelperStart { Running, PortLost, Failed };
  HelperStart startHelperOnce(const std::wstring& program);

  // Folders found writable in this run: a folder's access does not change
  // while an update runs, and each probe is a folder made and removed,
  // dearer than the change it guards.
  std::set<std::wstring> writableFolders_;
  bool socketsStarted_ = false;
  int startWaitMs_ = 10000;
  int stopWaitMs_ = 10000;
};

// The installer-cache query: the statement run on the cached package of the
// product installed for `user` (read only: the first record's integer
// fields in `values`, joined by ";"; otherwise committed). False with the
// reason in `message`.
bool runMsiCacheQuery(const std::wstring& productCode, const std::wstring& statement, bool readOnly,
                      std::wstring& message, const std::wstring& user, std::string& values);
// The cached package of the product for the SID (empty: the current user).
bool getMsiCachePath(const std::wstring& productCode, std::wstring& path, const std::wstring& sid,
                     std::wstring& message);
bool sidOfUser(const std::wstring& account, std::wstring& sid);

// The installer-cache statements the helper runs: only the fixed forms the
// engine sends, a property's value changed or added in the package's
// Property table, written with their values as quoted literals
//   UPDATE `Property` SET `Value` = 'v' WHERE `Property` = 'p'
//   INSERT INTO `Property` (`Property`, `Value`) VALUES ('p', 'v')
// and run with those values bound as parameters.
struct MsiCacheStatement {
  std::wstring form;                 // the fixed form with "?" for each value
  std::vector<std::wstring> values;  // in the form's order
};
// False for any other text (another table, another statement, a second
// statement after ";", a value with a quote).
bool parseMsiCacheStatement(const std::wstring& statement, MsiCacheStatement& parsed);
// Whether the product is installed per user for the account (not per
// machine, not for anyone else).
bool isInstalledForUser(const std::wstring& productCode, const std::wstring& account);
// The statement run and committed on the product's cached package.
bool runMsiCacheStatement(const std::wstring& productCode, const std::wstring& account,
                          const MsiCacheStatement& statement, std::wstring& message);
// The logon name of the process's user.
std::wstring currentUserName();

// The marker file of a network-component step.
std::wstring markerFileOf(const std::wstring& infFile);

// Whether this process may create things in the folder (or, when it does
// not exist, in its nearest parent): a probe folder is made and removed. A
// folder written only through virtualisation counts as not writable.
bool hasWriteAccess(const std::wstring& folder);

// The helper's endpoint, kept after it stops until the next start.
extern std::string helperEndpoint;

// The path's last component (or, with `parent`, its parent's) as a folder
// of the user's profile, with a trailing separator and every separator a
// backslash; empty for a path without separator.
std::wstring toUserProfileFolder(const std::wstring& path, bool parent);

// Where extraction keeps a signed archive while its manifest-only form
// stands in its place.
std::wstring keptArchiveOf(const std::wstring& archivePath);
// A box with the button set, no owner; the answer mapped to MessageAnswer.
MessageAnswer showMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, MessageButtons buttons);
// The 32-bit program on 64-bit Windows: looked up at run time, absent here.
bool isWow64();
// The system's text for a Windows error (-1: the thread's last error), in
// US English; "Error not found." when it has none.
std::wstring formatSystemError(long error);

}  // namespace ASUScriptEngine
