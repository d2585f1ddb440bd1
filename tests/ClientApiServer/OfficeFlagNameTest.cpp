// The Office preference's first flag goes by the schema's name on the wire,
// "quintarsEnabled"; a request that names it otherwise leaves it false, as
// any member no child names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../VRQSoap/RecordingRemoteMethods.h"
#include "ApiClient.h"
#include "ServerFixture.h"

namespace ClientApiTest {
namespace {

class OfficeFlagNameTest : public ServerTest {};

TEST_F(OfficeFlagNameTest, OnlyTheSchemasNameSetsTheFirstFlag) {
  const struct Case {
    const char* name;
    bool stored;
  } cases[] = {{"quintarsEnabled", true}, {"smartTagsEnabled", false}};
  start();
  ApiClient client(port());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string flag = std::string("<") + c.name + ">true</" + c.name + ">";
    ASSERT_EQ(200, ask(client, "<API:SetMSOfficePrefs>" + flag +
                                   "<outlookPluginEnabled>true</outlookPluginEnabled></API:SetMSOfficePrefs>")
                       .status);
    const auto& calls = VRQSoapTest::RemoteMethods::instance().calls();
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ("SetMSOfficePrefs", calls.back().operation);
    EXPECT_EQ((std::vector<std::string>{c.stored ? "true" : "false", "true", "false", "false"}),
              calls.back().arguments);
  }
}

}  // namespace
}  // namespace ClientApiTest
