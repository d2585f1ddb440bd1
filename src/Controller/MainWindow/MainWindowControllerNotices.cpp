// Notices of account-wide events: presence preferences and subscriptions,
// click-to-call, QoS, watchers waiting for authorization, the permanent
// presence state's XCAP operations, and spell-check dictionaries.

#include <cstdint>

#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/SignInSettings.h"
#include "ViewKit/Views/IManagedView.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "vrqdata/IMPrefs.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace Controller {

// What a view side that does not offer these answers: no box, no window.
void IControllerViews::disableAllViews(unsigned long) {}
void IControllerViews::enableAllViews() {}
void* IControllerViews::mainWindowForModal() { return nullptr; }
bool IControllerViews::bringNetworkConnectionErrorBoxToFront() { return false; }
void IControllerViews::showNetworkConnectionErrorBox() {}

namespace {

using VRQ::Data::text;

}  // namespace

void MainWindowController::queueBox(const std::wstring& message, const std::wstring& titleKey, int icon, int boxKey) {
  views_.infoBox(message, titleKey, icon, boxKey, false);
}

void MainWindowController::onPresencePrefsError() {
  VRQ_TRACE_FUNCTION();
  views_.infoBox(L"MAINWINDOW_PRESENCEUPDATEFAILURE", L"MAINWINDOW_PRESENCEUPDATEFAILURETITLE", 3, 4);
}

void MainWindowController::onMaxPresenceSubscriptionsReduced() {
  VRQ_TRACE_FUNCTION();
  views_.infoBox(L"MAINWINDOW_FRIENDSREDUCED", L"MAINWINDOW_FRIENDSREDUCEDTITLE", 0, 0);
}

void MainWindowController::onInvalidPresenceSubscription(const std::wstring& address) {
  VRQ_TRACE(DbgMsg::EntryId, "address=" + toUtf8(address));
  queueBox(address + L" " + text(L"DIRECTORY_INVALIDFRIEND_MSG"), L"DIRECTORY_INVALIDFRIEND_TITLE", 3, 0);
}

void MainWindowController::onForbiddenSubscription(const std::wstring& address) {
  VRQ_TRACE(DbgMsg::EntryId, "address=" + toUtf8(address));
  queueBox(formatString(text(L"DIRECTORY_NOTWATCHEDFRIEND_MSG"), address), L"DIRECTORY_NOTWATCHEDFRIEND_TITLE", 3, 0);
}

void MainWindowController::onPresenceSubscriptionLimitExceeded(int limit) {
  VRQ_TRACE(DbgMsg::EntryId, "limit=" + std::to_string(limit));
  queueBox(formatString(text(L"MAINWINDOW_FRIENDSLIMITEXCEEDED"), limit), L"MAINWINDOW_FRIENDSLIMITEXCEEDEDTITLE", 0,
           0);
}

void MainWindowController::onClickToCallFailure(const Data::ClickToCallFailure& failure) {
  VRQ_TRACE(DbgMsg::EntryId, "code=" + std::to_string(failure.code));
  if (failure.text.empty()) {
    views_.infoBox(L"MAINWINDOW_CLICKTOCALL_ERROR_MSG", L"MAINWINDOW_CLICKTOCALL_ERROR_TITLE", 0, 0);
  } else {
    // The service's own words: shown as text, never looked up as a key.
    queueBox(failure.text, L"MAINWINDOW_CLICKTOCALL_ERROR_TITLE", 0, 0);
  }
}

void MainWindowController::onQosChanged() {
  VRQ_TRACE_FUNCTION();
  views_.infoBox(L"MAINWINDOW_QOS_REBOOT_MSG", L"MAINWINDOW_QOS_REBOOT_TITLE", 1, 7);
}

void MainWindowController::onXCAPPermPresenceResponce(int responseCode, int /*requestId*/) {
  if (responseCode >= 200 && responseCode <= 299) return;
  VRQ_TRACE_ERROR("Cannot perform XCAP operation for the permanent presence state");
  views_.infoBox(L"PERMANENT_PRESENCE_XCAP_ERROR_TEXT", L"PERMANENT_PRESENCE_XCAP_ERROR_TITLE", 0, 0);
}

void MainWindowController::onNewPendingWatchers() {
  VRQ_TRACE_FUNCTION();
  if (data_.presenceAuthorization->getWatcherList(VRQ::Net::WatcherList::PENDING).empty()) {
    VRQ_TRACE_ERROR(
        "Assertion failed: !Data::PresenceAuthorizationManager::instance().getWatcherList(Net::WatcherList::PENDING)."
        "empty()");
  }
  if (settings_.commandIni().reducedMode) return;
  // With the server-kept lists the lists window shows pending requests.
  if (keswinIni().getNewPresenceAlgorithm()) {
    views_.createView(Id::presenceAuthorizationForListsWindowID, nullptr, true);
    views_.showView(Id::presenceAuthorizationForListsWindowID, UI::IManagedView::SHOW_UNASKED);
    return;
  }
  // The window's controller data names the list it opens on.
  views_.createView(Id::presenceAuthorizationWindowID,
                    reinterpret_cast<void*>(static_cast<std::intptr_t>(VRQ::Net::WatcherList::PENDING)), true);
  // Brought by the request, not by the person: the window in use keeps the keyboard.
  views_.showView(Id::presenceAuthorizationWindowID, UI::IManagedView::SHOW_UNASKED);
}

// Spell-check dictionaries.

void MainWindowController::onDictionaryDownloadEvent(Data::SpellCheckManager::DictionaryErrorCode code) {
  VRQ_TRACE(DbgMsg::EntryId, "code=" + std::to_string(static_cast<int>(code)));
  services_.recursiveQueue->push_back(
      bindToLife(life_, this, &MainWindowController::handleDictionaryDownloadError, code), 5);
}

