#include "UI/Preferences/k700xPrefsPage.h"

#include "Controller/Devices/PellinetInterface.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/ConnectionSpeed.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SipInstanceManager.h"
#include "vrqdata/k700xPrefs.h"

namespace VRQ {
namespace UI {

using Controller::PreferencesController;
using Data::SipInstanceManager;

namespace {
constexpr unsigned kTelvoxMode6 = 0x40;
constexpr int kTestCallEnded = 6;
const wchar_t* const kAllPhones = L"ALL";
const wchar_t* const kIPPhoneUsage = L"IPPhoneUsage";
const wchar_t* const kNonStandardTelvoxMode = L"NonStandardTelvoxMode";

int findItemByData(const CComboBox& list, DWORD_PTR data) {
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetItemData(i) == data) return i;
  return -1;
}

void showAndEnable(CWnd& control, bool show, bool enable) {
  control.ShowWindow(show ? SW_SHOW : SW_HIDE);
  control.EnableWindow(enable ? TRUE : FALSE);
}

bool driverLoaded() {
  Controller::PellinetInterface* pairing = Controller::PellinetInterface::instance();
  return pairing != nullptr && pairing->isDriverLoaded();
}
}  // namespace

BEGIN_MESSAGE_MAP(k700xPrefsPage, PreferencesPage)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_CBN_SELENDOK(k700xPrefsPage::Id::k700xPrefsPhoneTypeList, &k700xPrefsPage::onPhoneTypeChanged)
ON_CBN_SELENDOK(k700xPrefsPage::Id::k700xPrefsSIPPhoneList, &k700xPrefsPage::onSIPPhoneContactChanged)
END_MESSAGE_MAP()

k700xPrefsPage::k700xPrefsPage(PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_K700X") {
  listening_.listen(controller_->refreshTR87TestCallHandlers_, this);
  followEnabledFeatures(listening_, this);
  listening_.listen(controller_->refreshk700xPhoneHandlers_, this);
  listening_.listen(controller_->telvoxModeEventHandlers_, this);
}

void k700xPrefsPage::OnDestroy() {
  listening_.clear();
  PreferencesPage::OnDestroy();
}

int k700xPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  port_.changeStyle(0, ES_NUMBER);
  createControlsOrFail<Createk700xPrefsPageException, std::exception>("k700x Prefs Page creation failed.", [this] {
    createChildren(
        this, child(usePhone_, Id::k700xPrefsUsePhoneCheckBox).onClick(&k700xPrefsPage::onUsePhoneClicked),
        child(macAddress_, Id::k700xPrefsMACAddrEdit), child(port_, Id::k700xPrefsPortEdit),
        child(networkControls_, Id::k700xPrefsNetworkControlsCheckBox).onClick(&k700xPrefsPage::onCheckBoxesChanged),
        child(routeVoice_, Id::k700xPrefsRouteVoiceCheckBox).onClick(&k700xPrefsPage::onCheckBoxesChanged),
        child(phoneTypes_, Id::k700xPrefsPhoneTypeList), child(sipPhones_, Id::k700xPrefsSIPPhoneList),
        child(ringPhone_, Id::k700xPrefsRingPhoneButton).onClick(&k700xPrefsPage::onRingPhoneButton),
        child(stopRing_, Id::k700xPrefsRingPhoneCancelButton).onClick(&k700xPrefsPage::onRingPhoneCancelButton),
        child(quorbelGroup_, Id::k700xQuorbelGroupContainer), child(sipGroup_, Id::k700xSipPhoneGroupContainer));
  });
  sipPhones_.InsertString(0, Data::text(L"PREFERENCES_ALLMYSIPPHONES").c_str());
  deskPhoneState_ = controller_->getPellinetState();
  return 0;
}

void k700xPrefsPage::showPage(bool show) {
  if (show) {
    const unsigned features = controller_->getEnabledFeatures();
    if ((features & Data::ServicePackage::DeskPhone) == 0 &&
        (services_.data.modes.getEnabledModes() & kTelvoxMode6) == 0) {
      VRQ_TRACE_ERROR(
          "k700xPrefsPage::showPage; none of the associated features of this page are available, this page should "
          "not be shown");
      return;
    }
    if (!initialized_) {
      initUI();
      initialized_ = true;
    }
  }
  PreferencesPage::showPage(show);
}

