#pragma once
// Spell checking of typed text over hunspell dictionaries: the system's
// (Debian's English one) and those the user added to the profile. One
// dictionary is selected at a time.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"

class Hunspell;

namespace VRQ {
class WordParser;
}  // namespace VRQ

namespace VRQ {
class IAuthenticator;
namespace Data {

class SpellCheckManager {
 public:
  // The dictionary used where none other is chosen or the current one is
  // removed (the IM preference's own default).
  static constexpr const wchar_t* kDefaultDictionary = L"en_US";
  enum DictionaryErrorCode {
    Success = 0,
    InvalidFile = 1,
    MissingFile = 2,
    DownloadFailure = 3,
    LoadFailure = 4,
    Unremoveable = 5,
    RemoveFailure = 6,
    GeneralFailure = 7,
    SignatureFailure = 8,
    DownloadIncomplete = 9,
    DuplicateFile = 10,
  };

  class IDictionaryDownloadHandler {
   public:
    virtual ~IDictionaryDownloadHandler() = default;
    virtual void onDictionaryDownloadEvent(DictionaryErrorCode code) = 0;
    virtual void onDictionarySignVerificationFails(const std::wstring& dictionary) = 0;
  };

  // One dictionary as the dictionary dialog lists it.
  enum DictionaryStatus { Installed = 0, Available = 3 };
  struct DictionaryAttributes {
    // False for a dictionary of the system's, which cannot be removed.
    bool removable = true;
    // The name the operations take.
    std::wstring dictionaryName;
    // Installed, or Available: offered by the service and not installed.
    int status = Installed;
    // The folder of an installed dictionary, the base address of an offered one.
    std::wstring location;
  };
  using DictionaryMap = std::map<std::wstring, DictionaryAttributes>;

  // Told of the whole map when it changes, and of an offered dictionary
  // whose signature failed (on the thread that made the change).
  class IDictionaryAttributesHandler {
   public:
    virtual ~IDictionaryAttributesHandler() = default;
    virtual void onDictionaryMapChange(DictionaryMap dictionaries) = 0;
    virtual void onSignVerificationFails(const std::wstring& dictionary) = 0;
  };

  static SpellCheckManager& instance();

  SpellCheckManager();
  ~SpellCheckManager();
  SpellCheckManager(const SpellCheckManager&) = delete;
  SpellCheckManager& operator=(const SpellCheckManager&) = delete;

  // Folders searched for "<name>.dic" and "<name>.aff", first match wins;
  // by default the profile's "Dictionaries" folder, then the system's.
  void setDictionaryFolders(const std::vector<std::wstring>& folders);
  std::vector<std::wstring> getAvailableDictionaries() const;
  // Loads the dictionary of that name. `ignoreSignature`: the user chose to
  // install a dictionary whose signature failed.
  DictionaryErrorCode selectDictionary(const std::wstring& name, bool ignoreSignature);
  // Selects an installed dictionary whose words are read only when a word is
  // first checked (a dictionary takes some 10 MB, and many runs never check
  // a word): the start-up's choice of the stored one. Its files are checked
  // now; one hunspell then cannot read leaves nothing selected.
  DictionaryErrorCode selectDictionaryOnFirstUse(const std::wstring& name);
  // The selected dictionary's words are in memory.
  bool isDictionaryLoaded() const;
  std::wstring getSelectedDictionary() const;
  // Copies a .dic file and the .aff beside it into the first folder.
  DictionaryErrorCode addDictionary(const std::wstring& dicFile);
  DictionaryErrorCode removeDictionary(const std::wstring& name);

  // A dictionary is selected.
  bool isInitialized() const;
  // The map is told to the attribute listeners from now on, to each at once
  // when it registers.
  void initializeDictionary();
  std::wstring getCurrentDictionary() const { return getSelectedDictionary(); }
  DictionaryMap getDictionaryMap() const;
  // The dictionaries the service offers, name to base address (the files
  // are "<base>.dic" and "<base>.aff"); selecting one not installed
  // downloads it.
  void setOfferedDictionaries(const std::map<std::wstring, std::wstring>& offered);
  void registerDictionaryAttributeListener(IDictionaryAttributesHandler* listener);
  void deregisterDictionaryAttributeListener(IDictionaryAttributesHandler* listener) {
    attributeListeners_.remove(listener);
  }
  // Tells the attribute listeners the map as it is now.
  void notifyDictionaryMapChange();

  // Sessions (one per text being typed) keep the words the user chose to
  // ignore there; 0 is no session.
  std::uint32_t startSession();
  void stopSession(std::uint32_t session);
  void ignoreWord(std::uint32_t session, const std::wstring& word);

