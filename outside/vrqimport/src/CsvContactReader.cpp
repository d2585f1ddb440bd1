#include "vrqimport/CsvContactReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace VRQ {
namespace ImportContacts {
namespace {

using Field = std::wstring ImportedContact::*;

// The columns of a file without a header, in the import window's order.
const Field kGridOrder[] = {
    &ImportedContact::nickname,    &ImportedContact::lastName,          &ImportedContact::firstName,
    &ImportedContact::primaryContact, &ImportedContact::emailAddress, &ImportedContact::businessPhoneNumber,
    &ImportedContact::homePhoneNumber, &ImportedContact::mobile,       &ImportedContact::pager,
    &ImportedContact::fax,
};

// Header names, compared by their letters and digits alone, lower case.
const struct {
  const char* name;
  Field field;
} kHeaderNames[] = {
    {"nickname", &ImportedContact::nickname},
    {"nick", &ImportedContact::nickname},
    {"displayname", &ImportedContact::nickname},
    {"name", &ImportedContact::nickname},
    {"firstname", &ImportedContact::firstName},
    {"givenname", &ImportedContact::firstName},
    {"first", &ImportedContact::firstName},
    {"lastname", &ImportedContact::lastName},
    {"surname", &ImportedContact::lastName},
    {"familyname", &ImportedContact::lastName},
    {"last", &ImportedContact::lastName},
    {"emailaddress", &ImportedContact::emailAddress},
    {"email", &ImportedContact::emailAddress},
    {"email1", &ImportedContact::emailAddress},
    {"email1value", &ImportedContact::emailAddress},
    {"email1address", &ImportedContact::emailAddress},
    {"sipaddress", &ImportedContact::primaryContact},
    {"sip", &ImportedContact::primaryContact},
    {"sipuri", &ImportedContact::primaryContact},
    {"imaddress", &ImportedContact::primaryContact},
    {"primarycontact", &ImportedContact::primaryContact},
    {"businessphone", &ImportedContact::businessPhoneNumber},
    {"businessphonenumber", &ImportedContact::businessPhoneNumber},
    {"workphone", &ImportedContact::businessPhoneNumber},
    {"homephone", &ImportedContact::homePhoneNumber},
    {"homephonenumber", &ImportedContact::homePhoneNumber},
    {"mobile", &ImportedContact::mobile},
    {"mobilephone", &ImportedContact::mobile},
    {"mobilephonenumber", &ImportedContact::mobile},
    {"cellphone", &ImportedContact::mobile},
    {"cell", &ImportedContact::mobile},
    {"pager", &ImportedContact::pager},
    {"pagernumber", &ImportedContact::pager},
    {"fax", &ImportedContact::fax},
    {"businessfax", &ImportedContact::fax},
    {"faxnumber", &ImportedContact::fax},
};

Field headerField(const std::wstring& cell) {
  std::string key;
  for (wchar_t c : cell) {
    if (c >= L'A' && c <= L'Z') key += static_cast<char>(c - L'A' + 'a');
    else if ((c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9')) key += static_cast<char>(c);
  }
  for (const auto& header : kHeaderNames)
    if (key == header.name) return header.field;
  return nullptr;
}

bool isControl(char32_t c) { return (c < 0x20 && c != L'\t' && c != L'\r' && c != L'\n') || c == 0x7F; }

void append(std::wstring& out, char32_t c) {
  if (sizeof(wchar_t) == 2 && c > 0xFFFF) {
    c -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (c >> 10));
    out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<wchar_t>(c);
  }
}

// False where the bytes are no UTF-8.
bool decodeUtf8(const std::string& bytes, std::size_t from, std::wstring& out) {
  for (std::size_t i = from; i < bytes.size();) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size()) return false;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next >> 6) != 2) return false;
      c = (c << 6) | (next & 0x3F);
    }
    static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    append(out, c);
    i += static_cast<std::size_t>(length);
  }
  return true;
}

bool decodeUtf16(const std::string& bytes, bool bigEndian, std::wstring& out) {
  if (bytes.size() % 2 != 0) return false;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    char32_t unit = bigEndian ? (a << 8) | b : (b << 8) | a;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return false;
      const unsigned char c = static_cast<unsigned char>(bytes[i + 2]), d = static_cast<unsigned char>(bytes[i + 3]);
      const char32_t low = bigEndian ? (c << 8) | d : (d << 8) | c;
      if (low < 0xDC00 || low > 0xDFFF) return false;
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return false;
    }
    append(out, unit);
  }
  return true;
}

bool decode(const std::string& bytes, std::wstring& text) {
  auto starts = [&](const char* mark, std::size_t n) { return bytes.size() >= n && bytes.compare(0, n, mark, n) == 0; };
  bool ok;
  if (starts("\xEF\xBB\xBF", 3)) {
    ok = decodeUtf8(bytes, 3, text);
  } else if (starts("\xFF\xFE", 2)) {
    ok = decodeUtf16(bytes, false, text);
  } else if (starts("\xFE\xFF", 2)) {
    ok = decodeUtf16(bytes, true, text);
  } else {
    ok = decodeUtf8(bytes, 0, text);
    if (!ok) {  // Latin-1
      text.clear();
      for (char c : bytes) text += static_cast<wchar_t>(static_cast<unsigned char>(c));
      ok = true;
    }
  }
  if (!ok) return false;
  for (wchar_t c : text)
    if (isControl(static_cast<char32_t>(c))) return false;
  return true;
}

