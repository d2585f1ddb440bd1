#pragma once
// The SMS window: a sender number, destination numbers and a message with
// its counters; it shows the state of its controller's one request and
// closes once the message was sent.

#include "Controller/IM/SmsController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinStatic.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

class SmsWindow : public ManagedWindow<SkinFrameWnd, Controller::SmsController>,
                  public Controller::SmsController::ISmsControllerEventHandler {
 public:
  using Id = Skin::ControlId;
  // Each further destination counts ten messages more at most.
  static constexpr int kMessagesPerRecipient = 10;

  SmsWindow(Controller::SmsController* controller, int viewId);
  ~SmsWindow() override;

  bool showView(int showState) override;
  void doneSkinning() override;
  void onSmsStateChanged() override;
  void toggleInput(bool enable);

  int getMaxSmsLength() const { return maxSmsLength_; }
  SkinComboBox& senderCombo() { return senderCombo_; }
  SkinEdit& destinationEdit() { return destinationEdit_; }
  SkinEdit& messageEdit() { return messageEdit_; }
  SkinButton& sendButton() { return sendButton_; }
  SkinButton& closeButton() { return closeButton_; }
  SkinButton& cancelButton() { return cancelButton_; }
  std::wstring counterText(int id);

  afx_msg void OnSendButtonClicked();
  afx_msg void OnMessageContentChanged();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnClose();
  afx_msg void OnCancelButtonClicked();
  afx_msg void onMaximumTextReached();
  afx_msg LRESULT onSentClose(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void showBox(const std::wstring& textKey, const std::wstring& captionKey);

  SkinComboBox senderCombo_;
  SkinEdit destinationEdit_;
  SkinEdit messageEdit_;
  SkinStatic totalCharacters_;
  SkinStatic charactersLeft_;
  SkinStatic messagesToSend_;
  SkinButton sendButton_;
  SkinButton closeButton_;
  SkinButton cancelButton_;
  int viewId_;
  int maxSmsLength_;
};

// The SMS window's view kind, opened by the buddy list, the directory and the call logs.
void registerSmsWindowView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
