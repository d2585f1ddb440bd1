#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Misc/StringUtils.h"
#include "Misc/WordParser.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScratchFolder.h"
#include "vrqdata/SpellCheckManager.h"

using testing::Contains;
using VRQ::Data::SpellCheckManager;

namespace {

class SpellCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    spell_.setDictionaryFolders({VRQ::fromUtf8(folder_.file("Dictionaries")), L"/usr/share/hunspell"});
    spell_.setPersonalWordsFile(VRQ::fromUtf8(folder_.file("PersonalWords.txt")));
  }
  VRQTest::ScratchFolder folder_;
  SpellCheckManager spell_;
};

TEST_F(SpellCheckTest, EnglishWordsWithTheSystemDictionary) {
  EXPECT_TRUE(spell_.isWordValid(L"recieve"));  // nothing selected: nothing marked
  ASSERT_EQ(SpellCheckManager::Success, spell_.selectDictionary(L"en_US", false));
  EXPECT_EQ(L"en_US", spell_.getSelectedDictionary());
  const std::vector<bool> expected = {true, false, true};
  EXPECT_EQ(expected, spell_.areWordsValid({L"receive", L"recieve", L"color"}));
  EXPECT_THAT(spell_.getSuggestions(L"recieve"), Contains(L"receive"));
  spell_.exitInstance();
  EXPECT_TRUE(spell_.isWordValid(L"recieve"));
}

// Names match as the platform's file names do: the dictionary dialog's
// "EN_US" is the en_US files, and the current one is named as its file is.
TEST_F(SpellCheckTest, DictionaryNamesMatchTheirFilesWhateverTheCase) {
  folder_.write("Dictionaries/Tiny.dic", "1\nquenby\n");
  folder_.write("Dictionaries/Tiny.AFF", "SET UTF-8\n");
  const struct {
    const wchar_t *asked, *current;
  } cases[] = {{L"EN_US", L"en_US"}, {L"tiny", L"Tiny"}, {L"en_us", L"en_US"}, {L"TINY", L"Tiny"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.asked));
    ASSERT_EQ(SpellCheckManager::Success, spell_.selectDictionary(c.asked, false));
    EXPECT_EQ(c.current, spell_.getSelectedDictionary());
  }
  // The current one removed by another case of its name: the default then.
  ASSERT_EQ(SpellCheckManager::Success, spell_.removeDictionary(L"tINY"));
  EXPECT_EQ(L"en_US", spell_.getSelectedDictionary());
  EXPECT_FALSE(spell_.isWordValid(L"recieve")) << "the default is read";
}

TEST_F(SpellCheckTest, SessionsIgnoreTheirWordsAndAddedWordsStay) {
  ASSERT_EQ(SpellCheckManager::Success, spell_.selectDictionary(L"en_US", false));
  ASSERT_TRUE(spell_.isInitialized());
  const std::uint32_t first = spell_.startSession();
  const std::uint32_t second = spell_.startSession();
  EXPECT_NE(first, second);
  spell_.ignoreWord(first, L"Quenby");
  EXPECT_TRUE(spell_.isWordValid(first, L"Quenby"));
  EXPECT_FALSE(spell_.isWordValid(second, L"Quenby"));

  VRQ::WordParser parser(L"the Orvelle recieve it ");
  spell_.areWordsValid(second, parser);
  std::vector<std::pair<std::wstring, bool>> marks;
  for (const auto& element : parser) marks.emplace_back(element.word, element.valid);
  EXPECT_THAT(marks, testing::ElementsAre(
                         std::make_pair(std::wstring(L"the"), true), std::make_pair(std::wstring(L"Orvelle"), false),
                         std::make_pair(std::wstring(L"recieve"), false), std::make_pair(std::wstring(L"it"), true)));

  EXPECT_TRUE(spell_.addWord(L"Orvelle"));
  EXPECT_TRUE(spell_.isWordValid(second, L"Orvelle"));
  spell_.stopSession(first);
  EXPECT_FALSE(spell_.isWordValid(first, L"Quenby"));

  SpellCheckManager next;  // the next run keeps the user's words
  next.setDictionaryFolders({L"/usr/share/hunspell"});
  next.setPersonalWordsFile(VRQ::fromUtf8(folder_.file("PersonalWords.txt")));
  ASSERT_EQ(SpellCheckManager::Success, next.selectDictionary(L"en_US", false));
  EXPECT_TRUE(next.isWordValid(L"Orvelle"));
}

