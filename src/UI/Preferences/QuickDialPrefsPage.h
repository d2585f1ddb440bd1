#pragma once
// The quick-dial page: short names, each standing for a number, that the
// client offers when a call is redirected or transferred; a two-column grid
// edited in place, with Add and Remove.

#include <map>
#include <string>

#include "Controls/SkinButton.h"
#include "Controls/SkinGridEdit.h"
#include "Misc/VRQException.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class QuickDialPrefsPage : public PreferencesPage {
 public:
  enum { VIEW_ID = 5710, QUICKDIAL_GRID = 5711, ADD_BUTTON = 5712, REMOVE_BUTTON = 5713 };
  enum { NAME_COLUMN = 0, NUMBER_COLUMN = 1 };
  // Name to number.
  using QuickDialTable = std::map<std::wstring, std::wstring>;

  QuickDialPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);
  ~QuickDialPrefsPage() override;

  void commitChanges() override;
  void updateDirty() override;
  bool validateData(ConflictSet& conflicts) override;

  // The rows as a table; false with the text of the first bad row's fault.
  bool extractQuickDialNumbers(QuickDialTable& table, std::wstring& error) const;

  afx_msg void onAddButton();
  afx_msg void onRemoveButton();

  SkinButton addButton_;
  SkinButton removeButton_;
  SkinGridEdit quickDialGrid_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  void populateQuickDialList(const QuickDialTable& table);
};

}  // namespace UI
}  // namespace VRQ
