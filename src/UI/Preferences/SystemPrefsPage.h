#pragma once
// The system page: whether the client exits when the system goes to
// standby (not offered on Vista), and the language of the user interface:
// the system's, English or French, taken at the next start.

#include "Controls/SkinCheckbox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinRadioButton.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class SystemPrefsPage : public PreferencesPage {
 public:
  using Id = Skin::ControlId;

  SystemPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void showPage(bool show) override;
  void commitChanges() override;

  // "System setting", with the name of the current locale's or language's
  // language in brackets where the string table has one.
  std::wstring systemLanguageLabel() const;

  SkinCheckbox exitStandby_;
  SkinRadioButton systemLanguage_;
  SkinRadioButton english_;
  SkinRadioButton french_;
  SmartCollapsible<SkinContainer> exitStandbyGroup_;
  SkinContainer languageGroup_;

  afx_msg void onSysLanguageClicked();
  afx_msg void onEnglishClicked();
  afx_msg void onFrenchClicked();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  void checkLanguage(SkinRadioButton& chosen);
};

}  // namespace UI
}  // namespace VRQ