// The dictionary the start-up selects is read when a word is first checked;
// its files are checked at once.
TEST_F(SpellCheckTest, ADictionaryChosenForItsFirstUseIsReadWhenAWordIsChecked) {
  EXPECT_EQ(SpellCheckManager::MissingFile, spell_.selectDictionaryOnFirstUse(L"xx_XX"));
  folder_.write("Dictionaries/bad.dic", "not a dictionary\n");
  folder_.write("Dictionaries/bad.aff", "");
  EXPECT_EQ(SpellCheckManager::InvalidFile, spell_.selectDictionaryOnFirstUse(L"bad"));
  EXPECT_FALSE(spell_.isInitialized());

  ASSERT_EQ(SpellCheckManager::Success, spell_.selectDictionaryOnFirstUse(L"en_US"));
  EXPECT_EQ(L"en_US", spell_.getSelectedDictionary());
  EXPECT_TRUE(spell_.isInitialized());
  EXPECT_FALSE(spell_.isDictionaryLoaded());
  EXPECT_FALSE(spell_.isWordValid(L"recieve"));
  EXPECT_TRUE(spell_.isDictionaryLoaded());
  EXPECT_THAT(spell_.getSuggestions(L"recieve"), Contains(L"receive"));

  // A word added before the first check is kept when the words are read.
  SpellCheckManager next;
  next.setDictionaryFolders({L"/usr/share/hunspell"});
  next.setPersonalWordsFile(VRQ::fromUtf8(folder_.file("PersonalWords.txt")));
  ASSERT_EQ(SpellCheckManager::Success, next.selectDictionaryOnFirstUse(L"en_US"));
  EXPECT_TRUE(next.addWord(L"Orvelle"));
  EXPECT_TRUE(next.isWordValid(L"Orvelle"));
  EXPECT_FALSE(next.isWordValid(L"Orvellx"));
}

TEST_F(SpellCheckTest, AddingAndSelectingDictionariesReportsTheirErrors) {
  EXPECT_EQ(SpellCheckManager::MissingFile, spell_.selectDictionary(L"xx_XX", false));
  EXPECT_EQ(SpellCheckManager::MissingFile, spell_.selectDictionary(L"../en_US", false));
  folder_.write("in/tiny.dic", "2\nquenby\norvelle\n");
  EXPECT_EQ(SpellCheckManager::MissingFile, spell_.addDictionary(VRQ::fromUtf8(folder_.file("in/tiny.dic"))));
  folder_.write("in/tiny.aff", "SET UTF-8\n");
  EXPECT_EQ(SpellCheckManager::Success, spell_.addDictionary(VRQ::fromUtf8(folder_.file("in/tiny.dic"))));
  EXPECT_EQ(SpellCheckManager::DuplicateFile, spell_.addDictionary(VRQ::fromUtf8(folder_.file("in/tiny.dic"))));
  folder_.write("in/bad.dic", "not a dictionary\n");
  folder_.write("in/bad.aff", "");
  EXPECT_EQ(SpellCheckManager::InvalidFile, spell_.addDictionary(VRQ::fromUtf8(folder_.file("in/bad.dic"))));
  EXPECT_THAT(spell_.getAvailableDictionaries(), Contains(L"tiny"));
  EXPECT_EQ(SpellCheckManager::Unremoveable, spell_.removeDictionary(L"en_US"));
  EXPECT_EQ(SpellCheckManager::Success, spell_.removeDictionary(L"tiny"));
}

// hunspell reads the files of a dictionary that says it is UTF-8 as UTF-8
// without checking them, and its suggestions crashed on a try list that was
// not: such a dictionary is refused before hunspell sees it.
TEST_F(SpellCheckTest, ADictionaryThatSaysUtf8AndIsNotIsRefused) {
  const struct {
    const char* name;
    const char* affix;
    const char* words;
    SpellCheckManager::DictionaryErrorCode code;
  } cases[] = {
      {"trylist", "SET UTF-8\nTRY esian\xff\xff\xffgm\nREP 1\nREP lo llo\n", "1\nhello\n",
       SpellCheckManager::InvalidFile},
      {"words", "# comment\n  SET   utf-8  \n", "1\nh\xe9llo\n", SpellCheckManager::InvalidFile},
      {"latin", "SET ISO8859-1\nTRY esian\xff\n", "1\nh\xe9llo\n", SpellCheckManager::Success},
      {"utf", "\xef\xbb\xbfSET UTF-8\nTRY \xc3\xa9\n", "1\nh\xc3\xa9llo\n", SpellCheckManager::Success},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.write(std::string("Dictionaries/") + c.name + ".aff", c.affix);
    folder_.write(std::string("Dictionaries/") + c.name + ".dic", c.words);
    const std::wstring name = VRQ::fromUtf8(c.name);
    EXPECT_EQ(c.code, spell_.selectDictionary(name, false));
    EXPECT_EQ(c.code, spell_.selectDictionaryOnFirstUse(name));
    if (c.code == SpellCheckManager::Success) spell_.getSuggestions(L"helo");
  }
}

}  // namespace

