#pragma once
// The instant-messaging page: the sound of a received message, the format
// of time stamps, how a new IM window opens, typing notifications with their
// idle timeout, and spell checking with the current dictionary (changed in
// the dictionary dialog).

#include "Controller/MainWindow/DictionaryNameMap.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinRadioButton.h"
#include "Controls/SkinStatic.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/ProvisioningHandlers.h"

namespace VRQ {
namespace UI {

class IMPrefsPage : public PreferencesPage,
                    public Data::IServicePackageUpdateHandler,
                    public Data::IMPrefs::IIMPrefsHandler {
 public:
  using Id = Skin::ControlId;
  // The shortest idle timeout typing notifications may have, in seconds.
  static constexpr int kMinIdleTimeout = 10;

  IMPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);
  ~IMPrefsPage() override;

  void showPage(bool show) override;
  void commitChanges() override;
  bool validateData(ConflictSet& conflicts) override;
  void doneSkinning() override;
  void onServicePackageUpdated() override;
  void onIMPrefsChanged() override;

  afx_msg void onMinIMClicked();
  afx_msg void onIMtoFrontClicked();
  afx_msg void onSpellCheckClicked();
  afx_msg void onSpellCheckButtonClicked();
  afx_msg void onIsTypingEnabledClicked();
  afx_msg void onIdleTimeoutChanged();
  afx_msg void onTimeDateFormatChanged();

  // The idle timeout's text as a number: 0 for text that holds none or one
  // out of range.
  static int readIdleTimeout(const std::wstring& text);

  SkinCheckbox soundAlertCheckBox_;
  SkinComboBox timeFormatCombo_;
  SkinRadioButton minimizedRadio_;
  SkinRadioButton toFrontRadio_;
  SkinCheckbox sysTrayCheckBox_;
  SkinCheckbox typingCheckBox_;
  SkinEdit idleTimeoutEdit_;
  SmartCollapsible<SkinContainer> typingContainer_;
  SkinCheckbox spellCheckBox_;
  SkinButton spellCheckButton_;
  SkinStatic currentDictionary_;
  SkinStatic currentDictionaryLabel_;
  SmartCollapsible<SkinContainer> spellContainer_;
  DictionaryNameMap dictionaryNames_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  void fillDateFormatCombo();
  void populateCurrentDictionary();
  void updateDictionaryControls(bool enable);
  void updateUI();
  // Set while the page fills its own edit, so that no change is counted.
  bool filling_ = false;
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
