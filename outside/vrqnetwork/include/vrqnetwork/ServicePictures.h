#pragma once
// The simulated service's own pictures (of its users) and the spell-check
// dictionaries it offers, served as a server would serve them over https:
// "https://<domain>/pictures/<name>" and "https://<domain>/dictionaries/<name>"
// for a domain of the scenario's users, read from the "pictures" and
// "dictionaries" folders beside the scenario file. A name is letters,
// digits, '.', '-' and '_', and does not start with '.', so no address
// reaches outside its folder. The data library's file cache and spell
// checker read them through these instead of fetching them.

#include <set>
#include <string>

namespace VRQ {
namespace Net {

// The folder and the domains the pictures are served for; an empty folder
// serves none.
void servePictures(const std::wstring& folder, const std::set<std::wstring>& domains);
// The bytes of the picture at `url`: false for an address that is not one
// of the service's pictures, for a name that is not allowed and for a
// missing file.
bool readServicePicture(const std::wstring& url, std::string& bytes);

// The same for the dictionaries' files.
void serveDictionaries(const std::wstring& folder, const std::set<std::wstring>& domains);
bool readServiceDictionary(const std::wstring& url, std::string& bytes);

}  // namespace Net
}  // namespace VRQ
