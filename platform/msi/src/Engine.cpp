// The installation engine: installs a package's files and registry values
// into the prefix its directories name, records them with the product for
// repair and removal, and tells the external handler what it does in the
// installer's message texts. Everything it changes is undone when the run
// fails or is cancelled.

#include "Engine.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <fstream>
#include <mutex>
#include <random>

#include <kernel/elevation.h>
#include <kernel/files.h>
#include <kernel/paths.h>
#include <kernel/pathrules.h>
#include <kernel/registry.h>
#include <kernel/utf8.h>

#include "Log.h"
#include "Objects.h"

namespace msi {
namespace {

const int kTicksPerFile = 1000;

std::wstring withSlash(std::wstring path) {
  if (!path.empty() && path.back() != L'/' && path.back() != L'\\') path += L'/';
  return path;
}

// "short|long" names give their long form; "target:source" their target
// (or source) part.
std::wstring namePart(const std::wstring& defaultDir, bool source) {
  std::wstring part = defaultDir;
  const std::size_t colon = part.find(L':');
  if (colon != std::wstring::npos) part = source ? part.substr(colon + 1) : part.substr(0, colon);
  const std::size_t bar = part.find(L'|');
  if (bar != std::wstring::npos) part = part.substr(bar + 1);
  return part;
}

bool readFileCrc(const std::string& path, unsigned long& size, unsigned long& crc) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  crc = crc32(0, nullptr, 0);
  size = 0;
  unsigned char chunk[65536];
  ssize_t n;
  while ((n = ::read(fd, chunk, sizeof chunk)) > 0) {
    crc = crc32(crc, chunk, static_cast<uInt>(n));
    size += static_cast<unsigned long>(n);
  }
  ::close(fd);
  return n == 0;
}

// What a setup program found of the files it unpacked for a temporary
// source, each checked against its archive's CRC as it was inflated:
// "name|size|crc" lines, names relative to the package's folder. The repair
// records take these values rather than read every file again.
const char kSourceChecksums[] = "SourceFiles.crc";

struct Checksum {
  unsigned long size = 0;
  unsigned long crc = 0;
};

std::map<std::string, Checksum> readSourceChecksums(const std::string& sourceFolder) {
  std::map<std::string, Checksum> checksums;
  std::ifstream in(sourceFolder + kSourceChecksums, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t second = line.rfind('|');
    const std::size_t first = second == std::string::npos || second == 0 ? std::string::npos : line.rfind('|', second - 1);
    if (first == std::string::npos || first == 0) continue;
    char* end = nullptr;
    Checksum checksum;
    checksum.size = std::strtoul(line.c_str() + first + 1, &end, 10);
    if (end != line.c_str() + second) continue;
    checksum.crc = std::strtoul(line.c_str() + second + 1, &end, 10);
    if (end == line.c_str() + second + 1 || *end != 0) continue;
    checksums[line.substr(0, first)] = checksum;
  }
  return checksums;
}

// Rows of a table as texts by column name; false when it cannot be read.
typedef std::map<std::string, std::wstring> Row;
bool readTable(sqlite3* db, const std::string& sql, std::vector<Row>& rows, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    Row row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const unsigned char* text = sqlite3_column_text(statement, i);
      row[sqlite3_column_name(statement, i)] = text ? win::fromUtf8(reinterpret_cast<const char*>(text)) : L"";
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  if (step != SQLITE_DONE) error = sqlite3_errmsg(db);
  return step == SQLITE_DONE;
}

// "[Name]" parts replaced by properties (directories are properties too).
std::wstring formatted(const std::wstring& text, const std::map<std::wstring, std::wstring>& properties) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'[') {
      const std::size_t end = text.find(L']', i);
      if (end != std::wstring::npos) {
        auto it = properties.find(text.substr(i + 1, end - i - 1));
        if (it != properties.end()) out += it->second;
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The shell's folders that packages place shortcuts in: the desktop and the
// session's autostart folder, as the desktop environment names them.
std::wstring homeFolder(const char* variable, const char* below) {
  const char* named = std::getenv(variable);
  if (named != nullptr && *named != 0) return withSlash(win::fromUtf8(named));
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == 0) return std::wstring();
  return withSlash(win::fromUtf8(std::string(home) + below));
}

std::string cacheName() {
  std::random_device device;
  char name[16];
  std::snprintf(name, sizeof name, "%08x.msi", device());
  return name;
}

}  // namespace


