// The executor's steps on files: one file of a block installed, rolled back
// or recovered; the signed archives extracted; the update plug-in run; and
// the file maintenance of older installations.

#include <kernel/library.h>

#include <cerrno>
#include <cstring>

#include "Update/ASUPlugin.h"
#include "Update/ASUScriptExecutor.h"
#include "Update/CryptMessage.h"
#include "Update/Logger.h"
#include "Update/SignedJAR.h"
#include "Update/TextHelpers.h"
#include "Update/UpdateScript.h"
#include "Update/Zipper.h"

namespace ASUScriptEngine {

namespace {

const char* const kManifestEntry = "META-INF/MANIFEST.MF";

const wchar_t* const kObsoleteFiles[] = {
    L"MSLUCRT71.dll",  L"mslucrt_dll.jar",  L"mslucrt71_dll.jar",  L"MSLUCRTP71.dll",
    L"mslucrtp_dll.jar", L"mslucrtp71_dll.jar", L"MSLUMFC71U.dll", L"mslumfc_dll.jar",
    L"mslumfc71u_dll.jar", L"quenby.exe.manifest", L"ZvVC.dll", L"ZvVC_dll.jar",
};

const wchar_t* const kDictionaryFolder = L"Tessaly Networks SIP Client\\Dictionaries\\";

// The user's text for the key with the file's name in it.
std::wstring textWithName(UpdateScript& script, const char* key, const std::wstring& name) {
  const std::wstring text = script.strings.getString(key);
  return formatText(text.c_str(), name);
}

bool isFileResult(FileUtils::FileResult result, std::initializer_list<FileUtils::FileResult> results) {
  for (FileUtils::FileResult r : results)
    if (result == r) return true;
  return false;
}

// An archive extracted before holds only its manifest: nothing of it is
// left to check or to place.
bool isSpentArchive(SignedJAR& jar, const std::string& path) {
  Unzipper zip;
  if (jar.getEntryCount() != 1 || !zip.open(path) || !zip.goToFirstFile()) return false;
  std::string name;
  return zip.getCurrentFileName(name) && name == kManifestEntry;
}

std::wstring folderWithSlash(const std::wstring& folder) {
  std::wstring path = folder;
  return withTrailingSlash(path);
}

}  // namespace

int ASUScriptExecutor::processFile(BlockFile& file, FileBlock& block, UpdateScript& script) {
  if (script.mode == UpdateScript::Update && isAbortRequested(script)) return 2;
  if (!file.hasName()) return 3;
  const std::wstring source = block.fromFolder + file.name;
  const std::wstring target = block.toFolder + file.name;
  const std::wstring saved = block.rollbackFolder + file.name;
  FileUtils::FileResult moved = FileUtils::Done;
  switch (script.mode) {
    case UpdateScript::Update: {
      if (!FileUtils::fileExists(source)) {
        logLine("The update file is missing: %s", source);
        askUser(textWithName(script, "CopyFailure", file.name), script.strings.getString("Title"), ButtonsOk, 0,
                &script);
        return 1;
      }
      // A link in a folder of the target's path would take the file out
      // of the installation.
      if (FileUtils::linkOnPath(block.toFolder, file.name) ||
          !FileUtils::PathRoots(FileUtils::updateDestinationRoots()).contains(target)) {
        logLine("The target %s lies outside the folders an update may change: a link is on its path", target);
        askUser(textWithName(script, "CopyFailure", file.name), script.strings.getString("Title"), ButtonsOk, 0,
                &script);
        return 3;
      }
      // The new file takes the mode of the one it replaces (a program
      // stays a program, a retry finds it saved already), given before
      // either moves: the move keeps it, locally or by the helper.
      const unsigned mode = FileUtils::fileMode(file.backedUp && !FileUtils::fileExists(target) ? saved : target);
      if (mode != 0 && !FileUtils::setFileMode(source, mode))
        logLine("Unable to give %s the mode of %s", source, target);
      if (FileUtils::fileExists(target)) {
        // A retry finds the target saved already: it is not saved twice.
        moved = moveFile(target, saved);
        file.backedUp = file.backedUp || moved == FileUtils::Done;
      } else if (!recordNewFolders(file, block) || !writeFileInfoToRollbackInfoFile(file, block)) {
        // Moved without its record, a new file would stay after a recovery.
        askUser(copyFailureText(script, file.name), script.strings.getString("Title"), ButtonsOk, 0,
                &script);
        return 3;
      }
      if (moved == FileUtils::Done) {
        moved = moveFile(source, target);
        file.installed = moved == FileUtils::Done;
      }
      if (moved == FileUtils::Done) return 0;
      MessageButtons buttons = ButtonsRetryCancel;
      std::wstring text;
      if (moved == FileUtils::AccessDenied) {
        text = textWithName(script, "CopyReadonlyRetry", file.name);
      } else if (moved == FileUtils::InUse) {
        text = textWithName(script, "CopyInuseRetry", file.name);
      } else {
        text = copyFailureText(script, file.name);
        buttons = ButtonsOk;
      }
      const MessageAnswer answer =
          askUser(text, script.strings.getString("Title"), buttons, buttons == ButtonsOk ? 0 : 2, &script);
      return answer == AnswerRetry ? 4 : 3;
    }
    case UpdateScript::Rollback:
      if (file.installed) {
        if (moveFile(target, source) != FileUtils::Done) {
          rollbackFailed_ = true;
          // The new file must not stay in the product: its source copy is
          // the update's, so the file goes. Only a saved file put back in
          // its place (below) replaces it otherwise.
          if (!file.backedUp && !isFileResult(deleteFile(target), {FileUtils::Done, FileUtils::NotFound})) {
            logLine("Unable to delete unused new file: %s", target);
            return 3;
          }
        }
        file.installed = false;
      }
      break;
    case UpdateScript::Recovery:
      // What a move from another file system had copied when it was cut
      // short is no file of the product.
      if (deleteFile(FileUtils::partialCopyOf(target)) == FileUtils::Done)
        logLine("Delete file: %s", FileUtils::partialCopyOf(target));
      if (file.installed) {
        if (FileUtils::fileExists(target)) {
          if (deleteFile(target) != FileUtils::Done) {
            logLine("Unable to delete unused new file: %s", target);
            // Left in place, the product would mix old and new files; the
            // store stays and the next run tries again.
            return 3;
          }
          logLine("Delete file: %s", target);
        }
        file.installed = false;
      }
      break;
    default:
      return 0;
  }
  if (file.backedUp) {
    if (moveFile(saved, target) != FileUtils::Done) return 3;
    file.backedUp = false;
  }
  return 0;
}

bool ASUScriptExecutor::extractArchives(UpdateScript& script) {
  // The reference as it is now: read once for all the archives, and again
  // by the next extraction.
  referenceSigner_.clear();
  for (const JarVerifier::Entry& entry : script.archives.entries()) {
    if (extractSignedJar(entry.path) != 0) return true;
    reachStep("unpacked");
  }
  return false;
}

int ASUScriptExecutor::extractSignedJar(const std::wstring& archivePath) {
  const std::string path = toAnsi(archivePath);
  const std::string folder = directoryOf(path);
  SignedJAR jar;
  const int opened = jar.open(path);
  if (opened != SignedJAR::ResultOK) {
    logLine("Failed to open signed JAR file %s --> %hs", path, SignedJAR::resultName(opened));
    return 1;
  }
  bool extracted = false;
  bool spent = true;
  std::string manifest;
  tm_unz date {};
  if (!isSpentArchive(jar, path)) {
    // The archive may have been changed since the check before the update:
    // only what is still signed by the reference signer is placed. Its
    // signature is checked again here, and each entry's bytes as they are
    // written, read once from the archive held open.
    const int verified = jar.verifySignature(path);
    if (verified != SignedJAR::ResultOK) {
      logLine("Failed to verify signed JAR file %s --> %hs", path, SignedJAR::resultName(verified));
      jar.close();
      return 1;
    }
    if (referenceSigner_.empty()) {
      FileCertificates reference;
      if (reference.load(moduleFolder_ + helperFileName) && reference.getSigners().size() == 1)
        referenceSigner_ = reference.getSigners().front().bytes;
    }
    if (referenceSigner_.empty() || !sameCertificate(referenceSigner_, jar.getSignerCertificate())) {
      logLine("Failed to verify signed JAR file %s --> %hs", path,
              SignedJAR::resultName(SignedJAR::ResultSignerDifferent));
      jar.close();
      return 1;
    }
    extracted = jar.extractVerified(folder) && jar.getManifest(manifest, date);
    spent = false;
  } else {
    extracted = jar.extractAll(folder);
  }
  if (!extracted) {
    unpackErrno_ = errno;
    logLine("Failed to extract files from JAR file %s --> %hs", path, std::strerror(unpackErrno_));
    jar.close();
    return 1;
  }
  jar.close();
  // The archive keeps only its manifest: a later extraction finds it spent.
  // The signed one is kept aside until the update folder goes, so that an
  // unpacking cut short is done again from it (restoreKeptArchives).
  if (!spent && FileUtils::moveFile(archivePath, keptArchiveOf(archivePath)) != FileUtils::Done) {
    logLine("Unable to keep the signed archive %s aside", path);
    return 1;
  }
  Zipper zipper;
  if (zipper.open(path, false)) {
    if (spent) {
      zipper.addFile(folder + "META-INF" + "/MANIFEST.MF", kManifestEntry, std::string(), 2);
    } else {
      tm_zip zipDate {};
      zipDate.tm_sec = date.tm_sec;
      zipDate.tm_min = date.tm_min;
      zipDate.tm_hour = date.tm_hour;
      zipDate.tm_mday = date.tm_mday;
      zipDate.tm_mon = date.tm_mon;
      zipDate.tm_year = date.tm_year;
      zipper.addBytes(manifest, kManifestEntry, std::string(), 2, zipDate);
    }
    zipper.close();
  }
  if (spent) deleteDir(fromAnsi(folder + "META-INF"));
  return 0;
}

std::wstring ASUScriptExecutor::copyFailureText(UpdateScript& script, const std::wstring& name) const {
  if (!rightsMissingFor_.empty()) return textWithName(script, "rightsMissing", rightsMissingFor_);
  return textWithName(script, "CopyFailure", name);
}

std::wstring keptArchiveOf(const std::wstring& archivePath) {
  return directoryOf(archivePath) + L".~" + fileNameOf(archivePath) + L".signed";
}

void ASUScriptExecutor::restoreKeptArchives(UpdateScript& script) {
  for (const JarVerifier::Entry& entry : script.archives.entries()) {
    const std::wstring kept = keptArchiveOf(entry.path);
    if (!FileUtils::fileExists(kept)) continue;
    logLine("Restoring the signed archive of an unpacking cut short: %s", entry.path);
    if (FileUtils::moveFile(kept, entry.path) != FileUtils::Done) logLine("Unable to restore %s", entry.path);
  }
}

bool ASUScriptExecutor::runPlugin(const std::wstring& libraryPath, UpdateScript& script) {
  if (libraryPath.empty()) return true;
  std::wstring path = libraryPath;
  normalizeSeparators(path, false);
  HMODULE library = LoadLibraryW(path.c_str());
  if (library == nullptr) {
    logLine("ASUPlugin cannot be loaded: %s", path);
    return false;
  }
  logLine("ASUPlugin execution: %s", path);
  const auto initialize =
      reinterpret_cast<PluginInitializeFunction>(reinterpret_cast<void*>(GetProcAddress(library, "initialize")));
  const auto finalize =
      reinterpret_cast<PluginFinalizeFunction>(reinterpret_cast<void*>(GetProcAddress(library, "finalize")));
  const auto getPlugin =
      reinterpret_cast<GetPluginFunction>(reinterpret_cast<void*>(GetProcAddress(library, "getPlugin")));
  if (initialize != nullptr) {
    logLine("ASUPlugin execution:call to initializeFunc.");
    initialize();
  } else {
    logLine("ASUPlugin does not have initializeFunc.");
  }
  bool result = true;
  if (getPlugin != nullptr) {
    if (IASUPlugin* plugin = getPlugin()) {
      logLine("ASUPlugin execution: call to execute.");
      result = plugin->execute(&script, this);
      logLine("ASUPlugin, 'execute' function returned %s.", result ? "True" : "False");
    } else {
      logLine("ASUPlugin, getPluginFunc returned a NULL interface.");
    }
  } else {
    logLine("ASUPlugin does not have getPluginFunc.");
  }
  if (finalize != nullptr) {
    logLine("ASUPlugin execution:call to finalizeFunc.");
    finalize();
  } else {
    logLine("ASUPlugin does not have finalizeFunc.");
  }
  FreeLibrary(library);
  return result;
}

bool ASUScriptExecutor::removeObsoleteFiles(const std::wstring& folder) {
  const std::wstring base = folderWithSlash(folder);
  for (const wchar_t* name : kObsoleteFiles)
    if (deleteFile(base + name) == FileUtils::Failed) return false;
  return true;
}

bool ASUScriptExecutor::mergeFolders(const std::wstring& folderA, const std::wstring& folderB,
                                     const std::wstring& target) {
  return FileUtils::isDirectory(folderA) && FileUtils::isDirectory(folderB) &&
         FileUtils::copyFolderFiles(folderA, target) == FileUtils::Done &&
         FileUtils::copyFolderFiles(folderB, target) == FileUtils::Done && FileUtils::deleteDir(folderA) &&
         FileUtils::deleteDir(folderB);
}

void ASUScriptExecutor::installDictionaries(const std::wstring& sourceFolder) {
  const std::wstring allUsers = FileUtils::getAllUsersProfileFolder();
  if (allUsers.empty()) {
    // Without it the folder would be made below the current one.
    logLine("installDictionaries: ALLUSERSPROFILE is not set; the dictionaries are not installed.");
    return;
  }
  const std::wstring perUser = folderWithSlash(FileUtils::getUserProfileFolder()) + kDictionaryFolder;
  const std::wstring shared = folderWithSlash(allUsers) + kDictionaryFolder;
  for (const std::wstring& folder : {perUser, shared}) {
    std::vector<FileUtils::DirEntry> entries;
    // "." and ".." and anything else: the dictionaries exist already.
    if (FileUtils::listDir(folder, L"*", entries) && entries.size() >= 3) return;
  }
  if (FileUtils::createDirectories(shared) != 0 || !FileUtils::isDirectory(sourceFolder)) return;
  FileUtils::AutoFileLock lock(folderWithSlash(shared) + L"copying");
  // The source is all there is of the dictionaries until they are copied.
  if (!lock.isLocked()) {
    logLine("installDictionaries: the folder is being copied by another process: %s", shared);
    return;
  }
  if (FileUtils::copyFolderFiles(sourceFolder, shared) != FileUtils::Done) {
    logLine("installDictionaries: unable to copy %s to %s", sourceFolder, shared);
    return;
  }
  deleteDir(sourceFolder);
}

}  // namespace ASUScriptEngine
