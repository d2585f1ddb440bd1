#include "RegistryStore.h"

#include <kernel/registry.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <cwctype>

#include <kernel/utf8.h>

namespace win {
namespace detail {

namespace {

struct RootName {
  ULONG_PTR root;
  const wchar_t* name;
  const wchar_t* shortName;
};

const RootName kRoots[] = {
    {reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT), L"HKEY_CLASSES_ROOT", L"HKCR"},
    {reinterpret_cast<ULONG_PTR>(HKEY_CURRENT_USER), L"HKEY_CURRENT_USER", L"HKCU"},
    {reinterpret_cast<ULONG_PTR>(HKEY_LOCAL_MACHINE), L"HKEY_LOCAL_MACHINE", L"HKLM"},
    {reinterpret_cast<ULONG_PTR>(HKEY_USERS), L"HKEY_USERS", L"HKU"},
};

std::vector<BYTE> bytesOfUnits(const std::wstring& units) {
  std::vector<BYTE> out(units.size() * sizeof(wchar_t));
  if (!units.empty()) std::memcpy(out.data(), units.data(), out.size());
  return out;
}

// The data as wchar_t units, when it is a whole number of them.
bool unitsOfBytes(const std::vector<BYTE>& data, std::wstring& units) {
  if (data.size() % sizeof(wchar_t) != 0) return false;
  units.assign(data.size() / sizeof(wchar_t), L'\0');
  if (!data.empty()) std::memcpy(&units[0], data.data(), data.size());
  return true;
}

std::string quote(const std::wstring& text) {
  std::string out = "\"";
  for (char c : toUtf8(text)) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

std::string hexBytes(const std::vector<BYTE>& data) {
  std::string out;
  char buf[4];
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::snprintf(buf, sizeof buf, i == 0 ? "%02x" : ",%02x", data[i]);
    out += buf;
  }
  return out;
}

std::string formatData(const RegValue& v) {
  std::wstring units;
  const bool whole = unitsOfBytes(v.data, units);
  char buf[40];
  switch (v.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      // One string with its terminating zero; anything else keeps its bytes.
      if (whole && !units.empty() && units.find(L'\0') == units.size() - 1)
        return (v.type == REG_EXPAND_SZ ? "expand:" : "") + quote(units.substr(0, units.size() - 1));
      break;
    case REG_MULTI_SZ:
      if (whole && units.size() >= 2 && units[units.size() - 1] == L'\0' && units[units.size() - 2] == L'\0') {
        std::string out = "multi:";
        std::size_t start = 0;
        bool first = true;
        while (start + 1 < units.size()) {
          const std::size_t end = units.find(L'\0', start);
          if (!first) out += ",";
          out += quote(units.substr(start, end - start));
          first = false;
          start = end + 1;
        }
        return out;
      }
      break;
    case REG_DWORD:
      if (v.data.size() == 4) {
        std::uint32_t d;
        std::memcpy(&d, v.data.data(), 4);
        std::snprintf(buf, sizeof buf, "dword:%08x", d);
        return buf;
      }
      break;
    case REG_QWORD:
      if (v.data.size() == 8) {
        std::uint64_t q;
        std::memcpy(&q, v.data.data(), 8);
        std::snprintf(buf, sizeof buf, "qword:%016llx", static_cast<unsigned long long>(q));
        return buf;
      }
      break;
    case REG_BINARY:
      return "hex:" + hexBytes(v.data);
    default:
      break;
  }
  std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
  return buf + hexBytes(v.data);
}

void formatKey(const RegKey& key, const std::wstring& path, std::string& out) {
  out += "[" + toUtf8(path) + "]\n";
  auto def = key.values.find(L"");
  if (def != key.values.end()) out += "@=" + formatData(def->second) + "\n";
  for (const auto& entry : key.values)
    if (!entry.first.empty()) out += quote(entry.second.name) + "=" + formatData(entry.second) + "\n";
  out += "\n";
  for (const auto& entry : key.subKeys) formatKey(*entry.second, path + L"\\" + entry.second->name, out);
}

unsigned hexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  return static_cast<unsigned>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

// A reader of one line of the file.
class LineReader {
 public:
  explicit LineReader(const std::string& line) : s_(line) {}

  bool atEnd() const { return i_ >= s_.size(); }
  bool take(const char* literal) {
    const std::size_t n = std::strlen(literal);
    if (s_.compare(i_, n, literal) != 0) return false;
    i_ += n;
    return true;
  }
  bool quoted(std::wstring& out) {
    if (!take("\"")) return false;
    std::string raw;
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      if (c == '\\') {
        if (i_ >= s_.size()) return false;
        c = s_[i_++];
        if (c == 'n')
          c = '\n';
        else if (c == 'r')
          c = '\r';
        else if (c != '\\' && c != '"')
          return false;
      }
      raw += c;
    }
    if (!take("\"")) return false;
    out = fromUtf8(raw);
    return true;
  }
  bool hex(std::vector<BYTE>& out) {
    while (i_ < s_.size()) {
      unsigned value = 0;
      int digits = 0;
      while (i_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[i_])) && digits < 2) {
        value = value * 16 + hexValue(s_[i_]);
        ++i_;
        ++digits;
      }
      if (digits == 0) return false;
      out.push_back(static_cast<BYTE>(value));
      if (!take(",")) break;
    }
    return true;
  }
  bool number(int digits, std::uint64_t& out) {
    if (s_.size() - i_ != static_cast<std::size_t>(digits)) return false;
    for (; i_ < s_.size(); ++i_) {
      if (!std::isxdigit(static_cast<unsigned char>(s_[i_]))) return false;
      out = out * 16 + hexValue(s_[i_]);
    }
    return true;
  }
  bool hexType(DWORD& type) {
    std::uint64_t value = 0;
    std::size_t end = s_.find(')', i_);
    if (end == std::string::npos || end == i_ || end - i_ > 8) return false;
    for (; i_ < end; ++i_) {
      if (!std::isxdigit(static_cast<unsigned char>(s_[i_]))) return false;
      value = value * 16 + hexValue(s_[i_]);
    }
    ++i_;
    type = static_cast<DWORD>(value);
    return true;
  }

 private:
  const std::string& s_;
  std::size_t i_ = 0;
};

