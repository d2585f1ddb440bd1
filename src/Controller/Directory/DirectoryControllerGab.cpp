// The directory controller's global address books: the search, never two at
// once, the store of the last results, and the bounded queue of photo
// downloads with its delayed start and its retries.
#include <algorithm>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Directory/DirectoryController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ScopedFunctor.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/MessageBoxTypes.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::Directory;
using VRQ::Data::FileCacheManager;

namespace {

// Put in front of the SIP address to make the cache key, and cut off again in onCachedFileUpdated.
// It is 12 characters long, so the address starts at index 12 of the key.
const wchar_t kPhotoKeyPrefix[] = L"GABDirectory";

// Boxes of the global address book: one of each key on screen at a time.
constexpr int kGabFailureKey = 8;
constexpr int kTooManyResultsKey = 9;

}  // namespace

void DirectoryController::executeGabSearch(Directory::FieldFilter filter) {
  VRQ_TRACE_FUNCTION_ARGS(L"fieldFilter=" << filter.searchText);
  if (gabSearchInProgress_) {
    // One search at a time: this one waits for the other's answer.
    scheduleSearch(kGabRetryDelayMs);
    return;
  }
  // No text means no search: the view is emptied without asking the service.
  if (filter.searchText.empty()) {
    if (directoryView_ != nullptr) directoryView_->onContactsUpdated(ContactList());
    return;
  }
  if (!services_.verifyConnection()) return;
  Directory& directory = data_.directory;
  const std::vector<std::wstring> books = directory.getGlobalAddressBookList();
  // The global books start at filter index 1. With two books, indexes 1 and 2 give positions 0 and
  // 1; index 0 gives -1 and index 3 gives 2, both refused.
  const int position = groupFilterIndex_ - 1;
  if (position < 0 || position >= static_cast<int>(books.size())) {
    VRQ_TRACE_ERROR("Global address Book out of bound");
    return;
  }
  // Set after the last early return, because it is the answer, a result or a failure, that clears
  // it: set any sooner, a refused search would leave later ones rescheduling themselves.
  gabSearchInProgress_ = true;
  directory.setCurrentGlobalAddressBook(books[position]);
  directory.searchGlobalAddressBook(fieldFilter_, this);
}

void DirectoryController::onGabSearchResults(const std::list<Contact>& results) {
  // Cleared before the check below, so an answer that comes after the user has left the global
  // book still lets the next search start.
  gabSearchInProgress_ = false;
  if (!isGABSelected()) return;
  // A full list already brings up the box: with the maximum of 100 named below, 100 entries do and
  // 99 do not.
  if (results.size() >= kMaxGabResults)
    services_.infoBox(L"DIRECTORY_SEARCHEXCEEDS_MSG", L"DIRECTORY_LOOKIN_GLOBALAB", kWarningIcon, kTooManyResultsKey);
  VRQ_ASSERT(results.size() <= kMaxGabResults &&
             "the service's MaxAllowedGABEntries is above the client's maximum of 100");
  // Entries that stay keep their downloaded photo.
  std::list<Contact> fresh = results;
  // Merges the answer into the store. With ann and bob stored and bob and cid found, ann is
  // erased, bob is updated in place and taken out of fresh, and cid is left there to be added
  // afterwards. erase returns the next element, so only a match advances the iterator.
  for (auto stored = gabContacts_.begin(); stored != gabContacts_.end();) {
    auto match =
        std::find_if(fresh.begin(), fresh.end(), [&](const Contact& c) { return c.nickname == stored->first; });
    if (match == fresh.end()) {
      stored = gabContacts_.erase(stored);
      continue;
    }
    stored->second.assign(*match);
    fresh.erase(match);
    ++stored;
  }
  for (const Contact& contact : fresh) gabContacts_[contact.nickname] = contact;
  // A pending searchTimer_ means a newer search is due, so the view waits for that answer; the
  // store is brought up to date either way.
  if (searchTimer_ == nullptr && directoryView_ != nullptr) directoryView_->onContactsUpdated(results);
}

void DirectoryController::onGabSearchFailure(const std::wstring& message) {
  gabSearchInProgress_ = false;
  gabContacts_.clear();
  if (!isGABSelected() || searchTimer_ != nullptr || directoryView_ == nullptr) return;
  directoryView_->onContactsUpdated(ContactList());
  if (!message.empty()) services_.infoBox(message, L"DIRECTORY_LOOKIN_GLOBALAB", kWarningIcon, kGabFailureKey);
}

// ---- Photos ----

void DirectoryController::erasePictureRequest(std::list<PictureRequest>::iterator at) {
  // Without the cancel, the timer would fire for a request that is no longer listed.
  if (at->timer != nullptr) timerScheduler_.cancel(at->timer);
  pictureRequests_.erase(at);
}

void DirectoryController::dropOldestPictureRequest() {
  if (!pictureRequests_.empty()) erasePictureRequest(pictureRequests_.begin());
}