void k700xPrefsPage::initUI() {
  const unsigned features = controller_->getEnabledFeatures();
  const unsigned modes = services_.data.modes.getEnabledModes();
  const bool quorbelOffered = (features & Data::ServicePackage::DeskPhone) != 0;
  const bool sipOffered = (modes & kTelvoxMode6) != 0;
  if (features != cachedFeatures_ || modes != cachedModes_) {
    cachedFeatures_ = features;
    cachedModes_ = modes;
    if (!quorbelOffered && !sipOffered) return;
    phoneTypes_.ResetContent();
    if (quorbelOffered)
      phoneTypes_.SetItemData(phoneTypes_.AddString(Data::text(L"PREFERENCES_QUORBELPHONE").c_str()), QuorbelPhone);
    if (sipOffered)
      phoneTypes_.SetItemData(phoneTypes_.AddString(Data::text(L"PREFERENCES_SIPPHONE").c_str()), SipPhone);
  }

  const std::vector<Net::RegContact>& current = controller_->getSipInstanceContacts();
  if (current != contacts_) {
    contacts_ = current;
    sipPhones_.ResetContent();
    sipPhones_.InsertString(0, Data::text(L"PREFERENCES_ALLMYSIPPHONES").c_str());
    const std::wstring own = SipInstanceManager::instance().getSipInstance();
    for (const Net::RegContact& contact : contacts_) {
      if (contact.instanceId.empty() || contact.instanceId == own || contact.registrationState == L"terminated")
        continue;
      sipPhones_.AddString(SipInstanceManager::getRegContactString(contact).c_str());
    }
  }

  Data::k700xPrefs& prefs = controller_->getk700xPrefs();
  bool usePhone = prefs.getUsePhone();
  int type = prefs.getPhoneType();
  const std::wstring mac = prefs.getMACAddress();
  const int port = prefs.getPort();
  const bool networkControls = prefs.getNetworkControlsPhone();
  const bool clientRoutes = prefs.getClientRoutesToPhone();
  const std::wstring instance = prefs.getSipPhoneInstance();
  const std::vector<Net::RegContact> contacts = controller_->getSipInstanceContacts();

  bool unavailable = false;
  if (usePhone && type == QuorbelPhone && !driverLoaded()) {
    usePhone = false;
    dirty_ = true;
  }
  if (type == NoPhone) {
    type = QuorbelPhone;
    usePhone = false;
    dirty_ = true;
  }
  if (type == QuorbelPhone && !quorbelOffered) {
    type = SipPhone;
    unavailable = true;
  }
  if (type == SipPhone && !sipOffered) {
    unavailable = true;
    if (usePhone)
      messageBox(controller_, L"PREFERENCES_K700X_INSTANCENOTAVAILABLEMSG",
                 L"PREFERENCES_K700X_INSTANCENOTAVAILABLEERR", kOk, kErrorIcon);
    type = QuorbelPhone;
  }
  if (usePhone && unavailable) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "k700xPrefsPage::initUI; the phoneType "
                                        << prefs.getPhoneType() << " is no longer available, defaulting to not used");
    usePhone = false;
    dirty_ = true;
  }

  usePhone_.setChecked(usePhone);
  const int typeIndex = findItemByData(phoneTypes_, static_cast<DWORD_PTR>(type));
  VRQ_ASSERT_MSG(-1 != typeIndex,
                 "k700xPrefsPage::initUI; the selected phone type is not in the list, should have "
                 "been caught by sanity checks!");
  phoneTypes_.SetCurSel(typeIndex);

  macAddress_.setMaskString(L"&&:&&:&&:&&:&&:&&");
  macAddress_.setRawText(mac);
  port_.SetWindowText(std::to_wstring(port).c_str());
  networkControls_.setChecked(networkControls);
  routeVoice_.setChecked(clientRoutes);
  if (instance == kAllPhones) {
    sipPhones_.SetCurSel(0);
  } else {
    Net::RegContact contact;
    int index = -1;
    if (SipInstanceManager::findRegContactByInstance(contacts, instance, contact))
      index = sipPhones_.FindString(0, SipInstanceManager::getRegContactString(contact).c_str());
    if (index < 0) {
      // No phone carries the stored instance: all of them, rather than the
      // first phone an empty name would match.
      VRQ_TRACE(DbgMsg::AdvUserLogId,
                "k700xPrefsPage::initUI; the selected phone contact is not in the list, "
                "should have been caught by sanity checks!");
      index = 0;
    }
    sipPhones_.SetCurSel(index);
  }
  updateUI();
}

std::wstring k700xPrefsPage::sipPhoneText() const { return comboItemText(sipPhones_, sipPhones_.GetCurSel()); }

int k700xPrefsPage::determinePageState() {
  const int selection = phoneTypes_.GetCurSel();
  if (selection < 0) return 0;
  const int type = static_cast<int>(phoneTypes_.GetItemData(selection));
  if (!usePhone_.isChecked()) {
    if (type == QuorbelPhone) return 1;
    if (type == SipPhone) return 2;
    return 0;
  }
  if (type == QuorbelPhone) return 3;
  if (type == SipPhone) {
    if (stopPressed_) return 6;
    if (ringPressed_) return 5;
    return 4;
  }
  VRQ_ASSERT_MSG(false, "k700xPrefsPage::determinePageState; phoneTypeSel == -1 should have caught this");
  return 0;
}

