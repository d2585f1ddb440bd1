/*
 * Finds hunspell dictionaries in a list of folders, loads the selected one and checks words
 * against it, the personal words and the words ignored in a session. A selection loads at once or
 * waits for the first word that needs it; one that is only offered for download is fetched first.
 * One non-recursive mutex guards the state: methods ending in Locked, and the helpers that read
 * the folders and files, expect it to be held. Listeners, preferences and downloads are reached
 * after it is released, because they can lead back into locking methods.
 */
#include "vrqdata/SpellCheckManager.h"
#include "Misc/Runtime.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <hunspell/hunspell.hxx>
#include <kernel/pathrules.h>
#include <kernel/utf8.h>
#include <iterator>
#include <set>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/WordParser.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/ProfilesManager.h"

namespace fs = std::filesystem;

namespace VRQ {
namespace Data {
namespace {

const char kSystemDictionaries[] = "/usr/share/hunspell";

bool looksLikeDictionary(const std::string& dicFile) {
  // A hunspell .dic file starts with its number of words.
  std::ifstream in(dicFile);
  std::string first;
  if (!std::getline(in, first)) return false;
  long count = 0;
  // A first line of "1200" passes; "-5" or a line that is not a number fails.
  return stringToLong(trim(fromUtf8(first)), &count) && count >= 0;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// hunspell takes the files of a dictionary whose affix file names UTF-8
// for UTF-8 without checking them, and its suggestions read past their
// buffers on bytes that are not (a downloaded dictionary's try list did).
// Its reading of the name is loose ("SET" and anything before the name), so
// any mention of UTF-8 in the affix file asks for the check.
bool encodingHolds(const std::string& dicFile, const std::string& affFile) {
  const std::string affix = fileBytes(affFile);
  // Folded only to find the name in any case, such as "utf-8"; the check below reads the unchanged
  // bytes.
  std::string folded = affix;
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  const bool utf8 = folded.find("UTF-8") != std::string::npos || folded.find("UTF8") != std::string::npos;
  if (!utf8) return true;
  const std::string words = fileBytes(dicFile);
  bool affixInvalid = false;
  bool wordsInvalid = false;
  // The converted text is dropped; only the flags matter. One invalid sequence in either file
  // rejects the dictionary.
  win::fromUtf8(affix.data(), affix.size(), &affixInvalid);
  win::fromUtf8(words.data(), words.size(), &wordsInvalid);
  return !affixInvalid && !wordsInvalid;
}

}  // namespace

SpellCheckManager& SpellCheckManager::instance() {
  return VRQ::Misc::Runtime::current().object<SpellCheckManager>([] { return new SpellCheckManager; });
}

void SpellCheckManager::setDictionaryFolders(const std::vector<std::wstring>& folders) {
  std::lock_guard<std::mutex> lock(mutex_);
  folders_ = folders;
}

// The order matters: findFiles and mapLocked let the first folder win, and new dictionaries are
// written to the front one. Folders set by setDictionaryFolders replace both defaults. The caller
// holds mutex_.
std::vector<std::wstring> SpellCheckManager::folders() const {
  if (!folders_.empty()) return folders_;
  std::vector<std::wstring> found;
  const std::wstring profile = ProfilesManager::instance().getCurrentProfilePath();
  // Joined without a separator, so the profile path has to end with one.
  if (!profile.empty()) found.push_back(profile + L"Dictionaries");
  found.push_back(fromUtf8(kSystemDictionaries));
  return found;
}

bool SpellCheckManager::findFiles(const std::wstring& name, std::string& dic, std::string& aff) const {
  // The name becomes part of a path, so separators and ".." are refused to keep the lookup inside
  // the dictionary folders.
  if (name.empty() || name.find_first_of(L"/\\") != std::wstring::npos || name.find(L"..") != std::wstring::npos) {
    return false;
  }
  // Names match as the Windows file system matches file names: without
  // regard to case ("EN_US" is the en_US dictionary).
  for (const std::wstring& folder : folders()) {
    const std::string base = toCurrentCodePage(folder) + "/" + toCurrentCodePage(name);
    const std::string found = winpath::findIgnoringCase(base + ".dic");
    if (fs::exists(found)) {
      dic = found;
      // The affix path is derived from the file found, not from the name asked for, and may not
      // exist; checkFilesLocked tests that.
      aff = winpath::findIgnoringCase(fs::path(found).replace_extension(".aff").string());
      return true;
    }
  }
  return false;
}

std::wstring SpellCheckManager::nameOfFile(const std::string& dic) {
  return fromCurrentCodePage(fs::path(dic).stem().string());
}

// An exact match is preferred, because the map can hold names that differ only in case. Returns
// end() when there is none.
std::map<std::wstring, std::wstring>::const_iterator SpellCheckManager::offeredLocked(const std::wstring& name) const {
  const auto exact = offered_.find(name);
  if (exact != offered_.end()) return exact;
  return std::find_if(offered_.begin(), offered_.end(),
                      [&name](const auto& offered) { return equalsIgnoreCase(offered.first, name); });
}

std::vector<std::wstring> SpellCheckManager::getAvailableDictionaries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The set sorts the names and lists a dictionary found in two folders once.
  std::set<std::wstring> names;
  for (const std::wstring& folder : folders()) {
    std::error_code error;
    // A folder that cannot be opened sets error and is skipped; the following folders are still
    // read.
    for (fs::directory_iterator it(toCurrentCodePage(folder), error), end; !error && it != end; it.increment(error)) {
      if (it->path().extension() == ".dic") names.insert(fromCurrentCodePage(it->path().stem().string()));
    }
  }
  return std::vector<std::wstring>(names.begin(), names.end());
}

SpellCheckManager::DictionaryErrorCode SpellCheckManager::selectDictionary(const std::wstring& name,
                                                                           bool /*ignoreSignature*/) {
  std::wstring offeredBase;
  DictionaryErrorCode code = Success;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    code = selectLocked(name, offeredBase);
  }
  // An offered dictionary comes first: the map and the selection follow
  // the download.
  if (!offeredBase.empty()) {
    {
      // Recorded before the download starts: files served without a transfer finish inside
      // downloadDictionary, and a listener told of that may call selectDownloadedDictionary at
      // once.
      std::lock_guard<std::mutex> lock(mutex_);
      downloadedSelection_ = name;
    }
    // Success here means that the download has started, not that the dictionary is in use.
    return downloadDictionary(name, offeredBase) ? Success : DownloadFailure;
  }
  if (code == Success) {
    // Open conversations and the preferences follow the current dictionary,
    // by the name of its file.
    PreferencesManager::instance().getIMPrefs().setCurrentDictionary(getSelectedDictionary());
  }
  return code;
}

// Tests the files without loading them. offeredBase is filled only when no .dic file is found for
// an offered name, so an installed dictionary without its affix file gives MissingFile and no
// download. The order puts the cheap tests before encodingHolds, which may read both files
// completely.
SpellCheckManager::DictionaryErrorCode SpellCheckManager::checkFilesLocked(const std::wstring& name,
                                                                           std::wstring& offeredBase,
                                                                           std::string& dic,
                                                                           std::string& aff) const {
  if (!findFiles(name, dic, aff)) {
    const auto offered = offeredLocked(name);
    if (offered != offered_.end()) offeredBase = offered->second;
    return MissingFile;
  }
  if (!fs::exists(aff)) return MissingFile;
  if (!looksLikeDictionary(dic) || !encodingHolds(dic, aff)) return InvalidFile;
  return Success;
}

SpellCheckManager::DictionaryErrorCode SpellCheckManager::loadLocked(const std::wstring& name, const std::string& dic,
                                                                     const std::string& aff) const {
  // Kept in a local until it proves usable, so a failed load leaves the previous speller and
  // selection in place.
  auto speller = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  // A dictionary hunspell could not read does not know its own first word.
  std::ifstream in(dic);
  std::string line;
  std::getline(in, line);
  std::string firstWord;
  while (firstWord.empty() && std::getline(in, line)) firstWord = line.substr(0, line.find_first_of("/\t \r"));
  // An entry such as "hello/MS" is tested as "hello". A file with no entry after the count has
  // nothing to test and is accepted.
  if (!firstWord.empty() && !speller->spell(firstWord)) {
    VRQ_TRACE_ERROR("Dictionary " << name << " could not be loaded");
    return LoadFailure;
  }
  speller_ = std::move(speller);
  // Named after the file, so selecting "EN_US" can give "en_US".
  selected_ = nameOfFile(dic);
  waitingDic_.clear();
  waitingAff_.clear();
  // Read again for each load, because a new Hunspell object does not know the words added to the
  // previous one.
  personalWords_.clear();
  std::ifstream words(personalWordsFile());
  while (std::getline(words, line)) {
    if (line.empty()) continue;
    personalWords_.insert(fromUtf8(line));
    speller_->add(line);
  }
  return Success;
}

SpellCheckManager::DictionaryErrorCode SpellCheckManager::selectLocked(const std::wstring& name,
                                                                       std::wstring& offeredBase) {
  std::string dic;
  std::string aff;
  const DictionaryErrorCode code = checkFilesLocked(name, offeredBase, dic, aff);
  return code == Success ? loadLocked(name, dic, aff) : code;
}

// Checks the files now but leaves the slower load to loadWaitingLocked. When the check fails, the
// current dictionary stays selected; when it succeeds, the old speller is dropped at once so that
// no word is checked against it.
SpellCheckManager::DictionaryErrorCode SpellCheckManager::selectDictionaryOnFirstUse(const std::wstring& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::wstring offeredBase;  // only an installed dictionary waits
  std::string dic;
  std::string aff;
  const DictionaryErrorCode code = checkFilesLocked(name, offeredBase, dic, aff);
  if (code != Success) return code;
  speller_.reset();
  selected_ = nameOfFile(dic);
  waitingDic_ = dic;
  waitingAff_ = aff;
  return Success;
}

// Called before the speller is needed. It is const because checking a word may trigger it, and
// does nothing once a speller exists or when no files wait.
void SpellCheckManager::loadWaitingLocked() const {
  if (speller_ || waitingDic_.empty()) return;
  // Copies, because loadLocked takes references and rewrites these very fields.
  const std::string dic = waitingDic_;
  const std::string aff = waitingAff_;
  const std::wstring name = selected_;
  if (loadLocked(name, dic, aff) != Success) {
    // Nothing is marked then, as with no dictionary.
    selected_.clear();
    // Clearing the paths also stops the load from being tried again for every word.
    waitingDic_.clear();
    waitingAff_.clear();
  }
}

bool SpellCheckManager::isDictionaryLoaded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return speller_ != nullptr;
}

