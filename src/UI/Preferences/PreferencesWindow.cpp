/*
 * Builds the preferences window, keeps its category list and visible page in step, and carries OK
 * and Close through to the controller. Construction fills the page slots and creates the window;
 * once the skin has supplied the category keys, doneSkinning registers the pages by name and fills
 * the list. List, page map and currentPageName_ are joined by the page's name, so the selected
 * text is also the key that finds its page. OK validates the changed pages before any page
 * commits, Close cancels them all, and both end by telling the controller to close.
 */
#include "UI/Preferences/PreferencesWindow.h"

#include <algorithm>
#include <cwctype>

#include "Controls/ComponentExceptions.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Skin/PropertyMarshaller.h"
#include "UI/Preferences/ConnectionPrefsPage.h"
#include "UI/Preferences/TelvoxPrefsPage.h"
#include "UI/Preferences/VideoPrefsPage.h"
#include "UI/Preferences/AudioDevPrefsPage.h"
#include "UI/Preferences/AudioPrefsPage.h"
#include "UI/Preferences/SoundsPrefsPage.h"
#include "UI/Preferences/k700xPrefsPage.h"
#include "UI/Preferences/CallsPrefsPage.h"
#include "UI/Preferences/ConferencePrefsPage.h"
#include "UI/Preferences/QuickDialPrefsPage.h"
#include "UI/Preferences/RingtonePrefsPage.h"
#include "UI/Preferences/SmsPrefsPage.h"
#include "UI/Preferences/AttendedUsersPrefsPage.h"
#include "UI/Preferences/DisplayPrefsPage.h"
#include "UI/Preferences/MSOfficePrefsPage.h"
#include "UI/Preferences/MiscPrefsPage.h"
#include "UI/Preferences/SystemPrefsPage.h"
#include "UI/Preferences/UserIntfPrefsPage.h"
#include "UI/Preferences/VoiceMailPrefsPage.h"
#include "UI/Preferences/FileExchangePrefsPage.h"
#include "UI/Preferences/IMPrefsPage.h"
#include "UI/Preferences/MeetMePrefsPage.h"
#include "UI/Preferences/PresencePrefsPage.h"
#include "UI/Preferences/ThirdPartyIMPrefsPage.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/BuildInfo.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

using Controller::PreferencesController;
namespace C = PrefsCategory;

namespace {

// The order in which the pages are registered (and so the first of two
// pages of one name wins).
const wchar_t* const kRegistrationOrder[] = {C::USER,
                                             C::TELVOX_MODE,
                                             C::CONNECTION,
                                             C::NETWORK,
                                             C::LDAP,
                                             C::RINGTONES,
                                             C::CONFERENCE,
                                             C::AUDIO_DEVICES,
                                             C::AUDIO,
                                             C::SOUNDS,
                                             C::VIDEO,
                                             C::VOICEMAIL,
                                             C::K700X,
                                             C::FILEEXCHANGE,
                                             C::PRESENCE,
                                             C::MEETME,
                                             C::INSTANTMESSAGING,
                                             C::DISPLAY,
                                             C::SYSTEM,
                                             C::MISC,
                                             C::USERINTF,
                                             C::CALLS,
                                             C::SMS,
                                             C::THIRDPARTYIM,
                                             C::MSOFFICE,
                                             C::ATTENDED_USERS,
                                             C::QUICKDIAL};

// Gives a key's index in kRegistrationOrder, comparing the text and not the pointers. USER gives 0
// and QUICKDIAL 26; a key that is not in the table gives 27, so its page sorts behind all the
// known ones.
size_t registrationRank(const wchar_t* key) {
  const auto* end = std::end(kRegistrationOrder);
  const auto* it =
      std::find_if(std::begin(kRegistrationOrder), end, [key](const wchar_t* k) { return std::wstring(k) == key; });
  return static_cast<size_t>(it - std::begin(kRegistrationOrder));
}

std::wstring lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

}  // namespace