void k700xPrefsPage::updateUI() {
  const bool c = deskPhoneState_ != 0 && deskPhoneState_ != 4;
  const bool r = deskPhoneState_ == 5 && sipPhoneText() != Data::text(L"PREFERENCES_ALLMYSIPPHONES");
  auto quorbelControls = [this](bool show, bool enable) {
    for (CWnd* control : std::initializer_list<CWnd*>{&macAddress_, &port_, &networkControls_, &routeVoice_})
      showAndEnable(*control, show, enable);
  };
  switch (determinePageState()) {
    case 1:
      showAndEnable(usePhone_, true, true);
      showAndEnable(phoneTypes_, true, false);
      showAndEnable(quorbelGroup_, true, false);
      showAndEnable(sipGroup_, false, false);
      quorbelControls(true, false);
      break;
    case 2:
      showAndEnable(usePhone_, true, c);
      showAndEnable(phoneTypes_, true, false);
      showAndEnable(quorbelGroup_, false, false);
      showAndEnable(sipGroup_, true, false);
      showAndEnable(sipPhones_, true, false);
      showAndEnable(ringPhone_, true, false);
      showAndEnable(stopRing_, false, false);
      break;
    case 3:
      showAndEnable(usePhone_, true, true);
      showAndEnable(phoneTypes_, true, true);
      showAndEnable(quorbelGroup_, true, true);
      showAndEnable(sipGroup_, false, false);
      quorbelControls(true, true);
      break;
    case 4:
      showAndEnable(usePhone_, true, c);
      showAndEnable(phoneTypes_, true, c);
      showAndEnable(quorbelGroup_, false, false);
      showAndEnable(sipGroup_, true, c);
      showAndEnable(sipPhones_, true, c);
      showAndEnable(ringPhone_, true, r);
      showAndEnable(stopRing_, false, false);
      break;
    case 5:
    case 6: {
      const bool stopping = determinePageState() == 6;
      showAndEnable(usePhone_, true, false);
      showAndEnable(phoneTypes_, true, false);
      showAndEnable(quorbelGroup_, false, false);
      showAndEnable(sipGroup_, true, c);
      showAndEnable(sipPhones_, true, false);
      showAndEnable(ringPhone_, false, false);
      showAndEnable(stopRing_, true, !stopping && c);
      break;
    }
    default:
      VRQ_TRACE(DbgMsg::AdvUserLogId,
                "k700xPrefsPage::updateUI; Attempted to update UI with components not initialized yet.");
      break;
  }
}

void k700xPrefsPage::onChanged() {
  updateUI();
  dirty_ = true;
}

void k700xPrefsPage::onUsePhoneClicked() { onChanged(); }
void k700xPrefsPage::onCheckBoxesChanged() { onChanged(); }
void k700xPrefsPage::onPhoneTypeChanged() { onChanged(); }
void k700xPrefsPage::onSIPPhoneContactChanged() { onChanged(); }

void k700xPrefsPage::onRingPhoneButton() {
  VRQ_ASSERT(!ringPressed_);
  Net::RegContact contact;
  const bool found = SipInstanceManager::findRegContactByString(contacts_, sipPhoneText(), contact);
  VRQ_ASSERT_MSG(found, "instance Id for test call is not valid");
  controller_->startTR87TestCall(SipInstanceManager::getRegContactDeviceId(contact));
  ringPressed_ = true;
  stopPressed_ = false;
  updateUI();
}

void k700xPrefsPage::onRingPhoneCancelButton() {
  VRQ_ASSERT(!stopPressed_);
  controller_->stopTR87TestCall();
  ringPressed_ = true;
  stopPressed_ = true;
  updateUI();
}

void k700xPrefsPage::onStateChanged(const int& state) {
  if (state == kTestCallEnded) {
    ringPressed_ = false;
    stopPressed_ = false;
  }
  updateUI();
}

void k700xPrefsPage::onFailed(const int&) {
  messageBox(controller_, L"PREFERENCES_K700X_RINGPHONEERR_MSG", L"PREFERENCES_K700X_RINGPHONEERR", kOk, kErrorIcon);
  ringPressed_ = false;
  stopPressed_ = false;
  updateUI();
}

void k700xPrefsPage::onPhoneStateChanged(const int& state) {
  deskPhoneState_ = state;
  updateUI();
}

