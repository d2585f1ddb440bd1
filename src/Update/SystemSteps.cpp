// The executor's steps that change the system rather than files: a
// library's COM registration and a change to an installed product's cached
// installer package. Each is tried here first and handed to the elevated
// helper when this process lacks the rights.

#include <kernel/accounts.h>
#include <kernel/errors.h>
#include <kernel/formatmessage.h>
#include <kernel/library.h>
#include <kernel/version.h>
#include <msi.h>

#include <deque>
#include <cwctype>
#include <vector>

#include "Update/ASUScriptExecutor.h"
#include "Update/ASUWebService.h"
#include "Update/FileUtils.h"
#include "Update/NetService.h"
#include "Update/UpdateScript.h"
#include "Update/Logger.h"
#include "Update/TextHelpers.h"

namespace ASUScriptEngine {

namespace {

// 0x800700C1: the library is not one this process can load (another
// word size).
const HRESULT kBadExeFormat = static_cast<HRESULT>(0x800700C1L);

// The installer's functions, bound by name from msi.dll once; the library
// stays loaded, as its state is process-wide.
struct Installer {
  decltype(&MsiEnumProductsExW) enumProductsEx = nullptr;
  decltype(&MsiGetProductInfoExW) getProductInfoEx = nullptr;
  decltype(&MsiOpenDatabaseW) openDatabase = nullptr;
  decltype(&MsiDatabaseOpenViewW) openView = nullptr;
  decltype(&MsiViewExecute) execute = nullptr;
  decltype(&MsiViewFetch) fetch = nullptr;
  decltype(&MsiDatabaseCommit) commit = nullptr;
  decltype(&MsiRecordGetFieldCount) fieldCount = nullptr;
  decltype(&MsiRecordGetInteger) integer = nullptr;
  decltype(&MsiCloseHandle) close = nullptr;
  decltype(&MsiCreateRecord) createRecord = nullptr;
  decltype(&MsiRecordSetStringW) setString = nullptr;
  bool complete = false;
};

template <class F>
bool bind(HMODULE module, const char* name, F& function) {
  function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return function != nullptr;
}

const Installer& installer() {
  static const Installer bound = [] {
    Installer i;
    HMODULE module = LoadLibraryW(L"msi.dll");
    if (module == nullptr) return i;
    i.complete = bind(module, "MsiEnumProductsExW", i.enumProductsEx) &&
                 bind(module, "MsiGetProductInfoExW", i.getProductInfoEx) &&
                 bind(module, "MsiOpenDatabaseW", i.openDatabase) && bind(module, "MsiDatabaseOpenViewW", i.openView) &&
                 bind(module, "MsiViewExecute", i.execute) && bind(module, "MsiViewFetch", i.fetch) &&
                 bind(module, "MsiDatabaseCommit", i.commit) && bind(module, "MsiRecordGetFieldCount", i.fieldCount) &&
                 bind(module, "MsiRecordGetInteger", i.integer) && bind(module, "MsiCloseHandle", i.close) &&
                 bind(module, "MsiCreateRecord", i.createRecord) && bind(module, "MsiRecordSetStringW", i.setString);
    return i;
  }();
  return bound;
}

// Closes the installer handles it holds on every way out.
class Handles {
 public:
  explicit Handles(const Installer& msi) : msi_(msi) {}
  ~Handles() {
    for (auto it = handles_.rbegin(); it != handles_.rend(); ++it)
      if (*it != 0) msi_.close(*it);
  }
  MSIHANDLE* next() {
    handles_.push_back(0);
    return &handles_.back();
  }

