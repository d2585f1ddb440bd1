// The rollback store: one folder per block below the rollback root, with the
// files the update replaced and an information file naming the block's
// folders and the files that were new. A run that finds the root at its
// start was interrupted and recovers from it.

#include <kernel/errors.h>

#include "Update/ASUScriptExecutor.h"
#include "Update/Logger.h"
#include "Update/RollbackInfo.h"
#include "Update/ScriptParser.h"
#include "Update/TextHelpers.h"
#include "Update/UpdateScript.h"

namespace ASUScriptEngine {

namespace {

const wchar_t* const kInfoFile = L"~rollbackInfo.txt";

}  // namespace

bool ASUScriptExecutor::createRollbackFolder(FileBlock& block) {
  block.rollbackFolder = rollbackRoot_ + formatText(L"%05d/", rollbackCounter_);
  ++rollbackCounter_;
  if (!createDir(block.rollbackFolder)) {
    const DWORD error = GetLastError();
    logLine("createRollbackFolder, unable to create the folder: %s => %d:%s", block.rollbackFolder,
            static_cast<int>(error), formatSystemError(static_cast<long>(error)));
    return false;
  }
  const std::wstring info = block.rollbackFolder + kInfoFile;
  if (!createRollbackInfoFile(info, block.fromFolder, block.toFolder)) {
    const DWORD error = GetLastError();
    logLine("createRollbackFolder, unable to create the file: %s => %d:%s", info, static_cast<int>(error),
            formatSystemError(static_cast<long>(error)));
    return false;
  }
  return true;
}

bool ASUScriptExecutor::writeFileInfoToRollbackInfoFile(const BlockFile& file, const FileBlock& block) {
  const std::wstring info = block.rollbackFolder + kInfoFile;
  if (addToRollbackInfoFile(info, file.name)) return true;
  const DWORD error = GetLastError();
  logLine("writeFileInfoToRollbackInfoFile, unable to open the file: %s => %d:%s", info, static_cast<int>(error),
          formatSystemError(static_cast<long>(error)));
  return false;
}

bool ASUScriptExecutor::recordNewFolders(const BlockFile& file, FileBlock& block) {
  const std::wstring relative = directoryOf(file.name);
  std::wstring::size_type end = 0;
  bool missing = false;
  while (end != std::wstring::npos) {
    // "" (the block's folder itself), then each folder of the name in turn.
    std::wstring folder = relative.substr(0, end);
    withoutTrailingSlash(folder);
    end = end < relative.size() ? relative.find(L'/', end + 1) : std::wstring::npos;
    if (!missing && FileUtils::isDirectory(block.toFolder + folder)) continue;
    missing = true;
    BlockFile entry;
    entry.name = folder + L"/";
    if (!writeFileInfoToRollbackInfoFile(entry, block)) return false;
    block.newFolders.push_back(folder);
  }
  return true;
}

bool ASUScriptExecutor::removeNewFolders(UpdateScript& script) {
  for (auto block = script.blocks.rbegin(); block != script.blocks.rend(); ++block) {
    for (auto name = block->newFolders.rbegin(); name != block->newFolders.rend(); ++name) {
      const std::wstring folder = block->toFolder + *name;
      if (!FileUtils::isDirectory(folder)) continue;
      std::vector<FileUtils::DirEntry> entries;
      if (!FileUtils::listDir(folder, L"*", entries)) return false;
      bool empty = true;
      for (const FileUtils::DirEntry& entry : entries)
        if (entry.name != L"." && entry.name != L"..") empty = false;
      if (!empty) {
        logLine("Keeping the folder, it holds what the update did not put there: %s", folder);
        continue;
      }
      if (!deleteDir(folder)) {
        logLine("Unable to remove the folder the update made: %s", folder);
        return false;
      }
      logLine("Remove folder: %s", folder);
    }
  }
  return true;
}

bool ASUScriptExecutor::readRollbackFolderInfo(FileBlock& block) {
  const std::wstring info = block.rollbackFolder + kInfoFile;
  std::vector<std::wstring> lines;
  if (!readRollbackInfoLines(info, lines)) {
    const DWORD error = GetLastError();
    logLine("readRollbackFolderInfo, unable to open the file: %s => %d:%s", info, static_cast<int>(error),
            formatSystemError(static_cast<long>(error)));
    return false;
  }
  const std::wstring from = L"From:";
  const std::wstring to = L"To:";
  const std::wstring newFile = L"NewFile:";
  // A tag anywhere in the line counts; its value starts where the tag
  // would end at the line's start.
  auto valueOf = [](const std::wstring& line, const std::wstring& tag) {
    return line.size() > tag.size() ? line.substr(tag.size()) : std::wstring();
  };
  for (const std::wstring& line : lines) {
    if (line.find(from) != std::wstring::npos) block.fromFolder = valueOf(line, from);
    if (line.find(to) != std::wstring::npos) block.toFolder = valueOf(line, to);
    if (line.find(newFile) != std::wstring::npos) {
      BlockFile file;
      file.name = valueOf(line, newFile);
      if (!file.name.empty() && file.name.back() == L'/') {
        file.name.pop_back();
        block.newFolders.push_back(file.name);
        continue;
      }
      file.installed = true;
      file.backedUp = false;
      block.files.push_back(file);
    }
  }
  if (block.fromFolder.empty() || block.toFolder.empty()) {
    logLine("readRollbackFolderInfo, cannot retreive the 'from' and 'to' tags from the file: %s", info);
    return false;
  }
  // Names are joined to it: without its separator the last name would run on.
  withTrailingSlash(block.toFolder);
  // The store is no more trusted than the script it came from: a recovery
  // deletes and puts back files only where an update may change them.
  if (!FileUtils::PathRoots(FileUtils::updateDestinationRoots()).contains(block.toFolder)) {
    logLine("readRollbackFolderInfo, the 'to' folder %s is outside the folders an update may change: %s",
            block.toFolder, info);
    return false;
  }
  const auto leaves = [](std::wstring name) { return leavesFolder(normalizeSeparators(name, true)); };
  for (const BlockFile& file : block.files) {
    if (!leaves(file.name)) continue;
    logLine("readRollbackFolderInfo, the file name %s leaves the block's folders: %s", file.name, info);
    return false;
  }
  for (const std::wstring& folder : block.newFolders) {
    if (!leaves(folder)) continue;
    logLine("readRollbackFolderInfo, the folder name %s leaves the block's folders: %s", folder, info);
    return false;
  }
  return true;
}

bool ASUScriptExecutor::collectRollbackFiles(FileBlock& block, const std::wstring& relativeFolder) {
  logLine("Get rollback file: %s%s", block.rollbackFolder, relativeFolder);
  std::wstring prefix = relativeFolder;
  if (!prefix.empty() && prefix.back() != L'/') prefix += L'/';
  std::vector<FileUtils::DirEntry> entries;
  if (!FileUtils::listDir(block.rollbackFolder + relativeFolder, L"*", entries)) {
    logLine("Unable to get directory files: %s", relativeFolder);
    return false;
  }
  for (const FileUtils::DirEntry& entry : entries) {
    if (entry.name == L"." || entry.name == L".." || entry.name == kInfoFile) continue;
    if (entry.isDirectory) {
      if (!collectRollbackFiles(block, prefix + entry.name)) return false;
      continue;
    }
    BlockFile file;
    file.name = prefix + entry.name;
    file.installed = false;
    file.backedUp = true;
    block.files.push_back(file);
  }
  return true;
}

bool ASUScriptExecutor::readRollbackFolders(UpdateScript& script) {
  std::vector<FileUtils::DirEntry> entries;
  if (!FileUtils::listDir(rollbackRoot_, L"*", entries)) {
    logLine("Unable to get directory files: %s", rollbackRoot_);
    return false;
  }
  for (const FileUtils::DirEntry& entry : entries) {
    if (!entry.isDirectory || entry.name == L"." || entry.name == L"..") continue;
    FileBlock block;
    block.rollbackFolder = rollbackRoot_ + entry.name + L"/";
    if (!readRollbackFolderInfo(block)) {
      // A run ended between making the folder and writing its information
      // file leaves a folder with nothing to restore: it goes, or every
      // later recovery would fail on it. Saved files without their folders
      // cannot be put back, so those keep failing the recovery.
      FileBlock saved;
      saved.rollbackFolder = block.rollbackFolder;
      if (!block.files.empty() || !collectRollbackFiles(saved, std::wstring()) || saved.hasFiles()) return false;
      logLine("Removing the rollback folder without information and saved files: %s", block.rollbackFolder);
      if (!deleteDir(block.rollbackFolder)) return false;
      continue;
    }
    if (!collectRollbackFiles(block, std::wstring())) return false;
    if (block.hasFiles() || !block.newFolders.empty()) script.blocks.push_back(block);
  }
  return true;
}

ProcessResult ASUScriptExecutor::recover(const std::wstring& scriptPath, UpdateScript& script) {
  logLine("Rollback folder detected: %s", rollbackRoot_);
  // For its texts only; a missing or broken script does not stop a recovery.
  parseScript(scriptPath, script);
  script.blocks.clear();
  if (!readRollbackFolders(script)) return ProcessError;
  // Where the interrupted run changed files, it may have been probing.
  for (const FileBlock& block : script.blocks) {
    removeLeftoverProbes(block.toFolder);
    for (const BlockFile& file : block.files)
      if (!directoryOf(file.name).empty()) removeLeftoverProbes(block.toFolder + directoryOf(file.name));
  }
  script.mode = UpdateScript::Recovery;
  return process(script) == ProcessSuccess ? ProcessRecoveryDone : ProcessError;
}

std::wstring ASUScriptExecutor::transitionalFolderOf(const std::wstring& folder) {
  return ASUScriptEngine::transitionalFolderOf(folder);
}

bool ASUScriptExecutor::deleteTransitionalFolder(const std::wstring& rollbackRoot) {
  const std::wstring transitional = transitionalFolderOf(rollbackRoot);
  if (!FileUtils::isDirectory(transitional)) return true;
  logLine("Deleting the transitional restore folder: %s", transitional);
  if (deleteDir(transitional)) return true;
  logLine("Unable to delete %s", transitional);
  return false;
}

bool ASUScriptExecutor::removeRollbackFolder(const std::wstring& rollbackRoot) {
  if (!FileUtils::isDirectory(rollbackRoot)) return true;
  const std::wstring transitional = transitionalFolderOf(rollbackRoot);
  std::wstring root = rollbackRoot;
  withoutTrailingSlash(root);
  if (moveFile(root, transitional) != FileUtils::Done) {
    logLine("Unable to rename the restore folder: %s", rollbackRoot);
    return false;
  }
  logLine("Deleting the transitional restore folder: %s", transitional);
  if (!deleteDir(transitional)) logLine("Unable to delete %s", transitional);
  return true;
}

}  // namespace ASUScriptEngine
