#pragma once
// The dictionary dialog's controller: its road to the spell checker (the
// dictionary list, set current, add, remove) and the display names of the
// dictionaries it knows.

#include <string>

#include "Controller/MainWindow/DictionaryNameMap.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/SpellCheckManager.h"

namespace VRQ {
namespace Controller {

class DictionaryConfigDialogController : public IController {
 public:
  // Asks an initialised spell checker for its dictionary list.
  DictionaryConfigDialogController();
  ~DictionaryConfigDialogController() override;

  void viewAttached() override;
  void viewDetached() override;

  void registerDictionaryListener(Data::SpellCheckManager::IDictionaryAttributesHandler* listener);
  void deregisterDictionaryListener(Data::SpellCheckManager::IDictionaryAttributesHandler* listener);
  int selectDictionary(const std::wstring& name, bool acceptUnverifiedSignature);
  std::wstring getCurrentDictionary() const;
  int addDictionary(const std::wstring& path);
  int removeDictionary(const std::wstring& name);
  // The display name of a code (any case); false, `display` untouched, for
  // a name the table does not know.
  bool translateDictionaryName(const std::wstring& name, std::wstring& display) const;
  // The code of a display name; `name` is the display text itself when no
  // row shows it.
  void translateDisplayToDictionaryName(const std::wstring& display, std::wstring& name) const;

 private:
  DictionaryNameMap names_;
};

}  // namespace Controller
}  // namespace VRQ