bool SpellCheckManager::selectDownloadedDictionary() {
  std::wstring name;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The swap empties the field, so one download leads to at most one selection; a second call
    // returns false.
    name.swap(downloadedSelection_);
  }
  if (name.empty()) return false;
  const DictionaryErrorCode code = selectDictionary(name, false);
  if (code != Success) VRQ_TRACE_ERROR("The downloaded dictionary " << name << " could not be selected: code " << code);
  return code == Success;
}

std::wstring SpellCheckManager::getSelectedDictionary() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return selected_;
}

SpellCheckManager::DictionaryErrorCode SpellCheckManager::addDictionary(const std::wstring& dicFile) {
  DictionaryErrorCode code = Success;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    code = addLocked(dicFile);
  }
  // Runs after the lock is released, since notifyDictionaryMapChange takes it again.
  if (code == Success) notifyDictionaryMapChange();
  return code;
}

SpellCheckManager::DictionaryErrorCode SpellCheckManager::addLocked(const std::wstring& dicFile) {
  const fs::path source(toCurrentCodePage(dicFile));
  if (source.extension() != ".dic") return InvalidFile;
  fs::path affix = source;
  affix.replace_extension(".aff");
  if (!fs::exists(source) || !fs::exists(affix)) return MissingFile;
  if (!looksLikeDictionary(source.string())) return InvalidFile;
  // Only this folder is searched for a duplicate, so a dictionary can be added although a later
  // folder has one of the same name; the added copy is then found first.
  const fs::path target(toCurrentCodePage(folders().front()));
  std::error_code error;
  fs::create_directories(target, error);
  if (fs::exists(target / source.filename())) return DuplicateFile;
  fs::copy_file(source, target / source.filename(), error);
  if (!error) fs::copy_file(affix, target / affix.filename(), error);
  return error ? GeneralFailure : Success;
}

