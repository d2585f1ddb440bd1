// The automation object at start-up and clean-up: its registration, its
// class factory when COM started the program, and its entry in the
// running-object table while the client runs.
#include <gtest/gtest.h>

#include <objbase.h>

#include "AppFixture.h"
#include "ClientAPI/VRQLinkTypes.h"

namespace VRQTest {
namespace {

struct Seen {
  HRESULT active = E_FAIL;
  HRESULT created = E_FAIL;
  HRESULT progId = E_FAIL;
  bool createdIsAnother = false;
};

// What code of the process finds of the object while the client runs.
Seen look() {
  Seen seen;
  IUnknown* running = nullptr;
  seen.active = GetActiveObject(VRQ::CLSID_VRQLink, nullptr, &running);
  CLSID clsid{};
  seen.progId = CLSIDFromProgID(L"VRQ.VRQLink", &clsid);
  IUnknown* made = nullptr;
  seen.created = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&made));
  seen.createdIsAnother = made != nullptr && made != running;
  if (made != nullptr) made->Release();
  if (running != nullptr) running->Release();
  return seen;
}

HRESULT activeAfterwards() {
  IUnknown* running = nullptr;
  const HRESULT hr = GetActiveObject(VRQ::CLSID_VRQLink, nullptr, &running);
  if (running != nullptr) running->Release();
  return hr;
}

TEST_F(AppTest, StartedByTheUserTheClientPublishesItsObjectButServesNoCreation) {
  Seen seen;
  run({}, [&seen] { seen = look(); });
  ASSERT_TRUE(started_);
  EXPECT_EQ(S_OK, seen.active);
  EXPECT_EQ(S_OK, seen.progId);  // the registration was written
  EXPECT_EQ(REGDB_E_CLASSNOTREG, seen.created);
  BSTR progId = nullptr;
  EXPECT_EQ(S_OK, ProgIDFromCLSID(VRQ::CLSID_VRQLink, &progId));
  EXPECT_EQ(std::wstring(L"VRQ.VRQLink"), progId != nullptr ? std::wstring(progId) : std::wstring());
  SysFreeString(progId);
  EXPECT_EQ(MK_E_UNAVAILABLE, activeAfterwards());
}

TEST_F(AppTest, StartedForEmbeddingTheClientServesOneCreationThroughItsFactory) {
  // The class was registered before, as the installation does.
  run({L"-Register"});
  endRun();
  for (const wchar_t* option : {L"-Embedding", L"/automation"}) {
    SCOPED_TRACE(std::string(option, option + std::wcslen(option)));
    Seen seen;
    Seen again;
    run({option}, [&] {
      seen = look();
      again = look();
    });
    ASSERT_TRUE(started_);
    EXPECT_EQ(S_OK, seen.active);
    EXPECT_EQ(S_OK, seen.created);
    EXPECT_TRUE(seen.createdIsAnother);
    // Multi-instance: a further creation would need another copy.
    EXPECT_EQ(REGDB_E_CLASSNOTREG, again.created);
    EXPECT_EQ(MK_E_UNAVAILABLE, activeAfterwards());
    endRun();
  }
}

TEST_F(AppTest, TheRegisterOptionWritesTheRegistrationAndEnds) {
  run({L"-Register"});
  EXPECT_FALSE(started_);
  EXPECT_EQ("the option Register was given", app_->stopReason());
  CLSID clsid{};
  EXPECT_EQ(S_OK, CLSIDFromProgID(L"VRQ.VRQLink", &clsid));
  EXPECT_EQ(VRQ::CLSID_VRQLink, clsid);
  EXPECT_EQ(MK_E_UNAVAILABLE, activeAfterwards());
}

}  // namespace
}  // namespace VRQTest
