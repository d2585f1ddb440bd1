#pragma once
// The rollback information file of a block's rollback folder: its head
// ("From:" and "To:" lines) and its "NewFile:" lines, written as the
// executor writes them and as the helper writes them for it, so that both
// mean the same. UTF-8 (the ANSI code page here), so that every name a
// script may carry can be stored and found again; lines end in CR LF.

#include <string>
#include <vector>

namespace ASUScriptEngine {

// Creates the file anew with its head; false when it cannot be opened.
bool writeRollbackInfoHead(const std::wstring& file, const std::wstring& fromFolder, const std::wstring& toFolder);
// Appends one "NewFile:" line; false when the file cannot be opened.
bool appendRollbackInfoNewFile(const std::wstring& file, const std::wstring& fileName);

// The file's lines without their line ends; false when it cannot be read.
// A line that is not UTF-8 is read one byte per character, as files of
// older versions were written.
bool readRollbackInfoLines(const std::wstring& file, std::vector<std::wstring>& lines);

// The folder without its trailing separators: its parent part with every
// separator a "/" and a trailing "/", then "~del_" and its last component.
std::wstring transitionalFolderOf(const std::wstring& folder);

}  // namespace ASUScriptEngine
