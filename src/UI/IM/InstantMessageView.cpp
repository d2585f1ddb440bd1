#include "UI/IM/InstantMessageView.h"

#include <afxdlgs.h>
#include <richedit.h>

#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/IM/EmoticonPictures.h"
#include "ViewKit/Views/ControlCreation.h"
#include "vrqdata/EmoticonVector.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

using Controller::InstantMessageController;
using VRQ::Data::text;

namespace {
VRQ::Data::PreferencesManager& prefs() { return VRQ::Data::PreferencesManager::instance(); }
}  // namespace

BEGIN_MESSAGE_MAP(InstantMessageView, SkinSubView)
ON_WM_CREATE()
ON_BN_CLICKED(InstantMessageView::Id::instantMessageSaveButton, &InstantMessageView::onSaveButtonClicked)
ON_BN_CLICKED(InstantMessageView::Id::instantMessageTimestampButton, &InstantMessageView::onTimestampButtonClicked)
ON_BN_CLICKED(InstantMessageView::Id::instantMessagePrintButton, &InstantMessageView::onPrintButtonClicked)
ON_BN_CLICKED(InstantMessageView::Id::instantMessageFontButton, &InstantMessageView::onFontButtonClicked)
ON_BN_CLICKED(InstantMessageView::Id::instantMessageClearButton, &InstantMessageView::onClearButtonClicked)
ON_BN_CLICKED(InstantMessageView::Id::instantMessageConferenceButton, &InstantMessageView::onConferenceButtonClicked)
ON_BN_CLICKED(InstantMessageView::Id::instantMessageEmoticonsButton, &InstantMessageView::onEmoticonsButtonClicked)
ON_BN_CLICKED(InstantMessageView::Id::instantMessageMoreButton, &InstantMessageView::onMoreButtonClicked)
ON_BN_CLICKED(InstantMessageView::Id::instantMessageSendButton, &InstantMessageView::onSend)
ON_BN_CLICKED(InstantMessageView::Id::instantMessageChatButton, &InstantMessageView::onChatButtonClicked)
ON_NOTIFY(EN_MSGFILTER, InstantMessageView::Id::instantMessageMessageRichEdit, &InstantMessageView::onMsgFilter)
ON_EN_MAXTEXT(InstantMessageView::Id::instantMessageMessageRichEdit, &InstantMessageView::onEntryLimitReached)
ON_COMMAND_RANGE(InstantMessageView::instantMessageFontBold, InstantMessageView::instantMessageFontUnderline,
                 &InstantMessageView::onFontCommand)
ON_COMMAND_RANGE(InstantMessageView::instantMessageFontDefaultColor, InstantMessageView::instantMessageFontOrange,
                 &InstantMessageView::onColorCommand)
ON_MESSAGE(WM_APP + 1, &InstantMessageView::onVRQNotify)
ON_MESSAGE(WM_SYSCOLORCHANGE, &InstantMessageView::onSysColorChange)
END_MESSAGE_MAP()

InstantMessageView::InstantMessageView(InstantMessageController* controller) : controller_(controller) {
  VRQ_TRACE_FUNCTION();
  prefs().getUserIntfPrefs().userIntfPrefsHandlers_.add(this);
  updateSpellCheckEnabled();
  prefs().getIMPrefs().imPrefsHandlers_.add(this);
}

InstantMessageView::~InstantMessageView() {
  VRQ_TRACE_FUNCTION();
  // Every list the view joined forgets it, so nothing calls a view that is gone.
  if (controller_ != nullptr) {
    controller_->newMessageHandlers_.remove(this);
    controller_->removeEnabledFeaturesListener(this);
    if (controller_->menuEventHandler_ == this) controller_->menuEventHandler_ = nullptr;
    controller_->viewDetached();
    if (controller_->getView() == this) controller_->setView(nullptr);
  }
  prefs().getUserIntfPrefs().userIntfPrefsHandlers_.remove(this);
  prefs().getIMPrefs().imPrefsHandlers_.remove(this);
  if (m_hWnd != nullptr) DestroyWindow();
}

