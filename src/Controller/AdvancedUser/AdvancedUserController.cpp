/*
 * Relays new entries from the shared log store to the handlers registered here, and serves
 * requests to read, clear and save entries. Attaching the view subscribes the controller to the
 * store and detaching unsubscribes it, so the two calls must pair up. A save runs from the file
 * chooser through the replace question to a binary write of the bytes that fileText builds; a
 * failed write ends in an error box. Windows and dialogs go through the view manager, and the code
 * allows for there being none.
 */
#include "Controller/AdvancedUser/AdvancedUserController.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Dialogs/UIUtilsServices.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace Controller {

using Data::LogMessages;

AdvancedUserController::AdvancedUserController() { VRQ_TRACE_FUNCTION(); }

AdvancedUserController::~AdvancedUserController() { VRQ_TRACE_FUNCTION(); }

void AdvancedUserController::viewAttached() {
  VRQ_TRACE_FUNCTION();
  LogMessages::instance().addNewLogEntryHandler(this);
}

// The destructor does not unsubscribe, so this has to run before the controller is deleted;
// otherwise the store would still be holding its address.
void AdvancedUserController::viewDetached() {
  VRQ_TRACE_FUNCTION();
  LogMessages::instance().removeNewLogEntryHandler(this);
}

void AdvancedUserController::onNewLogEntry(int type, const std::wstring& message) {
  newLogEntryHandlers_.callHandlers(&LogMessages::INewLogEntryHandler::onNewLogEntry, type, message);
}

std::list<std::wstring> AdvancedUserController::getLogEntries(int type, int maximum) {
  VRQ_TRACE_FUNCTION_ARGS("type=" << type << " maximum=" << maximum);
  return LogMessages::instance().getLogEntries(type, maximum);
}

void AdvancedUserController::clearLogEntries(int type) {
  VRQ_TRACE_FUNCTION_ARGS("type=" << type);
  switch (type) {
    case LogMessages::LOG_LINE:
      LogMessages::instance().clearLogs();
      break;
    case LogMessages::SIP_MESSAGE:
      LogMessages::instance().clearSipMessages();
      break;
    case LogMessages::SOAP_MESSAGE:
      LogMessages::instance().clearSoapMessages();
      break;
    // Other types have no clear operation here: they trip the assertion and leave the store
    // unchanged.
    default:
      VRQ_ASSERT_MSG(false, "Cannot clear this type of entry:" << type);
      break;
  }
}

std::string AdvancedUserController::fileText(const std::list<std::wstring>& texts) {
  std::wstring all;
  for (const std::wstring& text : texts) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Adds a CR only where the LF lacks one: "a\nb" gains a CR, while "a\r\nb" stays as it is.
      // Testing i == 0 first keeps text[i - 1] from reading before the start.
      if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) all += L'\r';
      all += text[i];
    }
    // A text that brings its own last line end gets no second one.
    if (text.size() < 2 || text.compare(text.size() - 2, 2, L"\r\n") != 0) all += L"\r\n";
  }
  return toUtf8(all);
}

void AdvancedUserController::saveStringsToFile(const std::wstring& text) {
  // An empty tab saves an empty file, not one empty line.
  saveStringsToFile(text.empty() ? std::list<std::wstring>{} : std::list<std::wstring>{text});
}

void AdvancedUserController::saveStringsToFile(const std::list<std::wstring>& texts) {
  VRQ_TRACE_FUNCTION_ARGS("texts=" << texts.size());
  std::wstring path;
  // A non-zero result or an empty path ends the save silently, before any file is touched.
  if (chooseSaveFile(path, Data::text(L"ADVANCEDUSER_SAVEFILEFILTER")) != 0 || path.empty()) return;
  const std::string narrow = toCurrentCodePage(path);
  struct stat info {};
  // A successful stat means the name already exists. Only then is the user asked, and any answer
  // but 2 leaves the old file untouched.
  if (::stat(narrow.c_str(), &info) == 0 &&
      showBox(formatString(Data::text(L"ADVANCEDUSER_REPLACEFILE"), path), L"ADVANCEDUSER_SAVE_TITLE", 2, 2) != 2) {
    return;
  }
  // Binary mode stops the runtime from expanding the LF of each CR LF a second time.
  std::ofstream file(narrow, std::ios::out | std::ios::trunc | std::ios::binary);
  if (file) {
    const std::string bytes = fileText(texts);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so the stream is tested again afterwards; a failed flush
    // then reaches the same error path as a failed open.
    file.close();
    if (file) return;
  }
  // Copied first, because the trace and the box may overwrite errno.
  const int error = errno;
  VRQ_TRACE_ERROR("Could not write " << narrow << ": " << std::strerror(error));
  showBox(formatString(Data::text(L"ADVANCEDUSER_SAVEERROR"), path, fromUtf8(std::strerror(error))),
          L"ADVANCEDUSER_SAVE_TITLE", 0, 3);
}

int AdvancedUserController::chooseSaveFile(std::wstring& path, const std::wstring& filter) {
  return fileDialog(this, path, false, L"", L"", filter, L"", 0, L"");
}

int AdvancedUserController::showBox(const std::wstring& text, const std::wstring& title, int buttons, int icon) {
  return messageBox(this, text, title, buttons, icon, 0);
}

int AdvancedUserController::onSelectCodecs() {
  VRQ_TRACE_FUNCTION();
  UI::ViewManager* views = uiUtilsViewManager();
  return views != nullptr ? views->showModalDialog(selectCodecsDialogID, this, nullptr) : -1;
}

void AdvancedUserController::onSRVRecords() {
  VRQ_TRACE_FUNCTION();
  UI::ViewManager* views = uiUtilsViewManager();
  if (views == nullptr) return;
  // Created only when missing, so repeating the command brings up the existing window.
  if (!views->hasView(srvRecordsWindowID)) views->createView(srvRecordsWindowID, nullptr, true);
  views->showView(srvRecordsWindowID, UI::IManagedView::SHOW);
}

void AdvancedUserController::close() {
  VRQ_TRACE_FUNCTION();
  // The program's view manager, or a test's.
  if (UI::ViewManager* views = uiUtilsViewManager()) {
    views->destroyView(advancedUserWindowID, false);
    views->removeController(advancedUserWindowID);
  }
  // Comes last because no member may be used afterwards; the controller must therefore have been
  // allocated with new.
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
