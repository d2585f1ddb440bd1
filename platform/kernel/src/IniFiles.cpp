#include <kernel/errors.h>
#include <kernel/inifile.h>
#include <kernel/paths.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <kernel/utf8.h>

namespace {

// Reads and writes of one process go one at a time, so a write never loses
// another's change.
std::mutex& profileMutex() {
  static std::mutex m;
  return m;
}

enum class Encoding { Utf8, Utf8Bom, Utf16 };

struct IniText {
  std::vector<std::wstring> lines;
  Encoding encoding = Encoding::Utf8;
  bool crlf = false;
  bool exists = false;
};

std::wstring decodeFile(const std::string& bytes, Encoding& encoding) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    encoding = Encoding::Utf16;
    std::wstring text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    // Pairs of 16-bit units become one character on the way back out.
    return win::fromUtf8(win::toUtf8(text));
  }
  std::size_t start = 0;
  encoding = Encoding::Utf8;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    encoding = Encoding::Utf8Bom;
    start = 3;
  }
  bool invalid = false;
  std::wstring text = win::fromUtf8(bytes.data() + start, bytes.size() - start, &invalid);
  if (invalid) {
    // Not UTF-8: an ini written in a single-byte page; read it as Latin-1.
    text.clear();
    for (std::size_t i = start; i < bytes.size(); ++i) text.push_back(static_cast<unsigned char>(bytes[i]));
  }
  return text;
}

std::string resolve(LPCWSTR fileName) { return winpath::findIgnoringCase(winpath::toPosix(std::wstring(fileName))); }

IniText readIni(const std::string& path) {
  IniText ini;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ini;
  std::ostringstream content;
  content << in.rdbuf();
  ini.exists = true;
  const std::wstring text = decodeFile(content.str(), ini.encoding);
  ini.crlf = text.find(L"\r\n") != std::wstring::npos;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    ini.lines.push_back(line);
    start = end + 1;
  }
  return ini;
}

