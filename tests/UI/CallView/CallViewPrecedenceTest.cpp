// The call panel's precedence choosers for each kind of service package and
// call: which are shown, what they list, and which level is selected.

#include <string>
#include <vector>

#include "CallViewFixture.h"
#include "Misc/StringUtils.h"
#include "support/MessagePump.h"
#include "support/MlppPackage.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQTest {
namespace {

using VRQ::Net::MlppResourcePriority;
using VRQ::UI::CallView;

// Sets up a call with a given service package, priority and status, then reads from the panel's
// own controls which precedence choosers are shown, how many levels they list and which one is
// selected. The package is held by the ProvisioningManager instance, outside the fixture, and is
// set before the panel opens. The call's priority is written next, and the told status comes last,
// so the panel finds both in place when it reacts.
class CallViewPrecedenceTest : public CallViewTest {
 protected:
  // The cast is unchecked, so the id must belong to a combo box.
  CComboBox& combo(int id) { return static_cast<CComboBox&>(view().control(id)); }
  int count(int id) { return combo(id).GetCount(); }
  // Without a selection GetCurSel gives a negative index and the result is empty, which the
  // unknown namespace row expects. GetLBText takes no buffer size, so a level's name must fit in
  // 63 characters and the terminator.
  std::string selected(int id) {
    const int index = combo(id).GetCurSel();
    if (index < 0) return "";
    wchar_t text[64] = {};
    combo(id).GetLBText(index, text);
    return VRQ::toUtf8(text);
  }
  // Joins the names in a fixed order: all three give "call incoming transfer", the transfer
  // chooser alone gives "transfer", none gives an empty string.
  std::string visible() {
    std::string out;
    if (shown(CallView::Id::callViewPrecedenceContainer)) out += "call ";
    if (shown(CallView::Id::callViewIncomingPrecedenceContainer)) out += "incoming ";
    if (shown(CallView::Id::callViewTransferPrecedenceCombo)) out += "transfer";
    return out;
  }
};

TEST_F(CallViewPrecedenceTest, TheChoosersFollowTheServicePackageAndTheCall) {
  struct Row {
    const char* what;
    bool mlpp;
    int configured;  // the user's own level: 0 is routine
    int status;
    MlppResourcePriority priority;
    const char* visible;
    int callEntries;
    const char* selected;  // in both call choosers
    int transferEntries;
  };
  // Entries are counted in hidden choosers too, so a row can expect nothing visible and still five
  // levels. A priority of 2 in "dsn" selects IMMEDIATE and 3 selects FLASH, while a call without
  // priority falls back to ROUTINE.
  const Row rows[] = {
      {"MLPP off in the package", false, 4, 10, MlppResourcePriority(-1), "", 0, "", 0},
      // The idle panel's lists stay; the call's choosers are hidden.
      {"a call without priority", true, 4, 6, MlppResourcePriority(-1), "transfer", 5, "ROUTINE", 5},
      {"a call of an unknown namespace", true, 4, 6, MlppResourcePriority("xx", 2), "transfer", 0, "", 5},
      {"a routine user after the call", true, 0, 10, MlppResourcePriority(-1), "", 5, "ROUTINE", 5},
      {"a user above routine after the call", true, 4, 10, MlppResourcePriority(-1), "call incoming transfer", 5,
       "ROUTINE", 5},
      {"an active call's level", true, 4, 6, MlppResourcePriority("dsn", 2), "call incoming transfer", 5,
       "IMMEDIATE", 5},
      {"a ringing call's level", true, 4, 3, MlppResourcePriority("dsn", 3), "call incoming transfer", 5, "FLASH",
       5},
  };
  services.features |= VRQ::Data::ServicePackage::Precedence;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(mlppPackage(0, row.configured, row.mlpp));
    // The previous row's panel goes first, so that the next one opens under the package just set.
    host.reset();
    open();
    newCall(row.status == 3);
    controller.info().priority = row.priority;
    controller.setStatus(row.status);
    controller.tellStatus(row.status);
    pumpUntilIdle();
    EXPECT_EQ(visible(), row.visible);
    EXPECT_EQ(count(CallView::Id::callViewPrecedenceComboBox), row.callEntries);
    EXPECT_EQ(count(CallView::Id::callViewIncomingPrecedenceComboBox), row.callEntries);
    EXPECT_EQ(selected(CallView::Id::callViewPrecedenceComboBox), row.selected);
    EXPECT_EQ(selected(CallView::Id::callViewIncomingPrecedenceComboBox), row.selected);
    EXPECT_EQ(count(CallView::Id::callViewTransferPrecedenceCombo), row.transferEntries);
  }
}

TEST_F(CallViewPrecedenceTest, TheTransferChooserListsTheUsersLevelsWithTheirValues) {
  services.features |= VRQ::Data::ServicePackage::Precedence;
  VRQ::Data::ProvisioningManager::instance().setServicePackage(mlppPackage());
  open();
  newCall(false);
  controller.info().priority = MlppResourcePriority("uc", 1);
  controller.setStatus(6);
  controller.tellStatus(6);
  CComboBox& transfer = combo(CallView::Id::callViewTransferPrecedenceCombo);
  // The loop below reads items 0 to 4, so a shorter list has to end the test here.
  ASSERT_EQ(transfer.GetCount(), 5);
  // Lowest value first; each entry carries the level's value for the call.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<int>(transfer.GetItemData(i)), i);
  EXPECT_EQ(selected(CallView::Id::callViewPrecedenceComboBox), "PRIORITY");
  CComboBox& call = combo(CallView::Id::callViewPrecedenceComboBox);
  EXPECT_EQ(static_cast<int>(call.GetItemData(call.GetCurSel())), 1);
}

TEST_F(CallViewPrecedenceTest, OnlyACallAboveItsNetworksRoutineIsAPrecedenceCall) {
  // This is the real service class, not the fixture's services, so the answer comes from the
  // package itself.
  VRQ::UI::CallViewServices real;
  VRQ::Data::ProvisioningManager::instance().setServicePackage(mlppPackage());
  EXPECT_TRUE(real.existingCallIsPrecedence(MlppResourcePriority("dsn", 1)));
  EXPECT_FALSE(real.existingCallIsPrecedence(MlppResourcePriority("dsn", 0)));
  EXPECT_FALSE(real.existingCallIsPrecedence(MlppResourcePriority("xx", 3)));
  EXPECT_FALSE(real.existingCallIsPrecedence(MlppResourcePriority(-1)));
  // Without a package the same "dsn" level 1 that counted above no longer does.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
  EXPECT_FALSE(real.existingCallIsPrecedence(MlppResourcePriority("dsn", 1)));
}

}  // namespace
}  // namespace VRQTest
