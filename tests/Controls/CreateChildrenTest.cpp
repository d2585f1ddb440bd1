// Child controls made in one call, and the clicks bound where they are made:
// the order they are made in, where a failure stops, and which of a
// window's messages a bound click takes.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Controls/CreateChildren.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinSubView.h"
#include "SkinTestParent.h"

namespace createchildrentest {
namespace {

using VRQ::UI::child;
using VRQ::UI::createChildren;

// ---------------------------------------------------------------- making

struct Parent {
  std::vector<std::string> made;
  std::vector<unsigned> bound;
  void bindClick(unsigned id, const std::function<void()>&) { bound.push_back(id); }
  void onClick() {}
};

struct Control {
  std::string name;
  bool fails = false;
  void create(Parent* parent, int id) {
    if (fails) throw std::runtime_error(name + " not made");
    parent->made.push_back(name + ":" + std::to_string(id));
  }
  void create(Parent* parent, int id, bool continuesGroup) {
    create(parent, id);
    parent->made.back() += continuesGroup ? "+group" : "";
  }
};

TEST(CreateChildren, MakesEachInTheOrderNamedAndStopsAtTheFirstThatFails) {
  Parent parent;
  Control first{"first"}, second{"second"}, third{"third"};
  createChildren(&parent, child(first, 1), child(second, 2, true), child(third, 3, false));
  EXPECT_EQ((std::vector<std::string>{"first:1", "second:2+group", "third:3"}), parent.made);

  Parent stopped;
  second.fails = true;
  EXPECT_THROW(
      createChildren(&stopped, child(first, 1).onClick(&Parent::onClick), child(second, 2).onClick(&Parent::onClick),
                     child(third, 3).onClick(&Parent::onClick)),
      std::runtime_error);
  EXPECT_EQ(std::vector<std::string>{"first:1"}, stopped.made);
  // Only the made one's click is bound.
  EXPECT_EQ(std::vector<unsigned>{1}, stopped.bound);
}

// ---------------------------------------------------------------- clicking

constexpr int kBound = 1301;
constexpr int kMapped = 1302;
constexpr int kBoundAndMapped = 1303;

// A view that handles its children's commands itself (a plain container
// passes them on to its owner).
class ClickedView : public VRQ::UI::SkinSubView {
 public:
  std::vector<std::string> heard;
  VRQ::UI::SkinButton bound, mapped, boundAndMapped;

  void makeButtons() {
    createChildren(this, child(bound, kBound).onClick(&ClickedView::onBound), child(mapped, kMapped),
                   child(boundAndMapped, kBoundAndMapped).onClick(&ClickedView::onBound));
  }
  void onBound() { heard.push_back("bound"); }
  void onMapped() { heard.push_back("mapped"); }
  void onDoubleClicked() { heard.push_back("double-clicked"); }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ClickedView, VRQ::UI::SkinSubView)
ON_BN_CLICKED(kMapped, &ClickedView::onMapped)
ON_BN_CLICKED(kBoundAndMapped, &ClickedView::onMapped)
ON_BN_DOUBLECLICKED(kBound, &ClickedView::onDoubleClicked)
END_MESSAGE_MAP()

struct ClickCase {
  const char* name;
  int id;
  int code;
  std::vector<std::string> heard;
};

TEST(BoundClicks, ABoundClickComesBeforeTheMessageMapAndTakesNothingElse) {
  VRQTest::ComponentParent parent;
  ClickedView view;
  view.create(&parent, 1300);
  view.makeButtons();
  VRQTest::pump();
  const ClickCase cases[] = {
      {"a bound click", kBound, BN_CLICKED, {"bound"}},
      {"a click the map has", kMapped, BN_CLICKED, {"mapped"}},
      {"bound and in the map: the binding", kBoundAndMapped, BN_CLICKED, {"bound"}},
      {"another notification of a bound button: the map's", kBound, BN_DOUBLECLICKED, {"double-clicked"}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    view.heard.clear();
    CWnd* button = view.GetDlgItem(c.id);
    ASSERT_NE(nullptr, button);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, c.code), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    EXPECT_EQ(c.heard, view.heard);
  }
}

}  // namespace
}  // namespace createchildrentest
