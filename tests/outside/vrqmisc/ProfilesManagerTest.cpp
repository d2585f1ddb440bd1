/*
 * Drives ProfilesManager over a scratch folder and checks the rules for naming, adding, renaming,
 * deleting and launching profiles. A profile becomes current in two steps, begin and end, and
 * while it is current or held by another process it cannot be renamed or deleted. One test forks a
 * second process to hold a profile, and another uses a second manager over the same folder to see
 * what was saved.
 */
#include <sys/stat.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"
#include "vrqmisc/ProfilesManager.h"

using testing::ElementsAre;
using VRQ::Data::ProfilesManager;

namespace {

// Each test gets a scratch folder of its own. The folder is declared before the manager, so it is
// destroyed after it and outlives any use the manager makes of it.
class ProfilesManagerTest : public testing::Test {
 protected:
  void SetUp() override { profiles_.setProfilesFolder(VRQ::fromUtf8(folder_.file("Profiles"))); }

  // The begin step throws for a missing profile or one in use elsewhere, and then the end step is
  // not reached.
  void launch(const std::wstring& name) {
    profiles_.beginProfileChange(name);
    profiles_.endProfileChange();
  }

  VRQTest::ScratchFolder folder_;
  ProfilesManager profiles_;
};

TEST(ProfileNames, OnlyNamesThatStayOneFolderInsideTheProfilesFolder) {
  // A single dot inside a name is fine, as in v1.2, but two in a row are refused even in the
  // middle, as in x..y. Both kinds of slash, the colon, the question mark and control characters
  // are refused too.
  const struct {
    const wchar_t* name;
    bool valid;
  } cases[] = {
      {L"Work", true},   {L"Ann Smith", true},  {L"caf\u00e9", true},    {L"v1.2", true},     {L"", false},
      {L".", false},     {L"..", false},        {L"../escape", false},   {L"a/b", false},     {L"a\\b", false},
      {L"x..y", false},  {L"tab\there", false}, {L"line\nbreak", false}, {L"nul\x01", false}, {L"c:", false},
      {L"what?", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.valid, ProfilesManager::isValidProfileName(c.name)) << c.name;
}

TEST_F(ProfilesManagerTest, RefusedNamesThrowAndCreateNothing) {
  for (const wchar_t* name : {L"", L"..", L"../outside", L"a/b", L"a\\b", L"bad\x07"}) {
    EXPECT_THROW(profiles_.addProfile(name), VRQ::Data::CreateProfileException);
  }
  EXPECT_EQ(0, profiles_.numProfiles());
  // Where "../outside" would have ended up, seen from the Profiles folder.
  EXPECT_FALSE(VRQ::dirExists(folder_.file("outside")));
}

TEST_F(ProfilesManagerTest, AddListAndExistIgnoringCase) {
  profiles_.addProfile(L"work");
  profiles_.addProfile(L"Home");
  EXPECT_THROW(profiles_.addProfile(L"WORK"), VRQ::Data::ProfileAlreadyExistsException);
  // Home comes first though it was added last, so the list does not follow the order of adding.
  EXPECT_THAT(profiles_.getAllProfileNames(), ElementsAre(L"Home", L"work"));
  EXPECT_TRUE(profiles_.profileExists(L"HOME"));
  EXPECT_FALSE(profiles_.profileExists(L"other"));
  EXPECT_EQ(2, profiles_.numProfiles());
}

TEST_F(ProfilesManagerTest, RenameAndDeleteRules) {
  profiles_.addProfile(L"a");
  profiles_.addProfile(L"b");
  profiles_.addProfile(L"current");
  launch(L"current");

  using Check = std::function<void()>;
  // The rows run in order on the same profiles. Each call must be refused without changing
  // anything, since later rows and the renames after the loop still need a, b and current.
  const struct {
    const char* what;
    Check call;
    const char* thrown;
  } cases[] = {
      {"rename onto an existing name", [&] { profiles_.renameProfile(L"a", L"B"); }, "ProfileAlreadyExistsException"},
      {"rename to a refused name", [&] { profiles_.renameProfile(L"a", L"../x"); }, "RenameProfileException"},
      {"rename a missing profile", [&] { profiles_.renameProfile(L"zz", L"y"); }, "RenameProfileException"},
      {"rename the current profile", [&] { profiles_.renameProfile(L"current", L"c2"); }, "ProfileInUseException"},
      {"delete the current profile", [&] { profiles_.deleteProfile(L"Current"); }, "ProfileInUseException"},
      {"delete a missing profile", [&] { profiles_.deleteProfile(L"zz"); }, "DeleteProfileException"},
      {"launch a missing profile", [&] { profiles_.beginProfileChange(L"zz"); }, "ProfileNotFoundException"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": nothing thrown";
    } catch (const VRQ::VRQException& e) {
      // The catch takes the common base class, so the type name is what tells one refusal from
      // another.
      EXPECT_STREQ(c.thrown, e.typeName()) << c.what;
    }
  }
  // "A" matches the existing "a", but that is the very profile being renamed, so it is no clash; a
  // to "B" above was one.
  profiles_.renameProfile(L"a", L"A");  // letter case alone
  profiles_.renameProfile(L"A", L"renamed");
  profiles_.deleteProfile(L"b");
  EXPECT_THAT(profiles_.getAllProfileNames(), ElementsAre(L"current", L"renamed"));
}

TEST_F(ProfilesManagerTest, AProfileHeldByAnotherClientIsInUse) {
  profiles_.addProfile(L"shared");
  // The child writes to ready once it holds the profile, and the parent writes to release when the
  // child may end. Without the first, the parent could run its checks before the profile is held.
  int ready[2];
  int release[2];
  ASSERT_EQ(0, ::pipe(ready));
  ASSERT_EQ(0, ::pipe(release));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child needs its own manager on the same folder, so that the two processes compete for
    // one profile.
    ProfilesManager other;
    other.setProfilesFolder(VRQ::fromUtf8(folder_.file("Profiles")));
    other.beginProfileChange(L"shared");
    other.endProfileChange();
    char byte = 1;
    (void)!::write(ready[1], &byte, 1);
    (void)!::read(release[0], &byte, 1);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(1, ::read(ready[0], &byte, 1));
  EXPECT_THROW(profiles_.deleteProfile(L"shared"), VRQ::Data::ProfileInUseException);
  EXPECT_THROW(profiles_.renameProfile(L"shared", L"x"), VRQ::Data::ProfileInUseException);
  EXPECT_THROW(profiles_.beginProfileChange(L"shared"), VRQ::Data::ProfileInUseException);
  ASSERT_EQ(1, ::write(release[1], &byte, 1));
  // The parent waits for the child to end before launching; otherwise the profile could still be
  // held. The child leaves by _exit, which runs no destructors, so the end of the process alone
  // must free the profile.
  int status = 0;
  ::waitpid(child, &status, 0);
  launch(L"shared");  // free again once that client ended
  EXPECT_EQ(L"shared", profiles_.getCurrentProfile());
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST_F(ProfilesManagerTest, LastProfileIsKeptBySerialising) {
  EXPECT_EQ(L"", profiles_.getLastProfile(false));
  profiles_.addProfile(L"one");
  profiles_.addProfile(L"two");
  // With false the answer is a remembered profile or nothing, so merely adding profiles leaves it
  // empty. With true an existing profile is given instead, here "one".
  EXPECT_EQ(L"", profiles_.getLastProfile(false));
  EXPECT_EQ(L"one", profiles_.getLastProfile(true));
  launch(L"TWO");
  profiles_.serializeProfilesData();
  profiles_.deactivate();

  // Stands for the next start of the program: it shares no memory with the first manager and can
  // know the name only from disk. It reports "two", the spelling of the profile, not the "TWO" it
  // was launched with.
  ProfilesManager next;
  next.setProfilesFolder(VRQ::fromUtf8(folder_.file("Profiles")));
  EXPECT_EQ(L"two", next.getLastProfile(false));
  // Readable by the user alone, as the profiles' other files are.
  struct stat st {};
  ASSERT_EQ(0, ::stat(folder_.file("Profiles/profiles.dat").c_str(), &st));
  // The mask removes the file type bits that st_mode also holds.
  EXPECT_EQ(0600u, st.st_mode & 0777u);
}

TEST_F(ProfilesManagerTest, DefaultProfileIsMadeWhenThereIsNone) {
  // Creates the profile and makes it current in one call; no launch is needed.
  profiles_.setDefaultProfile();
  EXPECT_EQ(L"Default", profiles_.getCurrentProfile());
  EXPECT_THAT(profiles_.getAllProfileNames(), ElementsAre(L"Default"));
}

TEST_F(ProfilesManagerTest, PathsOfTheCurrentProfile) {
  // Without a current profile the path is empty and not a folder relative to nothing.
  EXPECT_EQ(L"", profiles_.getCurrentProfileDataPath());
  profiles_.addProfile(L"me");
  launch(L"me");
  // Ends in a slash, as the returned paths do, so a file name can be appended directly.
  const std::wstring base = VRQ::fromUtf8(folder_.file("Profiles/me/"));
  EXPECT_EQ(base, profiles_.getCurrentProfilePath());
  EXPECT_EQ(base + L"Data/", profiles_.getCurrentProfileDataPath());
  EXPECT_EQ(base + L"Cache/", profiles_.getCurrentProfileCachePath());
  EXPECT_EQ(base + L"Logs/", profiles_.getCurrentProfileLogsPath());
  EXPECT_EQ(base + L"SupportLogs/", profiles_.getSupportLogPath());
  EXPECT_EQ(base + L"Whiteboard/", profiles_.getWhiteboardPath());
  profiles_.createAllCurrentProfileFolders();
  EXPECT_TRUE(VRQ::dirExists(profiles_.getCurrentProfileTextChatPath()));
  EXPECT_TRUE(VRQ::dirExists(profiles_.getIncomingPath()));
  profiles_.removeCurrentProfileTextChatPath();
  EXPECT_FALSE(VRQ::dirExists(profiles_.getCurrentProfileTextChatPath()));
  // Removing the chat folder must leave its neighbours alone.
  EXPECT_TRUE(VRQ::dirExists(profiles_.getCurrentProfileLogsPath()));
}

}  // namespace