void DirectoryController::queuePictureRequest(const std::wstring& sipUrl, const std::wstring& photoUrl) {
  if (!isGABSelected()) return;
  VRQ_ASSERT(!sipUrl.empty() && !photoUrl.empty() && queueSize_ != 0);
  for (const PictureRequest& request : pictureRequests_)
    if (request.sipUrl == sipUrl) return;
  auto download = pictureDownloads_.find(sipUrl);
  if (download != pictureDownloads_.end()) {
    // On its way, or given up after its tries.
    if (download->second.photoUrl == photoUrl) return;
    // The retry is bound to the old URL; left running, it would load that one again for the same
    // contact.
    if (download->second.retryTimer != nullptr) timerScheduler_.cancel(download->second.retryTimer);
    pictureDownloads_.erase(download);
  }
  if (queueSize_ != 0 && pictureRequests_.size() == queueSize_) dropOldestPictureRequest();
  PictureRequest request;
  request.sipUrl = sipUrl;
  // The delay lets a fast scroll pass: cards that leave push theirs out first.
  request.timer = scheduleOnMain(bindToLife(life_, this, &DirectoryController::downloadGabPicture, sipUrl, photoUrl),
                                 kPictureStartDelayMs);
  pictureRequests_.push_back(request);
}

void DirectoryController::setPictureRequestQueueSize(int size) {
  VRQ_TRACE_FUNCTION_ARGS(L"queueSize=" << size);
  // A negative size counts as 0. Shrinking takes effect at once: with 5 waiting and a new size of
  // 3, the two oldest go.
  queueSize_ = size < 0 ? 0u : static_cast<unsigned>(size);
  while (pictureRequests_.size() > queueSize_) dropOldestPictureRequest();
}

void DirectoryController::downloadGabPicture(const std::wstring& sipUrl, const std::wstring& photoUrl) {
  auto request = std::find_if(pictureRequests_.begin(), pictureRequests_.end(),
                              [&](const PictureRequest& r) { return r.sipUrl == sipUrl && r.timer != nullptr; });
  if (request == pictureRequests_.end()) {
    VRQ_TRACE_ERROR("Could not find picture download request. Primary Contact=" << sipUrl);
    return;
  }
  // Its timer has fired: nothing to cancel any more.
  request->timer = nullptr;
  // Removes the request on every way out of this method. The iterator stays good meanwhile, since
  // a std::list keeps it valid while other elements come and go.
  ScopedFunctor eraseRequest(makeFunctor([this, request] { pictureRequests_.erase(request); }));
  auto contact =
      std::find_if(gabContacts_.begin(), gabContacts_.end(),
                   [&](const std::pair<const std::wstring, Contact>& c) { return c.second.primaryContact == sipUrl; });
  // A new search can have removed the contact during the delay; its photo is then not loaded.
  if (contact == gabContacts_.end()) {
    VRQ_TRACE_ERROR("Invalid Primary Contact attached with picture request. Primary Contact=" << sipUrl);
    return;
  }
  contact->second.localPhotoPath.clear();
  PictureDownload download;
  download.sipUrl = sipUrl;
  download.photoUrl = photoUrl;
  auto old = pictureDownloads_.find(sipUrl);
  // The entry is overwritten next, and with it the handle for cancelling its retry.
  if (old != pictureDownloads_.end() && old->second.retryTimer != nullptr)
    timerScheduler_.cancel(old->second.retryTimer);
  pictureDownloads_[sipUrl] = download;
  tryDownload(photoUrl, contact->second.primaryContact);
}

void DirectoryController::tryDownload(const std::wstring& photoUrl, const std::wstring& sipUrl) {
  auto download = pictureDownloads_.find(sipUrl);
  if (download == pictureDownloads_.end()) {
    VRQ_TRACE_ERROR("Invalid download try.");
    return;
  }
  download->second.retryTimer = nullptr;
  ++download->second.tries;
  loadPhoto(kPhotoKeyPrefix + sipUrl, photoUrl);
  // The last try plans no further one but leaves the entry in place, which makes
  // queuePictureRequest refuse the same URL again. With a limit of 3, say, tries 1 and 2 set a
  // timer and the third does not.
  if (download->second.tries < kPictureTries)
    download->second.retryTimer = scheduleOnMain(
        bindToLife(life_, this, &DirectoryController::tryDownload, photoUrl, sipUrl), kPictureRetryDelayMs);
}

void DirectoryController::loadPhoto(const std::wstring& key, const std::wstring& url) {
  data_.fileCache.loadFile(key, url);
}

void DirectoryController::onCachedFileUpdated(const std::wstring& key, const std::wstring& localPath) {
  VRQ_TRACE_FUNCTION_ARGS(L"key=" << key << L" localPath=" << localPath);
  const std::wstring prefix = kPhotoKeyPrefix;
  // Other keys skip this block and only make the view refresh.
  if (key.compare(0, prefix.size(), prefix) == 0) {
    const std::wstring sipUrl = key.substr(prefix.size());
    if (pictureDownloads_.empty()) return;
    auto download = pictureDownloads_.find(sipUrl);
    if (download == pictureDownloads_.end()) {
      // Nobody waits for it any more. Only the cache's own delete, which
      // refuses anything outside the cache: the path came with a notification.
      if (!data_.fileCache.deleteCachedFile(localPath))
        VRQ_TRACE_ERROR("Not deleted, outside the file cache: " << localPath);
      return;
    }
    if (download->second.retryTimer != nullptr) timerScheduler_.cancel(download->second.retryTimer);
    pictureDownloads_.erase(download);
    // The store is keyed by nickname, so all entries are checked and every one with this address
    // gets the path.
    for (auto& stored : gabContacts_) {
      Contact& contact = stored.second;
      if (contact.primaryContact == sipUrl && contact.localPhotoPath != localPath) contact.localPhotoPath = localPath;
    }
  }
  if (directoryView_ != nullptr) directoryView_->onPhotoUpdate();
}

}  // namespace Controller
}  // namespace VRQ