 private:
  const Installer& msi_;
  // A deque: the places handed out stay where they are as it grows.
  std::deque<MSIHANDLE> handles_;
};

// The package opened (read only or transacted) and a view of the statement.
bool openView(const Installer& msi, const std::wstring& package, bool readOnly, const std::wstring& statement,
              MSIHANDLE* database, MSIHANDLE* view, std::wstring& message) {
  if (!msi.complete) {
    message = L"MsiOpenDatabase 1627";
    return false;
  }
  UINT error = msi.openDatabase(package.c_str(), readOnly ? MSIDBOPEN_READONLY : MSIDBOPEN_TRANSACT, database);
  if (error != ERROR_SUCCESS) {
    message = formatText(L"MsiOpenDatabase %d", static_cast<int>(error));
    return false;
  }
  if ((error = msi.openView(*database, statement.c_str(), view)) != ERROR_SUCCESS) {
    message = formatText(L"MsiDatabaseOpenView %d", static_cast<int>(error));
    return false;
  }
  return true;
}

// The statement run on the product's cached package, with its parameters
// (none: executed as it stands); read only, the first record's integers
// into `values`, otherwise committed.
bool runOnCache(const std::wstring& productCode, const std::wstring& user, const std::wstring& statement,
                const std::vector<std::wstring>& parameters, bool readOnly, std::wstring& message,
                std::string& values) {
  std::wstring sid;
  sidOfUser(user, sid);
  std::wstring path;
  if (!getMsiCachePath(productCode, path, sid, message)) return false;
  const Installer& msi = installer();
  Handles handles(msi);
  MSIHANDLE* database = handles.next();
  MSIHANDLE* view = handles.next();
  if (!openView(msi, path, readOnly, statement, database, view, message)) return false;
  MSIHANDLE* record = handles.next();
  if (!parameters.empty()) {
    *record = msi.createRecord(static_cast<UINT>(parameters.size()));
    for (std::size_t i = 0; i < parameters.size(); ++i)
      msi.setString(*record, static_cast<UINT>(i + 1), parameters[i].c_str());
  }
  UINT error = ERROR_SUCCESS;
  if ((error = msi.execute(*view, *record)) != ERROR_SUCCESS) {
    message = formatText(L"MsiViewExecute %d", static_cast<int>(error));
    return false;
  }
  if (readOnly) {
    values.clear();
    MSIHANDLE* fetched = handles.next();
    if ((error = msi.fetch(*view, fetched)) != ERROR_SUCCESS) {
      message = formatText(L"MsiViewFetch failed %d", static_cast<int>(error));
      return false;
    }
    const UINT fields = msi.fieldCount(*fetched);
    for (UINT field = 1; field <= fields; ++field) {
      const int value = msi.integer(*fetched, field);
      if (value == static_cast<int>(MSI_NULL_INTEGER)) continue;
      values += std::to_string(value);
      if (field != fields) values += ";";
    }
  } else if ((error = msi.commit(*database)) != ERROR_SUCCESS) {
    message = formatText(L"MsiDatabaseCommit failed %d", static_cast<int>(error));
    return false;
  }
  message = L"msi cache operation succeeded.";
  return true;
}

}  // namespace

bool ASUScriptExecutor::registerDLL(const std::wstring& path, bool doRegister) {
  const HRESULT hr = FileUtils::registerDLL(path, doRegister);
  logLine("registerDLL: register:%s, result:%#x, File:%s", doRegister ? "true" : "false", static_cast<unsigned>(hr),
          path);
  bool ok = hr >= 0;
  if (hr != E_ACCESSDENIED && hr != kBadExeFormat) return ok;
  if (!startHelper()) return ok;
  ASUWebService& service = ASUWebService::instance();
  const std::wstring user = currentUserName();
  ASUWebService::Response first;
  if (service.registerDLL(path, user, first) != 0) return ok;
  ASUWebService::Response second;
  const int status = doRegister ? service.registerDLL(path, user, second) : service.unregisterDLL(path, second);
  int result = first.result;
  if (status == 0) {
    SetLastError(static_cast<DWORD>(second.lastError));
    ok = second.result != 0;
    result = second.result;
  }
  logLine("Registration done with helper: result: %d", result);
  return ok;
}

bool ASUScriptExecutor::updateMsiCache(const std::wstring& productCode, const std::wstring& statement,
                                       const std::wstring& user) {
  std::wstring message;
  std::string values;
  if (runMsiCacheQuery(productCode, statement, false, message, user, values)) {
    logLine("updateMsiCache succeeded");
    return true;
  }
  logLine("updateMsiCache faied. try... with Orrick,  %s", message);
  startHelper();
  ASUWebService::Response response;
  if (helperProcess_ != nullptr &&
      ASUWebService::instance().updateMsiCache(productCode, statement, user, response) == 0) {
    logLine("updateMsiCache done with helper: result: %d", response.result);
    return response.result == 1;
  }
  logLine("updateMsiCache  failed with helper: orrick.exe");
  return false;
}

bool runMsiCacheQuery(const std::wstring& productCode, const std::wstring& statement, bool readOnly,
                      std::wstring& message, const std::wstring& user, std::string& values) {
  if (user.empty()) {
    message = L"username is not provided.";
    return false;
  }
  return runOnCache(productCode, user, statement, {}, readOnly, message, values);
}

bool getMsiCachePath(const std::wstring& productCode, std::wstring& path, const std::wstring& sid,
                     std::wstring& message) {
  path.clear();
  if (productCode.size() != 38) {
    message = formatText(L"invalid product code %s", productCode);
    return false;
  }
  const Installer& msi = installer();
  if (!msi.complete) {
    message = formatText(L"MsiEnumProductsEx  %s;", productCode);
    return false;
  }
  const wchar_t* user = sid.empty() ? nullptr : sid.c_str();
  MSIINSTALLCONTEXT context = MSIINSTALLCONTEXT_NONE;
  if (msi.enumProductsEx(productCode.c_str(), user, MSIINSTALLCONTEXT_ALL, 0, nullptr, &context, nullptr, nullptr) !=
      ERROR_SUCCESS) {
    message = formatText(L"MsiEnumProductsEx  %s;", productCode);
    return false;
  }
  // The installer takes no SID with the machine context: a per-machine
  // product is looked up without one.
  if (context == MSIINSTALLCONTEXT_MACHINE) user = nullptr;
  std::vector<wchar_t> buffer(255, L'\0');
  DWORD size = static_cast<DWORD>(buffer.size());
  UINT error = msi.getProductInfoEx(productCode.c_str(), user, context, INSTALLPROPERTY_LOCALPACKAGE, buffer.data(), &size);
  if (error == ERROR_MORE_DATA) {
    buffer.assign(size + 1, L'\0');
    size = static_cast<DWORD>(buffer.size());
    error = msi.getProductInfoEx(productCode.c_str(), user, context, INSTALLPROPERTY_LOCALPACKAGE, buffer.data(), &size);
    if (error != ERROR_SUCCESS) {
      message = formatText(L"MsiGetProductInfoEx res: %d,  cachPatheSize: %d,", static_cast<int>(error),
                           static_cast<int>(size));
      return false;
    }
  } else if (error != ERROR_SUCCESS) {
    message = formatText(L"MsiGetProductInfoEx error %d", static_cast<int>(error));
    return false;
  }
  path = buffer.data();
  return true;
}

bool sidOfUser(const std::wstring& account, std::wstring& sid) {
  DWORD sidSize = 0, domainSize = 0;
  SID_NAME_USE use = SidTypeUser;
  if (LookupAccountNameW(nullptr, account.c_str(), nullptr, &sidSize, nullptr, &domainSize, &use) ||
      GetLastError() != ERROR_INSUFFICIENT_BUFFER)
    return false;
  std::vector<BYTE> sidBytes(sidSize);
  std::vector<wchar_t> domain(domainSize + 1);
  if (!LookupAccountNameW(nullptr, account.c_str(), sidBytes.data(), &sidSize, domain.data(), &domainSize, &use))
    return false;
  LPWSTR text = nullptr;
  if (!ConvertSidToStringSidW(sidBytes.data(), &text)) return false;
  sid = text;
  LocalFree(text);
  return true;
}

namespace {

// A statement's tokens: words, `quoted` names, 'literal' values and the
// punctuation of the fixed forms; anything else (";" included) is no token.
struct Token {
  enum Kind { Word, Name, Literal, Punct } kind;
  std::wstring text;
};

bool tokenize(const std::wstring& text, std::vector<Token>& tokens) {
  std::size_t at = 0;
  while (at < text.size()) {
    const wchar_t c = text[at];
    if (std::iswspace(static_cast<std::wint_t>(c))) {
      ++at;
    } else if (std::iswalnum(static_cast<std::wint_t>(c)) || c == L'_') {
      const std::size_t start = at;
      while (at < text.size() && (std::iswalnum(static_cast<std::wint_t>(text[at])) || text[at] == L'_')) ++at;
      tokens.push_back(Token{Token::Word, text.substr(start, at - start)});
    } else if (c == L'`' || c == L'\'') {
      const std::size_t end = text.find(c, at + 1);
      if (end == std::wstring::npos) return false;
      tokens.push_back(Token{c == L'`' ? Token::Name : Token::Literal, text.substr(at + 1, end - at - 1)});
      at = end + 1;
      // A doubled quote would be a quote inside the value: not taken.
      if (at < text.size() && text[at] == c) return false;
    } else if (c == L'(' || c == L')' || c == L',' || c == L'=') {
      tokens.push_back(Token{Token::Punct, std::wstring(1, c)});
      ++at;
    } else {
      return false;
    }
  }
  return true;
}

// A pattern's item: a keyword ("UPDATE", letter case aside), a name
// ("`Property`" or Property), a value ("'"), or punctuation.
bool matches(const Token& token, const wchar_t* item) {
  if (item[0] == L'\'') return token.kind == Token::Literal;
  if (item[0] == L'`') return (token.kind == Token::Name || token.kind == Token::Word) && token.text == item + 1;
  if (!std::iswalpha(static_cast<std::wint_t>(item[0]))) return token.kind == Token::Punct && token.text == item;
  return token.kind == Token::Word && compareNoCase(token.text, std::wstring(item)) == 0;
}

}  // namespace

bool parseMsiCacheStatement(const std::wstring& statement, MsiCacheStatement& parsed) {
  static const struct {
    std::vector<const wchar_t*> pattern;
    const wchar_t* form;
  } kForms[] = {
      {{L"UPDATE", L"`Property", L"SET", L"`Value", L"=", L"'", L"WHERE", L"`Property", L"=", L"'"},
       L"UPDATE `Property` SET `Value` = ? WHERE `Property` = ?"},
      {{L"INSERT", L"INTO", L"`Property", L"(", L"`Property", L",", L"`Value", L")", L"VALUES", L"(", L"'", L",", L"'",
        L")"},
       L"INSERT INTO `Property` (`Property`, `Value`) VALUES (?, ?)"},
  };
  std::vector<Token> tokens;
  if (!tokenize(statement, tokens)) return false;
  for (const auto& candidate : kForms) {
    if (tokens.size() != candidate.pattern.size()) continue;
    std::vector<std::wstring> values;
    bool all = true;
    for (std::size_t i = 0; all && i < tokens.size(); ++i) {
      all = matches(tokens[i], candidate.pattern[i]);
      if (all && tokens[i].kind == Token::Literal) values.push_back(tokens[i].text);
    }
    if (!all) continue;
    parsed.form = candidate.form;
    parsed.values = values;
    return true;
  }
  return false;
}

bool isInstalledForUser(const std::wstring& productCode, const std::wstring& account) {
  std::wstring sid;
  const Installer& msi = installer();
  if (productCode.size() != 38 || !sidOfUser(account, sid) || !msi.complete) return false;
  MSIINSTALLCONTEXT context = MSIINSTALLCONTEXT_NONE;
  return msi.enumProductsEx(productCode.c_str(), sid.c_str(), MSIINSTALLCONTEXT_USERMANAGED | MSIINSTALLCONTEXT_USERUNMANAGED,
                            0, nullptr, &context, nullptr, nullptr) == ERROR_SUCCESS &&
         context != MSIINSTALLCONTEXT_MACHINE;
}

bool runMsiCacheStatement(const std::wstring& productCode, const std::wstring& account,
                          const MsiCacheStatement& statement, std::wstring& message) {
  std::string values;
  return runOnCache(productCode, account, statement.form, statement.values, false, message, values);
}

std::wstring markerFileOf(const std::wstring& infFile) {
  const std::wstring::size_type dot = infFile.rfind(L'.');
  if (dot == std::wstring::npos) return infFile;
  return infFile.substr(0, dot) + L".new";
}

bool ASUScriptExecutor::runNetServiceSteps(UpdateScript& script, bool& reboot) {
  for (const NetServiceStep& step : script.netServiceSteps)
    if (!installDriver(step, reboot)) return false;
  return true;
}

bool ASUScriptExecutor::installDriver(const NetServiceStep& step, bool& reboot) {
  const std::wstring::size_type dot = step.infFile.rfind(L'.');
  if (dot == std::wstring::npos || compareNoCase(step.infFile.substr(dot), std::wstring(L".inf")) != 0) {
    logLine("Invalid inf file name => %s.", step.infFile);
    return false;
  }
  const std::wstring marker = markerFileOf(step.infFile);
  if (!FileUtils::fileExists(marker)) return true;
  if (step.driverType != 0) {
    logLine("Invalid driver type => %d.", step.driverType);
    return false;
  }
  if (!netService(step, reboot)) return false;
  if (deleteFile(marker) != FileUtils::Done) {
    logLine("Unable to delete new driver install file: %s\n", marker);
    return false;
  }
  return true;
}

bool ASUScriptExecutor::netService(const NetServiceStep& step, bool& reboot) {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExW(&version);
  const long major = static_cast<long>(version.dwMajorVersion), minor = static_cast<long>(version.dwMinorVersion);
  if (major < step.minMajorVersion || (major == step.minMajorVersion && minor < step.minMinorVersion)) {
    logLine("Net Service requires Windows version %d.%d and higher.", step.minMajorVersion, step.minMinorVersion);
    return true;
  }
  if (helperProcess_ == nullptr) {
    if (netServiceLocal(step, reboot) && helperProcess_ == nullptr) return true;
    if (!startHelper()) return false;
  }
  ASUWebService::Response response;
  if (ASUWebService::instance().installDriverNetService(step.install ? 1 : 0, step.infFile, step.componentId,
                                                        step.flags, response) != 0)
    return false;
  SetLastError(static_cast<DWORD>(response.lastError));
  if (response.needReboot) reboot = true;
  // What the helper answers decides: a step it could not do is not done,
  // and its marker stays for the next run.
  return response.result != 0;
}

bool ASUScriptExecutor::netServiceLocal(const NetServiceStep& step, bool& reboot) {
  NetService service(step.infFile, step.componentId);
  bool restart = false;
  const bool done = step.install ? service.install(restart, step.flags) : service.uninstall(restart, step.flags);
  if (restart) reboot = true;
  return done;
}

std::wstring currentUserName() {
  wchar_t name[257] = {};
  DWORD size = 257;
  return GetUserNameW(name, &size) ? std::wstring(name) : std::wstring();
}

}  // namespace ASUScriptEngine
