#include "Controller/MainWindow/DictionaryConfigDialogController.h"

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Controller {

namespace {
Data::SpellCheckManager& spelling() { return Data::SpellCheckManager::instance(); }
}  // namespace

DictionaryConfigDialogController::DictionaryConfigDialogController() {
  VRQ_TRACE_FUNCTION();
  if (spelling().isInitialized()) spelling().initializeDictionary();
}

DictionaryConfigDialogController::~DictionaryConfigDialogController() { VRQ_TRACE_FUNCTION(); }

void DictionaryConfigDialogController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void DictionaryConfigDialogController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void DictionaryConfigDialogController::registerDictionaryListener(
    Data::SpellCheckManager::IDictionaryAttributesHandler* listener) {
  VRQ_TRACE_FUNCTION();
  spelling().registerDictionaryAttributeListener(listener);
}

void DictionaryConfigDialogController::deregisterDictionaryListener(
    Data::SpellCheckManager::IDictionaryAttributesHandler* listener) {
  VRQ_TRACE_FUNCTION();
  spelling().deregisterDictionaryAttributeListener(listener);
}

int DictionaryConfigDialogController::selectDictionary(const std::wstring& name, bool acceptUnverifiedSignature) {
  VRQ_TRACE_FUNCTION();
  return spelling().selectDictionary(name, acceptUnverifiedSignature);
}

std::wstring DictionaryConfigDialogController::getCurrentDictionary() const { return spelling().getCurrentDictionary(); }

int DictionaryConfigDialogController::addDictionary(const std::wstring& path) {
  VRQ_TRACE_FUNCTION();
  return spelling().addDictionary(path);
}

int DictionaryConfigDialogController::removeDictionary(const std::wstring& name) {
  VRQ_TRACE_FUNCTION();
  return spelling().removeDictionary(name);
}

bool DictionaryConfigDialogController::translateDictionaryName(const std::wstring& name, std::wstring& display) const {
  return names_.displayNameOf(name, display);
}

void DictionaryConfigDialogController::translateDisplayToDictionaryName(const std::wstring& display,
                                                                        std::wstring& name) const {
  name = display;
  for (const auto& row : names_) {
    if (row.second == display) {
      name = row.first;
      return;
    }
  }
}

}  // namespace Controller
}  // namespace VRQ