// Only the list's selection change is routed here. The clicks of OK and Cancel are bound in
// OnCreate, where the buttons are made.
BEGIN_MESSAGE_MAP(PreferencesWindow, SkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_LBN_SELCHANGE(PreferencesWindow::Id::preferencesWindowCategoryListBox, &PreferencesWindow::onCategoryChange)
END_MESSAGE_MAP()

PreferencesWindow::PreferencesWindow(PreferencesController* controller, const PreferencesServices& services,
                                     ViewManager* views)
    : PreferencesWindow(controller, services, views, {}, true) {}

// The window's own page for an id missing from `pages` is still made and created, but stays out of
// slots_ and so is never registered or listed.
PreferencesWindow::PreferencesWindow(PreferencesController* controller, const PreferencesServices& services,
                                     ViewManager* views, std::vector<PageSlot> pages)
    : PreferencesWindow(controller, services, views, std::move(pages), false) {}

// The other two constructors end here. The three member pages are built in the initialiser list;
// the rest are built in the body by addOwnPage, which reads controller_, services_ and slots_, so
// those must be set by then.
PreferencesWindow::PreferencesWindow(PreferencesController* controller, const PreferencesServices& services,
                                     ViewManager* views, std::vector<PageSlot> pages, bool ownPages)
    : SkinFrameWnd(),
      controller_(controller),
      views_(views),
      services_(services),
      slots_(std::move(pages)),
      userPage_(controller, services),
      networkPage_(controller, services),
      ldapPage_(controller, services) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  // Each page with its category and the id its skin knows it by: a member
  // where the window wires it to another page, else held here.
  for (const PageSlot& member : {PageSlot{&userPage_, C::USER, UserPrefsPage::Id::userPrefsPage},
                                 PageSlot{&networkPage_, C::NETWORK, NetworkPrefsPage::Id::networkPrefsPage},
                                 PageSlot{&ldapPage_, C::LDAP, LDAPPrefsPage::Id::ldapPrefsPage}})
    if (!givenHolds(member.id)) ownSlots_.push_back(member);
  // Each of these calls does nothing when a given page already has the id, so the given page takes
  // the place of the window's own. Together with the three member pages they cover the 27 keys of
  // kRegistrationOrder; a new page needs an entry in both places.
  addOwnPage<TelvoxPrefsPage>(C::TELVOX_MODE, TelvoxPrefsPage::Id::telvoxPrefsPage);
  addOwnPage<ConnectionPrefsPage>(C::CONNECTION, ConnectionPrefsPage::Id::connectionPrefsPage);
  addOwnPage<SoundsPrefsPage>(C::SOUNDS, SoundsPrefsPage::Id::soundsPrefsPage);
  addOwnPage<AudioDevPrefsPage>(C::AUDIO_DEVICES, AudioDevPrefsPage::Id::audioDevPrefsPage);
  addOwnPage<AudioPrefsPage>(C::AUDIO, AudioPrefsPage::Id::audioPrefsPage);
  addOwnPage<VideoPrefsPage>(C::VIDEO, VideoPrefsPage::Id::videoPrefsPage);
  addOwnPage<k700xPrefsPage>(C::K700X, k700xPrefsPage::Id::k700xPrefsPageID);
  addOwnPage<CallsPrefsPage>(C::CALLS, CallsPrefsPage::Id::callsPrefsPage);
  addOwnPage<SmsPrefsPage>(C::SMS, SmsPrefsPage::Id::smsPrefsPage);
  addOwnPage<QuickDialPrefsPage>(C::QUICKDIAL, QuickDialPrefsPage::VIEW_ID);
  addOwnPage<ConferencePrefsPage>(C::CONFERENCE, ConferencePrefsPage::Id::conferencePrefsPage);
  addOwnPage<RingtonePrefsPage>(C::RINGTONES, RingtonePrefsPage::Id::ringtonePrefsPage);
  addOwnPage<VoiceMailPrefsPage>(C::VOICEMAIL, VoiceMailPrefsPage::Id::voiceMailPrefsPage);
  addOwnPage<DisplayPrefsPage>(C::DISPLAY, DisplayPrefsPage::VIEW_ID);
  addOwnPage<SystemPrefsPage>(C::SYSTEM, SystemPrefsPage::Id::systemPrefsPage);
  addOwnPage<MiscPrefsPage>(C::MISC, MiscPrefsPage::Id::miscPrefsPage);
  addOwnPage<UserIntfPrefsPage>(C::USERINTF, UserIntfPrefsPage::Id::userIntfPrefsPage);
  addOwnPage<MSOfficePrefsPage>(C::MSOFFICE, MSOfficePrefsPage::Id::msOfficePrefsPage);
  addOwnPage<AttendedUsersPrefsPage>(C::ATTENDED_USERS, AttendedUsersPrefsPage::VIEW_ID);
  addOwnPage<FileExchangePrefsPage>(C::FILEEXCHANGE, FileExchangePrefsPage::VIEW_ID);
  addOwnPage<PresencePrefsPage>(C::PRESENCE, PresencePrefsPage::Id::presencePrefsPage);
  addOwnPage<MeetMePrefsPage>(C::MEETME, MeetMePrefsPage::VIEW_ID);
  addOwnPage<IMPrefsPage>(C::INSTANTMESSAGING, IMPrefsPage::Id::imPrefsPage);
  addOwnPage<ThirdPartyIMPrefsPage>(C::THIRDPARTYIM, ThirdPartyIMPrefsPage::VIEW_ID);
  // This must follow the calls above: givenHolds looks through slots_, which until here has to
  // hold the given pages and nothing else. With own pages it was empty, so every own page got a
  // slot, and the copy makes all of them count as held.
  if (ownPages) slots_ = ownSlots_;
  // The two automatic sign-in boxes follow each other.
  autoLoginLinks_.listen(userPage_.autoLoginChangedHandlers_, &networkPage_);
  autoLoginLinks_.listen(networkPage_.autoLoginChangedHandlers_, &userPage_);
  // The pages fill themselves from the profile here and may put values
  // back as they go: only what the user changes is to be stored.
  Data::PreferencesManager::DefaultsUnstored unchanged(services_.data.prefs);
  // This comes last because OnCreate walks slots_ and ownSlots_, and the pages it creates must
  // already be there.
  create();
}