int InstantMessageView::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinSubView::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateInstantMessageViewException>("Instant Message View creation failed.", [this] {
    createChildren(
        this, child(saveButton_, Id::instantMessageSaveButton),
        child(timestampButton_, Id::instantMessageTimestampButton, 2),
        child(printButton_, Id::instantMessagePrintButton), child(fontButton_, Id::instantMessageFontButton),
        child(clearButton_, Id::instantMessageClearButton),
        child(conferenceButton_, Id::instantMessageConferenceButton),
        child(emoticonsButton_, Id::instantMessageEmoticonsButton), child(moreButton_, Id::instantMessageMoreButton),
        child(moreContainer_, Id::instantMessageMoreContainer),
        child(emoticonContainer_, Id::instantMessageEmoticonContainer),
        child(emoticonsHtml_, Id::instantMessageEmoticonsHtmlEdit), child(sendButton_, Id::instantMessageSendButton),
        child(chatButton_, Id::instantMessageChatButton), child(messageEdit_, Id::instantMessageMessageRichEdit),
        child(chatHtml_, Id::instantMessageChatHtmlEdit));
    chatHtml_.stylesheetChanged(prefs().getUserIntfPrefs().getUseSystemColorsInIm());
    createChildren(this, child(isComposing_, Id::instantMessageIsComposingStatic, SkinStatic::TYPE_TEXT),
                   child(splitter_, Id::instantMessageSplitter));
    fontMenu_.createPopup();
    colorMenu_.createPopup();
  });
  createFontMenu();
  setIMTextColor();
  setIMTextStyle();
  messageEdit_.SendMessage(EM_EXLIMITTEXT, 0, kMaxEntryLength);
  // No EN_CHANGE: the modify flag, never reset, tells a changed field.
  messageEdit_.SetEventMask(messageEdit_.GetEventMask() | ENM_KEYEVENTS | ENM_UPDATE);
  if (controller_ != nullptr) {
    controller_->setView(this);
    controller_->viewAttached();
    controller_->newMessageHandlers_.add(this);
    controller_->addEnabledFeaturesListener(this);
    controller_->menuEventHandler_ = this;
  }
  return 0;
}

void InstantMessageView::doneSkinning() {
  SkinSubView::doneSkinning();
  messageEdit_.SetSel(0, -1);
  clearMessageWindow();
  onEnabledFeaturesChanged();
}

void InstantMessageView::setFocusOnMessageEdit() {
  if (messageEdit_.m_hWnd != nullptr) messageEdit_.SetFocus();
}

// ---- Sending ----

void InstantMessageView::onSend() {
  VRQ_TRACE_FUNCTION();
  if (!sendButton_.IsWindowEnabled()) return;
  VRQ_ASSERT(controller_ != 0);
  if (controller_ == nullptr) return;
  chatHtml_.SetFocus();
  const long length = static_cast<long>(messageEdit_.SendMessage(WM_GETTEXTLENGTH, 0, 0));
  if (length == 0) return;
  CHARFORMATW defaultFormat = {};
  defaultFormat.cbSize = sizeof defaultFormat;
  const COLORREF defaultColor = palette_[0].color;
  for (long i = 0; i < length; ++i) {
    std::wstring character;
    messageEdit_.GetTextRange(static_cast<int>(i), static_cast<int>(i + 1), character);
    messageEdit_.SetSel(i, i + 1);
    CHARFORMATW format = {};
    format.cbSize = sizeof format;
    Controller::FontStyle style = 0;
    COLORREF colour = RGB(0, 0, 0);
    if (messageEdit_.GetSelectionCharFormat(format) != 0) {
      if (format.dwEffects & CFE_BOLD) style |= 1;
      if (format.dwEffects & CFE_ITALIC) style |= 2;
      if (format.dwEffects & CFE_UNDERLINE) style |= 4;
      colour = format.crTextColor;
    } else {
      VRQ_TRACE_ERROR("Could not get current text attributes for text being written in the message window.");
    }
    controller_->addTextToMessage(character, style, GetRValue(colour), GetGValue(colour), GetBValue(colour),
                                  colour != defaultColor);
  }
  controller_->sendMessage();
}

