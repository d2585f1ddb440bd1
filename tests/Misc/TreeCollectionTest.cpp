// The ordered forest by node ids: where inserts land, how removal and clear
// walk the hooks, sibling links after every change, and the reports of
// misuse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Misc/TreeCollection.h"
#include "support/CaptureLogger.h"

namespace {

using VRQ::InvalidTreeNodeID;
using VRQ::TreeNodeID;

// Notes every hook call; onInsert may change the value it is given.
class Journal : public VRQ::TreeCollection<std::string> {
 public:
  ~Journal() override { onEraseLive = false; }
  std::vector<std::string> events;
  bool onEraseLive = true;
  using TreeCollection::getChildList;

 protected:
  void onInsert(std::string& node) override {
    events.push_back("+" + node);
    node += "'";
  }
  void onErase(std::string& node) override {
    if (onEraseLive) events.push_back("-" + node);
  }
};

// The values of the children of `parent`, walked by sibling links forwards,
// then checked against the backward links.
std::vector<std::string> children(const Journal& tree, TreeNodeID parent) {
  std::vector<std::string> out;
  std::vector<TreeNodeID> ids;
  for (TreeNodeID id = tree.getFirstChild(parent); id != InvalidTreeNodeID; id = tree.getNextSibling(id)) {
    out.push_back(tree.getNode(id));
    ids.push_back(id);
    EXPECT_EQ(parent, tree.getParent(id));
  }
  for (std::size_t i = 0; i < ids.size(); ++i)
    EXPECT_EQ(i == 0 ? InvalidTreeNodeID : ids[i - 1], tree.getPrevSibling(ids[i])) << out[i];
  return out;
}

typedef std::vector<std::string> Texts;

std::string assertion(const std::string& expression) { return "Assertion failed: \"" + expression + "  OS ERROR"; }
bool reported(VRQTest::ScopedCapture& capture, const std::string& expression) {
  return capture.logger().contains(assertion(expression));
}

TEST(TreeCollectionTest, InsertsLandBeforeTheirSiblingOrAtTheEnd) {
  Journal tree;
  const TreeNodeID a = tree.insert("a", InvalidTreeNodeID, InvalidTreeNodeID);
  EXPECT_EQ(InvalidTreeNodeID, tree.getParent(a));
  EXPECT_EQ(InvalidTreeNodeID, tree.getNextSibling(a));
  EXPECT_EQ(InvalidTreeNodeID, tree.getPrevSibling(a));
  EXPECT_EQ(a, tree.getFirstChild(InvalidTreeNodeID));

  const TreeNodeID c = tree.insert("c", InvalidTreeNodeID, InvalidTreeNodeID);
  tree.insert("first", InvalidTreeNodeID, a);
  tree.insert("b", InvalidTreeNodeID, c);
  EXPECT_EQ((Texts{"first'", "a'", "b'", "c'"}), children(tree, InvalidTreeNodeID));

  const TreeNodeID a1 = tree.insert("a1", a, InvalidTreeNodeID);
  tree.insert("a0", a, a1);
  EXPECT_EQ((Texts{"a0'", "a1'"}), children(tree, a));
  EXPECT_EQ((Texts{"+a", "+c", "+first", "+b", "+a1", "+a0"}), tree.events) << "once per insert, before the node";
  EXPECT_FALSE(tree.isValidNode(InvalidTreeNodeID));
}

TEST(TreeCollectionTest, MisuseIsReportedAndTheCollectionStaysWhole) {
  VRQTest::ScopedCapture capture;
  Journal tree;
  const TreeNodeID a = tree.insert("a", InvalidTreeNodeID, InvalidTreeNodeID);
  const TreeNodeID b = tree.insert("b", InvalidTreeNodeID, InvalidTreeNodeID);
  const TreeNodeID a1 = tree.insert("a1", a, InvalidTreeNodeID);

  tree.insert("stray", b, a1);  // a1 is a's child, not b's
  EXPECT_TRUE(reported(capture, "where != parentList->end()"));
  EXPECT_EQ((Texts{"stray'"}), children(tree, b)) << "appended";

  tree.remove(a);
  capture.logger().clear();
  EXPECT_EQ(InvalidTreeNodeID, tree.insert("orphan", a, InvalidTreeNodeID));
  EXPECT_TRUE(reported(capture, "isValidNode(parent)"));
  EXPECT_EQ(InvalidTreeNodeID, tree.getParent(a)) << "no report for the links";
  EXPECT_EQ(InvalidTreeNodeID, tree.getNextSibling(a1));
  capture.logger().clear();
  tree.remove(a);
  tree.getFirstChild(a);
  EXPECT_EQ(2u, capture.logger().linesWith(assertion("isValidNode(nodeId)")).size());
  EXPECT_EQ(std::string(), tree.getNode(a));
  EXPECT_TRUE(reported(capture, "it != nodes_.end()"));
  EXPECT_EQ((Texts{"b'"}), children(tree, InvalidTreeNodeID));
  // findNode asks rather than insists: a gone node is a null value, no report.
  capture.logger().clear();
  EXPECT_EQ(std::string(), tree.findNode(a));
  EXPECT_EQ("b'", tree.findNode(b));
  EXPECT_TRUE(capture.logger().linesWith("Assertion failed").empty());
}

TEST(TreeCollectionTest, RemovingASubtreeErasesChildrenFirstAndRelinksTheSiblings) {
  struct Case {
    const char* removed;
    Texts left;
  };
  const Case cases[] = {{"a", {"b'", "c'"}}, {"b", {"a'", "c'"}}, {"c", {"a'", "b'"}}};
  for (const Case& test : cases) {
    Journal tree;
    TreeNodeID ids[3];
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) ids[i] = tree.insert(names[i], InvalidTreeNodeID, InvalidTreeNodeID);
    const TreeNodeID removed = ids[test.removed[0] - 'a'];
    const TreeNodeID x = tree.insert("x", removed, InvalidTreeNodeID);
    const TreeNodeID x1 = tree.insert("x1", x, InvalidTreeNodeID);
    const TreeNodeID y = tree.insert("y", removed, InvalidTreeNodeID);
    tree.events.clear();
    tree.remove(removed);
    EXPECT_EQ(test.left, children(tree, InvalidTreeNodeID)) << test.removed;
    const std::string r = std::string(test.removed) + "'";
    EXPECT_EQ((Texts{"-x1'", "-x'", "-y'", "-" + r}), tree.events) << "post-order";
    for (TreeNodeID gone : {removed, x, x1, y}) EXPECT_FALSE(tree.isValidNode(gone));
  }

