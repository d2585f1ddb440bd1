// A person's presence per device: the records are shared between copies,
// so a copy must keep what it was given when the original is set again.
#include <gtest/gtest.h>

#include <map>

#include "vrqdata/SimpleMultiPresenceInfo.h"

namespace {

using VRQ::Data::SimpleMultiPresenceInfo;
using VRQ::Data::SimplePresenceInfo;
using VRQ::Net::PresenceStatusInfo;

SimpleMultiPresenceInfo reported(int state, const wchar_t* note) {
  std::map<int, PresenceStatusInfo> devices;
  devices[VRQ::MobileDevice] = PresenceStatusInfo(PresenceStatusInfo::Unavailable, L"Off");
  devices[VRQ::SoftphoneDevice] = PresenceStatusInfo(state, note);
  return SimpleMultiPresenceInfo(devices);
}

TEST(SimpleMultiPresenceInfo, ACopyKeepsWhatItWasGivenWhenTheOriginalIsSetAgain) {
  SimpleMultiPresenceInfo original = reported(PresenceStatusInfo::Active, L"Here");
  const SimpleMultiPresenceInfo copy = original;
  EXPECT_EQ(copy, original);
  original.set(VRQ::SoftphoneDevice, SimplePresenceInfo{PresenceStatusInfo::Connected, L"In a meeting"});
  original.set(VRQ::DeskPhoneDevice, SimplePresenceInfo{PresenceStatusInfo::Active, L"Desk"});
  EXPECT_NE(copy, original);
  ASSERT_NE(nullptr, copy.getDevicePresence(VRQ::SoftphoneDevice));
  EXPECT_EQ(L"Here", copy.getDevicePresence(VRQ::SoftphoneDevice)->note);
  EXPECT_EQ(nullptr, copy.getDevicePresence(VRQ::DeskPhoneDevice));
  EXPECT_EQ(3, copy.getNumberOfRecords());
  EXPECT_EQ(L"In a meeting", original.getDevicePresence(VRQ::SoftphoneDevice)->note);
  EXPECT_EQ(4, original.getNumberOfRecords());
}

TEST(SimpleMultiPresenceInfo, RecordsMadeApartCompareByWhatTheySay) {
  EXPECT_EQ(reported(PresenceStatusInfo::Active, L"Here"), reported(PresenceStatusInfo::Active, L"Here"));
  EXPECT_NE(reported(PresenceStatusInfo::Active, L"Here"), reported(PresenceStatusInfo::Active, L"There"));
  EXPECT_NE(reported(PresenceStatusInfo::Active, L"Here"), reported(PresenceStatusInfo::Connected, L"Here"));
  EXPECT_EQ(SimpleMultiPresenceInfo(), SimpleMultiPresenceInfo(std::map<int, PresenceStatusInfo>()));
  EXPECT_NE(SimpleMultiPresenceInfo(), reported(PresenceStatusInfo::Active, L"Here"));
  // Set one by one, in another order, the same records.
  SimpleMultiPresenceInfo built;
  built.set(VRQ::SoftphoneDevice, SimplePresenceInfo{PresenceStatusInfo::Active, L"Here"});
  built.set(VRQ::AggregatedDevice, SimplePresenceInfo{PresenceStatusInfo::Active, L"Here"});
  built.set(VRQ::MobileDevice, SimplePresenceInfo{PresenceStatusInfo::Unavailable, L"Off"});
  EXPECT_EQ(reported(PresenceStatusInfo::Active, L"Here"), built);
}

TEST(SimpleMultiPresenceInfo, TheAggregateIsTheReportsOwnElseTheDeviceThatSaysMost) {
  const SimpleMultiPresenceInfo derived = reported(PresenceStatusInfo::Active, L"Here");
  EXPECT_EQ(PresenceStatusInfo::Active, derived.aggregate().getPresenceState());
  EXPECT_EQ(L"Here", derived.aggregate().getNote());
  std::map<int, PresenceStatusInfo> devices;
  devices[VRQ::SoftphoneDevice] = PresenceStatusInfo(PresenceStatusInfo::Active, L"Here");
  devices[VRQ::AggregatedDevice] = PresenceStatusInfo(PresenceStatusInfo::Connected, L"Told");
  EXPECT_EQ(L"Told", SimpleMultiPresenceInfo(devices).aggregate().getNote());
  EXPECT_EQ(2, SimpleMultiPresenceInfo(devices).getNumberOfRecords());
  EXPECT_EQ(PresenceStatusInfo::Unknown, SimpleMultiPresenceInfo().aggregate().getPresenceState());
}

}  // namespace
