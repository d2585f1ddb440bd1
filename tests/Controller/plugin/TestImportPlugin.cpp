// An import plug-in for the tests: what it delivers is set by the test
// through testImportPlugin(), and it journals each call with its thread.
// Built without its factory (QUENBY_NO_FACTORY) it stands for a library that
// is not an import plug-in.

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestImportPlugin.h"

namespace {

using VRQ::ImportContacts::IContactList;
using VRQ::ImportContacts::IImportImpl;

TestImportPluginState state;

void journal(const char* call) {
  std::lock_guard<std::mutex> lock(state.mutex);
  state.calls.emplace_back(call, std::this_thread::get_id());
}

class TestImport : public IImportImpl {
 public:
  void initialize() override { journal("initialize"); }
  bool readContacts(IContactList* list, std::wstring& error) override {
    journal("readContacts");
    std::unique_lock<std::mutex> lock(state.mutex);
    state.released.wait(lock, [] { return !state.hold; });
    for (const auto& contact : state.contacts) list->addContact(contact);
    error = state.error;
    return state.result;
  }
  void setFilePath(const std::wstring& path) override {
    journal("setFilePath");
    std::lock_guard<std::mutex> lock(state.mutex);
    state.paths.push_back(path);
  }
  void getFilePath(std::wstring&) const override { journal("getFilePath"); }
  void prepareImport() override { journal("prepareImport"); }
  void finishImport() override { journal("finishImport"); }
  void getVersion(std::string& version) override {
    journal("getVersion");
    version = "9.8.7";
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) TestImportPluginState* testImportPlugin() { return &state; }

#ifndef QUENBY_NO_FACTORY
extern "C" __attribute__((visibility("default"))) IImportImpl* ImportContactsApiCreateImportImpl() {
  journal("factory");
  static TestImport import;
  return &import;
}
#endif