std::wstring trim(const std::wstring& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && std::iswspace(s[b])) ++b;
  while (e > b && std::iswspace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool sameName(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return true;
}

// A "[name]" line gives its section name.
bool sectionOf(const std::wstring& line, std::wstring& name) {
  const std::wstring t = trim(line);
  if (t.empty() || t[0] != L'[') return false;
  const std::size_t close = t.find(L']');
  name = trim(t.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
  return true;
}

// A "key=value" line gives its key and value; comments and other lines give false.
bool entryOf(const std::wstring& line, std::wstring& key, std::wstring& value) {
  const std::wstring t = trim(line);
  if (t.empty() || t[0] == L';' || t[0] == L'[') return false;
  const std::size_t eq = t.find(L'=');
  if (eq == std::wstring::npos) return false;
  key = trim(t.substr(0, eq));
  value = trim(t.substr(eq + 1));
  if (value.size() >= 2 && (value[0] == L'"' || value[0] == L'\'') && value.back() == value[0]) {
    value = value.substr(1, value.size() - 2);
  }
  return true;
}

// The range of lines of a section: its header line and the line after its last.
bool findSection(const IniText& ini, const std::wstring& section, std::size_t& header, std::size_t& end) {
  std::wstring name;
  for (std::size_t i = 0; i < ini.lines.size(); ++i) {
    if (sectionOf(ini.lines[i], name) && sameName(name, section)) {
      header = i;
      end = i + 1;
      while (end < ini.lines.size() && !sectionOf(ini.lines[end], name)) ++end;
      return true;
    }
  }
  return false;
}

DWORD copyOut(const std::wstring& text, LPWSTR buffer, DWORD size) {
  const std::size_t n = text.size() < size ? text.size() : size - 1;
  std::wmemcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return static_cast<DWORD>(n);
}

// A list of names, each ended by a zero and the whole by a second zero; a
// list that does not fit is cut and still ends in two zeros.
DWORD copyList(const std::vector<std::wstring>& names, LPWSTR buffer, DWORD size) {
  if (size < 2) {
    buffer[0] = 0;
    return 0;
  }
  std::wstring all;
  for (const std::wstring& n : names) {
    all += n;
    all.push_back(0);
  }
  if (all.size() + 1 > size) {
    std::wmemcpy(buffer, all.data(), size - 2);
    buffer[size - 2] = 0;
    buffer[size - 1] = 0;
    return size - 2;
  }
  std::wmemcpy(buffer, all.data(), all.size());
  buffer[all.size()] = 0;
  return static_cast<DWORD>(all.size());
}

bool lookUp(const IniText& ini, const std::wstring& section, const std::wstring& key, std::wstring& value) {
  std::size_t header = 0;
  std::size_t end = 0;
  if (!findSection(ini, section, header, end)) return false;
  std::wstring k;
  std::wstring v;
  for (std::size_t i = header + 1; i < end; ++i) {
    if (entryOf(ini.lines[i], k, v) && sameName(k, key)) {
      value = v;
      return true;
    }
  }
  return false;
}

bool writeIni(const std::string& path, const IniText& ini) {
  const std::wstring newline = ini.crlf ? L"\r\n" : L"\n";
  std::wstring text;
  for (const std::wstring& line : ini.lines) text += line + newline;
  std::string bytes;
  if (ini.encoding == Encoding::Utf16) {
    bytes = "\xFF\xFE";
    for (char32_t c : text) {
      if (c >= 0x10000) {
        const char32_t v = c - 0x10000;
        for (char32_t unit : {0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF)}) {
          bytes.push_back(static_cast<char>(unit & 0xFF));
          bytes.push_back(static_cast<char>(unit >> 8));
        }
      } else {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
      }
    }
  } else {
    if (ini.encoding == Encoding::Utf8Bom) bytes = "\xEF\xBB\xBF";
    bytes += win::toUtf8(text);
  }
  // Written beside the file and renamed over it.
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      SetLastError(winpath::errorFromErrno(errno ? errno : EACCES));
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      ::unlink(temp.c_str());
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
  }
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) ::chmod(temp.c_str(), st.st_mode & 07777);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    SetLastError(winpath::errorFromErrno(errno));
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName) {
  if (buffer == nullptr || size == 0) return 0;
  if (fileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    buffer[0] = 0;
    return 0;
  }
  std::lock_guard<std::mutex> lock(profileMutex());
  const IniText ini = readIni(resolve(fileName));
  std::wstring name;
  if (section == nullptr) {
    std::vector<std::wstring> names;
    for (const std::wstring& line : ini.lines) {
      if (sectionOf(line, name)) names.push_back(name);
    }
    return copyList(names, buffer, size);
  }
  if (key == nullptr) {
    std::vector<std::wstring> keys;
    std::size_t header = 0;
    std::size_t end = 0;
    if (findSection(ini, section, header, end)) {
      std::wstring k;
      std::wstring v;
      for (std::size_t i = header + 1; i < end; ++i) {
        if (entryOf(ini.lines[i], k, v)) keys.push_back(k);
      }
    }
    return copyList(keys, buffer, size);
  }
  std::wstring value;
  if (!lookUp(ini, section, key, value)) {
    value = defaultValue ? defaultValue : L"";
    while (!value.empty() && value.back() == L' ') value.pop_back();
    SetLastError(ini.exists ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
  }
  return copyOut(value, buffer, size);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName) {
  wchar_t buffer[64];
  if (GetPrivateProfileStringW(section, key, L"", buffer, 64, fileName) == 0) return static_cast<UINT>(defaultValue);
  wchar_t* end = nullptr;
  const long value = std::wcstol(buffer, &end, 0);
  // A value that is no number (a word) reads as 0, as on the original.
  return end == buffer ? 0u : static_cast<UINT>(value);
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  if (section == nullptr && key == nullptr && value == nullptr) return TRUE;  // a flush: nothing is cached
  if (section == nullptr || fileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(profileMutex());
  const std::string path = resolve(fileName);
  IniText ini = readIni(path);
  if (!ini.exists) ini.crlf = false;
  std::size_t header = 0;
  std::size_t end = 0;
  const bool found = findSection(ini, section, header, end);
  if (key == nullptr) {
    if (!found) return TRUE;
    ini.lines.erase(ini.lines.begin() + static_cast<long>(header), ini.lines.begin() + static_cast<long>(end));
    return writeIni(path, ini) ? TRUE : FALSE;
  }
  const std::wstring entry = std::wstring(key) + L"=" + (value ? value : L"");
  if (!found) {
    if (value == nullptr) return TRUE;
    ini.lines.push_back(L"[" + std::wstring(section) + L"]");
    ini.lines.push_back(entry);
    return writeIni(path, ini) ? TRUE : FALSE;
  }
  std::wstring k;
  std::wstring v;
  for (std::size_t i = header + 1; i < end; ++i) {
    if (entryOf(ini.lines[i], k, v) && sameName(k, key)) {
      if (value == nullptr) {
        ini.lines.erase(ini.lines.begin() + static_cast<long>(i));
      } else {
        ini.lines[i] = entry;
      }
      return writeIni(path, ini) ? TRUE : FALSE;
    }
  }
  if (value == nullptr) return TRUE;
  // After the section's last entry, before the blank lines that separate it.
  std::size_t at = end;
  while (at > header + 1 && trim(ini.lines[at - 1]).empty()) --at;
  ini.lines.insert(ini.lines.begin() + static_cast<long>(at), entry);
  return writeIni(path, ini) ? TRUE : FALSE;
}