namespace {

// Waits for the outcome of one download.
class DownloadListener : public SpellCheckManager::IDictionaryDownloadHandler {
 public:
  void onDictionaryDownloadEvent(SpellCheckManager::DictionaryErrorCode code) override {
    code_ = code;
    done_.open();
  }
  void onDictionarySignVerificationFails(const std::wstring&) override {}
  SpellCheckManager::DictionaryErrorCode wait() {
    EXPECT_TRUE(done_.wait());
    return code_;
  }

 private:
  VRQTest::Gate done_;
  SpellCheckManager::DictionaryErrorCode code_ = SpellCheckManager::GeneralFailure;
};

TEST_F(SpellCheckTest, DictionariesDownloadInTheBackgroundAndTellTheirOutcome) {
  const std::map<std::string, std::string> files = {
      {"/good.dic", "2\nquenby\norvelle\n"},    {"/good.aff", "SET UTF-8\n"}, {"/half.dic", "1\nquenby\n"},
      {"/bad.dic", "<html>not found</html>\n"}, {"/bad.aff", "<html/>\n"},
  };
  VRQTest::LoopbackHttpServer server([&](VRQTest::HttpExchange& exchange) {
    const auto it = files.find(exchange.request().target);
    if (it == files.end()) {
      exchange.respond(404, "missing");
    } else {
      exchange.respond(200, it->second);
    }
  });
  const struct {
    const char* name;
    const char* path;
    SpellCheckManager::DictionaryErrorCode code;
  } cases[] = {
      {"good", "/good", SpellCheckManager::Success},
      {"good", "/good", SpellCheckManager::DuplicateFile},
      {"half", "/half", SpellCheckManager::DownloadIncomplete},
      {"none", "/none", SpellCheckManager::DownloadFailure},
      {"bad", "/bad", SpellCheckManager::InvalidFile},
  };
  for (const auto& c : cases) {
    DownloadListener listener;
    spell_.registerDictionaryDownloadListener(&listener);
    ASSERT_TRUE(spell_.downloadDictionary(VRQ::fromUtf8(c.name), VRQ::fromUtf8(server.url(c.path)))) << c.name;
    EXPECT_EQ(c.code, listener.wait()) << c.name;
    spell_.deregisterDictionaryDownloadListener(&listener);
    ASSERT_TRUE(VRQTest::waitUntil([&] { return spell_.getPendingDownloads() == 0; }));
  }
  EXPECT_THAT(spell_.getAvailableDictionaries(), Contains(L"good"));
  EXPECT_THAT(spell_.getAvailableDictionaries(), testing::Not(Contains(L"half")));
  ASSERT_EQ(SpellCheckManager::Success, spell_.selectDictionary(L"good", false));
  EXPECT_TRUE(spell_.isWordValid(L"orvelle"));
  EXPECT_FALSE(spell_.downloadDictionary(L"x", L"file:///etc/passwd"));
  EXPECT_FALSE(spell_.downloadDictionary(L"../x", VRQ::fromUtf8(server.url("/good"))));
}

}  // namespace

