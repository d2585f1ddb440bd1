// The profile's secrets and the desktop's secret store: with a store, the
// profile's files hold references only, and a profile from before moves its
// secrets over at its next save; without one (or when the store fails), they
// stay in the profile's own table. A fake store stands in for the desktop's.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Misc/StringUtils.h"
#include "support/FakeSecretStore.h"
#include "support/FileContents.h"
#include "support/ScratchFolder.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SecretStore.h"
#include "vrqdata/UserPrefs.h"

using namespace VRQ::Data;
using VRQ::WipedString;

namespace {

using VRQTest::FakeSecretStore;

const char kPassword[] = "Tr0ub4dor&3-unique";
const char kSipPassword[] = "c0rrect-h0rse-unique";

class SecretStoreTest : public testing::Test {
 protected:
  // Every byte of every file the profile keeps, as one text.
  std::string profileBytes() const {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.file("Data"))) {
      if (entry.is_regular_file()) all += VRQTest::fileContents(entry.path().string());
    }
    return all;
  }
  // The profile remembers both passwords and saves them with `store`.
  void savePasswords(PreferencesManager& prefs, ISecretStore& store) {
    prefs.setSecretStore(&store);
    ASSERT_TRUE(prefs.loadPrefs(data_, false));
    prefs.getUserPrefs().setLoginInfo(VRQ::fromUtf8(kPassword).c_str(), true);
    prefs.getUserPrefs().setSipPassword(VRQ::fromUtf8(kSipPassword).c_str());
    ASSERT_TRUE(prefs.savePrefs(true));
  }
  // A profile of an earlier version: its secrets in its own table.
  void writeProfileInTheClear() {
    FileSecretStore file;
    PreferencesManager prefs;
    savePasswords(prefs, file);
    ASSERT_NE(std::string::npos, profileBytes().find(kPassword));
  }
  static std::string password(PreferencesManager& prefs) {
    return VRQ::toUtf8(std::wstring(prefs.getUserPrefs().getPassword().c_str()));
  }

  VRQTest::ScratchFolder folder_;
  const std::wstring data_ = VRQ::fromUtf8(folder_.file("Data"));
  FakeSecretStore store_;
};

TEST_F(SecretStoreTest, AnEarlierProfilesSecretsMoveToTheStoreAndLeaveNoTraceInItsFiles) {
  writeProfileInTheClear();
  {
    PreferencesManager prefs;
    prefs.setSecretStore(&store_);
    ASSERT_TRUE(prefs.loadPrefs(data_, false));
    EXPECT_EQ(kPassword, password(prefs));
    // The next save (at the sign-in, or at the exit) moves them.
    ASSERT_TRUE(prefs.savePrefs(false));
    EXPECT_EQ(2u, store_.items.size());
  }
  const std::string bytes = profileBytes();
  EXPECT_EQ(std::string::npos, bytes.find(kPassword)) << "the password is still in the profile's files";
  EXPECT_EQ(std::string::npos, bytes.find(kSipPassword)) << "the SIP password is still in the profile's files";

  PreferencesManager again;
  again.setSecretStore(&store_);
  ASSERT_TRUE(again.loadPrefs(data_, false));
  EXPECT_EQ(kPassword, password(again));
  EXPECT_EQ(kSipPassword, VRQ::toUtf8(std::wstring(again.getUserPrefs().getSipPassword().c_str())));
  EXPECT_FALSE(again.hasUnsavedChanges());
}

// A setting is written the moment it changes; a secret changed so goes to
// the store then too, never into the profile's files on its own.
TEST_F(SecretStoreTest, ASecretChangedBetweenSavesGoesStraightToTheStore) {
  PreferencesManager prefs;
  prefs.setSecretStore(&store_);
  ASSERT_TRUE(prefs.loadPrefs(data_, false));
  prefs.getUserPrefs().setSipPassword(VRQ::fromUtf8(kSipPassword).c_str());
  EXPECT_EQ(1u, store_.items.size());
  EXPECT_EQ(std::string::npos, profileBytes().find(kSipPassword)) << "the SIP password reached the profile's files";
}

TEST_F(SecretStoreTest, WithoutAStoreOrWhenItFailsTheSecretsStayInTheProfile) {
  writeProfileInTheClear();
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "a store that fails" : "no store");
    FileSecretStore file;
    store_.refuse = true;
    PreferencesManager prefs;
    prefs.setSecretStore(failing ? static_cast<ISecretStore*>(&store_) : &file);
    ASSERT_TRUE(prefs.loadPrefs(data_, false));
    EXPECT_EQ(kPassword, password(prefs));
    ASSERT_TRUE(prefs.savePrefs(true));
    PreferencesManager again;
    again.setSecretStore(&file);
    ASSERT_TRUE(again.loadPrefs(data_, false));
    EXPECT_EQ(kPassword, password(again));
  }
  EXPECT_TRUE(store_.items.empty());
}