SpellCheckManager::DictionaryErrorCode SpellCheckManager::removeDictionary(const std::wstring& name) {
  DictionaryErrorCode code = Success;
  bool wasCurrent = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Has to be asked before removeLocked, which clears selected_ when the current dictionary
    // goes.
    wasCurrent = !selected_.empty() && equalsIgnoreCase(selected_, name);
    code = removeLocked(name);
  }
  if (code != Success) return code;
  if (wasCurrent) {
    // The default dictionary is used instead, as the question before the
    // removal says; the preferences name it even where it cannot be read,
    // never the dictionary that is gone.
    if (selectDictionary(kDefaultDictionary, false) != Success)
      PreferencesManager::instance().getIMPrefs().setCurrentDictionary(kDefaultDictionary);
  }
  notifyDictionaryMapChange();
  return code;
}

SpellCheckManager::DictionaryErrorCode SpellCheckManager::removeLocked(const std::wstring& name) {
  std::string dic;
  std::string aff;
  if (!findFiles(name, dic, aff)) return RemoveFailure;
  // Tests whether the path starts with the system folder: "/usr/share/hunspell/en_US.dic" gives
  // Unremoveable.
  if (dic.rfind(kSystemDictionaries, 0) == 0) return Unremoveable;
  std::error_code error;
  fs::remove(dic, error);
  // A missing affix file is not an error for fs::remove, so half a dictionary can be removed too.
  if (!error) fs::remove(aff, error);
  if (error) return RemoveFailure;
  if (equalsIgnoreCase(selected_, nameOfFile(dic))) {
    speller_.reset();
    selected_.clear();
    waitingDic_.clear();
    waitingAff_.clear();
  }
  return Success;
}

