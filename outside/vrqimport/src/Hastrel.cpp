// The CSV contact-import plug-in: the import object over the CSV reader.

#include <mutex>

#include "vrqimport/CsvContactReader.h"

namespace {

using namespace VRQ::ImportContacts;

std::string toUtf8(const std::wstring& text) {
  std::string out;
  for (wchar_t w : text) {
    const auto c = static_cast<char32_t>(w);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

class CsvImport : public IImportImpl {
 public:
  void initialize() override {}
  bool readContacts(IContactList* list, std::wstring& error) override {
    std::wstring path;
    getFilePath(path);
    std::vector<ImportedContact> contacts;
    const CsvResult result = readCsvFile(toUtf8(path), contacts);
    if (result != CsvResult::Read || list == nullptr) {
      error = csvResultText(result == CsvResult::Read ? CsvResult::OpenFailed : result);
      return false;
    }
    for (const ImportedContact& contact : contacts) list->addContact(contact);
    return true;
  }
  void setFilePath(const std::wstring& path) override {
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
  }
  void getFilePath(std::wstring& path) const override {
    std::lock_guard<std::mutex> lock(mutex_);
    path = path_;
  }
  void prepareImport() override {}
  void finishImport() override { setFilePath(std::wstring()); }
  void getVersion(std::string& version) override { version = QUENBY_PLUGIN_VERSION; }

 private:
  mutable std::mutex mutex_;  // the path is set and read on the worker, dropped on the UI thread
  std::wstring path_;
};

}  // namespace

// The client never deletes the object: one lives as long as the library.
extern "C" __attribute__((visibility("default"))) IImportImpl* ImportContactsApiCreateImportImpl() {
  static CsvImport import;
  return &import;
}
