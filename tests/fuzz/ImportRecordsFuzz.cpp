// Arbitrary bytes as the records a contact-import plug-in hands the import:
// a plug-in of the import's plug-in folder delivers them (with its answer
// and its text for the user), the import controller takes them on its worker
// and keeps them on the UI thread, the preview hands an edited list back,
// and the user adds chosen nicknames to a directory that already holds some,
// answering the conflict dialog as the bytes say. Each run is a runtime of
// its own, so every manager starts new. Nothing may crash, hang or leak.

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Controller/Directory/ImportContactsController.h"
#include "Controller/RecordingServices.h"
#include "Misc/MainActionQueue.h"
#include "Misc/Runtime.h"
#include "Misc/StringUtils.h"
#include "plugin/TestImportPlugin.h"
#include "support/ClientState.h"
#include "support/ManualActionQueue.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"

namespace {

using VRQ::Controller::ImportContactsController;
using VRQ::Data::Directory;
using VRQ::ImportContacts::ImportedContact;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Up to 31 characters: mostly the bytes as they are (names, numbers,
  // addresses), one in eight from two bytes beyond Latin-1.
  std::wstring text() {
    std::wstring out(byte() % 32, L'\0');
    for (wchar_t& c : out) {
      const std::uint8_t b = byte();
      c = b < 0xE0 ? static_cast<wchar_t>(b) : static_cast<wchar_t>(((b & 0x1F) << 8) | byte());
    }
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

ImportedContact record(Input& in) {
  ImportedContact c;
  for (std::wstring* field :
       {&c.nickname, &c.primaryContact, &c.group, &c.firstName, &c.lastName, &c.emailAddress, &c.businessPhoneNumber,
        &c.homePhoneNumber, &c.mobile, &c.pager, &c.fax, &c.extension, &c.homeAddress, &c.city, &c.state, &c.zip,
        &c.notes, &c.webAddress, &c.photoURL})
    *field = in.text();
  c.buddy = in.byte() % 2 != 0;
  return c;
}

// The plug-in's shared state, through the library the controller opens.
TestImportPluginState& pluginState() {
  static TestImportPluginState* state = [] {
    void* handle = dlopen(QUENBY_IMPORT_PLUGIN_DIR "/libFennick.so", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) std::abort();
    auto get = reinterpret_cast<TestImportPluginFn>(dlsym(handle, "testImportPlugin"));
    if (get == nullptr) std::abort();
    return get();
  }();
  return *state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  TestImportPluginState& plugin = pluginState();
  {
    std::lock_guard<std::mutex> lock(plugin.mutex);
    plugin.contacts.clear();
    plugin.calls.clear();
    plugin.paths.clear();
    plugin.hold = false;
    plugin.result = in.byte() % 4 != 0;
    plugin.error = in.byte() % 4 == 0 ? in.text() : std::wstring();
    for (int n = in.byte() % 12; n > 0; --n) plugin.contacts.push_back(record(in));
  }

  VRQ::Misc::Runtime runtime;
  VRQTest::ManualActionQueue queue;
  VRQ::setMainActionQueue(&queue);
  VRQ::samples::RecordingServices services;
  VRQTest::ClientState client;
  client.context.use(services);
  Directory& directory = Directory::instance();
  directory.setMaxContacts(1 + in.byte() % 16, 1 + in.byte() % 8);
  VRQ::Data::PreferencesManager::instance().getMiscPrefs().setDefaultPreferredPhoneType(in.byte() % 8);
  VRQ::Data::ConnectionManager::instance().setConnectionState(
      in.byte() % 2 ? VRQ::Data::ConnectionManager::Connected : VRQ::Data::ConnectionManager::Disconnected);
  // What the directory holds before: a group and contacts whose nicknames
  // the records may repeat.
  directory.addGroup(in.text());
  for (int n = in.byte() % 3; n > 0; --n) {
    Directory::Contact held;
    held.nickname = in.text();
    held.primaryContact = L"sip:held@example.com";
    try {
      directory.addContact(held);
    } catch (...) {
      // A nickname the directory refuses: it holds one fewer.
    }
  }
  std::vector<std::uint8_t> answers;
  for (int n = 0; n < 4; ++n) answers.push_back(in.byte());
  std::size_t asked = 0;
  services.dialogAnswer = [&] { return static_cast<int>(answers[asked++ % answers.size()] % 6) - 1; };

  {
    ImportContactsController controller(VRQ::Controller::ClientData::ofRun(),
                                        VRQ::Controller::ClientContext::current(),
                                        VRQ::fromUtf8(QUENBY_IMPORT_PLUGIN_DIR));
    controller.import(ImportContactsController::OutlookSource, in.text());
    if (!queue.waitForFunctors(1)) std::abort();
    queue.runAll();
    ImportContactsController::ContactList kept = controller.getContacts(ImportContactsController::OutlookSource);
    // The preview's edits: a record dropped, a nickname repeated.
    if (!kept.empty() && in.byte() % 2) kept.erase(kept.begin());
    if (!kept.empty() && in.byte() % 2) kept.push_back(kept.front());
    controller.updateImportedContacts(ImportContactsController::OutlookSource, kept);
    controller.setGroup(static_cast<int>(in.byte() % 4) - 1);
    std::vector<std::wstring> chosen;
    for (const Directory::Contact& contact : kept)
      if (in.byte() % 4 != 0) chosen.push_back(contact.nickname);
    if (in.byte() % 2) chosen.push_back(in.text());
    controller.addContactsToDirectory(chosen);
    queue.runAll();
  }
  std::size_t characters = services.take().size();
  for (const std::wstring& group : directory.getGroups()) characters += group.size();
  characters += static_cast<std::size_t>(directory.getNumContacts());
  queue.runAll();
  VRQ::setMainActionQueue(nullptr);
  return characters == static_cast<std::size_t>(-1) ? 1 : 0;
}
