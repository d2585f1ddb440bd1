#include "UI/IM/SmsWindow.h"

#include <algorithm>

#include "Controller/Context/ClientContext.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/Contacts/EditorFrame.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

using Controller::SmsController;
using VRQ::Data::text;

namespace {
// A sent message closes the window once the answer's call has returned.
constexpr UINT kSentCloseMessage = WM_APP + 0x51;
}  // namespace

BEGIN_MESSAGE_MAP(SmsWindow, SkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_EN_CHANGE(SmsWindow::Id::smsWindowMessageContentTextArea, &SmsWindow::OnMessageContentChanged)
ON_EN_MAXTEXT(SmsWindow::Id::smsWindowMessageContentTextArea, &SmsWindow::onMaximumTextReached)
ON_MESSAGE(kSentCloseMessage, &SmsWindow::onSentClose)
END_MESSAGE_MAP()

SmsWindow::SmsWindow(SmsController* controller, int viewId)
    : ManagedWindow(controller), viewId_(viewId), maxSmsLength_(Data::KeswinIni::instance().getMaxSmsLength()) {
  VRQ_TRACE_FUNCTION();
  create();
}

SmsWindow::~SmsWindow() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) controller_->setSmsStateListener(nullptr);
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int SmsWindow::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinFrameWnd::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateSmsWindowException>("Sms Window creation failed.", [this] {
    createChildren(this, child(senderCombo_, Id::smsWindowSourceDnComboBox),
                   child(destinationEdit_, Id::smsWindowDestinationDnTextBox));
    messageEdit_.changeStyle(ES_AUTOHSCROLL, WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE);
    messageEdit_.create(this, Id::smsWindowMessageContentTextArea);
    messageEdit_.SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(std::max(maxSmsLength_, 0)), 0);
    createChildren(this, child(sendButton_, Id::smsWindowSendButton).onClick(&SmsWindow::OnSendButtonClicked),
                   child(closeButton_, Id::smsWindowCloseButton).onClick(&SmsWindow::OnClose),
                   child(cancelButton_, Id::smsWindowCancelButton).onClick(&SmsWindow::OnCancelButtonClicked));
    closeButton_.EnableWindow(FALSE);
    closeButton_.ShowWindow(SW_HIDE);
    createChildren(this, child(totalCharacters_, Id::smsWindowTotalCharactersActive, SkinStatic::TYPE_TEXT),
                   child(charactersLeft_, Id::smsWindowCharactersToNextSMS, SkinStatic::TYPE_TEXT),
                   child(messagesToSend_, Id::smsWindowMessagesToSend, SkinStatic::TYPE_TEXT));
  });
  controller_->viewAttached(static_cast<long>(viewId_));
  controller_->setSmsStateListener(this);
  const std::vector<std::wstring> senders = controller_->getSenderDns();
  for (const std::wstring& sender : senders) senderCombo_.AddString(sender.c_str());
  if (!senders.empty()) senderCombo_.SetCurSel(0);
  destinationEdit_.SetWindowText(controller_->getDefaultReceiverDn().c_str());
  return 0;
}

void SmsWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  SetWindowText(text(L"SMS_WINDOW_TITLE").c_str());
  totalCharacters_.SetWindowText((L"0/" + std::to_wstring(maxSmsLength_)).c_str());
  charactersLeft_.SetWindowText(L"160");
  messagesToSend_.SetWindowText((L"0/" + std::to_wstring(kMessagesPerRecipient)).c_str());
}

bool SmsWindow::showView(int showState) {
  VRQ_TRACE(DbgMsg::EntryId, "SmsWindow::showView(" << showState << ")");
  return showEditorFrame(*this, showState);
}

std::wstring SmsWindow::counterText(int id) {
  wchar_t buffer[64] = {};
  if (CWnd* counter = GetDescendantWindow(id)) counter->GetWindowText(buffer, 64);
  return buffer;
}