CsvResult parse(const std::wstring& text, std::vector<std::vector<std::wstring>>& records) {
  std::vector<std::wstring> record;
  std::wstring field;
  bool quoted = false;      // inside quotes
  bool anything = false;    // the record has begun
  auto endField = [&]() -> bool {
    record.push_back(std::move(field));
    field.clear();
    return true;
  };
  auto endRecord = [&]() -> CsvResult {
    endField();
    const bool blank = record.size() == 1 && record[0].empty();
    if (!blank) {
      if (records.size() == kMaxRecords) return CsvResult::TooManyRows;
      records.push_back(std::move(record));
    }
    record.clear();
    anything = false;
    return CsvResult::Read;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (quoted) {
      if (c == L'"') {
        if (i + 1 < text.size() && text[i + 1] == L'"') {
          field += L'"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == L'"') {
      quoted = true;
      anything = true;
    } else if (c == L',') {
      endField();
      anything = true;
    } else if (c == L'\r' || c == L'\n') {
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      const CsvResult result = endRecord();
      if (result != CsvResult::Read) return result;
    } else {
      field += c;
      anything = true;
    }
    if (field.size() > kMaxFieldChars) return CsvResult::FieldTooLong;
  }
  if (quoted) return CsvResult::Invalid;
  if (anything || !field.empty()) return endRecord();
  return CsvResult::Read;
}

std::wstring trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

}  // namespace

std::wstring csvResultText(CsvResult result) {
  switch (result) {
    case CsvResult::Read: return std::wstring();
    case CsvResult::NoFile: return L"Please choose a CSV file to import.";
    case CsvResult::OpenFailed: return L"The CSV file could not be opened.";
    case CsvResult::Empty: return L"The CSV file contains no contacts.";
    case CsvResult::Invalid: return L"The file is not a valid CSV file.";
    case CsvResult::TooLarge: return L"The CSV file is too large to import (at most 8 MB).";
    case CsvResult::FieldTooLong: return L"A field of the CSV file is too long (at most 4096 characters).";
    case CsvResult::TooManyRows: return L"The CSV file has too many rows (at most 20000).";
  }
  return L"The contacts could not be imported from the CSV file.";
}

CsvResult readCsvContacts(const std::string& bytes, std::vector<ImportedContact>& contacts) {
  contacts.clear();
  if (bytes.size() > kMaxFileBytes) return CsvResult::TooLarge;
  std::wstring text;
  if (!decode(bytes, text)) return CsvResult::Invalid;
  std::vector<std::vector<std::wstring>> records;
  const CsvResult parsed = parse(text, records);
  if (parsed != CsvResult::Read) return parsed;
  if (records.empty()) return CsvResult::Empty;

  std::vector<Field> columns;
  bool header = false;
  for (const std::wstring& cell : records[0]) {
    columns.push_back(headerField(trimmed(cell)));
    if (columns.back() != nullptr) header = true;
  }
  if (!header) columns.assign(std::begin(kGridOrder), std::end(kGridOrder));

  std::vector<ImportedContact> out;
  for (std::size_t r = header ? 1 : 0; r < records.size(); ++r) {
    ImportedContact contact;
    bool any = false;
    for (std::size_t c = 0; c < records[r].size() && c < columns.size(); ++c) {
      if (columns[c] == nullptr) continue;
      std::wstring& slot = contact.*columns[c];
      if (!slot.empty()) continue;  // the first column of a name wins
      slot = trimmed(records[r][c]);
      if (!slot.empty()) any = true;
    }
    if (!any) continue;
    if (contact.nickname.empty()) {
      contact.nickname = trimmed(contact.firstName + L" " + contact.lastName);
      if (contact.nickname.empty()) contact.nickname = contact.emailAddress;
    }
    out.push_back(std::move(contact));
  }
  if (out.empty()) return CsvResult::Empty;
  contacts.swap(out);
  return CsvResult::Read;
}

CsvResult readCsvFile(const std::string& path, std::vector<ImportedContact>& contacts) {
  contacts.clear();
  if (path.empty()) return CsvResult::NoFile;
  // Not blocking: a pipe or device given as the file must not hang the import.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return CsvResult::OpenFailed;
  std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* owned) {
    ::close(*owned);
    delete owned;
  });
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return CsvResult::OpenFailed;
  if (static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) return CsvResult::TooLarge;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return CsvResult::OpenFailed;
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > kMaxFileBytes) return CsvResult::TooLarge;  // it grew while read
  }
  return readCsvContacts(bytes, contacts);
}

}  // namespace ImportContacts
}  // namespace VRQ
