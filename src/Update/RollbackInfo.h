#pragma once
// The rollback information file of a block's rollback folder: its head
// ("From:" and "To:" lines) and its "NewFile:" lines, written as the
// executor writes them and as the helper writes them for it, so that both
// mean the same. One byte per character (characters above 255 cannot be
// stored), lines ending in CR LF.

#include <string>

namespace ASUScriptEngine {

// Creates the file anew with its head; false when it cannot be opened.
bool writeRollbackInfoHead(const std::wstring& file, const std::wstring& fromFolder, const std::wstring& toFolder);
// Appends one "NewFile:" line; false when the file cannot be opened.
bool appendRollbackInfoNewFile(const std::wstring& file, const std::wstring& fileName);

// The folder without its trailing separators: its parent part with every
// separator a "/" and a trailing "/", then "~del_" and its last component.
std::wstring transitionalFolderOf(const std::wstring& folder);

}  // namespace ASUScriptEngine
