// The attended-users page: the rows are the watched-users manager's list
// and follow its added and removed events whichever page is shown; a row
// is matched whole (letter case aside); OK and Close write nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeaturePagesFixture.h"
#include "UI/Preferences/AttendedUsersPrefsPage.h"
#include "vrqdata/WatchedUsersManager.h"

namespace attendeduserstest {
namespace {

using VRQ::UI::AttendedUsersPrefsPage;
namespace C = VRQ::UI::PrefsCategory;
using Rows = std::vector<std::wstring>;

class AttendedUsersPageTest : public VRQTest::FeaturePagesFixture {
 protected:
  // A client run earlier in the process leaves the manager deactivated.
  AttendedUsersPageTest() { manager().activate(); }
  ~AttendedUsersPageTest() override { manager().setWatchedUsers({}); }
  static VRQ::Data::WatchedUsersManager& manager() { return VRQ::Data::WatchedUsersManager::instance(); }
  AttendedUsersPrefsPage* openPage() {
    open(C::ATTENDED_USERS);
    return page<AttendedUsersPrefsPage>(C::ATTENDED_USERS);
  }
  static Rows rows(AttendedUsersPrefsPage& p) {
    Rows texts;
    for (int i = 0; i < p.users_.GetCount(); ++i) {
      std::wstring t(static_cast<size_t>(p.users_.GetTextLen(i)) + 1, L'\0');
      p.users_.GetText(i, &t[0]);
      t.resize(t.size() - 1);
      texts.push_back(t);
    }
    return texts;
  }
};

TEST_F(AttendedUsersPageTest, TheRowsAreTheManagersListSortedAndFollowItWhileAnotherPageIsShown) {
  manager().setWatchedUsers({L"sip:zoe@example.test", L"sip:bob@example.test"});
  AttendedUsersPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_TRUE(listed(C::ATTENDED_USERS));
  EXPECT_EQ((Rows{L"sip:bob@example.test", L"sip:zoe@example.test"}), rows(*p));
  choose(C::DISPLAY);
  EXPECT_FALSE(p->IsWindowVisible());
  manager().addWatchedUser(L"sip:ann@example.test");
  manager().removeWatchedUser(L"sip:zoe@example.test");
  EXPECT_EQ((Rows{L"sip:ann@example.test", L"sip:bob@example.test"}), rows(*p));
  choose(C::ATTENDED_USERS);
  EXPECT_EQ((Rows{L"sip:ann@example.test", L"sip:bob@example.test"}), rows(*p)) << "showing reloads nothing";
}

TEST_F(AttendedUsersPageTest, ThePageIsListedOnlyWithTheAttendedUsersFeature) {
  setPackage(~C::ATTENDED_USERS_FEATURE);
  ASSERT_NE(nullptr, openPage());
  EXPECT_FALSE(listed(C::ATTENDED_USERS));
}

struct Event {
  bool add;
  const wchar_t* user;
};

struct MatchRow {
  const char* name;
  std::vector<std::wstring> listed;
  std::vector<Event> events;
  Rows rows;
};

class WholeMatchTest : public AttendedUsersPageTest, public ::testing::WithParamInterface<MatchRow> {};

TEST_P(WholeMatchTest, ARowIsMatchedWholeLetterCaseAside) {
  const MatchRow& row = GetParam();
  manager().setWatchedUsers(row.listed);
  AttendedUsersPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  for (const Event& e : row.events) {
    if (e.add)
      p->onWatchedUserAdded(e.user);
    else
      p->onWatchedUserRemoved(e.user);
  }
  EXPECT_EQ(row.rows, rows(*p));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WholeMatchTest,
    ::testing::Values(
        MatchRow{"AUserWhoseTextBeginsAnothersIsAdded", {L"anna@example.com"}, {{true, L"ann"}},
                 {L"ann", L"anna@example.com"}},
        MatchRow{"RemovingOneLeavesTheOther", {L"ann", L"anna@example.com"}, {{false, L"ann"}}, {L"anna@example.com"}},
        MatchRow{"RemovingTheLongerLeavesTheShorter",
                 {L"ann", L"anna@example.com"},
                 {{false, L"anna@example.com"}},
                 {L"ann"}},
        MatchRow{"AListedUserInAnotherCaseIsNotAddedTwice", {L"ann@example.com"}, {{true, L"ANN@example.com"}},
                 {L"ann@example.com"}},
        MatchRow{"AListedUserIsRemovedInAnyCase", {L"ann@example.com"}, {{false, L"Ann@Example.com"}}, {}},
        MatchRow{"RemovingAnUnlistedUserChangesNothing", {L"anna@example.com"}, {{false, L"ann"}},
                 {L"anna@example.com"}}),
    [](const ::testing::TestParamInfo<MatchRow>& info) { return std::string(info.param.name); });

TEST_F(AttendedUsersPageTest, OkAndCloseWriteNothingAndNeverStop) {
  manager().setWatchedUsers({L"sip:bob@example.test"});
  AttendedUsersPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  p->updateDirty();
  EXPECT_FALSE(p->isDirty());
  ok();
  EXPECT_EQ(nullptr, window()) << "nothing changed: OK closes at once";
  ASSERT_NE(nullptr, openPage());
  cancel();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(std::vector<std::wstring>{L"sip:bob@example.test"}, manager().getWatchedUsers());
}

}  // namespace
}  // namespace attendeduserstest
