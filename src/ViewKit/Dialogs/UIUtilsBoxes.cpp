// The message and information boxes of UIUtils, the choosers, the guards
// of commands and the canned boxes.

#include <set>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Dialogs/UIUtilsServices.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {

namespace {

// Below the queue's default, so that work already waiting runs first.
const int kInfoBoxPriority = 5;

// Both pointers are borrowed: nothing here deletes them, so they must outlive their use or be
// replaced through setUIUtilsServices.
UI::ViewManager* g_viewManager = nullptr;
ActionQueue* g_recursiveQueue = nullptr;

// The keys of the boxes on screen; only the UI thread touches them.
std::set<int>& plainBoxesOnScreen() {
  // The two families of boxes have separate sets, since their key values are chosen independently:
  // a plain box of key 5 does not suppress a remembered box of key 5.
  static std::set<int> keys;
  return keys;
}

std::set<int>& rememberedBoxesOnScreen() {
  static std::set<int> keys;
  return keys;
}

// The caller's name goes into the error line only. Callers must test the result for null and turn
// it into their own refusal value.
UI::ViewManager* views(const char* caller) {
  if (g_viewManager == nullptr) VRQ_TRACE_ERROR(caller << ": no view manager to show the box; it is refused");
  return g_viewManager;
}

}  // namespace

UI::ViewManager* uiUtilsViewManager() { return views("VRQ::UIUtils"); }
ActionQueue* uiUtilsRecursiveQueue() { return g_recursiveQueue; }

namespace {

// A key stays in its set exactly while its box is up, also when the view
// manager refused to show it.
class KeyOnScreen {
 public:
  // The set holds no counts, so the key must be absent when this is built. A second holder of the
  // same key would erase it on leaving while the first box was still up; for the same reason
  // copying is disabled.
  KeyOnScreen(std::set<int>& keys, int key) : keys_(keys), key_(key) { keys_.insert(key_); }
  ~KeyOnScreen() { keys_.erase(key_); }
  KeyOnScreen(const KeyOnScreen&) = delete;
  KeyOnScreen& operator=(const KeyOnScreen&) = delete;

 private:
  std::set<int>& keys_;
  int key_;
};

// Runs from the queue. While the modal box below is up, the re-entrant queue can start this
// function again, so a second box of the same key meets the first one's entry and is dropped.
void showQueuedInfoBox(MessageBoxParams params, int key) {
  // Boxes without a key are not tracked, so several of them can be open at once.
  if (key == InfoBoxKeys::NONE) {
    messageBox(nullptr, params.text, params.title, 0, params.icon, 0);
    return;
  }
  if (plainBoxesOnScreen().count(key) != 0) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "infoBox: a box of key " << key << " is on screen; this one is dropped");
    return;
  }
  // Must stay a named local declared before the call: its destructor then frees the key after the
  // box has closed, also when messageBox throws.
  KeyOnScreen onScreen(plainBoxesOnScreen(), key);
  messageBox(nullptr, params.text, params.title, 0, params.icon, 0);
}

// Two boxes of one key can be queued before the user has answered either. If the first is closed
// with the box ticked, the second finds the stored answer in the remembering overload and does not
// appear. Key 0 has no exemption here; it is tracked like any other.
void showQueuedRememberedInfoBox(MessageBoxParams params, int key) {
  if (rememberedBoxesOnScreen().count(key) != 0) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "infoBox: a box of key " << key << " is on screen; this one is dropped");
    return;
  }
  KeyOnScreen onScreen(rememberedBoxesOnScreen(), key);
  messageBox(nullptr, params.text, params.title, 0, params.icon, static_cast<RememberResultKeys::Enum>(key),
             params.checkBoxText, 0);
}

// Without a queue the box is lost, not kept for later: a box requested before setUIUtilsServices
// does not appear afterwards.
void queueBox(const char* caller, const Functor& show) {
  if (g_recursiveQueue == nullptr) {
    VRQ_TRACE_ERROR(caller << ": no queue for the box; it is dropped");
    return;
  }
  g_recursiveQueue->push_back(show, kInfoBoxPriority);
}

}  // namespace