void InstantMessageView::onEntryLimitReached() {
  // Text past the limit (a long paste) is cut: the person is told, once a
  // message, in the words of a refused message rather than left to find out.
  if (entryLimitTold_ || controller_ == nullptr) return;
  entryLimitTold_ = true;
  controller_->messageExceedsLimit();
}

void InstantMessageView::onMessageSent() {
  entryLimitTold_ = false;
  messageEdit_.SetSel(0, -1);
  clearMessageWindow();
  setFocusOnMessageEdit();
}

void InstantMessageView::onMsgFilter(NMHDR* header, LRESULT* result) {
  *result = 0;
  const MSGFILTER* filter = reinterpret_cast<const MSGFILTER*>(header);
  if (filter->msg == WM_KEYDOWN && filter->wParam == VK_RETURN && header->idFrom == Id::instantMessageMessageRichEdit) {
    // Enter sends, whatever the modifiers: no line break ever reaches the field.
    if (messageEdit_.GetTextLength() > 0) onSend();
    *result = 1;
    return;
  }
  // The character the keyboard makes of that Enter is no line break either.
  if (filter->msg == WM_CHAR && (filter->wParam == L'\r' || filter->wParam == L'\n')) {
    *result = 1;
    return;
  }
  if (messageEdit_.GetModify() && controller_ != nullptr && filter->msg == WM_KEYDOWN) controller_->notifyTyping();
}

// ---- The message window ----

void InstantMessageView::onNewMessage(const std::wstring& html, bool incoming) {
  VRQ_TRACE(DbgMsg::EntryId, "incoming=" << incoming);
  if (FAILED(chatHtml_.appendHTML(withEmoticonPictures(html))))
    VRQ_TRACE_ERROR("Message could not be inserted into chat window.");
}

void InstantMessageView::onRefreshMessages(const std::wstring& html) {
  if (FAILED(chatHtml_.clear(false))) VRQ_TRACE_ERROR("Chat window could not be cleared.");
  if (FAILED(chatHtml_.appendHTML(withEmoticonPictures(html))))
    VRQ_TRACE_ERROR("Messages from log could not be inserted into chat window.");
}

const std::wstring& InstantMessageView::getStyleSheetHtml() { return chatHtml_.getStyleSheetHtml(); }

void InstantMessageView::onIsComposingChange(const int& state) {
  std::wstring line;
  std::wstring name;
  if (state == 1 && controller_ != nullptr && controller_->getDisplayName(name))
    line = formatString(text(L"INSTANTMESSAGE_ISCOMPOSING"), name);
  isComposing_.SetWindowText(line.c_str());
}

void InstantMessageView::onUserIntfPrefsChanged() {
  if (chatHtml_.m_hWnd != nullptr) chatHtml_.stylesheetChanged(prefs().getUserIntfPrefs().getUseSystemColorsInIm());
}

void InstantMessageView::onEnabledFeaturesChanged() {
  if (controller_ == nullptr || m_hWnd == nullptr) return;
  const std::uint32_t features = controller_->getEnabledFeatures();
  const bool imProtocol = controller_->getRemoteSipAddress().getProtocol() != kNoIMProtocol;
  const bool chat = (features & VRQ::Data::ServicePackage::Chat) != 0 && imProtocol;
  chatButton_.EnableWindow(chat);
  collapseIf(chatButton_, !chat);
  sendButton_.EnableWindow((features & VRQ::Data::ServicePackage::InstantMessaging) != 0 && imProtocol);
  messageEdit_.EnableWindow(imProtocol);
  fontButton_.EnableWindow(imProtocol);
  emoticonsButton_.EnableWindow(imProtocol);
}

