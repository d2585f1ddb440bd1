#pragma once
// Contacts and service packages shared by the buddy-list controller's tests.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Controller/Contacts/FriendsOnlineController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace samples {

inline Data::Directory& directory() { return Data::Directory::instance(); }

// A friend with only a nickname and an address.
inline Data::Directory::Contact sampleContact(const std::wstring& nickname, const std::wstring& address) {
  Data::Directory::Contact c;
  c.nickname = nickname;
  c.primaryContact = address;
  c.buddy = true;
  return c;
}

// A trusted friend with every number (each written differently), preferring
// the mobile, and an e-mail address.
inline Data::Directory::Contact sampleBob() {
  Data::Directory::Contact bob = sampleContact(L"bob", L"sip:bob@example.com");
  bob.homePhoneNumber = L"+1 (555) 0100";
  bob.businessPhoneNumber = L"555-0200";
  bob.mobile = L"555 0300";
  bob.pager = L"5550400";
  bob.fax = L"555.0500";
  bob.preferredPhoneType = Data::Directory::MobilePhone;
  bob.trusted = true;
  bob.emailAddress = L"bob@example.com";
  return bob;
}

// A signed-out client's: no service package.
inline void setNoPackage() { Data::ProvisioningManager::instance().setServicePackage(nullptr); }

// The service package with `features`; with MLPP on, the user may call at
// `levels` (value, name).
inline void setSamplePackage(std::uint32_t features, bool mlpp = false,
                             const std::vector<std::pair<int, std::string>>& levels = {}, int maxPrecedence = 0,
                             int maxRoutine = 4) {
  auto package = std::make_shared<Data::ServicePackage>(features, true);
  package->setMLPPEnabled(mlpp);
  Net::ServicePackage::MLPPUserConfig user;
  user.maxRoutineValue = maxRoutine;
  user.maxPrecedenceValue = maxPrecedence;
  for (const auto& level : levels) {
    Net::ServicePackage::MLPPPriorityData data;
    data.value = level.first;
    data.name = level.second;
    user.priorityMap.emplace(level.first, data);
  }
  package->setMLPPUserConfig(user);
  Data::ProvisioningManager::instance().setServicePackage(package);
}

inline Controller::FriendsOnlineController::ContactList contactsNamed(
    std::initializer_list<const wchar_t*> nicknames) {
  Controller::FriendsOnlineController::ContactList out;
  for (const wchar_t* n : nicknames) out.push_back(directory().getContact(n));
  return out;
}

}  // namespace samples
}  // namespace VRQ
