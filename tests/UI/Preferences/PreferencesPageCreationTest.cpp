// A page's controls made in one step: what a page's creation fails with when
// one of them cannot be made, and what it lets through.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "Controls/ComponentExceptions.h"
#include "Misc/VRQException.h"
#include "UI/Preferences/PreferencesPage.h"
#include "support/CaptureLogger.h"

namespace prefspagecreationtest {
namespace {

VRQ_DECLARE_EXCEPTION(CreateTestPageException, VRQ::VRQException);

constexpr const char* kFailure = "Test Prefs Page creation failed.";

// The using declaration stands in a struct and so makes the function public here, which lets the
// cases call it without building a page.
struct Page : VRQ::UI::PreferencesPage {
  using PreferencesPage::createControlsOrFail;
};

enum class Outcome { Made, PageException, PassedThrough };

// One making of controls and how it must end. The cause is null where no page exception is
// expected, and is read only for PageException.
struct Case {
  const char* name;
  std::function<void()> create;  // the page's making, as its OnCreate calls it
  Outcome outcome;
  const char* cause;  // in the trace of the page's exception
};

void componentFails() { throw VRQ::UI::CreateSkinContainerException("no container 5703"); }
void otherFailure() { throw std::runtime_error("device table unreadable"); }

TEST(PreferencesPageCreation, AFailedControlBecomesThePagesExceptionAndTheRestPassesThrough) {
  const Case cases[] = {
      {"controls made", [] { Page::createControlsOrFail<CreateTestPageException>(kFailure, [] {}); }, Outcome::Made,
       nullptr},
      {"a control not made", [] { Page::createControlsOrFail<CreateTestPageException>(kFailure, componentFails); },
       Outcome::PageException, "no container 5703"},
      {"a page that takes any failure as its own",
       [] { Page::createControlsOrFail<CreateTestPageException, std::exception>(kFailure, otherFailure); },
       Outcome::PageException, "device table unreadable"},
      {"another failure, the page taking only its controls'",
       [] { Page::createControlsOrFail<CreateTestPageException>(kFailure, otherFailure); }, Outcome::PassedThrough,
       nullptr},
  };
  // Each case gets a capture of its own, so a line logged for one cannot satisfy or spoil the
  // check of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VRQTest::ScopedCapture capture("ERROR");
    // Stays Made unless one of the catches below changes it, so a failure that was swallowed would
    // show as Made.
    Outcome outcome = Outcome::Made;
    std::string message;
    try {
      c.create();
    } catch (const CreateTestPageException& e) {
      outcome = Outcome::PageException;
      message = e.what();
    } catch (const std::runtime_error& e) {
      outcome = Outcome::PassedThrough;
      message = e.what();
    }
    EXPECT_EQ(c.outcome, outcome);
    // The start of the logged line. For the second case the whole text looked for is: Throwing
    // CreateTestPageException("Test Prefs Page creation failed.") : no container 5703.
    const std::string throwing = std::string("Throwing CreateTestPageException(\"") + kFailure + "\")";
    if (c.outcome == Outcome::PageException) {
      EXPECT_EQ(kFailure, message);
      EXPECT_TRUE(capture.logger().contains(throwing + " : " + c.cause));
    } else {
      // Covers the two other outcomes: controls that were made and a failure passed through must
      // both leave the log without a throwing line.
      EXPECT_FALSE(capture.logger().contains("Throwing"));
    }
    if (c.outcome == Outcome::PassedThrough) {
      EXPECT_EQ("device table unreadable", message);
    }
  }
}

}  // namespace
}  // namespace prefspagecreationtest