// ---- The toolbar ----

void InstantMessageView::onSaveButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ == nullptr) return;
  const std::wstring name = controller_->generateChatFilename() + L".txt";
  const std::wstring filter = text(L"INSTANTMESSAGE_FILEFILTER");
  CFileDialog dialog(FALSE, nullptr, name.c_str(), OFN_OVERWRITEPROMPT, filter.c_str(), this);
  if (dialog.DoModal() == IDOK) controller_->saveChat(dialog.GetPathName());
  setFocusOnMessageEdit();
}

void InstantMessageView::onPrintButtonClicked() {
  // There is no printer on this platform: the command is never enabled, so
  // the conversation is not printed and that is logged.
  const HRESULT result = E_FAIL;
  if (FAILED(result)) VRQ_TRACE_ERROR("Could not print contents of the chat window.");
  setFocusOnMessageEdit();
}

void InstantMessageView::onClearButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) controller_->clearChat();
}

void InstantMessageView::onTimestampButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ == nullptr) return;
  timestampButton_.setState(controller_->toggleTimestamp() ? 0 : 1);
  setFocusOnMessageEdit();
}

void InstantMessageView::onConferenceButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) controller_->redirectToConference();
}

void InstantMessageView::onChatButtonClicked() {
  if (controller_ != nullptr) controller_->createChatroom();
}

void InstantMessageView::onEmoticonsButtonClicked() { emoticonContainer_.popup(); }

void InstantMessageView::onMoreButtonClicked() { moreContainer_.popup(); }

void InstantMessageView::onSelectEmoticon(const std::wstring& id) {
  const VRQ::Data::EmoticonVector::Emoticon* emoticon = VRQ::Data::EmoticonVector::instance().findByStringId(id);
  if (emoticon == nullptr) return;
  messageEdit_.ReplaceSel(emoticon->text.c_str(), FALSE);
  emoticonContainer_.unpopup();
  setFocusOnMessageEdit();
  if (controller_ != nullptr) controller_->notifyTyping();
}

LRESULT InstantMessageView::onVRQNotify(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = SkinContainer::onVRQNotify(wParam, lParam);
  auto* header = reinterpret_cast<notifyHeader*>(wParam);
  if (header == nullptr) return result;
  const int code = header->code;
  const bool spelling =
      code == NOTIFY_RICHEDIT_CONTEXTMENU || code == NOTIFY_RICHEDIT_WORDLIST || code == NOTIFY_RICHEDIT_COMMAND;
  if (spelling && controller_ != nullptr && !controller_->spellCheckInitialized()) return result;
  switch (code) {
    case NOTIFY_HTML_NAVIGATE: {
      const std::wstring url = reinterpret_cast<SkinHtmlEditNotify*>(wParam)->url;
      if (url.compare(0, 4, L"app:") == 0)
        onSelectEmoticon(url.substr(4));
      else if (controller_ != nullptr)
        controller_->onLinkClicked(url);
      break;
    }
    case NOTIFY_RICHEDIT_CONTEXTMENU:
      if (spellCheckEnabled_) getCustomUserMenu(reinterpret_cast<SkinRichEditNotify*>(wParam));
      break;
    case NOTIFY_RICHEDIT_WORDLIST:
      if (spellCheckEnabled_ && controller_ != nullptr) {
        auto* words = reinterpret_cast<SkinRichEditWordsNotify*>(wParam);
        controller_->areWordsValid(words->words);
        words->accepted = true;
      }
      break;
    case NOTIFY_RICHEDIT_COMMAND:
      if (spellCheckEnabled_) handleCustomContextCommand(reinterpret_cast<SkinRichEditNotify*>(wParam));
      break;
    default:
      break;
  }
  return result;
}

}  // namespace UI
}  // namespace VRQ