// Takes things down in the reverse of how they were put up: first the links and the listener that
// could call into the pages, then the window, then the page objects.
PreferencesWindow::~PreferencesWindow() {
  autoLoginLinks_.clear();
  if (controller_ != nullptr) {
    controller_->viewDetached();
    controller_->removeEnabledFeaturesListener(this);
  }
  // The map only borrows its pages. It is emptied before they go, so that nothing reached while
  // the window is destroyed can find a page through it.
  pages_.clear();
  // The window goes while its page objects still live, so the child windows are destroyed before
  // the objects they belong to. The pages held in ownPages_ then go last made, first destroyed.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
  while (!ownPages_.empty()) ownPages_.pop_back();
}

BOOL PreferencesWindow::PreCreateWindow(CREATESTRUCT& cs) {
  // A fixed frame: the skin draws the title band and the close box.
  cs.style &= ~static_cast<LONG>(WS_CAPTION | WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_THICKFRAME);
  // With the caption and sizing border gone the window is a plain popup. The styles are changed
  // before the base class sees them.
  cs.style |= WS_POPUP;
  return SkinFrameWnd::PreCreateWindow(cs);
}

int PreferencesWindow::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 from WM_CREATE makes Windows abandon the creation, so no child is made on a frame
  // that failed.
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  // The list keeps the skin's order and selects one category at a time.
  categoryList_.changeStyle(LBS_SORT | LBS_EXTENDEDSEL, 0);
  // A failure of any button, list or page ends the whole creation, and is passed on as the one
  // exception type that stands for this window.
  try {
    createChildren(this, child(okButton_, Id::preferencesWindowOKButton).onClick(&PreferencesWindow::onOK),
                   child(cancelButton_, Id::preferencesWindowCancelButton).onClick(&PreferencesWindow::OnClose),
                   child(categoryList_, Id::preferencesWindowCategoryListBox, false));
    for (const PageSlot& slot : slots_) slot.page->create(this, slot.id, 0);
    // The skin places the window's own pages: over other pages they are
    // made all the same, and never listed or shown.
    for (const PageSlot& own : ownSlots_)
      if (!holds(own.page)) own.page->create(this, own.id, 0);
  } catch (const ComponentException&) {
    VRQ_THROW(CreatePreferencesWindowException("User Preferences Window creation failed."));
  }
  // The controller hears of the view only once every child exists, because a change of features
  // leads straight to initListBox. The destructor undoes both calls.
  if (controller_ != nullptr) {
    controller_->viewAttached();
    controller_->addEnabledFeaturesListener(this);
  }
  return 0;
}

