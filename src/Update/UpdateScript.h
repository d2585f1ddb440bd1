#pragma once
// The update script a run works on: what the parser read from the script
// file (ScriptParser.h), the plug-in path a derived executor may set, and
// the mode of the pass.

#include <string>
#include <vector>

#include "Update/JarVerifier.h"
#include "Update/StringTable.h"

namespace ASUScriptEngine {

// A file of a block, relative to the block's source folder ("/" only).
class BlockFile {
 public:
  std::wstring name;
  // Set by the executor and the rollback store.
  bool installed = false;
  bool backedUp = false;

  bool hasName() const { return !name.empty(); }
};

// The files between two checkpoints, copied from one folder to another.
class FileBlock {
 public:
  std::wstring fromFolder;      // "/" separators, a trailing "/"
  std::wstring checkpointPath;  // fromFolder and the checkpoint's file name
  std::wstring toFolder;        // like fromFolder
  std::wstring rollbackFolder;  // filled by the rollback store
  std::vector<BlockFile> files;
  // Folders the update made, relative to toFolder ("" for toFolder itself),
  // outer ones first; recorded in the information file as names ending in
  // "/".
  std::vector<std::wstring> newFolders;

  bool isEmpty() const { return fromFolder.empty() && toFolder.empty() && files.empty(); }
  bool hasFiles() const { return !files.empty(); }
};

// One driver step: a network component installed or removed from its inf.
class NetServiceStep {
 public:
  bool install = true;
  int minMajorVersion = 0;
  int minMinorVersion = 0;
  int driverType = 0;  // 0, the net service, is the only type
  std::wstring infFile;
  unsigned int flags = 0;
  std::wstring componentId;
};

class UpdateScript {
 public:
  enum Mode { Update = 1, Rollback = 2, Recovery = 3 };

  UpdateScript() = default;
  UpdateScript(const UpdateScript&) = delete;
  UpdateScript& operator=(const UpdateScript&) = delete;

  std::wstring icon;
  std::wstring pluginPath;
  std::wstring exec;
  StringTable strings;
  bool installConfirm = false;
  bool execConfirm = false;
  std::vector<FileBlock> blocks;
  int mode = Update;
  std::vector<NetServiceStep> netServiceSteps;
  // Every block's checkpoint archive, checked before anything changes.
  JarVerifier archives;
};

}  // namespace ASUScriptEngine
