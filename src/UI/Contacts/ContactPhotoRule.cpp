#include "UI/Contacts/ContactPhotoRule.h"

#include <sys/stat.h>

#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace UI {

bool isFileUrl(const std::wstring& url) { return stringStartsWithIgnoreCase(url, L"file:"); }

std::wstring contactPhotoFile(const Data::Directory::Contact& contact, ContactOrigin origin) {
  if (!contact.localPhotoPath.empty()) return contact.localPhotoPath;
  if (!isFileUrl(contact.photoURL)) return std::wstring();
  if (origin != ContactOrigin::Personal) {
    VRQ_TRACE_ERROR("A file URL from the global address book is not opened: " << urlWithoutCredentials(contact.photoURL));
    return std::wstring();
  }
  std::wstring path;
  if (!createPathFromUrl(contact.photoURL, path)) {
    VRQ_TRACE_ERROR("Could not create file path from photo URL: " << urlWithoutCredentials(contact.photoURL));
    return std::wstring();
  }
  // A folder, a device or a pipe named as the photo would hang or mislead
  // the decoder: only a regular file is read.
  struct stat status = {};
  if (::stat(toUtf8(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    VRQ_TRACE_ERROR("The photo URL names no regular file: " << urlWithoutCredentials(contact.photoURL));
    return std::wstring();
  }
  return path;
}

}  // namespace UI
}  // namespace VRQ