  // True for a correct, added or ignored word, and for every word while no
  // dictionary is selected (nothing is marked then).
  bool isWordValid(const std::wstring& word) const { return isWordValid(0, word); }
  bool isWordValid(std::uint32_t session, const std::wstring& word) const;
  std::vector<bool> areWordsValid(const std::vector<std::wstring>& words) const;
  // Marks each word of the parser valid or not.
  void areWordsValid(std::uint32_t session, WordParser& parser) const;
  std::vector<std::wstring> getSuggestions(const std::wstring& word) const;
  // Adds a word to the user's own words (kept in the profile) and to the
  // selected dictionary.
  bool addWord(const std::wstring& word);
  // The file of the user's own words; the current profile's by default.
  void setPersonalWordsFile(const std::wstring& file);

  void registerDictionaryDownloadListener(IDictionaryDownloadHandler* listener) { downloadListeners_.add(listener); }
  void deregisterDictionaryDownloadListener(IDictionaryDownloadHandler* listener) {
    downloadListeners_.remove(listener);
  }
  // Fetches "<baseUrl>.dic" and "<baseUrl>.aff" (http or https) in the
  // background and installs them as dictionary `name` in the first folder;
  // the download listeners hear the outcome on the transfer's thread
  // (Success, DownloadFailure, DownloadIncomplete, InvalidFile,
  // DuplicateFile). False when the download could not start.
  bool downloadDictionary(const std::wstring& name, const std::wstring& baseUrl);
  // Files the service serves itself: read from here, not fetched.
  using ServedFiles = std::function<bool(const std::wstring& url, std::string& bytes)>;
  void setServedFiles(ServedFiles source);
  // An offered dictionary chosen as current is selected once its download
  // has installed it (on the thread that handles the download's outcome);
  // false when none was waiting or it could not be selected.
  bool selectDownloadedDictionary();
  // Downloads not finished yet.
  int getPendingDownloads() const;
  void setAuthenticator(IAuthenticator* authenticator);

  // The outcome of a dictionary download, told to the download listeners.
  void reportDownload(DictionaryErrorCode code);
  void reportSignatureFailure(const std::wstring& dictionary);

  // Unloads the dictionary (at exit).
  void exitInstance();

 private:
  class Download;
  friend class Download;
  void downloadFinished(Download* download, DictionaryErrorCode code);
  std::vector<std::wstring> folders() const;
  bool findFiles(const std::wstring& name, std::string& dic, std::string& aff) const;
  // The dictionary's name: its file's, in the file's own case.
  static std::wstring nameOfFile(const std::string& dic);
  std::map<std::wstring, std::wstring>::const_iterator offeredLocked(const std::wstring& name) const;
  std::string personalWordsFile() const;
  bool isWordValidLocked(std::uint32_t session, const std::wstring& word) const;
  DictionaryErrorCode addLocked(const std::wstring& dicFile);
  DictionaryErrorCode removeLocked(const std::wstring& name);
  DictionaryErrorCode selectLocked(const std::wstring& name, std::wstring& offeredBase);
  DictionaryErrorCode checkFilesLocked(const std::wstring& name, std::wstring& offeredBase, std::string& dic,
                                       std::string& aff) const;
  DictionaryErrorCode loadLocked(const std::wstring& name, const std::string& dic, const std::string& aff) const;
  // Reads the dictionary chosen for its first use, if one waits.
  void loadWaitingLocked() const;
  DictionaryMap mapLocked() const;

  mutable std::mutex mutex_;
  std::vector<std::wstring> folders_;
  // Loaded by the const checks too, for a dictionary chosen for its first use.
  mutable std::unique_ptr<Hunspell> speller_;
  mutable std::wstring selected_;
  // The files of that dictionary until it is read.
  mutable std::string waitingDic_;
  mutable std::string waitingAff_;
  std::wstring personalWordsFile_;
  mutable std::set<std::wstring> personalWords_;
  std::map<std::uint32_t, std::set<std::wstring>> ignored_;
  std::uint32_t nextSession_ = 1;
  std::vector<std::unique_ptr<Download>> downloads_;
  int pendingDownloads_ = 0;
  std::condition_variable downloadsEnded_;
  IAuthenticator* authenticator_ = nullptr;
  HandlerList<IDictionaryDownloadHandler> downloadListeners_;
  HandlerList<IDictionaryAttributesHandler> attributeListeners_;
  std::map<std::wstring, std::wstring> offered_;
  bool mapTold_ = false;
  ServedFiles served_;
  std::wstring downloadedSelection_;
};

}  // namespace Data
}  // namespace VRQ
