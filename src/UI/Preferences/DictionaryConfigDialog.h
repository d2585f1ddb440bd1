#pragma once
// The dictionary dialog: the installed spelling dictionaries and those the
// service offers, one of them made current, a dictionary added from its
// .dic and .aff files, one removed. Every change applies at once; the end
// code tells the opener whether one was made (0) or not (1). Modal only,
// through the view manager.

#include <string>

#include "Controls/SkinButton.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinListBox.h"
#include "Controls/SkinStatic.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/SpellCheckManager.h"

namespace VRQ {
namespace Controller {
class DictionaryConfigDialogController;
}
namespace Data {
class PreferencesManager;
}
namespace UI {

class ViewManager;

class DictionaryConfigDialog : public ManagedWindow<SkinDialog, Controller::DictionaryConfigDialogController>,
                               public Data::SpellCheckManager::IDictionaryAttributesHandler,
                               public Data::IMPrefs::IIMPrefsHandler {
 public:
  using Id = Skin::ControlId;

  // `prefs` holds the IM preferences the dialog follows and the warning it
  // may stop.
  DictionaryConfigDialog(Controller::DictionaryConfigDialogController* controller, Data::PreferencesManager& prefs,
                         CWnd* parent);
  ~DictionaryConfigDialog() override;

  int showModal() override;
  bool showView(int showState) override;
  void onDictionaryMapChange(Data::SpellCheckManager::DictionaryMap dictionaries) override;
  void onSignVerificationFails(const std::wstring& dictionary) override;
  void onIMPrefsChanged() override;

  afx_msg void onOKButtonClicked();
  afx_msg void onSetCurrentButtonClicked();
  afx_msg void onAddButtonClicked();
  afx_msg void onRemoveButtonClicked();
  afx_msg void onDictionaryListSelectionChange();
  afx_msg void OnClose();

  int endCode() const { return endCode_; }
  // The dictionary of the selected row; empty for none or a header.
  std::wstring getDictionaryListSelection();
  // The box of an error code of the spell checker; nothing for a code
  // without texts (8, and any above 10).
  void handleError(int code);

  SkinButton okButton_;
  SkinButton removeButton_;
  SkinButton addButton_;
  SkinButton setCurrentButton_;
  SkinListBox dictionaryList_;
  SkinStatic currentDictionary_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initControls();
  // Made current: the end code says so only when the spell checker took it.
  void setCurrentDictionary(const std::wstring& name);
  std::wstring displayName(const std::wstring& name) const;
  std::wstring rowText(int row) const;

  Data::PreferencesManager& prefs_;
  int endCode_ = 1;
  HandlerRegistrations listening_;
};

// The view manager's row for the dialog and its controller.
void registerDictionaryConfigView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
