#include "SecretVault.h"

#include "Misc/DbgMsg.h"
#include "vrqdata/SecretStore.h"

namespace VRQ {
namespace Data {
namespace {

// No typed secret begins with a NUL byte: a value that does is a reference.
const std::string kReferenceTag("\0secret-service:", 16);

}  // namespace

ISecretStore& SecretVault::store() const { return store_ != nullptr ? *store_ : desktopSecretStore(); }

bool SecretVault::isReference(const WipedString& value) {
  return value.size() >= kReferenceTag.size() && value.compare(0, kReferenceTag.size(), kReferenceTag.c_str(),
                                                              kReferenceTag.size()) == 0;
}

std::string SecretVault::account(const std::string& database, const ProfileDatabase::Key& key) {
  return database + "#" + key.first + "/" + key.second;
}

bool SecretVault::bringBack(const std::string& database, ProfileDatabase::Secrets& secrets) {
  outside_.clear();
  unresolved_.clear();
  plainInDatabase_ = false;
  storeUnreachable_ = false;
  for (auto& entry : secrets) {
    if (!isReference(entry.second)) {
      plainInDatabase_ = true;
      continue;
    }
    const std::string name = account(database, entry.first);
    outside_.insert(name);
    WipedString secret;
    if (!store().lookup(name, secret)) {
      // A reference names the desktop's secret service; a run whose store
      // keeps nothing outside the profile found no service to ask.
      if (!store().keepsOutside()) {
        storeUnreachable_ = true;
        VRQ_TRACE_ERROR("The secret " << entry.first.first << "/" << entry.first.second
                                      << " is kept in the desktop's secret service, which cannot be reached in this run");
      } else {
        VRQ_TRACE_ERROR("The secret " << entry.first.first << "/" << entry.first.second << " cannot be had from "
                                      << store().name());
      }
      unresolved_[entry.first] = entry.second;
    }
    entry.second.swap(secret);
  }
  // Without a store outside the profile nothing can move.
  return plainInDatabase_ && store().keepsOutside();
}

bool SecretVault::keepOutside(const std::string& database, ProfileDatabase::Secrets& secrets) {
  // A secret the store could not give this run, and that nobody replaced,
  // keeps its reference.
  for (const auto& kept : unresolved_) {
    auto it = secrets.find(kept.first);
    if (it == secrets.end() || it->second.empty()) secrets[kept.first] = kept.second;
  }
  std::set<std::string> now;
  for (auto& entry : secrets) {
    if (isReference(entry.second)) {
      now.insert(std::string(entry.second.begin() + kReferenceTag.size(), entry.second.end()));
      continue;
    }
    const std::string name = account(database, entry.first);
    const std::string label = "Orvelle " + entry.first.second + " (" + database + ")";
    if (!store().store(name, label, entry.second)) continue;
    now.insert(name);
    entry.second.assign(kReferenceTag.data(), kReferenceTag.size());
    entry.second.append(name.data(), name.size());
  }
  for (const std::string& gone : outside_) {
    if (now.count(gone) == 0) store().remove(gone);
  }
  outside_.swap(now);
  const bool left = plainInDatabase_ && !outside_.empty();
  plainInDatabase_ = outside_.size() < secrets.size();
  return left;
}

}  // namespace Data
}  // namespace VRQ
