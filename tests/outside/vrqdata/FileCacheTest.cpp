#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "support/FileContents.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualActionQueue.h"
#include "support/ScratchFolder.h"
#include "support/WaitingLogger.h"
#include "vrqdata/FileCacheManager.h"

namespace filecachetest {
namespace {

using namespace VRQ::Data;
namespace fs = std::filesystem;

struct Recorder : FileCacheManager::IFileCacheUpdatedHandler {
  void onCachedFileUpdated(const std::wstring& key, const std::wstring& localPath) override {
    calls.push_back(VRQ::toUtf8(key) + " " + VRQ::toUtf8(localPath));
  }
  std::vector<std::string> calls;
};

// The cache over a scratch folder, reporting to the test's own main queue,
// fetching from a loopback server whose "/big" is one byte over the limit.
struct FileCache : ::testing::Test {
  void SetUp() override {
    VRQ::setMainActionQueue(&queue);
    cache.setCacheFolder(VRQ::fromUtf8(folder.path()));
    cache.fileCacheUpdatedHandlers_.add(&first);
    cache.fileCacheUpdatedHandlers_.add(&second);
  }
  void TearDown() override {
    cache.fileCacheUpdatedHandlers_.remove(&first);
    cache.fileCacheUpdatedHandlers_.remove(&second);
    cache.setCacheFolder(L"");
  }
  std::vector<std::string> cachedNames() const {
    std::vector<std::string> names;
    if (!fs::exists(folder.file("FileCache"))) return names;
    for (const auto& entry : fs::directory_iterator(folder.file("FileCache"))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  VRQTest::ScratchFolder folder;
  VRQTest::ManualActionQueue queue;
  FileCacheManager& cache = FileCacheManager::instance();
  Recorder first;
  Recorder second;
  VRQTest::LoopbackHttpServer server{[](VRQTest::HttpExchange& exchange) {
    if (exchange.request().target == "/big") {
      exchange.respond(200, std::string(static_cast<std::size_t>(FileCacheManager::kMaxFileBytes) + 1, 'x'));
    } else {
      exchange.respond(200, "picture of " + exchange.request().target);
    }
  }};
};

TEST_F(FileCache, AFetchedFileReachesEveryHandlerOnTheMainQueueAfterLoadFileReturned) {
  const std::wstring key = L"GABDirectory../../sip:ann@example.com";
  cache.loadFile(key, VRQ::fromUtf8(server.url("/ann.png")));
  EXPECT_TRUE(first.calls.empty()) << "told from within loadFile";
  ASSERT_TRUE(queue.waitForFunctors(1));
  EXPECT_TRUE(first.calls.empty()) << "told outside the main queue";
  queue.runAll();
  ASSERT_EQ(1u, first.calls.size());
  EXPECT_EQ(first.calls, second.calls);
  const std::string path = first.calls[0].substr(VRQ::toUtf8(key).size() + 1);
  EXPECT_EQ(folder.file("FileCache"), fs::path(path).parent_path().string());
  EXPECT_EQ(".png", fs::path(path).extension().string());
  EXPECT_EQ("picture of /ann.png", VRQTest::fileContents(path));
  EXPECT_EQ(std::vector<std::string>{fs::path(path).filename().string()}, cachedNames());

  // Asked again: told again from the cache, after loadFile, without a fetch.
  cache.loadFile(key, VRQ::fromUtf8(server.url("/ann.png")));
  EXPECT_EQ(1u, first.calls.size());
  ASSERT_TRUE(queue.waitForFunctors(1));
  queue.runAll();
  EXPECT_EQ(2u, first.calls.size());
  EXPECT_EQ(first.calls[0], first.calls[1]);
  EXPECT_EQ(1u, server.requests().size());
}

// The service's own pictures come from its source, not the network, and
// then go as fetched ones do: stored under the hashed name, told on the main
// queue after loadFile returned; an oversize one is refused, and an address
// the source does not answer for is fetched.
TEST_F(FileCache, TheServicesOwnPicturesComeFromItsSourceAndGoAsFetchedOnes) {
  const std::string served = server.url("/served.png");
  cache.setServedFiles([&](const std::wstring& url, std::string& bytes) {
    if (VRQ::toUtf8(url) == served) {
      bytes = "the service's picture";
    } else if (VRQ::toUtf8(url) == "https://svc.test/pictures/big.png") {
      bytes.assign(static_cast<std::size_t>(FileCacheManager::kMaxFileBytes) + 1, 'x');
    } else {
      return false;
    }
    return true;
  });
  cache.loadFile(L"Directory ann", VRQ::fromUtf8(served));
  EXPECT_TRUE(first.calls.empty()) << "told from within loadFile";
  ASSERT_EQ(1u, queue.size());
  queue.runAll();
  ASSERT_EQ(1u, first.calls.size());
  EXPECT_EQ(first.calls, second.calls);
  const std::string path = first.calls[0].substr(std::string("Directory ann ").size());
  EXPECT_EQ("the service's picture", VRQTest::fileContents(path));
  EXPECT_TRUE(server.requests().empty()) << "the network was asked";

  cache.loadFile(L"Directory big", L"https://svc.test/pictures/big.png");
  EXPECT_EQ(0u, queue.size());
  EXPECT_EQ(1u, cachedNames().size()) << "nothing of the oversize picture is kept";

  cache.loadFile(L"Directory bob", VRQ::fromUtf8(server.url("/bob.png")));
  ASSERT_TRUE(queue.waitForFunctors(1));
  queue.runAll();
  EXPECT_EQ(1u, server.requests().size());
  cache.setServedFiles(nullptr);
}

TEST_F(FileCache, OtherSchemesAreNeverFetched) {
  for (const char* url : {"ftp://127.0.0.1/x.png", "file:///etc/passwd", "javascript:alert(1)", "", "httpx://a/b"}) {
    cache.loadFile(L"Directory ann", VRQ::fromUtf8(url));
    EXPECT_EQ(0u, queue.size()) << url;
  }
  EXPECT_TRUE(cachedNames().empty());
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(first.calls.empty());
}

TEST_F(FileCache, AFileOverTheSizeLimitIsDroppedAndNobodyIsTold) {
  VRQTest::WaitingLogger log("ERROR");
  cache.loadFile(L"Directory big", VRQ::fromUtf8(server.url("/big")));
  ASSERT_TRUE(log.waitFor("File cache: could not fetch"));
  EXPECT_EQ(0u, queue.size());
  EXPECT_TRUE(cachedNames().empty()) << "a part of the file was left";
}

// A picture address with a login in it: neither the refusal of another
// scheme nor a failed fetch writes the password.
TEST_F(FileCache, NoLineCarriesTheLoginOfAPictureAddress) {
  VRQTest::WaitingLogger log("*");
  cache.loadFile(L"Directory ann", L"ftp://ann:s3cret@127.0.0.1/x.png");
  std::string big = server.url("/big");
  big.insert(big.find("//") + 2, "ann:s3cret@");
  cache.loadFile(L"Directory big", VRQ::fromUtf8(big));
  ASSERT_TRUE(log.waitFor("File cache: could not fetch"));
  EXPECT_TRUE(log.contains("File cache: refused to fetch ftp://127.0.0.1/x.png"));
  EXPECT_FALSE(log.contains("s3cret"));
}

TEST_F(FileCache, OnlyFilesOfTheCacheFolderCanBeDeleted) {
  cache.loadFile(L"AssistantConsole sip:bo@example.com", VRQ::fromUtf8(server.url("/bo.jpg")));
  ASSERT_TRUE(queue.waitForFunctors(1));
  queue.runAll();
  ASSERT_EQ(1u, first.calls.size());
  const std::string cached = first.calls[0].substr(first.calls[0].find(' ', 17) + 1);

  const std::string outside = folder.write("keep.txt", "mine");
  const std::string nested = folder.write("FileCache/sub/keep.txt", "mine too");
  fs::create_symlink(outside, folder.file("FileCache/link"));
  for (const std::string& path : {outside, folder.file("FileCache/../keep.txt"), nested, folder.file("FileCache/link"),
                                  folder.file("FileCache"), std::string("keep.txt"), std::string()}) {
    EXPECT_FALSE(cache.deleteCachedFile(VRQ::fromUtf8(path))) << path;
  }
  EXPECT_EQ("mine", VRQTest::fileContents(outside));
  EXPECT_EQ("mine too", VRQTest::fileContents(nested));

  EXPECT_TRUE(cache.deleteCachedFile(VRQ::fromUtf8(cached)));
  EXPECT_FALSE(fs::exists(cached));
}

}  // namespace
}  // namespace filecachetest
