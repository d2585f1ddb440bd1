#include "UI/Preferences/DictionaryConfigDialog.h"

#include "Controller/MainWindow/DictionaryConfigDialogController.h"
#include "Controller/MainWindow/IControllerViews.h"
#include "Controls/CreateChildren.h"
#include "Controls/ScopedCursor.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqmisc/MiscPaths.h"

namespace VRQ {
namespace UI {

// The main controller tells the downloads' failures over this dialog by its id.
static_assert(static_cast<int>(DictionaryConfigDialog::Id::dictionaryConfigDialogID) ==
              static_cast<int>(Controller::IControllerViews::Id::dictionaryConfigDialogID));

using Controller::DictionaryConfigDialogController;
using Data::SpellCheckManager;

namespace {

const wchar_t kIndent[] = L"    ";

// Each failure's box: the texts DICTIONARYCONFIG_ERROR_<name>_TEXT and _TITLE.
struct ErrorTexts {
  int code;
  const wchar_t* name;
};

const ErrorTexts kErrors[] = {
    {SpellCheckManager::InvalidFile, L"INVALIDFILE"},
    {SpellCheckManager::MissingFile, L"MISSINGFILE"},
    {SpellCheckManager::DownloadFailure, L"DOWNLOADFAILURE"},
    {SpellCheckManager::DownloadIncomplete, L"DOWNLOADFAILURE"},
    {SpellCheckManager::LoadFailure, L"LOADFAILURE"},
    {SpellCheckManager::Unremoveable, L"UNREMOVEABLE"},
    {SpellCheckManager::RemoveFailure, L"REMOVEFAILURE"},
    {SpellCheckManager::GeneralFailure, L"GENERALFAILURE"},
    {SpellCheckManager::DuplicateFile, L"DUPLICATEFILE"},
};

// The name the spell checker gives a dictionary added from that file.
std::wstring dictionaryOfFile(const std::wstring& path) {
  std::wstring file = getFileFromPath(path);
  const std::wstring::size_type dot = file.rfind(L'.');
  if (dot != std::wstring::npos && dot > 0) file.erase(dot);
  return file;
}

}  // namespace

BEGIN_MESSAGE_MAP(DictionaryConfigDialog, SkinDialog)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_LBN_SELCHANGE(DictionaryConfigDialog::Id::dictionaryConfigDialogDictionaryList,
                 &DictionaryConfigDialog::onDictionaryListSelectionChange)
END_MESSAGE_MAP()

DictionaryConfigDialog::DictionaryConfigDialog(DictionaryConfigDialogController* controller,
                                               Data::PreferencesManager& prefs, CWnd* parent)
    : ManagedWindow(controller, Id::dictionaryConfigDialogID), prefs_(prefs) {
  VRQ_TRACE_FUNCTION();
  if (controller_ == nullptr) VRQ_TRACE_ERROR("controller_ != 0");
  create(parent);
  // The skin draws the title band and the frame.
  ModifyStyle(WS_CAPTION | WS_BORDER | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
  ModifyStyleEx(WS_EX_DLGMODALFRAME, 0, SWP_FRAMECHANGED);
  if (controller_ != nullptr) controller_->registerDictionaryListener(this);
  listening_.listen(prefs_.getIMPrefs().imPrefsHandlers_, this);
  initControls();
}

DictionaryConfigDialog::~DictionaryConfigDialog() {
  VRQ_TRACE_FUNCTION();
  if (controller_ == nullptr) VRQ_TRACE_ERROR("controller_ != 0");
  if (controller_ != nullptr) {
    controller_->viewDetached();
    controller_->deregisterDictionaryListener(this);
  }
  listening_.clear();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int DictionaryConfigDialog::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateDictionaryConfigDialogException>("DictionaryConfigDialog creation failed.", [this] {
    createChildren(
        this, child(okButton_, Id::dictionaryConfigDialogOkButton).onClick(&DictionaryConfigDialog::onOKButtonClicked),
        child(setCurrentButton_, Id::dictionaryConfigDialogSetCurrentButton)
            .onClick(&DictionaryConfigDialog::onSetCurrentButtonClicked),
        child(addButton_, Id::dictionaryConfigDialogAddButton).onClick(&DictionaryConfigDialog::onAddButtonClicked),
        child(removeButton_, Id::dictionaryConfigDialogRemoveButton)
            .onClick(&DictionaryConfigDialog::onRemoveButtonClicked),
        child(dictionaryList_, Id::dictionaryConfigDialogDictionaryList, false),
        child(currentDictionary_, Id::dictionaryConfigDialogCurrentDictionary, SkinStatic::TYPE_TEXT));
  });
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

std::wstring DictionaryConfigDialog::displayName(const std::wstring& name) const {
  std::wstring display = name;
  if (controller_ != nullptr) controller_->translateDictionaryName(name, display);
  return display;
}

void DictionaryConfigDialog::initControls() {
  if (controller_ == nullptr) return;
  const std::wstring current = controller_->getCurrentDictionary();
  if (current.empty() || currentDictionary_.GetSafeHwnd() == nullptr) return;
  currentDictionary_.SetWindowText(displayName(current).c_str());
}

void DictionaryConfigDialog::onDictionaryMapChange(SpellCheckManager::DictionaryMap dictionaries) {
  VRQ_TRACE_FUNCTION();
  if (controller_ == nullptr || dictionaryList_.GetSafeHwnd() == nullptr) return;
  // Also for an empty map: the two headers alone, never twice.
  dictionaryList_.ResetContent();
  dictionaryList_.AddString(Data::text(L"DICTIONARYCONFIG_AVAILABLE").c_str());
  dictionaryList_.InsertString(0, Data::text(L"DICTIONARYCONFIG_INSTALLED").c_str());
  for (auto it = dictionaries.rbegin(); it != dictionaries.rend(); ++it) {
    const SpellCheckManager::DictionaryAttributes& entry = it->second;
    std::wstring row = kIndent + displayName(entry.dictionaryName);
    if (!entry.removable) row += L" *";
    if (entry.status == SpellCheckManager::Available)
      dictionaryList_.InsertString(-1, row.c_str());
    else
      dictionaryList_.InsertString(1, row.c_str());
  }
}

std::wstring DictionaryConfigDialog::rowText(int row) const { return listItemText(dictionaryList_, row); }

std::wstring DictionaryConfigDialog::getDictionaryListSelection() {
  const int row = dictionaryList_.GetCurSel();
  if (row < 0 || controller_ == nullptr) return std::wstring();
  std::wstring text = rowText(row);
  if (text == Data::text(L"DICTIONARYCONFIG_INSTALLED") || text == Data::text(L"DICTIONARYCONFIG_AVAILABLE"))
    return std::wstring();
  const std::wstring::size_type star = text.find(L'*');
  if (star != std::wstring::npos) text.erase(star);
  std::wstring name;
  controller_->translateDisplayToDictionaryName(trim(text), name);
  return name;
}

void DictionaryConfigDialog::onDictionaryListSelectionChange() {
  const std::wstring name = getDictionaryListSelection();
  if (name.empty()) {
    setCurrentButton_.EnableWindow(FALSE);
    removeButton_.EnableWindow(FALSE);
  } else {
    std::wstring text = rowText(dictionaryList_.GetCurSel());
    removeButton_.EnableWindow(text.find(L'*') == std::wstring::npos ? TRUE : FALSE);
    replaceAll(L"*", L"", text);
    const std::wstring current = displayName(controller_->getCurrentDictionary());
    setCurrentButton_.EnableWindow(equalsIgnoreCase(trim(text), current) ? FALSE : TRUE);
  }
  addButton_.EnableWindow(TRUE);
}

void DictionaryConfigDialog::onSetCurrentButtonClicked() {
  const std::wstring name = getDictionaryListSelection();
  if (name.empty()) return;
  setCurrentDictionary(name);
  onDictionaryListSelectionChange();
}

void DictionaryConfigDialog::setCurrentDictionary(const std::wstring& name) {
  if (controller_ == nullptr) return;
  // A selection the spell checker refused is told, and changed nothing.
  const int code = controller_->selectDictionary(name, false);
  if (code != SpellCheckManager::Success) {
    handleError(code);
    return;
  }
  endCode_ = 0;
}

void DictionaryConfigDialog::onAddButtonClicked() {
  if (controller_ == nullptr) return;
  std::wstring path;
  if (fileDialog(controller_, path, true, L"", L"", Data::text(L"DICTIONARYCONFIG_FILTER"), L"", 0, L"") != 0 ||
      path.empty())
    return;
  const int code = controller_->addDictionary(path);
  if (code != SpellCheckManager::Success) {
    handleError(code);
    return;
  }
  // Added: a dictionary that is there counts as a change even when it
  // cannot be made current.
  endCode_ = 0;
  setCurrentDictionary(dictionaryOfFile(path));
}

void DictionaryConfigDialog::onRemoveButtonClicked() {
  const std::wstring name = getDictionaryListSelection();
  if (name.empty() || controller_ == nullptr) return;
  if (!prefs_.getUserIntfPrefs().getDontWarnOnDeleteDictionaryValue()) {
    const bool current = equalsIgnoreCase(name, controller_->getCurrentDictionary());
    const MessageBoxResult answer = messageBox(
        controller_, current ? L"DICTIONARYCONFIG_WARNING_REMOVECURRENT_TEXT" : L"DICTIONARYCONFIG_WARNING_REMOVE_TEXT",
        current ? L"DICTIONARYCONFIG_WARNING_REMOVECURRENT_TITLE" : L"DICTIONARYCONFIG_WARNING_REMOVE_TITLE", kOkCancel,
        kQuestionIcon, L"MAINWINDOW_DONTSHOWAGAIN", false, 0);
    prefs_.getUserIntfPrefs().setDontWarnOnDeleteDictionary(answer.checkBoxValue);
    if (answer.result != kAnswerOk) return;
  }
  ScopedCursor wait(::LoadCursor(nullptr, IDC_WAIT));
  const int code = controller_->removeDictionary(name);
  if (code != SpellCheckManager::Success) {
    handleError(code);
    return;
  }
  endCode_ = 0;
}

void DictionaryConfigDialog::onSignVerificationFails(const std::wstring& dictionary) {
  VRQ_TRACE_FUNCTION();
  if (controller_ == nullptr) return;
  if (messageBox(controller_, L"DICTIONARYCONFIG_WARNING_CERT_GENERAL_FAILURE", L"CERT_DLG_TITLE", kYesNo,
                 kWarningIcon) != kAnswerYes)
    return;
  ScopedCursor wait(::LoadCursor(nullptr, IDC_WAIT));
  const int code = controller_->selectDictionary(dictionary, true);
  if (code != SpellCheckManager::Success) handleError(code);
}

void DictionaryConfigDialog::handleError(int code) {
  for (const ErrorTexts& error : kErrors) {
    if (error.code != code) continue;
    const std::wstring key = std::wstring(L"DICTIONARYCONFIG_ERROR_") + error.name;
    messageBox(controller_, key + L"_TEXT", key + L"_TITLE", kOk, kErrorIcon);
    return;
  }
}

void DictionaryConfigDialog::onIMPrefsChanged() { initControls(); }

int DictionaryConfigDialog::showModal() {
  onDictionaryListSelectionChange();
  return SkinDialog::showModal();
}

void DictionaryConfigDialog::onOKButtonClicked() { endDialog(endCode_); }

void DictionaryConfigDialog::OnClose() { endDialog(endCode_); }

bool DictionaryConfigDialog::showView(int showState) {
  VRQ_TRACE_ERROR("Invalid show state:" << showState);
  return true;
}

void registerDictionaryConfigView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [](const ViewCreation&) -> Controller::IController* {
    return new DictionaryConfigDialogController;
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new DictionaryConfigDialog(static_cast<DictionaryConfigDialogController*>(creation.controller),
                                      Data::PreferencesManager::instance(), creation.parentWindow);
  };
  views.registerViewKind(DictionaryConfigDialog::Id::dictionaryConfigDialogID, kind);
}

}  // namespace UI
}  // namespace VRQ
