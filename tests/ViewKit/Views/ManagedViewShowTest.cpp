#include <gtest/gtest.h>

#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ManagedViewShow.h"

namespace {

using VRQ::UI::IManagedView;
using VRQ::UI::refusesShowState;
using VRQ::UI::ShowStates;

// Which states each kind of window answers: a window that answers fewer
// refuses the rest, and no window answers a state outside the list.
TEST(ManagedViewShow, EachSetAnswersItsStatesAndRefusesTheRest) {
  struct Case {
    int state;
    bool all, four, noMaximize, showAndHide;  // answered by each set
  };
  const Case cases[] = {
      {IManagedView::SHOW, true, true, true, true},
      {IManagedView::HIDE, true, true, true, true},
      {IManagedView::MINIMIZE, true, true, true, false},
      {IManagedView::MAXIMIZE, true, true, false, false},
      {IManagedView::SHOW_UNASKED, true, false, false, false},
      {4, false, false, false, false},
      {-1, false, false, false, false},
      {7, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(refusesShowState(c.state, ShowStates::All), !c.all);
    EXPECT_EQ(refusesShowState(c.state, ShowStates::Four), !c.four);
    EXPECT_EQ(refusesShowState(c.state, ShowStates::NoMaximize), !c.noMaximize);
    EXPECT_EQ(refusesShowState(c.state, ShowStates::ShowAndHide), !c.showAndHide);
  }
}

}  // namespace
