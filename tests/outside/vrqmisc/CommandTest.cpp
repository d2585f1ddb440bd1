// Command trees: defaults of a new entry, and copies that carry the whole
// subtree with their own actions.

#include <gtest/gtest.h>

#include <vector>

#include "Misc/FunctorExecutors.h"
#include "vrqmisc/Command.h"

namespace {

TEST(CommandTest, ANewEntryIsVisibleEnabledUncheckedAndNoSeparator) {
  VRQ::Command command(7, L"Call", VRQ::Functor());
  // Sets two flags against their defaults first, so the checks show that defaultValues() resets an
  // entry and not just that the constructor did.
  command.checked = true;
  command.visible = false;
  command.defaultValues();
  EXPECT_EQ(0, command.id);
  EXPECT_TRUE(command.text.empty());
  EXPECT_TRUE(command.action.empty());
  EXPECT_TRUE(command.enabled && command.visible);
  EXPECT_FALSE(command.checked || command.separator);
}

TEST(CommandTest, CopiesOfATreeAreIndependentAndKeepTheirActions) {
  std::vector<int> ran;
  auto note = [&ran](int n) { ran.push_back(n); };
  VRQ::CommandNode root;
  root.addChild(VRQ::CommandNode(VRQ::Command(1, L"Call", VRQ::makeFunctor(note, 1))));
  // addChild returns the stored child, not the argument, so what is added to more becomes part of
  // root's tree.
  VRQ::CommandNode& more = root.addChild(VRQ::CommandNode(VRQ::Command(2, L"More", VRQ::Functor())));
  more.addChild(VRQ::CommandNode(VRQ::Command(3, L"Chat", VRQ::makeFunctor(note, 3))));

  VRQ::CommandNode copy = root;
  // Destroys the original's children before the checks, so a copy that shared them would fail. The
  // reference more is dead from here on.
  root.children.clear();
  ASSERT_EQ(2u, copy.getNumberOfChildren());
  ASSERT_TRUE(copy.children[1].hasChildren());
  EXPECT_EQ(L"Chat", copy.children[1].children[0].text);
  copy.children[0].action();
  copy.children[1].children[0].action();
  // Entries 1 and 3 ran once each, in the order called, through functors copied along with their
  // nodes.
  EXPECT_EQ((std::vector<int>{1, 3}), ran);
}

}  // namespace
