/*
 * Runs a contact import from the choice of source to the stored result. import() loads the
 * source's plug-in on the calling thread, then hands the read to a worker; importContacts reads
 * there and reports a RunResult, which onRunEnded takes up on the UI thread and passes to
 * onImportedContactsAvailable. The stored contacts, file paths and in-progress flag are shared
 * between threads and guarded by mutex_. The plug-in object has no lock: the flag keeps a second
 * run from touching it while the worker does. The group list is kept beside this and follows the
 * directory's groups.
 */
#include "Controller/Directory/ImportContactsController.h"

#include <ace/DLL.h>
#include <dlfcn.h>
#include <kernel/utf8.h>

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/AsyncOpManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/PluginLibrary.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqimport/ImportContactsApi.h"

namespace VRQ {
namespace Controller {

namespace {


// Decides both which sources are offered and which one is selected at the start, so the two cannot
// disagree at construction.
bool outlookAddInEnabled(Data::PreferencesManager& prefs) { return prefs.getMSOfficePrefs().getEnableOutlookPlugin(); }

// The box that tells the user a source's plug-in is not there.
const wchar_t* failureTextKey(ImportContactsController::ContactSources source) {
  switch (source) {
    case ImportContactsController::OutlookSource: return L"IMPORTCONTACTS_OUTLOOK_FAILURE";
    case ImportContactsController::OutlookExpressSource: return L"IMPORTCONTACTS_OE_FAILURE";
    default: return L"IMPORTCONTACTS_CSV_FAILURE";
  }
}

}  // namespace

// What a plug-in writes into: the directory records of the contacts it
// found, in its order, nothing filtered. One per run, on the worker's stack.
class ImportContactList : public ImportContacts::IContactList {
 public:
  // Copies field by field, so a field added to the plug-in's record is lost unless it is added
  // here too. An empty primaryContact is allowed at this point; onImportedContactsAvailable
  // derives one or drops the contact.
  void addContact(const ImportContacts::ImportedContact& imported) override {
    Data::Directory::Contact contact;
    contact.nickname = imported.nickname;
    contact.primaryContact = imported.primaryContact;
    contact.group = imported.group;
    contact.firstName = imported.firstName;
    contact.lastName = imported.lastName;
    contact.emailAddress = imported.emailAddress;
    contact.businessPhoneNumber = imported.businessPhoneNumber;
    contact.homePhoneNumber = imported.homePhoneNumber;
    contact.mobile = imported.mobile;
    contact.pager = imported.pager;
    contact.fax = imported.fax;
    contact.extension = imported.extension;
    contact.homeAddress = imported.homeAddress;
    contact.city = imported.city;
    contact.state = imported.state;
    contact.zip = imported.zip;
    contact.notes = imported.notes;
    contact.webAddress = imported.webAddress;
    contact.photoURL = imported.photoURL;
    contact.buddy = imported.buddy;
    contacts.push_back(std::move(contact));
  }

