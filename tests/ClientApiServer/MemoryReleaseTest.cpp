// A request of a very long text has its memory handed back to the system
// once it is answered; ordinary requests do not pay for that.

#include <gtest/gtest.h>

#include <string>

#include "ApiClient.h"
#include "ServerFixture.h"
#include "VRQSoap/SoapServerTask.h"

namespace ClientApiTest {
namespace {

class MemoryReleaseTest : public ServerTest {};

TEST_F(MemoryReleaseTest, ALongRequestsMemoryIsReleasedOnceAnswered) {
  start();
  ApiClient client(port());
  ASSERT_EQ(200, ask(client, "<API:SetUsername><username>short</username></API:SetUsername>").status);
  const std::string note(1000000, 'n');
  ASSERT_EQ(200, ask(client, "<API:SetUsername><username>" + note + "</username></API:SetUsername>").status);
  ASSERT_TRUE(logger_.waitFor("SoapServerTask: memory released after a request of "));
  // The short request before it released nothing.
  EXPECT_EQ(1u, logger_.linesWith("memory released").size());
  ASSERT_EQ(200, ask(client, "<API:SetUsername><username>short</username></API:SetUsername>").status);
  ASSERT_EQ(200, ask(client, "<API:SetUsername><username>" + note + "</username></API:SetUsername>").status);
  ASSERT_TRUE(logger_.waitFor("memory released", 2));
}

}  // namespace
}  // namespace ClientApiTest
