/*
 * Remembers each user's changed contact list in memory and, when a folder is set, in one JSON file
 * a user. `listOf` looks in memory first, then in the user's file, and falls back on the caller's
 * first list; `change` updates memory and then replaces the file. Both use the key user@domain,
 * from which `fileOf` makes the file name, so reading and writing meet at the same place.
 */
#include "ServiceContactLists.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Net {

namespace {

std::wstring keyOf(const std::wstring& user, const std::wstring& domain) { return user + L"@" + domain; }

}  // namespace

std::string ServiceContactLists::fileOf(const std::wstring& key) const {
  // Names come from the scenario: anything but plain name characters is
  // replaced, so that a name never leaves the folder.
  std::string name = toUtf8(key);
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '_' || c == '@';
    if (!plain) c = '_';
  }
  if (name.empty() || name[0] == '.') name = "_" + name;
  return toCurrentCodePage(folder_) + "/" + name + ".json";
}

ServiceContactLists::List ServiceContactLists::listOf(const std::wstring& user, const std::wstring& domain,
                                                      const List& initial) {
  const std::wstring key = keyOf(user, domain);
  auto known = lists_.find(key);
  if (known != lists_.end()) return known->second;
  // `initial` is returned but not stored, so until a change is made the caller's present list
  // counts at each call.
  if (folder_.empty()) return initial;
  std::ifstream in(fileOf(key));
  if (!in) return initial;
  try {
    const nlohmann::json kept = nlohmann::json::parse(in);
    List list;
    for (const nlohmann::json& entry : kept.at("contacts")) {
      list.push_back(XCAPTypes::ListEntry{fromUtf8(entry.at("uri").get<std::string>()),
                                          fromUtf8(entry.value("name", std::string())), L""});
    }
    lists_[key] = list;
    return list;
  } catch (const nlohmann::json::exception& e) {
    // A damaged file: the user starts again from the service's first list.
    VRQ_TRACE_ERROR("Simulated service: the contact list " << fileOf(key) << " is not readable: " << e.what());
    return initial;
  }
}

void ServiceContactLists::change(const std::wstring& user, const std::wstring& domain, const List& list) {
  const std::wstring key = keyOf(user, domain);
  lists_[key] = list;
  if (folder_.empty()) return;
  nlohmann::json kept;
  // Made even for an empty list: without the key, `at("contacts")` would throw at the next run and
  // the deleted contacts would come back from the first list.
  kept["contacts"] = nlohmann::json::array();
  for (const XCAPTypes::ListEntry& entry : list)
    kept["contacts"].push_back({{"uri", toUtf8(entry.uri)}, {"name", toUtf8(entry.displayName)}});
  std::error_code error;
  std::filesystem::create_directories(toCurrentCodePage(folder_), error);
  const std::string file = fileOf(key);
  const std::string written = file + ".new";
  {
    // A new file is created with mode 0600, readable by its owner only, before the stream opens
    // it, as a stream cannot choose the mode. The block's end closes the stream before the rename.
    const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    std::ofstream out(written, std::ios::trunc);
    out << kept.dump(2);
    if (fd < 0 || !out.flush()) {
      VRQ_TRACE_ERROR("Simulated service: cannot keep the contact list in " << written);
      return;
    }
  }
  // Whole or not at all: the old list stays until the new one is complete.
  if (std::rename(written.c_str(), file.c_str()) != 0)
    VRQ_TRACE_ERROR("Simulated service: cannot keep the contact list in " << file);
}

}  // namespace Net
}  // namespace VRQ
