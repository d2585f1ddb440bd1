/*
 * Checks the handle registry and a few value types directly, with no service or clock behind them.
 * Each test builds its own objects, so none depends on another or on the order they run in.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "vrqnetwork/Handles.h"
#include "vrqnetwork/IConnectivityHandler.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/ServicePackage.h"

namespace {

TEST(HandleRegistry, CountsReferencesAndRefusesStaleOrForeignHandles) {
  VRQ::Net::HandleRegistry registry;
  // `create` gives the first reference, so the `addRef` below returns 2 and two releases are
  // needed to end the handle.
  auto* call = registry.create<VRQ::Net::CallHandler>();
  auto* request = registry.create<VRQ::Net::XCAPRequestHandler>();
  EXPECT_NE(static_cast<void*>(call), static_cast<void*>(request));
  EXPECT_EQ(registry.addRef(call), 2);
  EXPECT_EQ(registry.liveCount(VRQ::Net::HandleKind::Call), 1u);
  // A handle of one kind is not accepted as another.
  EXPECT_EQ(registry.release(reinterpret_cast<VRQ::Net::ChatSessionHandler*>(call)), -1);
  EXPECT_EQ(registry.release(call), 1);
  EXPECT_EQ(registry.release(call), 0);
  // A dead handle is refused with -1 by `release` but with 0 by `addRef`, so 0 means "ended now"
  // from one and "not taken" from the other.
  EXPECT_EQ(registry.release(call), -1);
  EXPECT_EQ(registry.addRef(call), 0);
  // A new handle never takes an old one's number.
  auto* next = registry.create<VRQ::Net::CallHandler>();
  EXPECT_NE(static_cast<void*>(next), static_cast<void*>(call));
  EXPECT_EQ(registry.release(next), 0);
  EXPECT_EQ(registry.release(request), 0);
  EXPECT_EQ(registry.liveCount(), 0u);
  // Three creations and one `addRef` stand against four accepted releases; the totals agree with
  // the refused calls left out.
  EXPECT_EQ(registry.addRefs(), registry.releases());
}

TEST(Types, DisconnectReasonsHaveTheirNames) {
  EXPECT_STREQ(VRQ::Net::disconnectReasonName(VRQ::Net::IConnectivityHandler::Timeout), "Timeout");
  EXPECT_STREQ(VRQ::Net::disconnectReasonName(VRQ::Net::IConnectivityHandler::ModeChange), "ModeChange");
  // Values outside the known reasons, on either side, give a fixed text, so callers can print the
  // result without a check.
  EXPECT_STREQ(VRQ::Net::disconnectReasonName(11), "undefined disconnect reason");
  EXPECT_STREQ(VRQ::Net::disconnectReasonName(-1), "undefined disconnect reason");
}

TEST(Types, ServicePackageAnswersPrecedenceQuestions) {
  VRQ::Net::ServicePackage pack;
  VRQ::Net::ServicePackage::MLPPNamespaceConfig dsn;
  dsn.networkDomain = "dsn";
  dsn.routineValue = 4;
  // Order and value run together from 0 to 4, which makes the routine value, 4, the last level.
  for (int value : {0, 1, 2, 3, 4}) {
    VRQ::Net::ServicePackage::MLPPPriorityData level;
    level.order = value;
    level.value = value;
    dsn.levels.push_back(level);
  }
  pack.addMLPPNamespace(dsn);
  VRQ::Net::ServicePackage::MLPPNamespaceConfig found;
  EXPECT_TRUE(pack.getMLPPNamespace("dsn", found));
  EXPECT_TRUE(found.isRoutine(4));
  EXPECT_FALSE(found.isRoutine(0));
  EXPECT_FALSE(pack.getMLPPNamespace("drsn", found));
  VRQ::Net::ServicePackage::MLPPPriorityData flash, routine;
  ASSERT_TRUE(pack.getMlppPriorityData(1, "dsn", flash));
  ASSERT_TRUE(pack.getMlppPriorityData(4, "dsn", routine));
  EXPECT_FALSE(pack.getMlppPriorityData(9, "dsn", routine));
  // The lower order outranks the higher: 1 may preempt 4, but not the reverse.
  EXPECT_TRUE(flash.canPreempt(routine));
  EXPECT_FALSE(routine.canPreempt(flash));
  EXPECT_TRUE(VRQ::Net::ServicePackage::isEmergencyDomain("ESNet"));
  EXPECT_FALSE(VRQ::Net::ServicePackage::isEmergencyDomain("dsn"));
}

TEST(ProxyInfo, TracesEverySecretAsStars) {
  VRQ::Net::ProxyInfo info;
  info.sipUserName = L"alice";
  info.password.set(VRQ::SelfCleanWString(L"s3cr3t-Pw"));
  info.encryptionKey.set(VRQ::SelfCleanWString(L"k3y-material"));
  info.proxyAddress = "10.0.0.1";
  std::ostringstream out;
  out << info;
  // The stars show that the password field was traced at all. The searches below look for the
  // leading part of each secret, so a partly printed one is caught too, and the proxy address
  // shows that ordinary fields stay readable.
  EXPECT_NE(out.str().find("password=***"), std::string::npos);
  EXPECT_EQ(out.str().find("s3cr3t"), std::string::npos);
  EXPECT_EQ(out.str().find("k3y"), std::string::npos);
  EXPECT_NE(out.str().find("proxy=10.0.0.1"), std::string::npos);
}

}  // namespace
