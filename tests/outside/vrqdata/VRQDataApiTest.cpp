/*
 * Opens the preferences and the logs in a scratch folder, calls exit() and checks that both are
 * closed while the running mark stays on disk. Both stores are process-wide instances, so what is
 * set here remains for later tests in the same process.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/VRQDataApi.h"

using namespace VRQ::Data;

namespace {

TEST(VRQDataApi, ExitClosesTheStoresAndLeavesTheRunningMark) {
  VRQTest::ScratchFolder folder;
  VRQ::VRQDataApi::init();
  EXPECT_TRUE(VRQ::VRQDataApi::isInitialized());
  PreferencesManager& prefs = PreferencesManager::instance();
  ASSERT_TRUE(prefs.loadPrefs(VRQ::fromUtf8(folder.file("Data")), false));
  prefs.enableListeners(true);
  LogMessages& logs = LogMessages::instance();
  logs.setLogFolder(VRQ::fromUtf8(folder.file("Logs")));
  ASSERT_TRUE(logs.start());

  VRQ::VRQDataApi::exit();
  EXPECT_FALSE(VRQ::VRQDataApi::isInitialized());
  EXPECT_FALSE(prefs.listenersEnabled());
  EXPECT_FALSE(logs.isStarted());
  // Not an orderly stop: the next start still finds the logs to recover.
  EXPECT_TRUE(std::filesystem::exists(folder.file("Logs/Quenby.running")));
  // The store object still takes values after exit, but saving them fails even when asked for with
  // true.
  prefs.getUserPrefs().setUserName(L"after exit");
  EXPECT_FALSE(prefs.savePrefs(true));
  VRQ::VRQDataApi::exit();  // a second exit does nothing
  // The instance outlives this test's scratch folder, so its path is taken out of it.
  logs.setLogFolder(L"");
}

}  // namespace
