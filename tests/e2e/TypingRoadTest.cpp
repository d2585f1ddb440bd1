// Text beyond ASCII typed as a person types it: a password with "ü" signs
// the user in, as the service knows it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

TEST_P(Road, APasswordWithAnUmlautIsTypedAsItReads) {
  const std::string password = "d\xc3\xbcmo1234";  // "dümo1234"
  {
    std::ifstream in(scenario_);
    nlohmann::json scenario = nlohmann::json::parse(in);
    for (nlohmann::json& user : scenario["users"])
      if (user["name"] == "demo") user["password"] = password;
    std::ofstream(scenario_) << scenario.dump(2);
  }
  desk_.prepareKeys(password);
  startFirstRun();
  signInWith(password);
  ASSERT_NE(0u, desk_.waitForWindow(kEmergencyWarningTitle, kWindowGuard)) << client_->output();
  clickIn(kEmergencyWarningTitle, kEmergencyOk);
  // Signed in: the main window, rather than the sign-in window again.
  EXPECT_TRUE(waitForSignedIn(desk_, *client_, kWindowGuard)) << client_->output();
  EXPECT_EQ(0u, desk_.findWindow(kSignInTitle));
}

}  // namespace
}  // namespace VRQTest