// Also true for a dictionary that still waits for its first use, unlike isDictionaryLoaded.
bool SpellCheckManager::isInitialized() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return speller_ != nullptr || !waitingDic_.empty();
}

std::uint32_t SpellCheckManager::startSession() {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::uint32_t session = nextSession_++;
  // After 4294967295 the counter wraps to 0 and is moved on to 1, because areWordsValid passes 0
  // for a check without a session.
  if (nextSession_ == 0) nextSession_ = 1;
  // Creates the empty set that ignoreWord looks for; words for an unknown or stopped session are
  // dropped.
  ignored_[session];
  return session;
}

void SpellCheckManager::stopSession(std::uint32_t session) {
  std::lock_guard<std::mutex> lock(mutex_);
  ignored_.erase(session);
}

void SpellCheckManager::ignoreWord(std::uint32_t session, const std::wstring& word) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = ignored_.find(session);
  if (it != ignored_.end()) it->second.insert(word);
}

bool SpellCheckManager::isWordValidLocked(std::uint32_t session, const std::wstring& word) const {
  if (word.empty()) return true;
  // Must come before the next test: the load creates the speller and fills personalWords_.
  loadWaitingLocked();
  // Without a dictionary every word counts as valid, so nothing gets marked.
  if (!speller_ || word.empty() || personalWords_.count(word) != 0) return true;
  const auto it = ignored_.find(session);
  if (it != ignored_.end() && it->second.count(word) != 0) return true;
  return speller_->spell(toCodePage(word, 65001));
}

bool SpellCheckManager::isWordValid(std::uint32_t session, const std::wstring& word) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return isWordValidLocked(session, word);
}

std::vector<bool> SpellCheckManager::areWordsValid(const std::vector<std::wstring>& words) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<bool> valid;
  valid.reserve(words.size());
  for (const std::wstring& word : words) valid.push_back(isWordValidLocked(0, word));
  return valid;
}

void SpellCheckManager::areWordsValid(std::uint32_t session, WordParser& parser) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Writes each result into the parser's own element. The lock is held for the whole text, so all
  // its words are checked against the same dictionary.
  for (WordParser::TextElement& element : parser) element.valid = isWordValidLocked(session, element.word);
}

void SpellCheckManager::setPersonalWordsFile(const std::wstring& file) {
  std::lock_guard<std::mutex> lock(mutex_);
  personalWordsFile_ = file;
}

// An empty result means that there is no file: no path was set and there is no profile data path.
// addWord then keeps words in memory only.
std::string SpellCheckManager::personalWordsFile() const {
  if (!personalWordsFile_.empty()) return toCurrentCodePage(personalWordsFile_);
  const std::wstring data = ProfilesManager::instance().getCurrentProfileDataPath();
  return data.empty() ? std::string() : toCurrentCodePage(data) + "PersonalWords.txt";
}