namespace {

// A manager destroyed the moment its last download is told must wait for
// that download's thread to be done with it (the thread sanitizer build
// sees it when it is not).
TEST(SpellCheckDownloadEnd, ManagerGoesRightAfterItsLastDownload) {
  VRQTest::ScratchFolder folder;
  VRQTest::LoopbackHttpServer server([](VRQTest::HttpExchange& exchange) { exchange.respond(404, "missing"); });
  for (int round = 0; round < 20; ++round) {
    auto spell = std::make_unique<SpellCheckManager>();
    spell->setDictionaryFolders({VRQ::fromUtf8(folder.file("Dictionaries"))});
    DownloadListener listener;
    spell->registerDictionaryDownloadListener(&listener);
    ASSERT_TRUE(spell->downloadDictionary(L"none", VRQ::fromUtf8(server.url("/none"))));
    EXPECT_EQ(SpellCheckManager::DownloadFailure, listener.wait());
    spell.reset();
  }
}

struct MapListener : SpellCheckManager::IDictionaryAttributesHandler {
  void onDictionaryMapChange(SpellCheckManager::DictionaryMap map) override {
    std::lock_guard<std::mutex> lock(mutex);
    maps.push_back(std::move(map));
  }
  void onSignVerificationFails(const std::wstring& dictionary) override { unverified.push_back(dictionary); }
  std::size_t told() {
    std::lock_guard<std::mutex> lock(mutex);
    return maps.size();
  }
  std::mutex mutex;
  std::vector<SpellCheckManager::DictionaryMap> maps;
  std::vector<std::wstring> unverified;
};

TEST_F(SpellCheckTest, TheDictionaryMapHoldsTheInstalledAndTheOfferedAndTellsItsChanges) {
  folder_.write("Source/mine.dic", "1\nquenby\n");
  folder_.write("Source/mine.aff", "SET UTF-8\n");
  const std::map<std::string, std::string> files = {{"/de.dic", "1\nhallo\n"}, {"/de.aff", "SET UTF-8\n"}};
  VRQTest::LoopbackHttpServer server([&](VRQTest::HttpExchange& exchange) {
    const auto it = files.find(exchange.request().target);
    if (it == files.end()) {
      exchange.respond(404, "missing");
    } else {
      exchange.respond(200, it->second);
    }
  });
  MapListener listener;
  spell_.registerDictionaryAttributeListener(&listener);
  EXPECT_EQ(0u, listener.told()) << "nothing told before the map is asked for";
  spell_.setOfferedDictionaries({{L"DE_DE", VRQ::fromUtf8(server.url("/de"))}, {L"en_US", L"https://127.0.0.1/x"}});
  spell_.initializeDictionary();
  ASSERT_EQ(1u, listener.told());
  SpellCheckManager::DictionaryMap map = listener.maps.back();
  ASSERT_EQ(1u, map.count(L"en_US"));
  EXPECT_FALSE(map[L"en_US"].removable) << "the system's";
  EXPECT_EQ(SpellCheckManager::Installed, map[L"en_US"].status) << "installed wins over offered";
  ASSERT_EQ(1u, map.count(L"DE_DE"));
  EXPECT_EQ(SpellCheckManager::Available, map[L"DE_DE"].status);
  EXPECT_TRUE(map[L"DE_DE"].removable);

  ASSERT_EQ(SpellCheckManager::Success, spell_.addDictionary(VRQ::fromUtf8(folder_.file("Source/mine.dic"))));
  ASSERT_EQ(2u, listener.told());
  EXPECT_EQ(SpellCheckManager::Installed, listener.maps.back()[L"mine"].status);
  EXPECT_TRUE(listener.maps.back()[L"mine"].removable);
  ASSERT_EQ(SpellCheckManager::Success, spell_.removeDictionary(L"mine"));
  ASSERT_EQ(3u, listener.told());
  EXPECT_EQ(0u, listener.maps.back().count(L"mine"));

  // Selecting an offered dictionary fetches it; the map tells it installed
  // once asked again (the client asks on the download's good outcome).
  DownloadListener downloads;
  spell_.registerDictionaryDownloadListener(&downloads);
  EXPECT_EQ(SpellCheckManager::Success, spell_.selectDictionary(L"DE_DE", false));
  EXPECT_EQ(SpellCheckManager::Success, downloads.wait());
  spell_.deregisterDictionaryDownloadListener(&downloads);
  ASSERT_TRUE(VRQTest::waitUntil([&] { return spell_.getPendingDownloads() == 0; }));
  spell_.notifyDictionaryMapChange();
  EXPECT_EQ(SpellCheckManager::Installed, listener.maps.back()[L"DE_DE"].status);
  EXPECT_EQ(SpellCheckManager::Success, spell_.selectDictionary(L"DE_DE", false));
  EXPECT_EQ(L"DE_DE", spell_.getCurrentDictionary());

  spell_.reportSignatureFailure(L"DE_DE");
  EXPECT_EQ(std::vector<std::wstring>{L"DE_DE"}, listener.unverified);
  spell_.deregisterDictionaryAttributeListener(&listener);
}

}  // namespace
