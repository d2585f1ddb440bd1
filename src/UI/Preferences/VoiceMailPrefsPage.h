#pragma once
// The voice-mail page: the access number, the mailbox id and password, the
// digits of the mailbox commands and two keys of the user's own (a short
// name and digits each). What is enabled and shown follows the account's
// voice-mail feature and the Telvox mode.

#include "Controls/SkinContainer.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinStatic.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/ProvisioningHandlers.h"

namespace VRQ {
namespace UI {

class VoiceMailPrefsPage : public PreferencesPage, public Data::IServicePackageUpdateHandler {
 public:
  using Id = Skin::ControlId;
  // The longest name a user-defined key may have.
  static constexpr size_t kMaxKeyName = 7;

  VoiceMailPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void showPage(bool show) override;
  void commitChanges() override;
  void updateDirty() override;
  bool validateData(ConflictSet& conflicts) override;
  void onServicePackageUpdated() override;

  SkinEdit number_;
  SkinEdit mailboxId_;
  SmartCollapsible<SkinContainer> mailboxGroup_;
  SkinEdit password_;
  SmartCollapsible<SkinContainer> passwordGroup_;
  SkinEdit play_;
  SkinEdit delete_;
  SkinEdit previous_;
  SkinEdit next_;
  SkinEdit callBack_;
  SkinEdit sendReply_;
  SkinEdit key1Name_;
  SkinEdit key2Name_;
  SkinEdit key1Digits_;
  SkinEdit key2Digits_;
  SmartCollapsible<SkinContainer> commandsGroup_;
  SkinStatic loginText_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