  Data::Directory::ContactList contacts;
};

// A run's outcome, carried from the worker to the UI thread.
struct ImportContactsController::RunResult {
  bool ok = false;
  ContactSources source = CsvSource;
  ContactList contacts;
  std::wstring error;
};

// Absolute as long as the installation path is, which pluginPath insists on.
std::wstring ImportContactsController::defaultPluginFolder() { return VRQ::getInstallationPath() + L"/plugins"; }

ImportContactsController::ImportContactsController(const ClientData& data, ClientContext& context,
                                                   const std::wstring& pluginFolder)
    : buddyListServices_(context.buddyList()), data_(data), pluginFolder_(pluginFolder) {
  VRQ_TRACE_FUNCTION();
  data_.directory.addDirectoryGroupsHandler(this);
  initGroupItems();
  dllNames_[OutlookSource] = "libFennick.so";
  dllNames_[OutlookExpressSource] = "libGorlan.so";
  dllNames_[CsvSource] = "libHastrel.so";
  // With the add-in enabled, getContactSourceTypes leaves out both Outlook sources, so the initial
  // choice has to be the CSV file.
  currentSource_ = outlookAddInEnabled(data_.prefs) ? CsvSource : OutlookSource;
  asyncMgr_ = std::make_unique<AsyncOpManager>(*getMainActionQueue(), 1);
}

// The worker calls into importContactsImpl_, whose code lives in the library, so it has to be
// stopped before dll_ is destroyed with the members.
ImportContactsController::~ImportContactsController() {
  VRQ_TRACE_FUNCTION();
  // Waits for a running read and drops its result: nothing reaches a
  // controller that is gone.
  asyncMgr_->terminate();
  asyncMgr_.reset();
  data_.directory.removeDirectoryGroupsHandler(this);
  // The library closes with dll_; its import object is not called again.
}

// The window must have been given through setView before this, otherwise the groups are not
// delivered.
void ImportContactsController::viewAttached() {
  VRQ_TRACE_FUNCTION();
  notifyGroupsUpdated();
}

void ImportContactsController::viewDetached() { VRQ_TRACE_FUNCTION(); }

std::vector<std::pair<std::wstring, ImportContactsController::ContactSources>>
ImportContactsController::getContactSourceTypes() const {
  std::vector<std::pair<std::wstring, ContactSources>> sources;
  if (!outlookAddInEnabled(data_.prefs)) {
    sources.emplace_back(Data::text(L"IMPORTCONTACTS_OUTLOOK"), OutlookSource);
    sources.emplace_back(Data::text(L"IMPORTCONTACTS_OUTLOOK_EXPRESS"), OutlookExpressSource);
  }
  sources.emplace_back(Data::text(L"IMPORTCONTACTS_CSV"), CsvSource);
  return sources;
}

// Switches the preview and nothing else: no file is read, and contacts stored for the other
// sources stay. The window is told even when the source is unchanged.
void ImportContactsController::setContactSource(ContactSources source) {
  VRQ_TRACE_FUNCTION_ARGS("source=" << source);
  currentSource_ = source;
  if (view_ != nullptr) view_->onWindowModeChanged(getCurrentMode());
}

int ImportContactsController::getCurrentMode() const {
  switch (currentSource_) {
    case OutlookSource:
    case OutlookExpressSource: return FixedColumnMode;
    case CsvSource: return MappedColumnMode;
  }
  // Reached when the value is none of the enumerators, for instance after a cast from a number.
  VRQ_TRACE_ERROR("unsupported contact source " << static_cast<int>(currentSource_));
  return FixedColumnMode;
}

// ---- Groups ----

void ImportContactsController::initGroupItems() {
  groupItems_.clear();
  groupItems_.emplace_back(std::wstring(), Data::text(L"IMPORTCONTACTS_GROUPNONE"));
  currentGroupItem_ = NoGroup;
  updateGroupItems(std::wstring());
}

// Rebuilds the entries from index 1 on and finds the selection again by name, since positions
// shift. With groups A and B and B selected (index 2), removing A leaves B at index 1, and that
// becomes the selection. If the old name is gone, through deletion or renaming, the selection
// falls back to NoGroup.
void ImportContactsController::updateGroupItems(const std::wstring& oldGroupName) {
  VRQ_TRACE_FUNCTION_ARGS("oldGroupName=" << toUtf8(oldGroupName));
  VRQ_ASSERT(groupItems_.size() >= UserGroup);
  if (groupItems_.size() > UserGroup) groupItems_.erase(groupItems_.begin() + UserGroup, groupItems_.end());
  for (const std::wstring& name : data_.directory.getGroups()) groupItems_.emplace_back(name, name);
  currentGroupItem_ = NoGroup;
  if (oldGroupName.empty()) return;
  for (std::size_t i = UserGroup; i < groupItems_.size(); ++i) {
    if (groupItems_[i].first == oldGroupName) {
      currentGroupItem_ = static_cast<int>(i);
      return;
    }
  }
}

void ImportContactsController::onDirectoryGroupsUpdated() {
  VRQ_TRACE_FUNCTION();
  const bool inRange = currentGroupItem_ >= 0 && static_cast<std::size_t>(currentGroupItem_) < groupItems_.size();
  VRQ_ASSERT(inRange);
  // The name has to be taken before the rebuild, because afterwards the index may mean another
  // group. Entry 0 yields an empty name and so stays NoGroup. The range is tested because setGroup
  // accepts any index.
  const std::wstring oldName = inRange ? groupItems_[static_cast<std::size_t>(currentGroupItem_)].first : L"";
  updateGroupItems(oldName);
  notifyGroupsUpdated();
}

void ImportContactsController::notifyGroupsUpdated() {
  if (view_ == nullptr) return;
  std::vector<std::wstring> texts;
  texts.reserve(groupItems_.size());
  for (const auto& item : groupItems_) texts.push_back(item.second);
  view_->onGroupsUpdated(texts, currentGroupItem_);
}

void ImportContactsController::notifyContactsDisplay() {
  if (view_ != nullptr) view_->onImportedContactsUpdated();
}

// ---- Stored contacts and paths ----

ImportContactsController::ContactList ImportContactsController::getContacts(ContactSources source) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  ContactList contacts;
  const auto found = importedContacts_.find(source);
  if (found == importedContacts_.end()) return contacts;
  for (const auto& entry : found->second) contacts.push_back(entry.second);
  return contacts;
}

// The new map is built before locking, so the lock covers just the exchange. The window is not
// notified.
void ImportContactsController::updateImportedContacts(ContactSources source, const ContactList& contacts) {
  std::map<std::wstring, Contact> replacement;
  for (const Contact& contact : contacts) replacement[contact.nickname] = contact;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  importedContacts_[source] = std::move(replacement);
}

// Empty until a run of this source has succeeded; a failed run leaves the earlier path in place.
std::wstring ImportContactsController::getFilePath(ContactSources source) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const auto found = filePaths_.find(source);
  return found == filePaths_.end() ? std::wstring() : found->second;
}