void SmsWindow::OnMessageContentChanged() {
  const int length = messageEdit_.GetWindowTextLength();
  int messages = 0;
  int left = 0;
  SmsController::countMessages(length, maxSmsLength_, messages, left);
  const std::wstring destination = windowTextOf(destinationEdit_);
  const int recipients = static_cast<int>(std::count(destination.begin(), destination.end(), L';')) + 1;
  totalCharacters_.SetWindowText((std::to_wstring(length) + L"/" + std::to_wstring(maxSmsLength_)).c_str());
  charactersLeft_.SetWindowText(std::to_wstring(left).c_str());
  messagesToSend_.SetWindowText(
      (std::to_wstring(messages * recipients) + L"/" + std::to_wstring(recipients * kMessagesPerRecipient)).c_str());
}

void SmsWindow::showBox(const std::wstring& textKey, const std::wstring& captionKey) {
  const std::wstring caption = captionKey.empty() ? std::wstring() : text(captionKey);
  MessageBox(text(textKey).c_str(), caption.empty() ? nullptr : caption.c_str(), MB_OK);
}

void SmsWindow::OnSendButtonClicked() {
  const std::wstring message = windowTextOf(messageEdit_);
  const int length = static_cast<int>(message.size());
  if (length > maxSmsLength_) return showBox(L"SMS_WINDOW_TOTAL_CHARACTERS_LIMIT_ERROR", L"");
  if (length == 0) return showBox(L"SMS_WINDOW_EMPTY_MESSAGE_ERROR", L"");
  const std::wstring destination = windowTextOf(destinationEdit_);
  if (destination.empty()) return showBox(L"SMS_WINDOW_NO_RECEIVER_ERROR", L"SMS_WINDOW_TITLE_ERROR");
  const std::wstring sender = windowTextOf(senderCombo_);
  if (sender.empty()) return showBox(L"SMS_WINDOW_NO_SENDER_ERROR", L"");
  controller_->sendSms(sender, destination, message);
}

void SmsWindow::toggleInput(bool enable) {
  for (CWnd* input : {static_cast<CWnd*>(&senderCombo_), static_cast<CWnd*>(&destinationEdit_),
                      static_cast<CWnd*>(&messageEdit_)})
    input->EnableWindow(enable);
  for (CWnd* button : {static_cast<CWnd*>(&sendButton_), static_cast<CWnd*>(&cancelButton_)}) {
    button->ShowWindow(enable ? SW_SHOW : SW_HIDE);
    button->EnableWindow(enable);
  }
  closeButton_.ShowWindow(enable ? SW_HIDE : SW_SHOW);
  closeButton_.EnableWindow(!enable);
}

void SmsWindow::onSmsStateChanged() {
  switch (controller_->getSmsState()) {
    case SmsController::Ready:
      toggleInput(true);
      break;
    case SmsController::SendFailed:
    case SmsController::Rejected: {
      const std::wstring details = controller_->getSmsStatusDescription();
      const std::wstring caption = text(L"MAINWINDOW_SMS_ERR");
      MessageBox(details.c_str(), caption.c_str(), MB_OK);
      toggleInput(true);
      break;
    }
    case SmsController::Disconnected:
      toggleInput(true);
      sendButton_.EnableWindow(FALSE);
      break;
    case SmsController::Sending:
      toggleInput(false);
      break;
    case SmsController::Sent:
      // The answer's call is still running in the controller: the window and
      // the controller go once it has returned.
      PostMessage(kSentCloseMessage, 0, 0);
      break;
    default:
      break;
  }
}

LRESULT SmsWindow::onSentClose(WPARAM, LPARAM) {
  OnClose();
  return 0;
}

void SmsWindow::OnClose() {
  if (controller_ != nullptr) controller_->close();
}

void SmsWindow::OnCancelButtonClicked() { OnClose(); }

void SmsWindow::onMaximumTextReached() {
  // The platform's system sound: no sound card is assumed.
  ::MessageBeep(MB_ICONQUESTION);
}

void registerSmsWindowView(ViewManager& views) {
  ViewKind kind;
  kind.many = true;
  kind.count = ViewKind::SMS_WINDOW;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    const auto* number = static_cast<const std::wstring*>(creation.controllerData);
    return new SmsController(Controller::ClientContext::given(creation.context),
                             number != nullptr ? *number : std::wstring());
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new SmsWindow(static_cast<SmsController*>(creation.controller), static_cast<int>(creation.newId));
  };
  views.registerViewKind(SmsWindow::Id::smsMessageDialogID, kind);
}

}  // namespace UI
}  // namespace VRQ
