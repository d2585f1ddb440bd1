#pragma once
// The conference-bridge page: the chairperson PIN of the user's meet-me
// bridge, typed masked and kept among the profile's secrets.

#include "Controls/SkinEdit.h"
#include "Controls/SkinStatic.h"
#include "Misc/VRQException.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class MeetMePrefsPage : public PreferencesPage {
 public:
  enum { VIEW_ID = 5634, PIN_EDIT = 5635, PIN_STATIC = 5636 };

  MeetMePrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);
  ~MeetMePrefsPage() override;

  // Stores the PIN, trimmed, at every commit: dirty or not.
  void commitChanges() override;
  void updateDirty() override;
  // The PIN as typed must pass the data library's rule.
  bool validateData(ConflictSet& conflicts) override;

  SkinEdit pinEdit_;
  SkinStatic pinStatic_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
};

}  // namespace UI
}  // namespace VRQ