// Plain assignments without a lock. Passing null puts the functions back into their refusing
// state.
void setUIUtilsServices(UI::ViewManager* viewManager, ActionQueue* recursiveQueue) {
  g_viewManager = viewManager;
  g_recursiveQueue = recursiveQueue;
}

int messageBox(Controller::IController* parent, const std::wstring& text, const std::wstring& title, int type,
               int icon, unsigned int wordWrapWidth) {
  VRQ_TRACE_FUNCTION_ARGS("parent=" << static_cast<void*>(parent) << " text=" << text << " title=" << title
                                    << " type=" << type << " icon=" << icon << " wordWrapWidth=" << wordWrapWidth);
  UI::ViewManager* manager = views("VRQ::messageBox");
  if (manager == nullptr) return -1;
  // The first false, the empty string and the second false stand for no check box, its text and
  // its tick, so only the result part of the answer is of interest.
  return manager->showMessageBox(parent, text, title, type, icon, false, std::wstring(), false, wordWrapWidth)
      .result;
}

MessageBoxResult messageBox(Controller::IController* parent, const std::wstring& text, const std::wstring& title,
                            int type, int icon, const std::wstring& checkBoxText, bool checkBoxValue,
                            unsigned int wordWrapWidth) {
  VRQ_TRACE_FUNCTION_ARGS("parent=" << static_cast<void*>(parent) << " text=" << text << " title=" << title
                                    << " type=" << type << " icon=" << icon << " checkBoxText=" << checkBoxText
                                    << " checkBoxValue=" << checkBoxValue << " wordWrapWidth=" << wordWrapWidth);
  UI::ViewManager* manager = views("VRQ::messageBox");
  // The same -1 as the simple overload, with the tick reported as false, so a refused box cannot
  // pass for a ticked answer.
  if (manager == nullptr) return MessageBoxResult{-1, false};
  return manager->showMessageBox(parent, text, title, type, icon, true, checkBoxText, checkBoxValue, wordWrapWidth);
}

MessageBoxResult messageBox(Controller::IController* parent, const std::wstring& text, const std::wstring& title,
                            int type, int icon, RememberResultKeys::Enum key, const std::wstring& checkBoxText,
                            unsigned int wordWrapWidth) {
  VRQ_TRACE_FUNCTION_ARGS("parent=" << static_cast<void*>(parent) << " text=" << text << " title=" << title
                                    << " type=" << type << " icon=" << icon << " key=" << static_cast<int>(key)
                                    << " checkBoxText=" << checkBoxText << " wordWrapWidth=" << wordWrapWidth);
  UI::ViewManager* manager = views("VRQ::messageBox");
  if (manager == nullptr) return MessageBoxResult{-1, false};
  // Looking up, storing and forgetting the answer are left to the view manager; nothing about the
  // key is kept here.
  return manager->showRememberedMessageBox(parent, text, title, type, icon, static_cast<int>(key), checkBoxText,
                                           wordWrapWidth);
}

void infoBox(const std::wstring& text, const std::wstring& title, int icon, InfoBoxKeys::Enum key) {
  VRQ_TRACE_FUNCTION_ARGS("text=" << text << " title=" << title << " icon=" << icon
                                  << " key=" << static_cast<int>(key));
  MessageBoxParams params;
  params.text = text;
  params.title = title;
  params.icon = icon;
  // Whether a box of this key is on screen is tested when the queued function runs, not here,
  // because that can change while the request waits.
  queueBox("VRQ::infoBox", makeFunctor(&showQueuedInfoBox, params, static_cast<int>(key)));
}

void infoBox(const std::wstring& text, const std::wstring& title, int icon, RememberResultKeys::Enum key,
             const std::wstring& checkBoxText) {
  VRQ_TRACE_FUNCTION_ARGS("text=" << text << " title=" << title << " icon=" << icon
                                  << " key=" << static_cast<int>(key) << " checkBoxText=" << checkBoxText);
  // Reads the pointer directly instead of through views(), so a missing view manager logs nothing
  // at this point. The box is then queued all the same, and a manager named before it runs can
  // still show it.
  if (g_viewManager != nullptr && g_viewManager->hasRememberedAnswer(static_cast<int>(key))) return;
  MessageBoxParams params;
  params.text = text;
  params.title = title;
  params.icon = icon;
  params.checkBoxText = checkBoxText;
  queueBox("VRQ::infoBox", makeFunctor(&showQueuedRememberedInfoBox, params, static_cast<int>(key)));
}