  Journal tree;
  const TreeNodeID p = tree.insert("p", InvalidTreeNodeID, InvalidTreeNodeID);
  tree.remove(tree.insert("only", p, InvalidTreeNodeID));
  EXPECT_EQ(InvalidTreeNodeID, tree.getFirstChild(p));
}

TEST(TreeCollectionTest, ClearAndDestructionFreeEveryNode) {
  Journal tree;
  tree.clear();
  EXPECT_TRUE(tree.events.empty());
  const TreeNodeID a = tree.insert("a", InvalidTreeNodeID, InvalidTreeNodeID);
  tree.insert("a1", a, InvalidTreeNodeID);
  tree.insert("b", InvalidTreeNodeID, InvalidTreeNodeID);
  tree.events.clear();
  tree.clear();
  EXPECT_EQ(3u, tree.events.size()) << "one onErase per node, in id order";
  EXPECT_EQ(InvalidTreeNodeID, tree.getFirstChild(InvalidTreeNodeID));
  EXPECT_FALSE(tree.isValidNode(a));

  auto* held = new Journal;
  held->insert("kept", InvalidTreeNodeID, InvalidTreeNodeID);
  held->events.clear();
  delete held;  // the derived hook is gone by the time the base clears
}

TEST(TreeCollectionTest, SortingIsStableAndRelinksTheSiblings) {
  Journal tree;
  for (const char* name : {"b2", "a1", "c1", "a2", "b1"}) tree.insert(name, InvalidTreeNodeID, InvalidTreeNodeID);
  tree.sortChildren(InvalidTreeNodeID,
                    [&tree](TreeNodeID l, TreeNodeID r) { return tree.getNode(l)[0] < tree.getNode(r)[0]; });
  EXPECT_EQ((Texts{"a1'", "a2'", "b2'", "b1'", "c1'"}), children(tree, InvalidTreeNodeID));
  const TreeNodeID found =
      tree.findChild(InvalidTreeNodeID, [&tree](TreeNodeID id) { return tree.getNode(id)[0] == 'b'; });
  EXPECT_EQ("b2'", tree.getNode(found));
  EXPECT_EQ(InvalidTreeNodeID, tree.findChild(found, [](TreeNodeID) { return true; }));
}

}  // namespace
