/*
 * Gives a test its own package, source tree and install target, and reads the outcome back from
 * the disk and the registry. The constructor writes the demo sources and demo.msi into one scratch
 * folder and registers recorder_ as the external handler, so the messages of a later install()
 * gather there. The handler and the log are settings of the process, not of the fixture, so the
 * destructor clears both.
 */
#include "platform/msi/MsiFixture.h"

#include <dirent.h>
#include <sys/stat.h>

#include <kernel/registry.h>
#include <kernel/utf8.h>

namespace MsiTest {

int WINAPI Recorder::handler(LPVOID context, UINT type, LPCWSTR text) {
  Recorder* self = static_cast<Recorder*>(context);
  // The top byte is the kind, the low 24 bits the flags: 0x01000010 gives kind 0x01000000 and
  // flags 16. A null text becomes an empty string, as a wstring cannot be built from a null
  // pointer.
  self->messages.push_back(Message{type & 0xFF000000u, type & 0x00FFFFFFu, text ? text : L""});
  // The count goes up before the comparison, so the default cancelAt of 0 matches no message.
  if ((type & 0xFF000000u) == INSTALLMESSAGE_PROGRESS && ++self->progressSeen == self->cancelAt) return 2;
  return 1;
}

namespace {
void walk(const std::string& root, const std::string& relative, std::map<std::string, std::string>& out) {
  DIR* dir = ::opendir((root + "/" + relative).c_str());
  if (dir == nullptr) return;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = relative.empty() ? name : relative + "/" + name;
    struct stat info {};
    ::lstat((root + "/" + path).c_str(), &info);
    // lstat describes a link itself, so the walk does not descend through a link and cannot run in
    // circles.
    if (S_ISDIR(info.st_mode)) {
      out[path + "/"] = "";
      walk(root, path, out);
    } else {
      out[path] = VRQTest::readFile(root + "/" + path);
    }
  }
  ::closedir(dir);
}
}  // namespace

std::map<std::string, std::string> tree(const std::string& folder) {
  std::map<std::string, std::string> out;
  walk(folder, "", out);
  return out;
}

MsiRun::MsiRun() {
  writeDemoSources(source_.path());
  writePackage(source_.file("demo.msi"), demoDescription());
  MsiSetExternalUIW(&Recorder::handler, 0x3F9F, &recorder_);
}

MsiRun::~MsiRun() {
  // The registered context points at recorder_, which is about to be destroyed.
  MsiSetExternalUIW(nullptr, 0, nullptr);
  MsiEnableLogW(0, nullptr, 0);
}

std::wstring MsiRun::package() const { return win::fromUtf8(source_.file("demo.msi")); }

std::wstring MsiRun::installDir() const { return win::fromUtf8(prefix_.path() + "/"); }

UINT MsiRun::install(const std::string& properties) {
  const std::wstring line = L"ACTION=INSTALL INSTALLDIR=\"" + installDir() + L"\" " + win::fromUtf8(properties);
  return MsiInstallProductW(package().c_str(), line.c_str());
}

std::wstring MsiRun::registryText(HKEY root, const wchar_t* key, const wchar_t* name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return L"<no key>";
  wchar_t data[512] = {};
  // Leaves the last, zeroed element out, so a value stored without a terminator still ends.
  DWORD size = sizeof data - sizeof(wchar_t);
  DWORD type = 0;
  const LSTATUS status = RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<LPBYTE>(data), &size);
  RegCloseKey(opened);
  return status == ERROR_SUCCESS ? std::wstring(data) : L"<no value>";
}

DWORD MsiRun::registryNumber(HKEY root, const wchar_t* key, const wchar_t* name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return 0xFFFFFFFF;
  DWORD value = 0;
  DWORD size = sizeof value;
  const LSTATUS status = RegQueryValueExW(opened, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(opened);
  return status == ERROR_SUCCESS ? value : 0xFFFFFFFF;
}

}  // namespace MsiTest
