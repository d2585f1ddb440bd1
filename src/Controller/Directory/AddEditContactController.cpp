#include "Controller/Directory/AddEditContactController.h"

#include <cstdio>

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace Controller {

namespace {


using Directory = Data::Directory;


bool endsWithIgnoreCase(const std::wstring& text, const std::wstring& suffix) {
  return text.size() >= suffix.size() && equalsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

// A "file:" URL, as the contact widgets read them.
bool isFileUrl(const std::wstring& url) { return stringStartsWithIgnoreCase(url, L"file:"); }

// "file://" and the absolute path, its UTF-8 bytes escaped where a URL
// would read them otherwise; false for a path that is not absolute.
bool createUrlFromPath(const std::wstring& path, std::wstring& url) {
  url.clear();
  if (path.empty() || path[0] != L'/') return false;
  url = L"file://";
  for (const unsigned char byte : toUtf8(path)) {
    if (byte > 0x20 && byte < 0x7f && byte != '%' && byte != '#' && byte != '?') {
      url += static_cast<wchar_t>(byte);
    } else {
      wchar_t escaped[4];
      std::swprintf(escaped, 4, L"%%%02X", byte);
      url += escaped;
    }
  }
  return true;
}

// The domain of the active server entry; empty when there is none.
std::wstring activeServerDomain(Data::PreferencesManager& preferences) {
  const Data::NetworkPrefs& prefs = preferences.getNetworkPrefs();
  const std::vector<Data::NetworkConfig> proxies = prefs.getProxies();
  const int active = prefs.getActiveProxy();
  if (active < 0 || static_cast<std::size_t>(active) >= proxies.size()) {
    VRQ_TRACE_ERROR("No active server entry " << active << " of " << proxies.size());
    return std::wstring();
  }
  return proxies[static_cast<std::size_t>(active)].domain;
}

}  // namespace

AddEditContactController::AddEditContactController(const ClientData& data, ClientContext& context,
                                                   const Contact* addEditInfo)
    : buddyListServices_(context.buddyList()), data_(data) {
  VRQ_TRACE_FUNCTION_ARGS("addEditInfo=" << static_cast<const void*>(addEditInfo));
  Directory& directory = data_.directory;
  directory.addDirectoryGroupsHandler(this);
  if (addEditInfo != nullptr) {
    editMode_ = directory.contactExists(addEditInfo->nickname);
    contact_ = *addEditInfo;
    preferredPhone_ = addEditInfo->preferredPhoneType;
  } else {
    editMode_ = false;
    preferredPhone_ = data_.prefs.getMiscPrefs().getDefaultPreferredPhoneType();
  }
  initGroupItems();
}

AddEditContactController::~AddEditContactController() {
  VRQ_TRACE_FUNCTION();
  data_.directory.removeDirectoryGroupsHandler(this);
}

void AddEditContactController::viewAttached() {
  VRQ_TRACE_FUNCTION();
  if (view_ != nullptr) view_->onModeDisplay(editMode_);
  notifyGroupsUpdated();
  notifyContactDisplay();
}

void AddEditContactController::viewDetached() {
  VRQ_TRACE_FUNCTION();
  viewId_ = -1;
}

void AddEditContactController::attachView(int viewId) {
  viewId_ = viewId;
  viewAttached();
}

void AddEditContactController::closeView() {
  VRQ_TRACE_FUNCTION();
  // A window closed before its skinning ended was never attached; it is
  // registered under the kind's id all the same.
  const int viewId = viewId_ >= 0 ? viewId_ : static_cast<int>(kViewId);
  buddyListServices_.destroyView(static_cast<unsigned long>(viewId));
  buddyListServices_.removeController(static_cast<unsigned long>(viewId));
  delete this;
}

std::vector<std::pair<std::wstring, int>> AddEditContactController::getPhoneTypes() const {
  static const std::pair<const wchar_t*, int> kTypes[] = {
      {L"ADDEDITCONTACT_PHONETYPE_NONE", Directory::SipAddress},
      {L"ADDEDITCONTACT_PHONETYPE_HOME", Directory::HomePhone},
      {L"ADDEDITCONTACT_PHONETYPE_WORK", Directory::BusinessPhone},
      {L"ADDEDITCONTACT_PHONETYPE_MOBILE", Directory::MobilePhone},
      {L"ADDEDITCONTACT_PHONETYPE_PAGER", Directory::PagerPhone},
      {L"ADDEDITCONTACT_PHONETYPE_FAX", Directory::FaxPhone},
  };
  std::vector<std::pair<std::wstring, int>> types;
  for (const auto& type : kTypes) {
    std::wstring text = Data::text(type.first);
    // A key the table lacks comes back as itself: the window leaves it out.
    if (text == type.first) text.clear();
    types.emplace_back(text, type.second);
  }
  return types;
}

void AddEditContactController::initGroupItems() {
  groupItems_.push_back(GroupItem{std::wstring(), Data::text(L"ADDEDITCONTACT_GROUPNONE")});
  currentGroupItem_ = NoGroup;
  updateGroupItems(contact_.group);
}

void AddEditContactController::updateGroupItems(const std::wstring& oldGroupName) {
  VRQ_TRACE_FUNCTION_ARGS("oldGroupName=" << oldGroupName);
  if (groupItems_.empty()) {
    VRQ_TRACE_ERROR("Assertion failed: groupItems_.size() >= UserGroup");
    groupItems_.push_back(GroupItem{std::wstring(), Data::text(L"ADDEDITCONTACT_GROUPNONE")});
  }
  groupItems_.resize(UserGroup);
  for (const std::wstring& name : data_.directory.getGroups()) groupItems_.push_back(GroupItem{name, name});
  currentGroupItem_ = NoGroup;
  if (oldGroupName.empty()) return;
  for (std::size_t i = UserGroup; i < groupItems_.size(); ++i) {
    if (groupItems_[i].groupName == oldGroupName) {
      currentGroupItem_ = static_cast<int>(i);
      break;
    }
  }
}

void AddEditContactController::notifyContactDisplay() {
  if (view_ != nullptr) view_->onContactDisplay(contact_);
}

void AddEditContactController::notifyGroupsUpdated() {
  if (view_ == nullptr) return;
  std::vector<std::wstring> names;
  for (const GroupItem& item : groupItems_) names.push_back(item.displayName);
  view_->onGroupsUpdated(names, currentGroupItem_);
}

void AddEditContactController::onDirectoryGroupsUpdated() {
  VRQ_TRACE_FUNCTION();
  std::wstring current;
  if (currentGroupItem_ < 0 || static_cast<std::size_t>(currentGroupItem_) >= groupItems_.size())
    VRQ_TRACE_ERROR("Assertion failed: currentGroupItem_ >= 0 && currentGroupItem_ < groupItems_.size()");
  else
    current = groupItems_[static_cast<std::size_t>(currentGroupItem_)].groupName;
  updateGroupItems(current);
  notifyGroupsUpdated();
}

void AddEditContactController::deleteContact() {
  VRQ_TRACE_FUNCTION();
  if (!editMode_) {
    VRQ_TRACE_ERROR("Assertion failed: false && \"Cannot delete a contact because we are not in Edit mode.\"");
    return;
  }
  const int answer =
      buddyListServices_.messageBox(this, L"ADDEDITCONTACT_DELETECONTACT", L"ADDEDITCONTACT_DELETECONTACTTITLE", kYesNo,
                            kWarningIcon);
  // Only a Yes deletes: a box that could not be shown is no consent.
  if (answer != kAnswerYes) throw DeleteContactException();
  data_.directory.deleteContact(contact_.nickname);
}

bool AddEditContactController::checkFormFiles(const std::wstring& ringSoundPath, const std::wstring& localPhotoPath) {
  if (!ringSoundPath.empty()) {
    if (!fileExists(ringSoundPath)) {
      buddyListServices_.messageBox(this, formatString(Data::text(L"PREFERENCES_WAVE_NOTEXIST_MSG"), ringSoundPath),
                            L"PREFERENCES_WAVE_NOTEXIST_TITLE", kOk, kErrorIcon);
      return false;
    }
    if (!endsWithIgnoreCase(ringSoundPath, L".wav")) {
      buddyListServices_.messageBox(this, L"PREFERENCES_WAVE_ONLY_MSG", L"PREFERENCES_WAVE_ONLY_TITLE", kOk,
                                    kErrorIcon);
      return false;
    }
  }
  if (!localPhotoPath.empty()) {
    if (!fileExists(localPhotoPath)) {
      buddyListServices_.messageBox(this,
                                    formatString(Data::text(L"ADDEDITCONTACT_IMAGEDOESNOTEXIST_MSG"), localPhotoPath),
                                    L"ADDEDITCONTACT_IMAGEDOESNOTEXIST_TITLE", kOk, kErrorIcon);
      return false;
    }
    if (!endsWithIgnoreCase(localPhotoPath, L".jpg") && !endsWithIgnoreCase(localPhotoPath, L".png")) {
      buddyListServices_.messageBox(this, L"ADDEDITCONTACT_IMAGESONLY_MSG", L"ADDEDITCONTACT_IMAGESONLY_TITLE", kOk,
                            kErrorIcon);
      return false;
    }
  }
  return true;
}

void AddEditContactController::deleteInsteadOfSaving(const std::wstring& typedNickname) {
  const std::wstring nickname = editMode_ ? contact_.nickname : typedNickname;
  VRQ_TRACE_FUNCTION_ARGS("nickname=" << nickname);
  data_.directory.deleteContact(nickname);
}

void AddEditContactController::storeRecord(const std::wstring& storedNickname, const Contact& record) {
  if (storedNickname.empty())
    data_.directory.addContact(record);
  else
    data_.directory.modifyContact(storedNickname, record);
}

bool AddEditContactController::askRemoveFromFavorites(const std::wstring& typedNickname, bool favoriteChecked,
                                                      bool& watch) {
  if (!data_.ini.usePresenceLists || favoriteChecked) return false;
  Contact storedContact;
  try {
    storedContact = data_.directory.getContact(typedNickname);
  } catch (const Data::ContactNotFoundException&) {
    return false;
  }
  if (!storedContact.favorite && !storedContact.buddy) return false;
  bool removeFromBook = false;
  const int answer =
      buddyListServices_.messageBox(this, L"REMOVE_FROM_FAVORITES_MSG", L"REMOVE_FROM_FAVORITES_TITLE", kOkCancel,
                                    kQuestionIcon, L"REMOVE_FROM_FAVORITES_CHECKBOX_TEXT", removeFromBook);
  if (answer == kAnswerOk && removeFromBook) {
    deleteInsteadOfSaving(typedNickname);
    return true;
  }
  watch = false;
  return false;
}

void AddEditContactController::refuse(const std::wstring& text, const std::wstring& title, int icon) {
  buddyListServices_.messageBox(this, text, title, kOk, icon);
  throw SaveContactException();
}

void AddEditContactController::saveContactInfo(const Form& typed) {
  VRQ_TRACE_FUNCTION();
  Directory& directory = data_.directory;
  Form form = typed;
  for (std::wstring* field : {&form.nickname, &form.lastName, &form.firstName, &form.email, &form.sipAddress,
                              &form.business, &form.home, &form.mobile, &form.pager, &form.fax, &form.ringSoundPath,
                              &form.localPhotoPath})
    *field = trim(*field);
  normalizeFilePath(form.ringSoundPath, PathNormalizer::Slash);
  normalizeFilePath(form.localPhotoPath, PathNormalizer::Slash);

  if (form.nickname.empty()) refuse(L"ADDEDITCONTACT_NONICKNAME", L"ADDEDITCONTACT_NONICKNAMETITLE", kErrorIcon);
  if (directory.contactExists(form.nickname) && (!editMode_ || form.nickname != contact_.nickname))
    refuse(L"ADDEDITCONTACT_NICKNAMENOTUNIQUE", L"ADDEDITCONTACT_NICKNAMENOTUNIQUETITLE", kErrorIcon);

  const std::wstring* preferredField = nullptr;
  switch (preferredPhone_) {
    case Directory::SipAddress: preferredField = &form.sipAddress; break;
    case Directory::HomePhone: preferredField = &form.home; break;
    case Directory::BusinessPhone: preferredField = &form.business; break;
    case Directory::MobilePhone: preferredField = &form.mobile; break;
    case Directory::PagerPhone: preferredField = &form.pager; break;
    case Directory::FaxPhone: preferredField = &form.fax; break;
    default: break;
  }
  if (preferredField != nullptr && preferredField->empty())
    refuse(L"ADDEDITCONTACT_PREFERREDCONTACTFIELDEMPTY_MSG", L"ADDEDITCONTACT_PREFERREDCONTACTFIELDEMPTY_TITLE",
           kErrorIcon);

  // In edit mode the fields the form does not show keep their stored values.
  Contact record;
  if (editMode_) {
    try {
      record = directory.getContact(contact_.nickname);
    } catch (const Data::ContactNotFoundException&) {
      VRQ_TRACE_ERROR("The contact being edited is gone: " << contact_.nickname);
    }
  }
  record.nickname = form.nickname;
  record.lastName = form.lastName;
  record.firstName = form.firstName;
  record.emailAddress = form.email;
  record.primaryContact = form.sipAddress;
  record.businessPhoneNumber = form.business;
  record.homePhoneNumber = form.home;
  record.mobile = form.mobile;
  record.pager = form.pager;
  record.fax = form.fax;
  record.ringSoundPath = form.ringSoundPath;
  record.trusted = form.trusted;
  record.multiPresence = Data::SimpleMultiPresenceInfo();

  if (!form.localPhotoPath.empty()) {
    if (!createUrlFromPath(form.localPhotoPath, record.photoURL))
      VRQ_TRACE_ERROR("Could not create photo URL from path: " << form.localPhotoPath);
    record.localPhotoPath.clear();
  } else if (isFileUrl(contact_.photoURL)) {
    // The user removed the local photo.
    record.photoURL.clear();
    record.localPhotoPath.clear();
  } else {
    record.photoURL = contact_.photoURL;
  }

  record.buddy = form.friendFlag;
  // A watched contact is a favourite by being watched.
  record.favorite = form.friendFlag && form.favorite ? false : form.favorite;
  if (currentGroupItem_ < 0 || static_cast<std::size_t>(currentGroupItem_) >= groupItems_.size()) {
    VRQ_TRACE_ERROR("Assertion failed: currentGroupItem_ >= 0 && currentGroupItem_ < groupItems_.size()");
    record.group.clear();
  } else {
    record.group = groupItems_[static_cast<std::size_t>(currentGroupItem_)].groupName;
  }
  record.preferredPhoneType = preferredPhone_;

  const std::wstring preferred = record.getPreferredPhone();
  if (record.primaryContact.empty() && !preferred.empty()) {
    record.primaryContact =
        preferred.find(L'@') != std::wstring::npos ? preferred : preferred + L"@" + activeServerDomain(data_.prefs);
  }

  try {
    storeRecord(editMode_ && directory.contactExists(contact_.nickname) ? contact_.nickname : std::wstring(),
                record);
  } catch (const Data::TooManyContactsException&) {
    buddyListServices_.showTooManyContactsBox(this, directory.getMaxContacts());
    throw SaveContactException();
  } catch (const Data::SetAsFriendWhenNotLoggedInException&) {
    refuse(L"ADDEDITCONTACT_SETFRIENDWHENNOTLOGGEDIN", L"ADDEDITCONTACT_SETFRIENDWHENNOTLOGGEDINTITLE", kErrorIcon);
  } catch (const Data::TooManyFriendsException&) {
    refuse(Data::text(L"ADDEDITCONTACT_TOOMANYFRIENDS1") +
               formatString(std::wstring(L" (%d)\n"), directory.getMaxFriends()) +
               Data::text(L"ADDEDITCONTACT_TOOMANYFRIENDS2"),
           L"ADDEDITCONTACT_TOOMANYFRIENDSTITLE", kErrorIcon);
  } catch (const Data::DirectoryOperationException&) {
    // The edits stay in the form for another try.
    VRQ_TRACE_ERROR("Directory operation failed");
    refuse(L"ADDEDITCONTACT_SAVEFAILED_MSG", L"ADDEDITCONTACT_SAVEFAILED_TITLE", kErrorIcon);
  }

  // Only a stored contact is let see the user's presence.
  if (form.preAuthorize && directory.addContactToAllowedList(record.primaryContact)) directory.synchAllowedList();
}

}  // namespace Controller
}  // namespace VRQ
