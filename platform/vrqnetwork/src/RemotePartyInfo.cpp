#include "vrqnetwork/CallTypes.h"

#include <cwchar>

namespace VRQ {
namespace Net {

namespace {

bool startsWith(const std::wstring& s, const wchar_t* prefix) {
  return s.compare(0, std::wcslen(prefix), prefix) == 0;
}

// The address without its scheme and parameters: "bob@example.test".
std::wstring userAtHost(const std::wstring& address) {
  std::wstring a = address;
  auto colon = a.find(L':');
  if (colon != std::wstring::npos && colon < 5) a = a.substr(colon + 1);
  auto end = a.find_first_of(L";>?");
  return end == std::wstring::npos ? a : a.substr(0, end);
}

}  // namespace

RemotePartyInfo::RemotePartyInfo(const std::wstring& sipAddress, const std::wstring& displayName)
    : sipAddress_(sipAddress), displayName_(displayName) {
  phoneUser_ = protocolOf(sipAddress) == 2 || sipAddress.find(L";user=phone") != std::wstring::npos;
  if (protocolOf(sipAddress) == 2) partyId_ = PstnParty;
}

int RemotePartyInfo::protocolOf(const std::wstring& address) {
  if (startsWith(address, L"sips:")) return 3;
  if (startsWith(address, L"sip:")) return 1;
  if (startsWith(address, L"tel:")) return 2;
  return 0;
}

std::wstring RemotePartyInfo::getUserName(bool withDomain) const {
  std::wstring user = userAtHost(sipAddress_);
  if (withDomain) return user;
  auto at = user.find(L'@');
  return at == std::wstring::npos ? user : user.substr(0, at);
}

std::wstring RemotePartyInfo::getNormalizedDisplayName(bool withDomain, bool keepQuotes) const {
  std::wstring name = !nickname_.empty() ? nickname_ : displayName_;
  if (name.empty()) return getUserName(withDomain);
  if (!keepQuotes && name.size() >= 2 && name.front() == L'"' && name.back() == L'"')
    name = name.substr(1, name.size() - 2);
  return name;
}

std::wstring RemotePartyInfo::getAssertedIdentityURL() const {
  auto open = assertedIdentity_.find(L'<');
  if (open == std::wstring::npos) return assertedIdentity_;
  auto close = assertedIdentity_.find(L'>', open);
  return assertedIdentity_.substr(open + 1, close == std::wstring::npos ? std::wstring::npos : close - open - 1);
}

bool RemotePartyInfo::isPAssertedIdentityUrlPhoneUser() const {
  std::wstring url = getAssertedIdentityURL();
  return protocolOf(url) == 2 || url.find(L";user=phone") != std::wstring::npos;
}

std::wstring RemotePartyInfo::getDisplayNameFromPAI() const {
  auto open = assertedIdentity_.find(L'<');
  if (open == std::wstring::npos) return {};
  std::wstring name = assertedIdentity_.substr(0, open);
  while (!name.empty() && (name.back() == L' ' || name.back() == L'"')) name.pop_back();
  while (!name.empty() && (name.front() == L' ' || name.front() == L'"')) name.erase(0, 1);
  return name;
}

bool RemotePartyInfo::merge(const RemotePartyInfo& o) {
  bool changed = false;
  auto take = [&changed](std::wstring& mine, const std::wstring& theirs) {
    if (!theirs.empty() && theirs != mine) {
      mine = theirs;
      changed = true;
    }
  };
  take(sipAddress_, o.sipAddress_);
  take(displayName_, o.displayName_);
  take(nickname_, o.nickname_);
  take(callableUrl_, o.callableUrl_);
  take(imAddress_, o.imAddress_);
  take(multimediaUrl_, o.multimediaUrl_);
  take(userInfo_, o.userInfo_);
  take(userAgent_, o.userAgent_);
  take(pictureUrl_, o.pictureUrl_);
  take(toUserName_, o.toUserName_);
  take(toHostName_, o.toHostName_);
  take(assertedIdentity_, o.assertedIdentity_);
  return changed;
}

bool RemotePartyInfo::operator==(const RemotePartyInfo& o) const {
  return sipAddress_ == o.sipAddress_ && displayName_ == o.displayName_ && nickname_ == o.nickname_ &&
         getCallableURL() == o.getCallableURL() && getSipAddressForIM() == o.getSipAddressForIM() &&
         multimediaUrl_ == o.multimediaUrl_ && getUserInfo() == o.getUserInfo() && userAgent_ == o.userAgent_ &&
         pictureUrl_ == o.pictureUrl_ && assertedIdentity_ == o.assertedIdentity_ && phoneUser_ == o.phoneUser_ &&
         partyId_ == o.partyId_;
}

}  // namespace Net
}  // namespace VRQ