// Picks out the skin's list of category keys. The name is compared in lower case, so "PrefsPages"
// and "prefspages" both match; other properties go to the base class.
void PreferencesWindow::setProperty(const std::wstring& name, const std::wstring& value) {
  if (lower(name) != L"prefspages") {
    SkinFrameWnd::setProperty(name, value);
    return;
  }
  // Keys of an earlier skin are dropped first, so a re-skin cannot leave them mixed with the new
  // ones.
  pageKeys_.clear();
  Skin::PropertyMarshaller::unmarshalProperty(value, pageKeys_);
}

void PreferencesWindow::resetProperties() {
  pageKeys_.clear();
  SkinFrameWnd::resetProperties();
}

// Moves the window but keeps its size. If it stands at 640 by 480 and the skin asks for 800 by 600
// at 10,20, it goes to 10,20 and stays 640 by 480.
void PreferencesWindow::setBounds(int x, int y, int width, int height) {
  int oldX = 0, oldY = 0, ownWidth = width, ownHeight = height;
  // Until the window has a size of its own, the skin's is taken.
  if (GetSafeHwnd() != nullptr) {
    getBounds(oldX, oldY, ownWidth, ownHeight);
    // One missing dimension is enough to take both from the skin, so an own width is never paired
    // with the skin's height.
    if (ownWidth <= 0 || ownHeight <= 0) {
      ownWidth = width;
      ownHeight = height;
    }
  }
  SkinFrameWnd::setBounds(x, y, ownWidth, ownHeight);
}

// The order matters: initPrefPages builds pages_ and picks the current page, and initListBox needs
// both to fill the list and select a line. This runs again on each re-skin.
void PreferencesWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  initPrefPages();
  if (holds(&networkPage_)) networkPage_.initUI();
  if (holds(&ldapPage_)) ldapPage_.initUI();
  // The cast is checked because a given page of another type may stand under the display key; such
  // a page is left alone.
  if (auto* display = dynamic_cast<DisplayPrefsPage*>(pageOf(C::DISPLAY))) display->initUI();
  initListBox();
  // Set last, because initPrefPages reads it to tell the first skinning from a re-skin. Until it
  // is set, OnClose does nothing.
  skinned_ = true;
}

// Compares ids, since a given page replaces an own one by sharing its id. Compare holds, which
// asks for the very same page object.
bool PreferencesWindow::givenHolds(int id) const {
  for (const PageSlot& slot : slots_)
    if (slot.id == id) return true;
  return false;
}

bool PreferencesWindow::holds(const PreferencesPage* page) const {
  for (const PageSlot& slot : slots_)
    if (slot.page == page) return true;
  return false;
}

// Finds a page by its category key, not by the name shown in the list. The first match wins, and
// null means that this window has no page for the key.
PreferencesPage* PreferencesWindow::pageOf(const wchar_t* categoryKey) const {
  for (const PageSlot& slot : slots_)
    if (std::wstring(slot.categoryKey) == categoryKey) return slot.page;
  return nullptr;
}

void PreferencesWindow::addPage(PreferencesPage* page) {
  const std::wstring name = page->getName();
  // Page names are the map's keys and must be unique. A second page of the same name is left out,
  // and so takes no part in selecting, validating or committing.
  if (pages_.count(name) != 0) {
    VRQ_TRACE_ERROR("There already is a " << toUtf8(name) << " page.");
    return;
  }
  pages_[name] = page;
}