std::string posix(const std::wstring& path) { return winpath::toPosix(path); }

std::vector<std::wstring> split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) return parts;
    start = end + 1;
  }
}

UINT Run::install(const std::wstring& packagePath, const std::map<std::wstring, std::wstring>& commandLine) {
  sendMessage(INSTALLMESSAGE_INITIALIZE, L"");
  return finish(runInstall(packagePath, commandLine));
}

UINT Run::reinstall(Product& product, DWORD mode) {
  sendMessage(INSTALLMESSAGE_INITIALIZE, L"");
  return finish(runReinstall(product, mode));
}

UINT Run::finish(UINT result) {
  if (result == ERROR_SUCCESS && cancelled_) result = ERROR_INSTALL_USEREXIT;
  if (result != ERROR_SUCCESS) {
    rollback();
  } else if (reboot_) {
    result = ERROR_SUCCESS_REBOOT_REQUIRED;
  }
  sendMessage(INSTALLMESSAGE_TERMINATE, L"");
  return result;
}

// The package copied into the installer cache and opened there, with the
// transforms applied to the copy; the original is never written.
UINT Run::openWorkingCopy(const std::wstring& packagePath, const std::string& sourceFolder,
                          const std::map<std::wstring, std::wstring>& given,
                          std::map<std::wstring, std::wstring>& properties, Database& db, std::wstring& cached) {
  const std::wstring windows = windowsFolder();
  const std::wstring cacheFolder = withSlash(windows) + L"Installer/";
  if (windows.empty() || !makeFolders(posix(cacheFolder), nullptr)) {
    fail(ERROR_INSTALL_FAILURE, L"Error 1310. Error writing to file: " + cacheFolder);
    return ERROR_INSTALL_FAILURE;
  }
  cached = cacheFolder + win::fromUtf8(cacheName());
  if (!copyFile(posix(packagePath), posix(cached), nullptr)) {
    fail(ERROR_INSTALL_FAILURE, L"Error 1310. Error writing to file: " + cached);
    return ERROR_INSTALL_FAILURE;
  }
  std::string error;
  if (db.open(posix(cached), 2, error) != ERROR_SUCCESS) {
    fail(ERROR_INSTALL_PACKAGE_INVALID, L"Error 1620. " + win::fromUtf8(error));
    return ERROR_INSTALL_PACKAGE_INVALID;
  }
  // The copy is this run's own, made just now and read by nothing else
  // until the run has ended, and a failed run removes it: a journal on disk
  // and a wait for the disk at each transform's rows (four syncs, tens of
  // milliseconds on a busy disk) would guard nothing another process relies
  // on. The package copy and the product's record are not synced either.
  // A statement that fails still takes back its own rows (the journal kept
  // in memory).
  sqlite3_exec(db.db, "PRAGMA journal_mode=MEMORY", nullptr, nullptr, nullptr);
  sqlite3_exec(db.db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  for (const std::wstring& transform : split(properties[L"TRANSFORMS"], L';')) {
    if (transform.empty()) continue;
    const std::string path = transform.find(L'/') == 0 ? posix(transform) : sourceFolder + posix(transform);
    struct stat info {};
    const std::string attach = "ATTACH DATABASE ? AS mst";
    sqlite3_stmt* statement = nullptr;
    bool applied = ::stat(path.c_str(), &info) == 0 &&
                   sqlite3_prepare_v2(db.db, attach.c_str(), -1, &statement, nullptr) == SQLITE_OK;
    if (applied) {
      sqlite3_bind_text(statement, 1, path.c_str(), -1, SQLITE_TRANSIENT);
      applied = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    std::vector<Row> tables;
    applied = applied && readTable(db.db, "SELECT name FROM mst.sqlite_master WHERE type='table'", tables, error);
    for (const Row& table : tables) {
      const std::string name = win::toUtf8(table.at("name"));
      if (name.find('`') != std::string::npos) {
        applied = false;
        break;
      }
      // A transform's rows replace the package's rows of the same key.
      const std::string copy = "INSERT OR REPLACE INTO main.`" + name + "` SELECT * FROM mst.`" + name + "`";
      applied = applied && sqlite3_exec(db.db, copy.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_exec(db.db, "DETACH DATABASE mst", nullptr, nullptr, nullptr);
    if (!applied) {
      fail(ERROR_INSTALL_TRANSFORM_FAILURE,
           L"Error 1624. Error applying transforms. Verify that the specified transform paths are valid: " + transform);
      return ERROR_INSTALL_TRANSFORM_FAILURE;
    }
    // The transform may change properties too.
    std::vector<Row> changed;
    readTable(db.db, "SELECT `Property`, `Value` FROM `Property`", changed, error);
    for (const Row& row : changed) {
      if (!given.count(row.at("Property"))) properties[row.at("Property")] = row.at("Value");
    }
  }

  return ERROR_SUCCESS;
}

// Directories: a property of a directory's name places it; the others lie
// below their parents. The source tree mirrors them beside the package.
UINT Run::placeDirectories(Database& db, const std::string& sourceFolder,
                           std::map<std::wstring, std::wstring>& properties,
                           std::map<std::wstring, std::wstring>& targets, std::map<std::wstring, std::wstring>& sources) {
  std::string error;
  std::vector<Row> rows;
  if (!readTable(db.db, "SELECT `Directory`, `Directory_Parent`, `DefaultDir` FROM `Directory`", rows, error)) {
    fail(ERROR_INSTALL_PACKAGE_INVALID, L"Error 1620. " + win::fromUtf8(error));
    return ERROR_INSTALL_PACKAGE_INVALID;
  }
  std::map<std::wstring, Directory> directories;
  for (const Row& row : rows) {
    directories[row.at("Directory")] = Directory{row.at("Directory_Parent"), namePart(row.at("DefaultDir"), false),
                                                 namePart(row.at("DefaultDir"), true)};
  }
  std::function<bool(const std::wstring&, int)> resolve = [&](const std::wstring& name, int depth) -> bool {
    if (targets.count(name)) return true;
    auto it = directories.find(name);
    if (it == directories.end() || depth > 64) return false;
    const Directory& d = it->second;
    const bool root = d.parent.empty() || d.parent == name;
    std::wstring target;
    std::wstring source;
    if (!root && !resolve(d.parent, depth + 1)) return false;
    if (root) {
      target = properties.count(name) ? properties[name] : properties[L"ROOTDRIVE"];
      if (target.empty()) target = win::fromUtf8(win::userDataFolder() + "/Program Files/");
      source = win::fromUtf8(sourceFolder);
    } else {
      target = withSlash(targets[d.parent]) + (d.target == L"." ? L"" : d.target);
      source = withSlash(sources[d.parent]) + (d.source == L"." ? L"" : d.source);
    }
    auto configured = properties.find(name);
    if (!root && configured != properties.end() && !configured->second.empty()) target = configured->second;
    targets[name] = withSlash(target);
    sources[name] = withSlash(source);
    return true;
  };
  for (const auto& entry : directories) {
    if (!resolve(entry.first, 0)) {
      fail(ERROR_INSTALL_PACKAGE_INVALID, L"Error 1620. The directory " + entry.first + L" has no root.");
      return ERROR_INSTALL_PACKAGE_INVALID;
    }
  }
  for (const auto& entry : targets) properties[entry.first] = entry.second;

  return ERROR_SUCCESS;
}

UINT Run::runInstall(const std::wstring& packagePath, std::map<std::wstring, std::wstring> properties) {
  const std::map<std::wstring, std::wstring> given = properties;
  std::shared_ptr<Package> package;
  std::string error;
  UINT opened = loadPackage(packagePath, package, error);
  if (opened != ERROR_SUCCESS) {
    fail(opened, L"Error " + std::to_wstring(opened) + L". This installation package could not be opened: " +
                     win::fromUtf8(error));
    return opened;
  }
  for (const auto& entry : package->properties) properties.emplace(entry.first, entry.second);
  const std::wstring desktop = homeFolder("XDG_DESKTOP_DIR", "/Desktop");
  if (!desktop.empty()) properties.emplace(L"DesktopFolder", desktop);
  const std::wstring config = homeFolder("XDG_CONFIG_HOME", "/.config");
  if (!config.empty()) properties.emplace(L"StartupFolder", config + L"autostart/");
  const std::wstring productCode = properties[L"ProductCode"];
  if (!isProductCode(productCode)) {
    fail(ERROR_INSTALL_PACKAGE_INVALID, L"Error 1620. The package has no valid ProductCode property.");
    return ERROR_INSTALL_PACKAGE_INVALID;
  }
  const bool machine = properties[L"ALLUSERS"] == L"1" || properties[L"ALLUSERS"] == L"2";
  const std::wstring sid = machine ? std::wstring(kMachineSid) : currentUserSid();

  // Language and code page, caption, cancel button.
  sendMessage(INSTALLMESSAGE_COMMONDATA, L"1: 0 2: " +
                                             (properties[L"ProductLanguage"].empty() ? std::wstring(L"1033")
                                                                                     : properties[L"ProductLanguage"]) +
                                             L" 3: 1252 ");
  sendMessage(INSTALLMESSAGE_COMMONDATA, L"1: 1 2: " + properties[L"ProductName"] + L" ");
  sendMessage(INSTALLMESSAGE_COMMONDATA, L"1: 2 2: 1 ");

  Product existing;
  if (properties[L"REMOVE"] == L"ALL") {
    // Removal finds the product in the user's context or the machine's.
    if (!readProduct(sid, productCode, existing) && !readProduct(kMachineSid, productCode, existing)) {
      fail(ERROR_UNKNOWN_PRODUCT, L"Error 1605. This action is only valid for products that are currently installed.");
      return ERROR_UNKNOWN_PRODUCT;
    }
    return runRemove(existing);
  }

  const std::string sourceFolder = posix(packagePath.substr(0, packagePath.find_last_of(L"/\\") + 1));
  std::wstring cached;
  Database db;
  const UINT copied = openWorkingCopy(packagePath, sourceFolder, given, properties, db, cached);
  if (copied != ERROR_SUCCESS) return copied;

  for (const char* table : {"Directory", "Component", "Feature", "FeatureComponents", "File"}) {
    if (!db.hasTable(table)) {
      fail(ERROR_INSTALL_PACKAGE_INVALID,
           L"Error 1620. The package has no " + win::fromUtf8(table) + L" table.");
      return ERROR_INSTALL_PACKAGE_INVALID;
    }
  }

  std::map<std::wstring, std::wstring> targets;
  std::map<std::wstring, std::wstring> sources;
  const UINT placed = placeDirectories(db, sourceFolder, properties, targets, sources);
  if (placed != ERROR_SUCCESS) return placed;

  // The components of the features that install, whose conditions hold.
  std::vector<Row> features;
  std::vector<Row> links;
  std::vector<Row> components;
  std::vector<Row> files;
  std::vector<Row> registry;
  std::vector<Row> sequence;
  const bool readAll =
      readTable(db.db, "SELECT `Feature`, `Level` FROM `Feature`", features, error) &&
      readTable(db.db, "SELECT `Feature_`, `Component_` FROM `FeatureComponents`", links, error) &&
      readTable(db.db, "SELECT `Component`, `Directory_`, `Condition` FROM `Component`", components, error) &&
      readTable(db.db, "SELECT `File`, `Component_`, `FileName`, `Sequence` FROM `File` ORDER BY `Sequence`", files,
                error) &&
      (!db.hasTable("Registry") ||
       readTable(db.db, "SELECT `Root`, `Key`, `Name`, `Value`, `Component_` FROM `Registry`", registry, error)) &&
      (!db.hasTable("InstallExecuteSequence") ||
       readTable(db.db, "SELECT `Action`, `Condition`, `Sequence` FROM `InstallExecuteSequence` ORDER BY `Sequence`",
                 sequence, error));
  if (!readAll) {
    fail(ERROR_INSTALL_PACKAGE_INVALID, L"Error 1620. " + win::fromUtf8(error));
    return ERROR_INSTALL_PACKAGE_INVALID;
  }
  const long installLevel = properties.count(L"INSTALLLEVEL") ? std::wcstol(properties[L"INSTALLLEVEL"].c_str(), nullptr, 10) : 1;
  std::map<std::wstring, bool> featureOn;
  for (const Row& f : features) {
    const long level = std::wcstol(f.at("Level").c_str(), nullptr, 10);
    featureOn[f.at("Feature")] = level > 0 && level <= installLevel;
  }
  std::map<std::wstring, bool> componentOn;
  std::map<std::wstring, std::wstring> componentDirectory;
  for (const Row& c : components) {
    componentDirectory[c.at("Component")] = c.at("Directory_");
    componentOn[c.at("Component")] = false;
  }
  for (const Row& link : links) {
    if (featureOn[link.at("Feature_")] && componentDirectory.count(link.at("Component_")))
      componentOn[link.at("Component_")] = true;
  }
  for (const Row& c : components) {
    if (componentOn[c.at("Component")] && !evaluateCondition(c.at("Condition"), properties))
      componentOn[c.at("Component")] = false;
  }

  Product product;
  product.code = productCode;
  product.sid = sid;
  product.context = machine ? MSIINSTALLCONTEXT_MACHINE : MSIINSTALLCONTEXT_USERUNMANAGED;
  product.info[L"State"] = L"5";
  product.info[L"VersionString"] = properties[L"ProductVersion"];
  product.info[L"Language"] = properties[L"ProductLanguage"];
  product.info[L"ProductName"] = properties[L"ProductName"];
  product.info[L"InstallLocation"] = properties.count(L"INSTALLDIR") ? properties[L"INSTALLDIR"] : L"";
  product.info[L"LocalPackage"] = cached;
  product.info[L"InstallSource"] = win::fromUtf8(sourceFolder);

  struct Work {
    std::wstring key, source, target, directory;
  };
  std::vector<Work> work;
  for (const Row& f : files) {
    const std::wstring& component = f.at("Component_");
    if (!componentOn[component]) continue;
    const std::wstring directory = componentDirectory[component];
    const std::wstring name = namePart(f.at("FileName"), false);
    work.push_back(Work{f.at("File"), sources[directory] + name, targets[directory] + name, targets[directory]});
  }
  std::vector<std::wstring> values;
  for (const Row& r : registry) {
    if (!componentOn[r.at("Component_")]) continue;
    std::wstring root = r.at("Root");
    if (root == L"-1") root = machine ? L"2" : L"1";
    std::wstring value = r.at("Value");
    std::wstring type = L"s";
    if (value.size() > 1 && value[0] == L'#' && value[1] != L'#' && value[1] != L'x' && value[1] != L'%') {
      type = L"d";
      value = value.substr(1);
    }
    values.push_back(root + L"|" + formatted(r.at("Key"), properties) + L"|" + formatted(r.at("Name"), properties) +
                     L"|" + type + L"|" + formatted(value, properties));
  }

  // REBOOT=Force asks for a restart whatever the sequence does.
  const std::wstring reboot = properties[L"REBOOT"];
  if (!reboot.empty() && (reboot[0] == L'F' || reboot[0] == L'f')) reboot_ = true;
  if (sequence.empty()) {
    for (const wchar_t* name : {L"InstallFiles", L"WriteRegistryValues", L"RegisterProduct"})
      sequence.push_back(Row{{"Action", name}, {"Condition", L""}, {"Sequence", L"0"}});
  }
  // Ticks: one unit per file and per registry value.
  const long total = static_cast<long>(work.size() + values.size()) * kTicksPerFile;
  if (!progress(L"1: 0 2: " + std::to_wstring(total) + L" 3: 0 4: 0 ")) return ERROR_INSTALL_USEREXIT;
  // A package whose files were unpacked beside it for this run alone (a
  // setup program's private folder) has them moved into place, not copied.
  const bool moveSources = properties[L"TemporarySource"] == L"1";
  const std::map<std::string, Checksum> checked =
      moveSources ? readSourceChecksums(sourceFolder) : std::map<std::string, Checksum>();

  for (const Row& step : sequence) {
    const std::wstring& name = step.at("Action");
    if (!evaluateCondition(step.at("Condition"), properties)) continue;
    if (name == L"InstallFiles") {
      if (!action(name, L"Copying new files")) return ERROR_INSTALL_USEREXIT;
      if (!progress(L"1: 1 2: " + std::to_wstring(kTicksPerFile) + L" 3: 1 ")) return ERROR_INSTALL_USEREXIT;
      for (const Work& w : work) {
        sendMessage(INSTALLMESSAGE_ACTIONDATA, L"File: " + w.target.substr(w.directory.size()) +
                                                   L",  Directory: " + w.directory);
        // The source looked at once: its own entry for the move, and what it
        // names when it is a link.
        struct stat own {};
        struct stat info {};
        const std::string sourcePath = posix(w.source);
        const bool found = ::lstat(sourcePath.c_str(), &own) == 0 &&
                           (!S_ISLNK(own.st_mode) ? (info = own, true) : ::stat(sourcePath.c_str(), &info) == 0);
        if (!found) {
          fail(ERROR_INSTALL_FAILURE, L"Error 1308. Source file not found: " + w.source);
          return ERROR_INSTALL_FAILURE;
        }
        bool inUse = false;
        if (!makeFolders(posix(w.directory), &product.folders) ||
            !copyFile(sourcePath, posix(w.target), &inUse, moveSources, &own)) {
          fail(ERROR_INSTALL_FAILURE, L"Error 1310. Error writing to file: " + w.target +
                                          L". Verify that you have access to that directory.");
          return ERROR_INSTALL_FAILURE;
        }
        if (inUse) reboot_ = true;
        unsigned long size = 0;
        unsigned long crc = 0;
        const std::string& source = sourcePath;
        const auto known = source.compare(0, sourceFolder.size(), sourceFolder) == 0
                               ? checked.find(source.substr(sourceFolder.size()))
                               : checked.end();
        if (known != checked.end() && static_cast<unsigned long>(info.st_size) == known->second.size) {
          size = known->second.size;
          crc = known->second.crc;
        } else {
          readFileCrc(posix(w.target), size, crc);
        }
        product.files.push_back(w.target + L"|" + w.source + L"|" + std::to_wstring(size) + L"|" +
                                std::to_wstring(crc));
        if (!progress(L"1: 2 2: " + std::to_wstring(kTicksPerFile) + L" 3: 0 ")) return ERROR_INSTALL_USEREXIT;
      }
    } else if (name == L"WriteRegistryValues") {
      if (!action(name, L"Writing system registry values")) return ERROR_INSTALL_USEREXIT;
      for (const std::wstring& value : values) {
        sendMessage(INSTALLMESSAGE_ACTIONDATA, L"Key: " + split(value, L'|')[1] + L", Name: " + split(value, L'|')[2]);
        if (!setRegistryValue(value)) {
          fail(ERROR_INSTALL_FAILURE, L"Error 1406. Could not write value " + split(value, L'|')[2] + L" to key " +
                                          split(value, L'|')[1] + L".");
          return ERROR_INSTALL_FAILURE;
        }
        product.registry.push_back(value);
        if (!progress(L"1: 2 2: " + std::to_wstring(kTicksPerFile) + L" 3: 0 ")) return ERROR_INSTALL_USEREXIT;
      }
    } else if (name == L"RegisterProduct" || name == L"PublishProduct") {
      if (!action(name, L"Registering product")) return ERROR_INSTALL_USEREXIT;
    } else if (name == L"ScheduleReboot" || name == L"ForceReboot") {
      if (!action(name, L"Scheduling reboot operation")) return ERROR_INSTALL_USEREXIT;
      reboot_ = true;
    } else if (name == L"CostInitialize" || name == L"FileCost" || name == L"CostFinalize" ||
               name == L"InstallValidate" || name == L"InstallInitialize" || name == L"InstallFinalize" ||
               name == L"ProcessComponents" || name == L"PublishFeatures" || name == L"RegisterUser") {
      if (!action(name, L"")) return ERROR_INSTALL_USEREXIT;
    } else {
      sendMessage(INSTALLMESSAGE_INFO, L"Skipping action: " + name + L" (not supported by this installer)");
    }
  }

  Product previous;
  const bool hadPrevious = readProduct(sid, productCode, previous);
  if (!writeProduct(product)) {
    fail(ERROR_INSTALL_FAILURE, L"Error 1402. Could not open key for the product " + productCode + L".");
    return ERROR_INSTALL_FAILURE;
  }
  undo_.push_back([hadPrevious, previous, sid, productCode] {
    if (hadPrevious) {
      writeProduct(previous);
    } else {
      deleteProduct(sid, productCode);
    }
  });
  if (hadPrevious && previous.info.at(L"LocalPackage") != cached) ::unlink(posix(previous.info.at(L"LocalPackage")).c_str());
  sendMessage(INSTALLMESSAGE_INFO, L"Product: " + properties[L"ProductName"] + L" -- Installation completed successfully.");
  return ERROR_SUCCESS;
}

UINT Run::runRemove(Product& product) {
  const long total = static_cast<long>(product.files.size() + product.registry.size()) * kTicksPerFile;
  if (!progress(L"1: 0 2: " + std::to_wstring(total) + L" 3: 0 4: 0 ")) return ERROR_INSTALL_USEREXIT;
  if (!action(L"RemoveFiles", L"Removing files")) return ERROR_INSTALL_USEREXIT;
  for (const std::wstring& file : product.files) {
    const std::wstring target = split(file, L'|')[0];
    sendMessage(INSTALLMESSAGE_ACTIONDATA, L"File: " + target);
    if (!removeFile(posix(target))) {
      fail(ERROR_INSTALL_FAILURE, L"Error 1907. Could not remove file " + target + L".");
      return ERROR_INSTALL_FAILURE;
    }
    if (!progress(L"1: 2 2: " + std::to_wstring(kTicksPerFile) + L" 3: 0 ")) return ERROR_INSTALL_USEREXIT;
  }
  if (!action(L"RemoveRegistryValues", L"Removing system registry values")) return ERROR_INSTALL_USEREXIT;
  for (const std::wstring& value : product.registry) {
    removeRegistryValue(value);
    if (!progress(L"1: 2 2: " + std::to_wstring(kTicksPerFile) + L" 3: 0 ")) return ERROR_INSTALL_USEREXIT;
  }
  // Folders the installation made, innermost first, when nothing else is left in them.
  for (auto it = product.folders.rbegin(); it != product.folders.rend(); ++it) {
    const std::string folder = posix(*it);
    if (::rmdir(folder.c_str()) == 0) undo_.push_back([folder] { ::mkdir(folder.c_str(), 0755); });
  }
  const std::string cached = posix(product.info[L"LocalPackage"]);
  if (!cached.empty()) removeFile(cached);
  if (!deleteProduct(product.sid, product.code)) {
    fail(ERROR_INSTALL_FAILURE, L"Error 1402. Could not remove the product " + product.code + L".");
    return ERROR_INSTALL_FAILURE;
  }
  const Product kept = product;
  undo_.push_back([kept] { writeProduct(kept); });
  sendMessage(INSTALLMESSAGE_INFO, L"Product: " + product.info[L"ProductName"] + L" -- Removal completed successfully.");
  return ERROR_SUCCESS;
}

UINT Run::runReinstall(Product& product, DWORD mode) {
  UINT result = ERROR_SUCCESS;
  const long total = static_cast<long>(product.files.size() + product.registry.size()) * kTicksPerFile;
  if (!progress(L"1: 0 2: " + std::to_wstring(total) + L" 3: 0 4: 0 ") ||
      !action(L"InstallFiles", L"Copying new files")) {
    result = ERROR_INSTALL_USEREXIT;
  }
  const DWORD replaceChanged = REINSTALLMODE_FILEOLDERVERSION | REINSTALLMODE_FILEEQUALVERSION |
                               REINSTALLMODE_FILEEXACT | REINSTALLMODE_FILEVERIFY | REINSTALLMODE_FILEREPLACE;
  for (const std::wstring& file : product.files) {
    if (result != ERROR_SUCCESS) break;
    const std::vector<std::wstring> parts = split(file, L'|');
    if (parts.size() < 4) continue;
    const std::string target = posix(parts[0]);
    unsigned long size = 0;
    unsigned long crc = 0;
    const bool present = readFileCrc(target, size, crc);
    const bool changed = present && (std::to_wstring(size) != parts[2] || std::to_wstring(crc) != parts[3]);
    const bool restore = (!present && (mode & (REINSTALLMODE_FILEMISSING | replaceChanged)) != 0) ||
                         (changed && (mode & replaceChanged) != 0) || (mode & REINSTALLMODE_FILEREPLACE) != 0;
    if (!restore) continue;
    sendMessage(INSTALLMESSAGE_ACTIONDATA, L"File: " + parts[0]);
    bool inUse = false;
    const std::string folder = target.substr(0, target.find_last_of('/') + 1);
    if (!makeFolders(folder, nullptr) || !copyFile(posix(parts[1]), target, &inUse)) {
      fail(ERROR_INSTALL_FAILURE, L"Error 1310. Error writing to file: " + parts[0] + L".");
      result = ERROR_INSTALL_FAILURE;
      break;
    }
    if (inUse) reboot_ = true;
    if (!progress(L"1: 2 2: " + std::to_wstring(kTicksPerFile) + L" 3: 0 ")) result = ERROR_INSTALL_USEREXIT;
  }
  if (result == ERROR_SUCCESS && (mode & (REINSTALLMODE_MACHINEDATA | REINSTALLMODE_USERDATA)) != 0) {
    if (!action(L"WriteRegistryValues", L"Writing system registry values")) result = ERROR_INSTALL_USEREXIT;
    for (const std::wstring& value : product.registry) {
      if (result != ERROR_SUCCESS) break;
      if (!setRegistryValue(value)) {
        fail(ERROR_INSTALL_FAILURE, L"Error 1406. Could not write a registry value.");
        result = ERROR_INSTALL_FAILURE;
      }
    }
  }
  return result;
}

}  // namespace msi

using namespace msi;

namespace {

// One run at a time in the process, as the installer service runs them.
std::mutex& runMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

extern "C" {

UINT WINAPI MsiInstallProductW(LPCWSTR packagePath, LPCWSTR commandLine) {
  if (packagePath == nullptr) return ERROR_INVALID_PARAMETER;
  std::map<std::wstring, std::wstring> properties;
  if (!parseCommandLine(commandLine ? commandLine : L"", properties)) return 1639;  // ERROR_INVALID_COMMAND_LINE
  std::unique_lock<std::mutex> running(runMutex(), std::try_to_lock);
  if (!running.owns_lock()) return ERROR_INSTALL_ALREADY_RUNNING;
  Run run;
  const UINT result = run.install(packagePath, properties);
  win::endProtectedRootsWatch();
  return result;
}

UINT WINAPI MsiReinstallProductW(LPCWSTR productCode, DWORD reinstallMode) {
  if (productCode == nullptr || !isProductCode(productCode)) return ERROR_INVALID_PARAMETER;
  Product product;
  if (!readProduct(currentUserSid(), productCode, product) && !readProduct(kMachineSid, productCode, product))
    return ERROR_UNKNOWN_PRODUCT;
  std::unique_lock<std::mutex> running(runMutex(), std::try_to_lock);
  if (!running.owns_lock()) return ERROR_INSTALL_ALREADY_RUNNING;
  Run run;
  return run.reinstall(product, reinstallMode);
}

}  // extern "C"