bool SpellCheckManager::addWord(const std::wstring& word) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The file holds one word per line, so a line break would turn one entry into two.
  if (word.empty() || word.find_first_of(L"\r\n") != std::wstring::npos) return false;
  loadWaitingLocked();  // its reading would forget a word added before
  // A word already known is reported as added and not written to the file a second time.
  if (!personalWords_.insert(word).second) return true;
  if (speller_) speller_->add(toCodePage(word, 65001));
  const std::string file = personalWordsFile();
  if (file.empty()) return true;
  std::error_code error;
  fs::create_directories(fs::path(file).parent_path(), error);
  std::ofstream out(file, std::ios::app);
  out << toCodePage(word, 65001) << "\n";
  // False means that the word was not saved; it is still accepted until the personal words are
  // next read.
  return static_cast<bool>(out.flush());
}

std::vector<std::wstring> SpellCheckManager::getSuggestions(const std::wstring& word) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::wstring> suggestions;
  loadWaitingLocked();
  if (!speller_) return suggestions;
  for (const std::string& suggestion : speller_->suggest(toCodePage(word, 65001))) {
    suggestions.push_back(fromUtf8(suggestion));
  }
  return suggestions;
}

// Call without mutex_ held, as a listener may call straight back, for example to
// selectDownloadedDictionary.
void SpellCheckManager::reportDownload(DictionaryErrorCode code) {
  downloadListeners_.callHandlers(&IDictionaryDownloadHandler::onDictionaryDownloadEvent, code);
}

void SpellCheckManager::reportSignatureFailure(const std::wstring& dictionary) {
  downloadListeners_.callHandlers(&IDictionaryDownloadHandler::onDictionarySignVerificationFails, dictionary);
  attributeListeners_.callHandlers(&IDictionaryAttributesHandler::onSignVerificationFails, dictionary);
}

void SpellCheckManager::initializeDictionary() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set before the call below, which returns without telling anyone while the flag is false.
    mapTold_ = true;
  }
  notifyDictionaryMapChange();
}

SpellCheckManager::DictionaryMap SpellCheckManager::mapLocked() const {
  DictionaryMap map;
  const std::string system = kSystemDictionaries;
  for (const std::wstring& folder : folders()) {
    std::error_code error;
    for (fs::directory_iterator it(toCurrentCodePage(folder), error), end; !error && it != end; it.increment(error)) {
      if (it->path().extension() != ".dic") continue;
      const std::wstring name = fromCurrentCodePage(it->path().stem().string());
      // The earlier folder wins, as in findFiles, so the entry describes the copy that a selection
      // would load.
      if (map.count(name) != 0) continue;
      DictionaryAttributes& entry = map[name];
      entry.dictionaryName = name;
      entry.location = folder;
      entry.removable = toCurrentCodePage(folder).rfind(system, 0) != 0;
    }
  }
  for (const auto& offered : offered_) {
    // An installed dictionary hides the offer of the same name.
    if (map.count(offered.first) != 0) continue;
    DictionaryAttributes& entry = map[offered.first];
    entry.dictionaryName = offered.first;
    entry.status = Available;
    // For an offered dictionary the location is the base URL of the download, not a folder.
    entry.location = offered.second;
  }
  return map;
}

SpellCheckManager::DictionaryMap SpellCheckManager::getDictionaryMap() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return mapLocked();
}

void SpellCheckManager::setOfferedDictionaries(const std::map<std::wstring, std::wstring>& offered) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    offered_ = offered;
  }
  notifyDictionaryMapChange();
}

void SpellCheckManager::registerDictionaryAttributeListener(IDictionaryAttributesHandler* listener) {
  attributeListeners_.add(listener);
  DictionaryMap map;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Before initializeDictionary the listener is only added and gets the map with the first
    // announcement; afterwards it receives the current map right here.
    if (!mapTold_) return;
    map = mapLocked();
  }
  listener->onDictionaryMapChange(map);
}

void SpellCheckManager::notifyDictionaryMapChange() {
  DictionaryMap map;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!mapTold_) return;
    map = mapLocked();
  }
  attributeListeners_.callHandlers(&IDictionaryAttributesHandler::onDictionaryMapChange, map);
}

// Drops the dictionary, loaded or waiting. Folders, offers, sessions and personal words stay, and
// words count as valid until another one is selected.
void SpellCheckManager::exitInstance() {
  std::lock_guard<std::mutex> lock(mutex_);
  speller_.reset();
  selected_.clear();
  waitingDic_.clear();
  waitingAff_.clear();
}

}  // namespace Data
}  // namespace VRQ