void ImportContactsController::saveFilePath(ContactSources source, const std::wstring& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  filePaths_[source] = path;
}

bool ImportContactsController::isImportInProgress() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return importInProgress_;
}

void ImportContactsController::setImportInProgress(bool inProgress) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  importInProgress_ = inProgress;
}

// ---- An import run ----

std::string ImportContactsController::pluginPath(const std::string& libraryName) const {
  // Never a bare name: the loader's search path is not ours to trust.
  if (pluginFolder_.empty() || pluginFolder_[0] != L'/') return std::string();
  return toUtf8(pluginFolder_) + "/" + libraryName;
}

// Keeps the import object of the last run when the same library is wanted again. After a CSV run
// loadedDllName_ is "libHastrel.so"; asking for Outlook gives "libFennick.so", so the old object
// is finished and dropped first and the new library is opened. Must not run during a read, since
// it can replace the object the worker is using.
bool ImportContactsController::createImportImpl(ContactSources source) {
  const std::string name = dllNames_[source];
  if (importContactsImpl_ != nullptr && strcasecmp(loadedDllName_.c_str(), name.c_str()) != 0) {
    importContactsImpl_->finishImport();
    importContactsImpl_ = nullptr;
  }
  const std::string path = pluginPath(name);
  if (importContactsImpl_ == nullptr || !dllOpen_) {
    // Assigning the new holder destroys the old one, and true makes ACE_DLL close its library
    // then. The old import object has to be let go before this line, as its code goes with the
    // library.
    dll_ = std::make_unique<ACE_DLL>(true);
    dllOpen_ = !path.empty() && openPluginLibrary(*dll_, path) == 0;
    if (!dllOpen_) {
      VRQ_TRACE_ERROR("Could not load VRQImport dll." << name);
      importContactsImpl_ = nullptr;
      dll_.reset();
      return false;
    }
    auto factory = reinterpret_cast<ImportContacts::CreateImportImplFn>(
        dll_->symbol(ImportContacts::kCreateImportImplSymbol, 0));
    if (factory == nullptr) {
      VRQ_TRACE_ERROR("ImportContactsApiCreateImportImpl symbol not found");
      VRQ_TRACE_ERROR("Could not get import interface. " << name);
      // importContactsImpl_ is still null here, so the next attempt opens the library afresh
      // instead of taking the shortcut above.
      return false;
    }
    importContactsImpl_ = factory();
    if (importContactsImpl_ == nullptr) return false;
    std::string version;
    importContactsImpl_->getVersion(version);
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Successfully loaded ImportContacts.dll version= " << version << ", dll= " << name);
  }
  return true;
}

