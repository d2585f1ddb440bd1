#include "UI/Preferences/LDAPSchemaMapConfigWindow.h"

#include "Controller/MainWindow/LDAPSchemaMapConfigController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

using Controller::LDAPSchemaMapConfigController;

BEGIN_MESSAGE_MAP(LDAPSchemaMapConfigWindow, SkinDialog)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

int LDAPSchemaMapConfigWindow::fieldNumber(int index) { return index < 10 ? index + 2 : index + 3; }

LDAPSchemaMapConfigWindow::LDAPSchemaMapConfigWindow(LDAPSchemaMapConfigController* controller, CWnd* parent)
    : ManagedWindow(controller, VIEW_ID) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT_MSG(controller_ != 0, "controller for ldap schema map configuration window is NULL!");
  for (int i = 0; i < FIELD_COUNT; ++i) fieldMap_[fieldNumber(i)] = &fields_[i];
  create(parent);
  // The skin draws the title band: no system caption above it.
  dropSystemCaption();
}

LDAPSchemaMapConfigWindow::~LDAPSchemaMapConfigWindow() {
  VRQ_TRACE_FUNCTION();
  endWindow();
}

int LDAPSchemaMapConfigWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateLDAPSchemaMapConfigWindowException>(
      "LDAP schema map Configuration Window creation failed.", [this] {
        createChildren(this, child(okButton_, OK_BUTTON).onClick(&LDAPSchemaMapConfigWindow::onOK),
                       child(cancelButton_, CANCEL_BUTTON).onClick(&LDAPSchemaMapConfigWindow::OnClose));
        for (int i = 0; i < FIELD_COUNT; ++i) {
          // Any attribute may be typed, or one the map already names
          // picked.
          fields_[i].changeStyle(CBS_DROPDOWNLIST, CBS_DROPDOWN);
          fields_[i].create(this, FIRST_FIELD + i);
        }
      });
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

bool LDAPSchemaMapConfigWindow::showView(int showState) {
  VRQ_TRACE_ERROR("Invalid show state:" << showState);
  return true;
}

void LDAPSchemaMapConfigWindow::setComboBoxStrings(SkinComboBox& box, const std::vector<std::wstring>& texts) {
  box.ResetContent();
  for (const std::wstring& text : texts) box.AddString(text.c_str());
}

void LDAPSchemaMapConfigWindow::setEditMode(bool edit) {
  for (SkinComboBox& box : fields_) box.EnableWindow(edit ? TRUE : FALSE);
}

void LDAPSchemaMapConfigWindow::doneSkinning() {
  SkinDialog::doneSkinning();
  if (controller_ == nullptr) return;
  const Data::LDAPSchemaMap map = controller_->getLDAPSchemaMap();
  std::vector<std::wstring> choices;
  for (const auto& entry : map) choices.push_back(entry.second);
  for (const auto& entry : map) {
    auto box = fieldMap_.find(entry.first);
    if (box == fieldMap_.end()) continue;
    setComboBoxStrings(*box->second, choices);
    box->second->SetWindowText(entry.second.c_str());
  }
  const std::wstring title = windowTextOf(*this);
  SetWindowText((title + L" - " + controller_->getLDAPServerName()).c_str());
  setEditMode(LDAPSchemaMapConfigController::isSchemaMappingConfigurable());
}

void LDAPSchemaMapConfigWindow::onOK() {
  if (controller_ != nullptr && LDAPSchemaMapConfigController::isSchemaMappingConfigurable()) {
    // Fields without a box keep their stored attribute.
    Data::LDAPSchemaMap map = controller_->getLDAPSchemaMap();
    for (const auto& entry : fieldMap_) map[entry.first] = windowTextOf(*entry.second);
    if (!controller_->setLDAPSchemaMap(map)) {
      VRQ::messageBox(controller_, L"LDAPPREFS_SCHEMA_MAP_REFUSED", L"LDAPPREFS_SCHEMA_MAP_CONFIG_TITLE", kOk,
                      kErrorIcon);
      endDialog(Kept);
      return;
    }
  }
  endDialog(Stored);
}

void LDAPSchemaMapConfigWindow::OnClose() { endDialog(Kept); }

void registerLDAPSchemaMapConfigView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    const auto* name = static_cast<const std::wstring*>(creation.controllerData);
    return new LDAPSchemaMapConfigController(name != nullptr ? *name : std::wstring());
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new LDAPSchemaMapConfigWindow(static_cast<LDAPSchemaMapConfigController*>(creation.controller),
                                         creation.parentWindow);
  };
  views.registerViewKind(LDAPSchemaMapConfigWindow::VIEW_ID, kind);
}

}  // namespace UI
}  // namespace VRQ
