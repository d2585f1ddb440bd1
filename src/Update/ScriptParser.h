#pragma once
// The update script's parser. A script is plain text, one keyword line at a
// time ("From:", "To:", "Copy:", "Checkpoint:", ...); its files come in
// blocks that each end at the file that reaches the block's checkpoint
// archive. The parser checks the block structure, fills an UpdateScript and
// hands every checkpoint archive to the script's archive check. The first
// error is written to the engine's log with its line number and ends the
// parse; nothing is shown to the user.

#include <string>

#include "Update/UpdateScript.h"

namespace ASUScriptEngine {

enum ParseResult { ScriptNotOpened = 0, ScriptError = 1, ScriptParsed = 2 };

enum ScriptKeyword {
  KeywordNone,
  KeywordIcon,
  KeywordString,
  KeywordFrom,
  KeywordTo,
  KeywordCopy,
  KeywordExec,
  KeywordInstallConfirm,
  KeywordExecConfirm,
  KeywordVerifyJarFile,
  KeywordCheckpoint,
  KeywordInstallDriver,
  KeywordUninstallDriver,
};

// `script` must be fresh: the parser only adds to it.
ParseResult parseScript(const std::wstring& path, UpdateScript& script);
// The value of an "InstallDriver:" or "UninstallDriver:" line; `install`
// is the caller's to set. False after logging why.
bool parseNetServiceLine(int lineNumber, const std::wstring& value, NetServiceStep& step);
// The line trimmed, its keyword (exact, case included) and the rest trimmed.
ScriptKeyword matchKeyword(const std::string& line, std::string& value);
// A name that would take a file out of its block's folders: absolute (a
// leading "/" or a drive) or with a ".." component. Neither the script nor
// the rollback store is signed, so nothing in them may reach beyond the
// folders they name.
bool leavesFolder(const std::wstring& name);
// Whether fromFolder + copiedName contains the checkpoint name, case and
// the kind of separator aside.
bool checkpointReached(const std::wstring& checkpointName, const std::wstring& copiedName,
                       const std::wstring& fromFolder);

}  // namespace ASUScriptEngine