// Returns as soon as the worker is started; the contacts arrive later through onRunEnded. Each
// prepareImport is matched by a finishImport, on the worker or, if no thread could be started, in
// the handler below.
void ImportContactsController::import(ContactSources source, const std::wstring& filePath) {
  VRQ_TRACE_FUNCTION_ARGS("source=" << source);
  if (isImportInProgress()) {
    buddyListServices_.messageBox(this, L"IMPORTCONTACTS_IN_PROGRESS_ERROR", L"IMPORTCONTACTS_TITLE", 0, 0);
    return;
  }
  if (!createImportImpl(source)) {
    // Without this the click would seem to do nothing.
    buddyListServices_.messageBox(this, failureTextKey(source), L"IMPORTCONTACTS_TITLE", 0, 3);
    return;
  }
  importContactsImpl_->prepareImport();
  // Set before the worker starts: a quick run could otherwise clear the flag first, and setting it
  // afterwards would block later imports.
  setImportInProgress(true);
  loadedDllName_ = dllNames_[source];
  try {
    asyncMgr_->startOp(makeFunctor(this, &ImportContactsController::importContacts, source, filePath));
  } catch (const std::exception&) {
    VRQ_TRACE_ERROR("The import could not be started: no thread");
    importContactsImpl_->finishImport();
    // The worker never ran and so cannot clear the flag; left set, it would make every later
    // import be refused.
    setImportInProgress(false);
  }
}

// Shows no box and does not touch the window. The outcome travels in a shared RunResult; contacts
// are passed on only if the read succeeded, whereas the error text goes along either way.
void ImportContactsController::importContacts(ContactSources source, const std::wstring& path) {
  VRQ_TRACE_FUNCTION_ARGS("source=" << source);
  auto result = std::make_shared<RunResult>();
  result->source = source;
  {
    // The inner block ends the list's life before finishImport, so the plug-in is finished after
    // its target is gone.
    ImportContactList list;
    importContactsImpl_->setFilePath(path);
    result->ok = importContactsImpl_->readContacts(&list, result->error);
    if (result->ok) {
      saveFilePath(source, path);
      result->contacts = std::move(list.contacts);
    }
  }
  importContactsImpl_->finishImport();
  // Done with the plug-in: cleared before the result is handed over, so an
  // import asked for once the result shows is never refused as a second.
  setImportInProgress(false);
  // The plug-in's text is shown on the UI thread with the result: a box
  // here could deadlock against a UI thread waiting for this worker.
  asyncMgr_->reportResult(bindToLife(life_, this, &ImportContactsController::onRunEnded, result));
}

// The text is shown even for a successful run, as a plug-in may deliver contacts and a message
// together. A failed run leaves the source's stored contacts as they were.
void ImportContactsController::onRunEnded(std::shared_ptr<RunResult> result) {
  VRQ_TRACE_FUNCTION_ARGS("ok=" << result->ok << " contacts=" << result->contacts.size());
  if (!result->error.empty()) buddyListServices_.messageBox(this, result->error, L"IMPORTCONTACTS_TITLE", 0, 0);
  if (result->ok) onImportedContactsAvailable(result->contacts, result->source);
}

}  // namespace Controller
}  // namespace VRQ