void k700xPrefsPage::onEnabledFeaturesChanged() {
  if (initialized_) initUI();
}
void k700xPrefsPage::onk700xPrefsChanged() {
  if (initialized_) initUI();
}
void k700xPrefsPage::onSipInstanceContactsUpdated(const std::vector<Net::RegContact>&) {
  if (initialized_) initUI();
}
void k700xPrefsPage::onMultipleModesAvailable() {
  if (initialized_) initUI();
}
void k700xPrefsPage::onTelvoxModeChanged() {
  if (initialized_) initUI();
}

void k700xPrefsPage::updateDirty() {
  if (macAddress_.GetModify() || port_.GetModify()) dirty_ = true;
}

void k700xPrefsPage::collectConflictingPreferences(ConflictSet& conflicts) {
  const int state = determinePageState();
  if (state == 3 || state == 4) conflicts.insert(kIPPhoneUsage);
}

bool k700xPrefsPage::validateData(ConflictSet& conflicts) {
  const int state = determinePageState();
  if (state == 3 || state == 4) {
    const int mode = services_.data.modes.getTelvoxMode();
    if (conflicts.count(kNonStandardTelvoxMode) != 0 || (mode != 0 && mode != 6)) {
      messageBox(controller_, L"PREFERENCES_IPPHONE_TELVOXMODE_CONFLICTMSG", L"PREFERENCES_CONFLICTTITLE", kOk,
                 kErrorIcon);
      return false;
    }
  }
  if (state == 4) {
    if (controller_->hasActiveCall()) {
      messageBox(controller_, L"PREFERENCES_K700X_PHONEINUSEERRMSG", L"PREFERENCES_K700X_PHONEERR", kOk, kErrorIcon);
      return false;
    }
    const std::wstring text = sipPhoneText();
    VRQ_ASSERT(!text.empty());
    Net::RegContact contact;
    if (!text.empty() && text != Data::text(L"PREFERENCES_ALLMYSIPPHONES") &&
        !SipInstanceManager::findRegContactByString(contacts_, text, contact) && deskPhoneState_ != 0) {
      messageBox(controller_, L"PREFERENCES_K700X_INSTANCENOTAVAILABLEMSG",
                 L"PREFERENCES_K700X_INSTANCENOTAVAILABLEERR", kOk, kErrorIcon);
      return false;
    }
  }
  if (state == 5 || state == 6) {
    messageBox(controller_, L"PREFERENCES_K700X_TESTCALLINPROGRESSERRMSG", L"PREFERENCES_K700X_PHONEERR", kOk,
               kErrorIcon);
    return false;
  }
  return true;
}

void k700xPrefsPage::commitChanges() {
  Data::k700xPrefs& prefs = controller_->getk700xPrefs();
  if (!dirty_) {
    prefs.notifyk700xPrefsReviewed();
    return;
  }
  const int state = determinePageState();
  if (state == 5 || state == 6) {
    // Refused by validateData; should it be reached, the stored use of the
    // desk phone stays as it is.
    VRQ_ASSERT_MSG(false,
                   "k700xPrefsPage::commitChanges; can't commit while test call in progress, this should have "
                   "been caught by validate()");
    return;
  }
  bool usePhone = false;
  int type = NoPhone;
  std::wstring instance = prefs.getSipPhoneInstance();
  std::wstring mac = prefs.getMACAddress();
  int port = prefs.getPort();
  bool networkControls = prefs.getNetworkControlsPhone();
  bool clientRoutes = prefs.getClientRoutesToPhone();
  switch (state) {
    case 1:
      type = QuorbelPhone;
      break;
    case 2:
      type = SipPhone;
      break;
    case 3: {
      usePhone = true;
      type = QuorbelPhone;
      mac = macAddress_.getRawText();
      const std::wstring portText = windowTextOf(port_);
      try {
        if (!portText.empty()) Data::unmarshallPreference(portText, port);
      } catch (const VRQException& e) {
        // Digits only, but more of them than a port has: the stored port stays.
        VRQ_TRACE_ERROR("k700xPrefsPage::commitChanges; the port " << toUtf8(portText)
                                                                   << " is no number: " << e.what());
      }
      networkControls = networkControls_.isChecked();
      clientRoutes = routeVoice_.isChecked();
      break;
    }
    case 4: {
      usePhone = true;
      type = SipPhone;
      const std::wstring text = sipPhoneText();
      Net::RegContact contact;
      if (text.empty() || text == Data::text(L"PREFERENCES_ALLMYSIPPHONES"))
        instance = kAllPhones;
      else if (SipInstanceManager::findRegContactByString(contacts_, text, contact))
        instance = contact.instanceId;
      break;
    }
    default:
      break;
  }
  prefs.setk700xPrefsValues(usePhone, type, instance, mac, port, networkControls, clientRoutes);
}

}  // namespace UI
}  // namespace VRQ