bool parseData(LineReader& in, RegValue& v) {
  std::wstring text;
  if (in.take("expand:")) {
    v.type = REG_EXPAND_SZ;
    if (!in.quoted(text)) return false;
    v.data = bytesOfUnits(text + L'\0');
  } else if (in.take("multi:")) {
    v.type = REG_MULTI_SZ;
    std::wstring units;
    do {
      if (!in.quoted(text)) return false;
      units += text + L'\0';
    } while (in.take(","));
    v.data = bytesOfUnits(units + L'\0');
  } else if (in.take("dword:")) {
    std::uint64_t n = 0;
    if (!in.number(8, n)) return false;
    const auto d = static_cast<std::uint32_t>(n);
    v.type = REG_DWORD;
    v.data.assign(reinterpret_cast<const BYTE*>(&d), reinterpret_cast<const BYTE*>(&d) + 4);
  } else if (in.take("qword:")) {
    std::uint64_t q = 0;
    if (!in.number(16, q)) return false;
    v.type = REG_QWORD;
    v.data.assign(reinterpret_cast<const BYTE*>(&q), reinterpret_cast<const BYTE*>(&q) + 8);
  } else if (in.take("hex:")) {
    v.type = REG_BINARY;
    if (!in.atEnd() && !in.hex(v.data)) return false;
  } else if (in.take("hex(")) {
    if (!in.hexType(v.type) || !in.take(":")) return false;
    if (!in.atEnd() && !in.hex(v.data)) return false;
  } else {
    v.type = REG_SZ;
    if (!in.quoted(text)) return false;
    v.data = bytesOfUnits(text + L'\0');
  }
  return in.atEnd();
}

}  // namespace

std::wstring foldCase(const std::wstring& name) {
  std::wstring out = name;
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

const wchar_t* rootName(ULONG_PTR root) {
  for (const RootName& r : kRoots)
    if (r.root == root) return r.name;
  return nullptr;
}

std::string formatRegistryText(const RegTree& tree) {
  std::string out = "; Registry store. Edit with care: see kernel/registry.h for the layout.\n\n";
  for (const RootName& r : kRoots) {
    auto it = tree.roots.find(r.root);
    if (it == tree.roots.end()) continue;
    const RegKey& root = it->second;
    if (!root.values.empty()) {
      // Values directly under a root are kept, though nothing should put them there.
      RegKey valuesOnly;
      for (const auto& v : root.values) valuesOnly.values.insert(v);
      formatKey(valuesOnly, r.name, out);
    }
    for (const auto& sub : root.subKeys) formatKey(*sub.second, std::wstring(r.name) + L"\\" + sub.second->name, out);
  }
  return out;
}

void parseRegistryText(const std::string& text, RegTree& tree, std::vector<std::string>& errors) {
  RegKey* current = nullptr;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == ';' || line[first] == '#') continue;
    line = line.substr(first);
    auto fail = [&](const char* why) { errors.push_back("line " + std::to_string(lineNumber) + ": " + why); };

    if (line[0] == '[') {
      const std::size_t close = line.rfind(']');
      current = nullptr;
      if (close == std::string::npos || close == 1) {
        fail("a key line needs [ROOT\\path]");
        continue;
      }
      const std::wstring path = fromUtf8(line.substr(1, close - 1));
      // No caller can name such a key: its name would end at the NUL, and an
      // enumerating caller would open the parent again and again.
      if (path.find(L'\0') != std::wstring::npos) {
        fail("a key name cannot hold a NUL character");
        continue;
      }
      std::size_t pos = 0;
      std::wstring rootPart = path.substr(0, path.find(L'\\'));
      const RootName* root = nullptr;
      for (const RootName& r : kRoots)
        if (foldCase(rootPart) == foldCase(r.name) || foldCase(rootPart) == foldCase(r.shortName)) root = &r;
      if (root == nullptr) {
        fail("unknown root key");
        continue;
      }
      RegKey* key = &tree.roots[root->root];
      key->name = root->name;
      pos = rootPart.size();
      while (pos < path.size()) {
        const std::size_t next = std::min(path.find(L'\\', pos + 1), path.size());
        const std::wstring segment = path.substr(pos + 1, next - pos - 1);
        pos = next;
        if (segment.empty()) continue;
        std::unique_ptr<RegKey>& child = key->subKeys[foldCase(segment)];
        if (!child) {
          child.reset(new RegKey);
          child->name = segment;
        }
        key = child.get();
      }
      current = key;
      continue;
    }

    LineReader in(line);
    RegValue value;
    if (!in.take("@")) {
      if (!in.quoted(value.name)) {
        fail("a value line needs \"name\"=data or @=data");
        continue;
      }
    }
    if (value.name.find(L'\0') != std::wstring::npos) {
      fail("a value name cannot hold a NUL character");
      continue;
    }
    if (!in.take("=") || !parseData(in, value)) {
      fail("value data does not parse");
      continue;
    }
    if (current == nullptr) {
      fail("a value before any key");
      continue;
    }
    current->values[foldCase(value.name)] = value;
  }
}

}  // namespace detail
}  // namespace win