void PreferencesWindow::initPrefPages() {
  // Rebuilds the map from slots_, so pointers and iterators into the old map must not be kept
  // across a skinning.
  pages_.clear();
  std::vector<PageSlot> ordered = slots_;
  // The map itself iterates by name, so this order decides only which page keeps a name that two
  // share. Equal ranks keep their slot order, because the sort is stable.
  std::stable_sort(ordered.begin(), ordered.end(), [](const PageSlot& a, const PageSlot& b) {
    return registrationRank(a.categoryKey) < registrationRank(b.categoryKey);
  });
  for (const PageSlot& slot : ordered) addPage(slot.page);
  // Every registered page is hidden first, so that the one shown at the end is the only one
  // visible.
  for (auto& entry : pages_) entry.second->showPage(false);
  for (const PageSlot& own : ownSlots_)
    if (!holds(own.page) && own.page->GetSafeHwnd() != nullptr) own.page->ShowWindow(SW_HIDE);
  // A re-skin (Apply on the theme's page) keeps the page the person is on;
  // the first skinning opens at the page the window was asked for.
  const std::wstring initial = skinned_ ? currentPageName_
                               : controller_ != nullptr ? controller_->getInitialCategoryName()
                                                        : std::wstring();
  PreferencesPage* user = pageOf(C::USER);
  // A name without a registered page falls back to the user page. If there is none either, the
  // name is left empty and initListBox moves on to the first listed category.
  if (pages_.count(initial) != 0)
    currentPageName_ = initial;
  else
    currentPageName_ = user != nullptr ? user->getName() : std::wstring();
  auto current = pages_.find(currentPageName_);
  if (current != pages_.end()) current->second->showPage(true);
}

// Collects what listCategories needs to decide which categories apply. The functions in it capture
// this window, so the result must not outlive it.
CategoryListingInputs PreferencesWindow::listingInputs() {
  Data::TelvoxModeManager& modes = services_.data.modes;
  const Data::KeswinIni& ini = services_.data.ini;
  CategoryListingInputs in;
  in.telvoxMode = modes.getTelvoxMode();
  in.converged = modes.isConverged();
  in.enabledModes = modes.getEnabledModes();
  // LDAP needs both settings; either one being off takes the category away.
  in.ldap = ini.allowGAB() && ini.getAllowLDAP();
  in.quickDial = ini.getAllowQuickDial();
  in.secureBuild = isBuildSecure();
  // Without a controller no feature counts as enabled, and the mask is 0.
  in.enabledFeatures = [this] { return controller_ != nullptr ? controller_->getEnabledFeatures() : 0u; };
  in.hasImPlugins = [this] { return !services_.data.imPlugins.getRegisterredIMPlugins().empty(); };
  in.pageEmptied = [this](const wchar_t* key) {
    PreferencesPage* page = pageOf(key);
    if (page == nullptr) return false;
    // The page first brings its controls in line with the current features, so that isEmpty
    // answers for now and not for an earlier state. Listing the categories therefore changes the
    // pages too.
    page->updateFeatureControls();
    return page->isEmpty();
  };
  in.pageName = [this](const wchar_t* key) {
    PreferencesPage* page = pageOf(key);
    // A key without a page still gets a text, so it has a name to ask hasPage about, which looks
    // up names and not keys.
    return page != nullptr ? page->getName() : Data::text(key);
  };
  in.hasPage = [this](const std::wstring& name) { return pages_.count(name) != 0; };
  return in;
}

// Refills the list and brings the visible page in line with it. It runs after skinning, on each
// show and on each change of features, and does nothing before the list exists.
void PreferencesWindow::initListBox() {
  if (categoryList_.GetSafeHwnd() == nullptr) return;
  categoryList_.ResetContent();
  for (const std::wstring& text : listCategories(pageKeys_, listingInputs())) categoryList_.AddString(text.c_str());
  if (categoryList_.GetCount() == 0) {
    // A skin that lists no page of this window: nothing to show, OK and
    // Close still work.
    VRQ_TRACE_ERROR("The preferences window lists no category.");
    return;
  }
  // If "Audio" was open and a change of features leaves "User" and "Video", the search gives -1,
  // index becomes 0 and the window moves to "User". A start of -1 searches the whole list.
  int index = categoryList_.FindStringExact(-1, currentPageName_.c_str());
  if (index < 0) index = 0;
  categoryList_.SetCurSel(index);
  // SetCurSel sends no LBN_SELCHANGE, so the handler is called by hand. It returns early when the
  // selected page is already the current one.
  onCategoryChange();
}