void MainWindowController::onDictionarySignVerificationFails(const std::wstring& dictionary) {
  VRQ_TRACE(DbgMsg::EntryId, "dictionary=" + toUtf8(dictionary));
  services_.recursiveQueue->push_back(
      bindToLife(life_, this, &MainWindowController::dictionarySignVerificationAction, dictionary), 5);
}

void MainWindowController::handleDictionaryDownloadError(Data::SpellCheckManager::DictionaryErrorCode code) {
  using D = Data::SpellCheckManager;
  struct Texts {
    D::DictionaryErrorCode code;
    const wchar_t* title;
    const wchar_t* message;
  };
  static const Texts kTexts[] = {
      {D::InvalidFile, L"DICTIONARYCONFIG_ERROR_INVALIDFILE_TITLE", L"DICTIONARYCONFIG_ERROR_INVALIDFILE_TEXT"},
      {D::MissingFile, L"DICTIONARYCONFIG_ERROR_MISSINGFILE_TITLE", L"DICTIONARYCONFIG_ERROR_MISSINGFILE_TEXT"},
      {D::DownloadFailure, L"DICTIONARYCONFIG_ERROR_DOWNLOADFAILURE_TITLE",
       L"DICTIONARYCONFIG_ERROR_DOWNLOADFAILURE_TEXT"},
      {D::DownloadIncomplete, L"DICTIONARYCONFIG_ERROR_DOWNLOADFAILURE_TITLE",
       L"DICTIONARYCONFIG_ERROR_DOWNLOADFAILURE_TEXT"},
      {D::LoadFailure, L"DICTIONARYCONFIG_ERROR_LOADFAILURE_TITLE", L"DICTIONARYCONFIG_ERROR_LOADFAILURE_TEXT"},
      {D::Unremoveable, L"DICTIONARYCONFIG_ERROR_UNREMOVEABLE_TITLE", L"DICTIONARYCONFIG_ERROR_UNREMOVEABLE_TEXT"},
      {D::RemoveFailure, L"DICTIONARYCONFIG_ERROR_REMOVEFAILURE_TITLE", L"DICTIONARYCONFIG_ERROR_REMOVEFAILURE_TEXT"},
      {D::GeneralFailure, L"DICTIONARYCONFIG_ERROR_GENERALFAILURE_TITLE",
       L"DICTIONARYCONFIG_ERROR_GENERALFAILURE_TEXT"},
      {D::DuplicateFile, L"DICTIONARYCONFIG_ERROR_DUPLICATEFILE_TITLE", L"DICTIONARYCONFIG_ERROR_DUPLICATEFILE_TEXT"},
  };
  if (code == D::Success) {
    // A downloaded dictionary is installed now: the dictionary lists show
    // it, and one chosen as current is the current one.
    data_.spelling->selectDownloadedDictionary();
    data_.spelling->notifyDictionaryMapChange();
    return;
  }
  for (const Texts& texts : kTexts) {
    if (texts.code != code) continue;
    if (text(texts.message).empty() || text(texts.title).empty()) return;
    // The person is in the dictionary dialog that started the download:
    // the box stands over it, not over the main window behind.
    views_.messageBoxOver(IControllerViews::Id::dictionaryConfigDialogID, texts.message, texts.title, 0, 3);
    return;
  }
  VRQ_TRACE_ERROR(
      "Assertion failed: errorCode == Data::SpellCheckManager::Success : Dictionary config error code unsuccessfull. "
      "Invalid error code (code " +
      std::to_string(static_cast<int>(code)) + ")");
}

// The spelling of conversations uses the dictionary the preferences keep
// current from the start, not only once one is chosen again; its words are
// read when the first word is checked, not at start-up.
void MainWindowController::selectStoredDictionary() {
  const std::wstring stored = prefs_.getIMPrefs().getCurrentDictionary();
  Data::SpellCheckManager& spelling = *data_.spelling;
  if (stored.empty() || equalsIgnoreCase(stored, spelling.getCurrentDictionary())) return;
  const Data::SpellCheckManager::DictionaryErrorCode code = spelling.selectDictionaryOnFirstUse(stored);
  // Nobody asked for it: no box, only the line.
  if (code != Data::SpellCheckManager::Success)
    VRQ_TRACE_ERROR("The current dictionary " + toUtf8(stored) + " could not be selected: code " +
                    std::to_string(static_cast<int>(code)));
}

void MainWindowController::dictionarySignVerificationAction(const std::wstring& dictionary) {
  VRQ_TRACE(DbgMsg::EntryId, "dictionary=" + toUtf8(dictionary));
  Data::SpellCheckManager& spelling = *data_.spelling;
  if (views_.messageBoxOver(IControllerViews::Id::dictionaryConfigDialogID,
                            L"DICTIONARYCONFIG_WARNING_CERT_GENERAL_FAILURE", L"CERT_DLG_TITLE", 2, 0) == 2) {
    handleDictionaryDownloadError(spelling.selectDictionary(dictionary, true));
    return;
  }
  // Only the user's explicit Yes installs a dictionary whose signature
  // failed: left in the dictionaries folder it would be offered, and
  // loaded, like any other.
  const Data::SpellCheckManager::DictionaryErrorCode removed = spelling.removeDictionary(dictionary);
  if (removed != Data::SpellCheckManager::Success) {
    VRQ_TRACE_ERROR("The unverified dictionary " + toUtf8(dictionary) +
                    " could not be removed: code " + std::to_string(static_cast<int>(removed)));
  }
}

}  // namespace Controller
}  // namespace VRQ
