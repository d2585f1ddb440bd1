/*
 * Checks the small text helpers for addresses, phone numbers, XML and word wrap with literal
 * inputs, then two classes that depend on the system. The connectivity tests feed a hand-made
 * interface list to the manager and run its queue by hand, so the moment at which a listener is
 * told can be checked. Two further connectivity tests use the real system. The last test calls the
 * WinInet handler directly and watches the event that reports its answer.
 */
#include <gtest/gtest.h>
#include <wininet.h>

#include "support/ManualActionQueue.h"
#include "vrqmisc/IpConnectivityManager.h"
#include "vrqmisc/SipAddress.h"
#include "vrqmisc/TextWrap.h"
#include "vrqmisc/WinInetSecurityManager.h"

namespace {

TEST(SipAddress, SchemesAndParts) {
  EXPECT_EQ(L"sip:ann@example.com", VRQ::addSipUrlScheme(L"ann@example.com", 0));
  EXPECT_EQ(L"sips:ann@example.com", VRQ::addSipUrlScheme(L"ann@example.com", 1));
  EXPECT_EQ(L"tel:+123", VRQ::addSipUrlScheme(L"+123", 2));
  // A scheme already present wins over the protocol asked for and keeps its letter case: protocol
  // 1 does not turn SIP: into sips:.
  EXPECT_EQ(L"SIP:ann@x", VRQ::addSipUrlScheme(L"SIP:ann@x", 1));
  EXPECT_EQ(L"ann@x", VRQ::removeSipUrlScheme(L"sips:ann@x"));
  EXPECT_EQ(VRQ::SipProtocol::Sips, VRQ::getSipUrlScheme(L"SIPS:ann@x"));
  EXPECT_EQ(VRQ::SipProtocol::None, VRQ::getSipUrlScheme(L"ann@x"));
  EXPECT_EQ(L"tel:", VRQ::getWstringFromSipAddressProtocol(2, true));
  EXPECT_EQ(L"sip", VRQ::getWstringFromSipAddressProtocol(0, false));
  // Carries a port and a parameter, so the extractors have to cut both: the domain ends before
  // :5061. The flag of extractUserAtDomain tells whether the scheme is dropped.
  const std::wstring full = L"sip:ann@example.com:5061;transport=tls";
  EXPECT_EQ(L"ann", VRQ::extractUser(full));
  EXPECT_EQ(L"example.com", VRQ::extractDomain(full));
  EXPECT_EQ(L"ann@example.com", VRQ::extractUserAtDomain(full, true));
  EXPECT_EQ(L"sip:ann@example.com", VRQ::extractUserAtDomain(full, false));
  EXPECT_EQ(L"", VRQ::extractDomain(L"sip:ann"));
  EXPECT_TRUE(VRQ::equalsSipAddress(L"sip:Ann@Example.com:5060;x=1", L"ann@example.com"));
  EXPECT_FALSE(VRQ::equalsSipAddress(L"sip:ann@example.com", L"sip:bob@example.com"));
  // The phone-context sits in the user part, before the @. It goes from its semicolon up to the @,
  // and user=phone after the host stays.
  EXPECT_EQ(L"sip:+4930@example.com;user=phone",
            VRQ::removePhoneContext(L"sip:+4930;phone-context=+49@example.com;user=phone"));
}

TEST(PhoneNumbers, WhatCountsAsANumberAndItsNormalForm) {
  // The two answers are independent. "tel:abc" is a phone user by its scheme though abc is no
  // number, and user=phone does the same for ann. In "12+3" the plus is not in front, so it is
  // neither.
  const struct {
    const wchar_t* address;
    bool pstn;
    bool phoneUser;
  } cases[] = {
      {L"+49 (30) 123-45", true, true},
      {L"sip:5551234@example.com", true, true},
      {L"tel:abc", false, true},
      {L"sip:ann@example.com;user=phone", false, true},
      {L"sip:ann@example.com", false, false},
      {L"12+3", false, false},
      {L"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.pstn, VRQ::isPstnNumber(c.address)) << c.address;
    EXPECT_EQ(c.phoneUser, VRQ::isPhoneUser(c.address)) << c.address;
  }
  EXPECT_EQ(L"+493012345", VRQ::normalizePhoneNumber(L" +49 (30) 123-45 "));
  EXPECT_EQ(L"*86#", VRQ::normalizePhoneNumber(L"*86#"));
}

TEST(TextHelpers, XmlEntitiesDelimitersAndContaining) {
  EXPECT_EQ(L"<b> & \"q\" 'a'", VRQ::unEscapeXml(L"&lt;b&gt; &amp; &quot;q&quot; &apos;a&apos;", false));
  // The last argument switches numeric references on. With it off, &#65; stays as written; with it
  // on, it becomes A, while the malformed &#xZZ; and the unknown name are still left alone.
  EXPECT_EQ(L"&#65;", VRQ::unEscapeXml(L"&#65;", false));
  EXPECT_EQ(L"AB&#xZZ;&unknown;", VRQ::unEscapeXml(L"&#65;&#x42;&#xZZ;&unknown;", true));
  // Receive the positions of the two delimiters themselves: in a<b>c the < is at 1 and the > at 3.
  std::size_t first = 0, last = 0;
  ASSERT_TRUE(VRQ::findDelimiterPair(L"a<b>c", L'<', L'>', 0, first, last));
  EXPECT_EQ(1u, first);
  EXPECT_EQ(3u, last);
  EXPECT_FALSE(VRQ::findDelimiterPair(L"a<b", L'<', L'>', 0, first, last));
  EXPECT_TRUE(VRQ::stringContains(L"Sales Team", L"team"));
  EXPECT_FALSE(VRQ::stringContains(L"Sales", L"support"));
}

// "one two" is exactly 7 characters and still fits a width of 7. A word longer than the width is
// cut, ten letters at width 4 giving 4, 4 and 2. Width 0 means no wrapping, and breaks already in
// the text stay.
TEST(WordWrap, NoLineLongerThanTheWidth) {
  const struct {
    const wchar_t* text;
    int width;
    const wchar_t* wrapped;
  } cases[] = {
      {L"one two three", 7, L"one two\nthree"},
      {L"one two three", 0, L"one two three"},
      {L"abcdefghij", 4, L"abcd\nefgh\nij"},
      {L"keep\nbreaks here", 6, L"keep\nbreaks\nhere"},
      {L"", 5, L""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.wrapped, VRQ::wordWrapString(c.text, c.width)) << c.text;
}

// Counts the calls, so a test can tell one notification from two.
class Listener : public VRQ::IpConnectivityManager::IIpConnectivityEventHandler {
 public:
  void onRoutingInterfaceChanged() override { ++routing; }
  void onBestInterfaceChanged() override { ++best; }
  int routing = 0;
  int best = 0;
};

TEST(IpConnectivityManager, BestInterfaceAndItsChangesOnTheQueue) {
  using Interface = VRQ::IpConnectivityManager::Interface;
  std::vector<Interface> interfaces = {
      {L"lo", L"127.0.0.1", 65536, true, true, false},
      {L"eth1", L"10.0.0.5", 1400, true, false, false},
      {L"eth0", L"192.168.1.7", 1500, true, false, true},
  };
  VRQTest::ManualActionQueue queue;
  VRQ::IpConnectivityManager manager(&queue, false);  // only the test's interfaces change
  // Captured by reference: the edits to interfaces further down are seen the next time the manager
  // asks, without setting the source again.
  manager.setInterfaceSource([&] { return interfaces; });
  Listener listener;
  manager.ipConnectivityEventHandlers_.add(&listener);

  EXPECT_EQ(L"192.168.1.7", manager.getBestInterface());  // the default route's
  EXPECT_EQ(1400, manager.getMtuSizeForInterface(L"10.0.0.5"));
  // No entry has this address, yet the answer is a usable 1500 and not zero.
  EXPECT_EQ(1500, manager.getMtuSizeForInterface(L"1.2.3.4"));

  manager.updateBestInterface();
  EXPECT_EQ(0u, queue.runAll());  // unchanged: nothing told

  // With eth0 down, eth1 is the one left that is up and not loopback. The lo entry is up too but
  // must be passed over.
  interfaces[2].up = false;
  manager.updateBestInterface();
  EXPECT_EQ(0, listener.best);  // told on the queue's thread, not inside the call
  EXPECT_EQ(1u, queue.runAll());
  EXPECT_EQ(1, listener.best);
  EXPECT_EQ(L"10.0.0.5", manager.getBestInterface());

  manager.onSuspend();
  EXPECT_TRUE(manager.isSuspended());
  // Changed while suspended, so it is onResume that has to notice it. Only loopback is still up
  // then, which makes the best interface an empty string, and that counts as a second change.
  interfaces[1].up = false;
  manager.onResume();
  EXPECT_FALSE(manager.isSuspended());
  queue.runAll();
  EXPECT_EQ(2, listener.best);
  EXPECT_EQ(L"", manager.getBestInterface());
  // The listener is declared after the manager and so destroyed before it; without this the
  // manager would be left holding a pointer to a dead object.
  manager.ipConnectivityEventHandlers_.remove(&listener);
}

TEST(IpConnectivityManager, WatchingTheSystemStartsAndStops) {
  VRQTest::ManualActionQueue queue;
  VRQ::IpConnectivityManager manager(&queue);
  // Without the second constructor argument the manager is already watching once it is built.
  EXPECT_TRUE(manager.isMonitoring());
  manager.stopMonitoring();
  ASSERT_TRUE(manager.startMonitoring());
  EXPECT_TRUE(manager.isMonitoring());
  EXPECT_TRUE(manager.startMonitoring());  // once is enough
  manager.stopMonitoring();
  EXPECT_FALSE(manager.isMonitoring());
  ASSERT_TRUE(manager.startMonitoring());  // and the destructor stops it
}

TEST(IpConnectivityManager, TheSystemHasALoopbackInterface) {
  bool loopback = false;
  for (const auto& entry : VRQ::IpConnectivityManager::systemInterfaces()) loopback |= entry.loopback;
  EXPECT_TRUE(loopback);
}

TEST(WinInetSecurityManager, WithoutAPromptTheRequestIsDeclined) {
  VRQ::WinInetSecurityManager manager;
  // Manual reset and initially unsignalled. A successful wait does not clear it, which is why
  // ResetEvent is needed before the second request.
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  VRQ::WinInetAuthenticationEvent event{nullptr, done, ERROR_INTERNET_INVALID_CA};
  manager.authenticate(&event);
  EXPECT_EQ(static_cast<DWORD>(ERROR_CANCELLED), event.error);
  // A zero timeout only looks at the state, so the event must already be set when authenticate
  // returns, even for a declined request.
  EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(done, 0));

  DWORD asked = 0;
  // The prompt receives the error of the request, and its return value then replaces that error in
  // the event. Hence asked holds the certificate error while event.error ends as ERROR_SUCCESS.
  manager.setPrompt([&](HWND, HINTERNET, DWORD error) {
    asked = error;
    return static_cast<DWORD>(ERROR_SUCCESS);
  });
  ResetEvent(done);
  event.error = ERROR_INTERNET_SEC_CERT_DATE_INVALID;
  manager.authenticateImpl(&event, nullptr);
  EXPECT_EQ(static_cast<DWORD>(ERROR_INTERNET_SEC_CERT_DATE_INVALID), asked);
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), event.error);
  EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(done, 0));
  CloseHandle(done);
  EXPECT_EQ(static_cast<DWORD>(SECURITY_FLAG_IGNORE_UNKNOWN_CA),
            VRQ::WinInetSecurityManager::ignoreFlagFor(ERROR_INTERNET_INVALID_CA));
}

}  // namespace