std::vector<std::wstring> PreferencesWindow::listedCategories() const {
  std::vector<std::wstring> texts;
  if (categoryList_.GetSafeHwnd() == nullptr) return texts;
  for (int i = 0; i < categoryList_.GetCount(); ++i) texts.push_back(listItemText(categoryList_, i));
  return texts;
}

// Shows or hides the page and has the area it covers redrawn, so that nothing of the previous page
// stays on the window.
void PreferencesWindow::showAndInvalidate(PreferencesPage* page, bool show) {
  page->showPage(show);
  if (page->GetSafeHwnd() == nullptr) return;
  RECT bounds{};
  page->GetWindowRect(&bounds);
  // GetWindowRect gives screen coordinates, while InvalidateRect takes those of this window's
  // client area.
  ScreenToClient(&bounds);
  InvalidateRect(&bounds, TRUE);
}

void PreferencesWindow::onCategoryChange() {
  // The page stays where it is while the controller is configuring video.
  if (controller_ != nullptr && controller_->isConfiguringVideo()) return;
  // A page shown for the first time may fill itself from the profile.
  Data::PreferencesManager::DefaultsUnstored unchanged(services_.data.prefs);
  const int index = categoryList_.GetCurSel();
  // GetCurSel gives -1 when nothing is selected.
  if (index < 0) return;
  const std::wstring text = listItemText(categoryList_, index);
  auto found = pages_.find(text);
  if (found == pages_.end()) {
    VRQ_TRACE_ERROR("Could not find page in our map!");
    return;
  }
  // Picking the current page again does nothing, so its showPage does not run and its controls are
  // not refilled.
  if (text == currentPageName_) return;
  auto current = pages_.find(currentPageName_);
  // The old page is hidden before the new one is shown. Its showPage(false) is also where a page
  // can keep what was typed, as the presence page does with its timer.
  if (current != pages_.end()) showAndInvalidate(current->second, false);
  showAndInvalidate(found->second, true);
  currentPageName_ = text;
}

// Works in three passes over the pages: find out what changed, validate, then commit. A refusal in
// the second pass leaves every page uncommitted and the window open.
void PreferencesWindow::onOK() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "CLOSE PREFERENCES WINDOW");
  if (controller_ == nullptr) return;
  controller_->setClosing(true);
  Data::PreferencesManager& prefs = controller_->prefs();
  // Every dirty page puts back all it shows; what the user left as it was
  // stays unstored.
  Data::PreferencesManager::DefaultsUnstored unchanged(prefs);
  if (controller_->isConfiguringVideo()) return;
  bool dirty = false;
  for (auto& entry : pages_) {
    // Each page is asked, even after a dirty one is found, because some edits are noted only by
    // this call, such as a typed timer value.
    entry.second->updateDirty();
    dirty = dirty || entry.second->isDirty();
  }
  PreferencesController* controller = controller_;
  // The window opens at this page next time: remembered by an OK that
  // closes the window, not by one a page refuses.
  if (!dirty) {
    prefs.setCurrentCategoryName(currentPageName_);
    controller->close();
    return;
  }
  // The conflicts are gathered from all pages, changed or not, before the first page validates, so
  // that each validation sees the full set.
  PreferencesPage::ConflictSet conflicts;
  for (auto& entry : pages_) entry.second->collectConflictingPreferences(conflicts);
  for (auto& entry : pages_)
    if (entry.second->isDirty() && !entry.second->validateData(conflicts)) return;
  {
    // A commit may re-skin this window, which rebuilds the page map: the
    // loop runs over a copy. The batch makes the commits and the save one
    // store, so that a stop anywhere keeps the old values or the new ones.
    const std::map<std::wstring, PreferencesPage*> pages = pages_;
    // The block ends the batch before close() is called, so the save is complete by then. The
    // category name, the commits and serializePreferences must all stay inside it.
    Data::PreferencesManager::Batch batch(prefs);
    prefs.setCurrentCategoryName(currentPageName_);
    // Clean pages are called too; a page decides for itself whether it has anything to write.
    for (auto& entry : pages) entry.second->commitChanges();
    controller->serializePreferences();
  }
  controller->close();
}