TEST_F(SecretStoreTest, AForgottenPasswordLeavesTheStoreAndALostOneComesBackEmpty) {
  {
    PreferencesManager prefs;
    savePasswords(prefs, store_);
    EXPECT_EQ(std::string::npos, profileBytes().find(kPassword));
    ASSERT_EQ(2u, store_.items.size());
    // Not remembered any more: it goes from the store as well.
    prefs.getUserPrefs().setLoginInfo(VRQ::fromUtf8(kPassword).c_str(), false);
    ASSERT_TRUE(prefs.savePrefs(true));
    EXPECT_EQ(1u, store_.items.size());
  }
  // The keyring lost the rest (another machine, a reset keyring).
  store_.items.clear();
  PreferencesManager prefs;
  prefs.setSecretStore(&store_);
  ASSERT_TRUE(prefs.loadPrefs(data_, false));
  EXPECT_EQ("", password(prefs));
  EXPECT_EQ("", VRQ::toUtf8(std::wstring(prefs.getUserPrefs().getSipPassword().c_str())));
}

TEST_F(SecretStoreTest, ARunWithoutTheStoreKeepsTheReferencesForTheRunsWithIt) {
  {
    PreferencesManager prefs;
    savePasswords(prefs, store_);
  }
  store_.offline = true;
  {
    PreferencesManager prefs;
    prefs.setSecretStore(&store_);
    ASSERT_TRUE(prefs.loadPrefs(data_, false));
    EXPECT_EQ("", password(prefs));
    prefs.getUserPrefs().setUserName(L"ann");
    ASSERT_TRUE(prefs.savePrefs(true));
  }
  EXPECT_EQ(std::string::npos, profileBytes().find(kPassword));
  store_.offline = false;
  PreferencesManager prefs;
  prefs.setSecretStore(&store_);
  ASSERT_TRUE(prefs.loadPrefs(data_, false));
  EXPECT_EQ(kPassword, password(prefs));
  EXPECT_EQ(2u, store_.items.size());
}

}  // namespace

namespace {

// A run with no secret service to ask (the file store stands in) says so:
// the secrets kept in the service come back empty, the load tells that the
// store could not be reached, and they are there again in a run with it.
// A store that answers but has lost a secret is no unreachable store.
TEST_F(SecretStoreTest, ARunWithNoSecretServiceTellsThatTheStoreCannotBeReached) {
  {
    PreferencesManager prefs;
    savePasswords(prefs, store_);
    EXPECT_FALSE(prefs.secretStoreUnreachable());
  }
  {
    FileSecretStore none;
    PreferencesManager prefs;
    prefs.setSecretStore(&none);
    ASSERT_TRUE(prefs.loadPrefs(data_, false));
    EXPECT_EQ("", password(prefs));
    EXPECT_TRUE(prefs.secretStoreUnreachable());
    ASSERT_TRUE(prefs.savePrefs(true));
  }
  EXPECT_EQ(std::string::npos, profileBytes().find(kPassword));
  {
    PreferencesManager prefs;
    prefs.setSecretStore(&store_);
    ASSERT_TRUE(prefs.loadPrefs(data_, false));
    EXPECT_EQ(kPassword, password(prefs));
    EXPECT_FALSE(prefs.secretStoreUnreachable());
  }
  store_.items.clear();
  PreferencesManager prefs;
  prefs.setSecretStore(&store_);
  ASSERT_TRUE(prefs.loadPrefs(data_, false));
  EXPECT_FALSE(prefs.secretStoreUnreachable());
}

}  // namespace

namespace {

bool libsecretInProcess() { return ::dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_NOLOAD) != nullptr; }

// libsecret, glib and gio (some 2 MB resident) are loaded only once there is
// a session bus to ask, not in a session without one. A bus that cannot be
// reached loads them and leaves no store. Run in a process of its own, where
// nothing has loaded the library before. The exit unwinds nothing: the
// process's folder goes before it.
TEST(SecretServiceLibrary, LibsecretIsLoadedOnlyWhenASessionBusIsThereToAsk) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool noBusStore = true;
        bool noBusLoaded = true;
        bool deadBusStore = true;
        bool deadBusLoaded = false;
        {
          VRQTest::ScratchFolder folder;
          ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
          ::setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
          noBusStore = connectSecretService() != nullptr;
          noBusLoaded = libsecretInProcess();
          ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder.file("no-bus")).c_str(), 1);
          deadBusStore = connectSecretService() != nullptr;
          deadBusLoaded = libsecretInProcess();
        }
        std::fprintf(stderr, "no bus: store %d, loaded %d; a bus that cannot be reached: store %d, loaded %d\n",
                     noBusStore, noBusLoaded, deadBusStore, deadBusLoaded);
        std::exit(!noBusStore && !noBusLoaded && !deadBusStore && deadBusLoaded ? 0 : 1);
      },
      testing::ExitedWithCode(0), "no bus: store 0, loaded 0; a bus that cannot be reached: store 0, loaded 1");
}

}  // namespace
