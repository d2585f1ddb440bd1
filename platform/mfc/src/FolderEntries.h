#pragma once
// What the file and folder choosers list: the entries of one local folder.

#include <string>
#include <vector>

namespace mfc {
namespace detail {

struct FolderEntry {
  std::wstring name;
  bool folder;
};

// Folders first, then files matching one of `patterns` (none: every file),
// each group by name without case; hidden entries (a leading point) are
// left out. An unreadable folder lists nothing.
std::vector<FolderEntry> listFolder(const std::wstring& folder, bool foldersOnly,
                                    const std::vector<std::wstring>& patterns);
bool isFolder(const std::wstring& path);
// The folder above; the root stays the root.
std::wstring parentFolder(const std::wstring& folder);
// `name` when it is absolute, else the two joined by one slash.
std::wstring joinPath(const std::wstring& folder, const std::wstring& name);
std::wstring currentFolder();
std::wstring homeFolder();
// "*.txt;*.log" into its patterns.
std::vector<std::wstring> splitPatterns(const std::wstring& patterns);

// The entry shown for the folder above the one listed.
extern const wchar_t kParentEntry[];

}  // namespace detail
}  // namespace mfc