// Answers both the Cancel button and WM_CLOSE. It validates nothing, and every registered page
// gives up its changes.
void PreferencesWindow::OnClose() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "CLOSE PREFERENCES WINDOW");
  if (controller_ == nullptr || !skinned_) return;
  controller_->setClosing(true);
  if (controller_->isConfiguringVideo()) return;
  PreferencesController* controller = controller_;
  {
    // What the pages put back while the window was open is stored at once;
    // values they put back as they found them store nothing.
    Data::PreferencesManager::DefaultsUnstored unchanged(controller->prefs());
    // Declared after `unchanged`, the batch is destroyed first, so it ends while the rule about
    // unchanged values still holds.
    Data::PreferencesManager::Batch batch(controller->prefs());
    PreferencesPage* video = pageOf(C::VIDEO);
    for (auto& entry : pages_) {
      entry.second->cancelChanges();
      // The video page puts the live configuration back through its commit.
      if (entry.second == video) video->commitChanges();
    }
  }
  controller->close();
}

// Only SHOW runs the preparation below; every state is then handed to showManagedWindow.
bool PreferencesWindow::showView(int showState) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SHOW PREFERENCES WINDOW");
  Data::PreferencesManager::DefaultsUnstored unchanged(services_.data.prefs);
  if (showState == IManagedView::SHOW) {
    initListBox();
    const HWND active = ::GetActiveWindow();
    // The opener is taken before SetForegroundWindow makes this window the active one. A window
    // that is this one or lies inside it is passed over, so showing the window again while it is
    // active keeps the earlier opener.
    if (active != nullptr && ::GetAncestor(active, GA_ROOT) != m_hWnd) opener_ = active;
    if (categoryList_.GetSafeHwnd() != nullptr) categoryList_.SetFocus();
    SetForegroundWindow();
    // The position and size of 0 are ignored because of the flags; only the place in the z-order
    // changes. The view manager then applies its own always-on-top rule.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (views_ != nullptr) views_->applyAlwaysOnTopToCWnd(this);
  }
  return showManagedWindow(*this, showState, ShowMode::InPlace, ShowStates::ShowAndHide);
}

// Losing a feature can take the open page off the list, in which case initListBox switches to the
// first one left.
void PreferencesWindow::onEnabledFeaturesChanged() { initListBox(); }

BOOL PreferencesWindow::DestroyWindow() {
  // Only while the person is here: a window closed behind their back
  // takes nothing from where they are.
  const HWND active = ::GetActiveWindow();
  // This has to be asked before the base call, after which m_hWnd is gone and Windows has
  // activated some other window. The opener may itself have been closed, hidden or disabled since,
  // and is then left alone.
  if (m_hWnd != nullptr && active != nullptr && ::GetAncestor(active, GA_ROOT) == m_hWnd && ::IsWindow(opener_) &&
      ::IsWindowVisible(opener_) && ::IsWindowEnabled(opener_))
    ::SetForegroundWindow(opener_);
  // Forgotten at once, so that a second call cannot bring it forward again.
  opener_ = nullptr;
  return SkinFrameWnd::DestroyWindow();
}

void registerPreferencesView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [&views](const ViewCreation& creation) -> Controller::IController* {
    // The untyped data is taken as a std::wstring without a check, so whoever asks for this view
    // must pass a pointer to one.
    return new PreferencesController(&views, static_cast<const std::wstring*>(creation.controllerData));
  };
  kind.makeView = [&views](const ViewCreation& creation) -> IManagedView* {
    // The cast relies on the controller coming from makeController above. The services are looked
    // up anew for each window.
    return new PreferencesWindow(static_cast<PreferencesController*>(creation.controller), PreferencesServices::ofRun(),
                                 &views);
  };
  views.registerViewKind(PreferencesWindow::Id::preferencesWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ
