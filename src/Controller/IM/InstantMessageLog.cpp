// The conversation log: its creation and replacement, the view's refresh,
// the text file, the full-history page, clearing, and the spell checker.

#include <algorithm>
#include <cwchar>
#include <ctime>
#include <fstream>
#include <memory>

#include <html/HtmlCleaner.h>
#include <kernel/thread.h>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/IM/IMServices.h"
#include "Controller/IM/InstantMessageController.h"
#include "Controller/IM/SessionInterfaces.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "vrqdata/IMLog.h"

namespace VRQ {
namespace Controller {

namespace {
constexpr unsigned long kDictionaryConfigDialogId = Skin::ControlId::dictionaryConfigDialogID;
constexpr int kBoxOk = 0;
constexpr int kBoxOkCancel = 1;
constexpr int kIconQuestion = 2;
constexpr int kIconError = 3;
}  // namespace

void InstantMessageController::createNewIMChatData(const VRQ::FullSipAddress& address, const std::wstring& displayName) {
  delete chat_;
  chat_ = nullptr;
  std::wstring name = displayName;
  // A telephone party's name is its number: the log shows it without "+".
  if (address.isPhoneNumber()) name.erase(std::remove(name.begin(), name.end(), L'+'), name.end());
  chat_ = new VRQ::Data::P2PLog(address.getAddress(), name, false);
}

void InstantMessageController::changeLog(const VRQ::Net::RemotePartyInfo& party, bool addLastOutgoing) {
  VRQ_TRACE_FUNCTION();
  createNewIMChatData(party.getSipAddressForIM(), party.getNormalizedDisplayName(false, false));
  refreshMessagesInView();
  VRQ::Data::P2PLog* log = p2pLog();
  VRQ_ASSERT_MSG(log != nullptr, "p2pLog != NULL");
  if (log == nullptr || !addLastOutgoing) return;
  announce(log->addMessage(false, lastOutgoingText_, timestampsOn_), false);
}

void InstantMessageController::refreshMessagesInView() {
  VRQ_ASSERT_MSG(chat_ != nullptr, "chat_ != NULL");
  if (chat_ == nullptr) return;
  if (view_ != nullptr) view_->onRefreshMessages(chat_->getHtml());
}

void InstantMessageController::saveChat(const std::wstring& fileName) {
  VRQ_TRACE(DbgMsg::EntryId, "filename=" << fileName);
  VRQ_ASSERT_MSG(chat_ != nullptr, "chat_ != NULL");
  if (chat_ == nullptr) return;
  if (!chat_->saveAsText(fileName)) VRQ_TRACE_ERROR("Could not save the conversation to " << fileName);
}

std::wstring InstantMessageController::generateChatFilename() {
  const std::time_t now = _time64(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  wchar_t formatted[261] = {};
  if (std::wcsftime(formatted, 260, L"InstantMsgs_%m-%d-%y_%H%M%S", &local) == 0) {
    VRQ_TRACE_ERROR("Failed to format the timestamp to string!");
    return std::wstring();
  }
  return imServices_.logsPath() + formatted;
}

std::wstring InstantMessageController::historyFileName(const std::wstring& address) {
  std::wstring name;
  name.reserve(address.size());
  for (wchar_t c : address) {
    const bool kept = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                      c == L'.' || c == L'-' || c == L'_' || c == L'@';
    name += kept ? c : L'_';
  }
  // Dots alone would name the folder itself or its parent.
  if (name.find_first_not_of(L'.') == std::wstring::npos) name = L"_" + name;
  return name + L".htm";
}

void InstantMessageController::showFullHistory() {
  VRQ_TRACE_FUNCTION();
  auto failed = [this] {
    buddyListServices_.messageBox(this, VRQ::Data::text(L"IM_SHOWFULLHISTORYFAILED"),
                                             L"IM_SHOWFULLHISTORYFAILEDTITLE", kBoxOk, kIconError);
  };
  IMServices& services = imServices_;
  // The page goes into the profile's private folder, never the shared
  // temporary one, under a name no remote address can steer elsewhere.
  const std::wstring folder = services.historyFolder();
  if (folder.empty()) {
    failed();
    return;
  }
  VRQ::Data::P2PLog* log = p2pLog();
  if (log == nullptr) return;
  const std::wstring path = folder + historyFileName(log->getRemoteAddress());
  log->serialize();
  const auto whole = std::make_unique<VRQ::Data::P2PLog>(log->getRemoteAddress(), log->getDisplayName(), true);
  VRQ_ASSERT(view_);
  std::ofstream page(toCodePage(path, 65001), std::ios::out | std::ios::trunc | std::ios::binary);
  if (!page.is_open()) {
    VRQ_TRACE_ERROR("Could not generate full IM history html.  Could not open file.");
    failed();
    return;
  }
  page << "<html>";
  if (view_ != nullptr) page << toUtf8(view_->getStyleSheetHtml());
  // The page opens in the desktop's browser, which runs what the conversation
  // view never would: the peer's lines go through the view's own cleaning.
  page << "<body>" << toUtf8(::html::cleanHtml(whole->getHtml(), ::html::CleanMode::Fragment)) << "</body></html>";
  page.close();
  if (page.bad() || page.fail()) {
    VRQ_TRACE_ERROR("Could not generate full IM history html.  Could not write to file.");
    failed();
    return;
  }
  if (!services.openHistoryFile(path)) failed();
}

void InstantMessageController::clearChat() {
  VRQ_ASSERT(chat_);
  if (chat_ == nullptr) return;
  std::wstring name;
  getDisplayName(name);
  const std::wstring question = formatString(VRQ::Data::text(L"INSTANTMESSAGE_CLEAR_HISTORY_TEXT"), name);
  if (buddyListServices_.messageBox(parent_, question, L"INSTANTMESSAGE_CLEAR_HISTORY_TITLE", kBoxOkCancel,
                                               kIconQuestion) != 0)
    return;
  chat_->clear();
  refreshMessagesInView();
}

// ---- Spelling, within the conversation's own session of the checker ----

bool InstantMessageController::isWordValid(const std::wstring& word) {
  return imServices_.isWordValid(spellCheckSession_, word);
}
void InstantMessageController::areWordsValid(VRQ::WordParser& parser) {
  imServices_.areWordsValid(spellCheckSession_, parser);
}
std::vector<std::wstring> InstantMessageController::getSuggestions(const std::wstring& word) {
  return imServices_.getSuggestions(word);
}
bool InstantMessageController::addWordToDictionary(const std::wstring& word) {
  return imServices_.addWord(word);
}
void InstantMessageController::ignoreWord(const std::wstring& word) {
  imServices_.ignoreWord(spellCheckSession_, word);
}
bool InstantMessageController::spellCheckInitialized() { return imServices_.spellCheckInitialized(); }

void InstantMessageController::launchDictionaryOptionsDialog() {
  if (buddyListServices_.showModalDialog(kDictionaryConfigDialogId, parent_, nullptr) == 0)
    imServices_.savePrefs();
}

}  // namespace Controller
}  // namespace VRQ