void showAudioSettingsDialog() {
  VRQ_TRACE_FUNCTION();
  const HINSTANCE started = ::ShellExecuteW(nullptr, L"open", L"rundll32.exe",
                                            L"shell32.dll,Control_RunDLL mmsys.cpl,,1", nullptr, SW_SHOWNORMAL);
  // ShellExecuteW returns a number dressed as a handle: above 32 means started, anything lower is
  // an error code, such as 2 for a file not found.
  if (reinterpret_cast<INT_PTR>(started) > 32) return;
  // A desktop without a sound settings program: the person hears why the
  // button did nothing, and where the settings are found.
  VRQ_TRACE_ERROR("No sound settings program could be started: " << reinterpret_cast<INT_PTR>(started));
  infoBox(L"AUDIO_SETTINGS_UNAVAILABLE_MSG", L"AUDIO_SETTINGS_UNAVAILABLE_TITLE", 0, InfoBoxKeys::NONE);
}

bool verifyConnection() {
  VRQ_TRACE_FUNCTION();
  // The status is read once, so the box and the returned value agree even if the connection
  // changes in between. The box is queued, so the caller gets its answer without waiting for the
  // user.
  const bool connected = Data::ConnectionManager::instance().getConnectionStatus();
  if (!connected) showNotConnectedBox();
  return connected;
}

bool isServicePackageInilialized() {
  VRQ_TRACE_FUNCTION();
  // The shared pointer keeps the package alive through both tests, even if the manager replaces
  // its own meanwhile. No package and one not yet received are treated alike.
  const std::shared_ptr<const Data::ServicePackage> package =
      Data::ProvisioningManager::instance().getServicePackage();
  if (package == nullptr || !package->isReceived()) {
    showNotConnectedBox();
    return false;
  }
  return true;
}

void showInvalidAddressBox() {
  VRQ_TRACE_FUNCTION();
  infoBox(L"GENERAL_INVALID_ADDRESSMSG", L"GENERAL_INVALID_ADDRESSTITLE", 0, InfoBoxKeys::NONE);
}

void showNotConnectedBox() {
  VRQ_TRACE_FUNCTION();
  // Both guards end here with the same key, so a run of refused commands shows one box at a time
  // instead of a stack of them.
  infoBox(L"NOT_CONNECTED_MSGBOX_MSG", L"NOT_CONNECTED_MSGBOX_TITLE", 0, InfoBoxKeys::NOT_CONNECTED);
}

void showTooManyOpenWindowsBox() {
  VRQ_TRACE_FUNCTION();
  Data::ResourcesManager& texts = Data::ResourcesManager::instance();
  // The limit has to be put into the localised sentence, so the text is looked up here rather than
  // passed on as a key. The number becomes a string first and is then the argument of the
  // looked-up format: a limit of 10 goes in as "10".
  const std::wstring limit = formatString(std::wstring(L"%d"), getMaxInSessionWindows());
  infoBox(formatString(texts.getString(L"INSESSION_TOOMANYOPENWINDOWS_TEXT"), limit),
          texts.getString(L"INSESSION_TOOMANYOPENWINDOWS_TITLE"), 0, InfoBoxKeys::TOO_MANY_OPEN_WINDOWS);
}

void showInvalidOperationForContactTypeBox() {
  VRQ_TRACE_FUNCTION();
  infoBox(L"INVALID_OPERATION_FOR_NON_KRV_CONTACT", L"INVALID_OPERATION_FOR_CONTACT_TYPE", 0, InfoBoxKeys::NONE);
}

void showFeatureNotImplementedBox() {
  VRQ_TRACE_FUNCTION();
  // Goes straight to the view manager, unlike the other canned boxes: it needs no queue and no
  // key, and runs inside the caller's own call.
  messageBox(nullptr, L"FEATURE_NOT_IMPLEMENTED", L"MAINWINDOW_TITLE", 0, 0, 0);
}

}  // namespace VRQ
