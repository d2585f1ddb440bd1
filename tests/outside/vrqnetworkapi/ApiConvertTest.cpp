#include <gtest/gtest.h>

#include "ApiConvert.h"

namespace apiconvert {
namespace {

using VRQ::ClientAPI::apiSipMessage;

// An event's SIP message never carries credentials: the header lines of a
// digest response go, whatever their case; every other line stays.
TEST(ApiConvert, SipMessagesLoseTheirCredentials) {
  const std::pair<const char*, const wchar_t*> cases[] = {
      {"INVITE sip:b@x SIP/2.0\r\nCall-ID: 1\r\nAuthorization: Digest response=\"abc\"\r\nCSeq: 2 INVITE",
       L"INVITE sip:b@x SIP/2.0\r\nCall-ID: 1\r\nCSeq: 2 INVITE"},
      {"REGISTER sip:x SIP/2.0\r\nproxy-authorization: Digest username=\"a\", response=\"f00\"\r\nTo: <sip:a@x>",
       L"REGISTER sip:x SIP/2.0\r\nTo: <sip:a@x>"},
      {"MESSAGE sip:b@x SIP/2.0\r\nCall-ID: 2\r\n\r\nbody", L"MESSAGE sip:b@x SIP/2.0\r\nCall-ID: 2\r\n\r\nbody"},
      {"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(apiSipMessage(c.first), c.second) << c.first;
}

}  // namespace
}  // namespace apiconvert
