#include <dlfcn.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <wininet.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "support/TestCertificate.h"

using VRQTest::Gate;
using VRQTest::HttpExchange;
using VRQTest::LoopbackHttpServer;
using VRQTest::TestCertificate;

namespace {

// One session, connection and request, closed at the end.
class Get {
 public:
  Get(std::uint16_t port, const wchar_t* object, DWORD flags = 0, const wchar_t* version = L"HTTP/1.1") {
    session = InternetOpenW(L"Quenby ", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    connection = InternetConnectW(session, L"127.0.0.1", port, L"", L"", INTERNET_SERVICE_HTTP, 0, 0);
    request = HttpOpenRequestW(connection, L"GET", object, version, L"", nullptr, flags, 0);
  }
  ~Get() {
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    InternetCloseHandle(session);
  }

  // 0 on success, else the error of the send.
  DWORD send() { return HttpSendRequestW(request, nullptr, 0, nullptr, 0) ? 0 : GetLastError(); }

  DWORD status() {
    DWORD code = 0;
    DWORD size = sizeof code;
    EXPECT_TRUE(HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code, &size, nullptr));
    return code;
  }

  std::string body(DWORD block = 7) {
    std::string out;
    std::vector<char> buffer(block);
    for (;;) {
      DWORD got = 0;
      if (!InternetReadFile(request, buffer.data(), block, &got)) {
        readError = GetLastError();
        break;
      }
      if (got == 0) break;
      out.append(buffer.data(), got);
    }
    return out;
  }

  void addSecurityFlags(DWORD bits) {
    DWORD flags = 0;
    DWORD size = sizeof flags;
    ASSERT_TRUE(InternetQueryOptionW(request, INTERNET_OPTION_SECURITY_FLAGS, &flags, &size));
    flags |= bits;
    ASSERT_TRUE(InternetSetOptionW(request, INTERNET_OPTION_SECURITY_FLAGS, &flags, sizeof flags));
  }

  HINTERNET session;
  HINTERNET connection;
  HINTERNET request;
  DWORD readError = 0;
};

std::wstring part(const wchar_t* p, DWORD n) { return p ? std::wstring(p, n) : std::wstring(); }

}  // namespace

TEST(Internet, CracksUrlsIntoTheirParts) {
  struct Case {
    const wchar_t* url;
    INTERNET_SCHEME scheme;
    const wchar_t* host;
    INTERNET_PORT port;
    const wchar_t* user;
    const wchar_t* password;
    const wchar_t* path;
    const wchar_t* extra;
  };
  const std::vector<Case> cases = {
      {L"http://example.com/a/b.png", INTERNET_SCHEME_HTTP, L"example.com", 80, L"", L"", L"/a/b.png", L""},
      {L"https://example.com", INTERNET_SCHEME_HTTPS, L"example.com", 443, L"", L"", L"", L""},
      {L"http://127.0.0.1:8080/p?x=1&y=2#frag", INTERNET_SCHEME_HTTP, L"127.0.0.1", 8080, L"", L"", L"/p",
       L"?x=1&y=2#frag"},
      {L"http://joe:secret@host:81/x", INTERNET_SCHEME_HTTP, L"host", 81, L"joe", L"secret", L"/x", L""},
      {L"http://[::1]:9000/v6", INTERNET_SCHEME_HTTP, L"[::1]", 9000, L"", L"", L"/v6", L""},
      {L"file:///tmp/photo.png", INTERNET_SCHEME_FILE, L"", 0, L"", L"", L"/tmp/photo.png", L""},
  };
  for (const Case& c : cases) {
    URL_COMPONENTSW u{};
    u.dwStructSize = sizeof u;
    u.dwSchemeLength = u.dwHostNameLength = u.dwUserNameLength = u.dwPasswordLength = u.dwUrlPathLength =
        u.dwExtraInfoLength = 1;
    ASSERT_TRUE(InternetCrackUrlW(c.url, 0, 0, &u)) << GetLastError();
    EXPECT_EQ(u.nScheme, c.scheme);
    EXPECT_EQ(part(u.lpszHostName, u.dwHostNameLength), c.host);
    EXPECT_EQ(u.nPort, c.port);
    EXPECT_EQ(part(u.lpszUserName, u.dwUserNameLength), c.user);
    EXPECT_EQ(part(u.lpszPassword, u.dwPasswordLength), c.password);
    EXPECT_EQ(part(u.lpszUrlPath, u.dwUrlPathLength), c.path);
    EXPECT_EQ(part(u.lpszExtraInfo, u.dwExtraInfoLength), c.extra);
  }
  for (const wchar_t* bad : {L"no scheme", L"http://host:99999/", L"http://host:12a/", L"http:///path"}) {
    URL_COMPONENTSW u{};
    u.dwStructSize = sizeof u;
    u.dwHostNameLength = 1;
    EXPECT_FALSE(InternetCrackUrlW(bad, 0, 0, &u));
  }
}

TEST(Internet, CopiesPartsIntoBuffersOrSaysHowMuchIsNeeded) {
  wchar_t host[5];
  URL_COMPONENTSW u{};
  u.dwStructSize = sizeof u;
  u.lpszHostName = host;
  u.dwHostNameLength = 5;
  EXPECT_FALSE(InternetCrackUrlW(L"http://example.com/", 0, 0, &u));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  wchar_t bigger[32];
  u.lpszHostName = bigger;
  u.dwHostNameLength = 32;
  ASSERT_TRUE(InternetCrackUrlW(L"http://example.com/", 0, 0, &u));
  EXPECT_EQ(std::wstring(bigger), L"example.com");
  EXPECT_EQ(u.dwHostNameLength, 11u);
}

TEST(Internet, GetsStatusAndBodyInPieces) {
  const std::string body(40000, 'x');
  LoopbackHttpServer server([&](HttpExchange& x) {
    if (x.request().target == "/image.png")
      x.respond(200, body, "Content-Type: image/png\r\n");
    else if (x.request().target == "/empty")
      x.respond(200, "");
    else
      x.respond(404, "missing");
  });
  {
    Get get(server.port(), L"/image.png", INTERNET_FLAG_RELOAD, L"HTTP/1.0");
    ASSERT_EQ(get.send(), 0u);
    EXPECT_EQ(get.status(), 200u);
    wchar_t type[64];
    DWORD size = sizeof type;
    ASSERT_TRUE(HttpQueryInfoW(get.request, HTTP_QUERY_CONTENT_TYPE, type, &size, nullptr));
    EXPECT_EQ(std::wstring(type), L"image/png");
    EXPECT_EQ(get.body(16385), body);
  }
  {
    Get get(server.port(), L"/nothing-here");
    ASSERT_EQ(get.send(), 0u) << "an answer other than 200 is still a sent request";
    EXPECT_EQ(get.status(), 404u);
  }
  {
    Get get(server.port(), L"/empty");
    ASSERT_EQ(get.send(), 0u);
    EXPECT_EQ(get.body(), "");
    EXPECT_EQ(get.readError, 0u);
  }
  const std::vector<VRQTest::HttpRequest> seen = server.requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].version, "HTTP/1.0");
  EXPECT_EQ(seen[0].header("user-agent"), "Quenby");
  EXPECT_EQ(seen[0].header("cache-control"), "no-cache") << "a reload never takes a cached answer";
  EXPECT_EQ(seen[1].header("cache-control"), "");
}

TEST(Internet, ConnectionFailuresHaveTheirCodes) {
  std::uint16_t closedPort;
  {
    LoopbackHttpServer gone([](HttpExchange&) {});
    closedPort = gone.port();
  }
  Get get(closedPort, L"/");
  EXPECT_EQ(get.send(), static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT));
  DWORD error = 1;
  wchar_t text[256];
  DWORD length = 256;
  EXPECT_TRUE(InternetGetLastResponseInfoW(&error, text, &length));
  EXPECT_GT(length, 0u) << "the transport says why";
}

TEST(Internet, AReceiveTimeoutBoundsEachWait) {
  Gate release;
  LoopbackHttpServer server([&](HttpExchange& x) {
    x.sendHead(200, 10);
    x.send("12345");
    release.wait();
    x.send("67890");
  });
  Get get(server.port(), L"/slow");
  DWORD timeout = 200;
  ASSERT_TRUE(InternetSetOptionW(get.request, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout));
  ASSERT_EQ(get.send(), 0u);
  EXPECT_EQ(get.body(), "12345");
  EXPECT_EQ(get.readError, static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
  release.open();
}

TEST(Internet, NoHandleWaitsWithoutLimitByDefault) {
  LoopbackHttpServer server([](HttpExchange& x) { x.respond(200, "ok"); });
  Get get(server.port(), L"/");
  for (HINTERNET handle : {get.session, get.connection, get.request}) {
    for (DWORD option :
         {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
      SCOPED_TRACE(option);
      DWORD value = 0;
      DWORD size = sizeof value;
      ASSERT_TRUE(InternetQueryOptionW(handle, option, &value, &size));
      EXPECT_GT(value, 0u);
      EXPECT_LE(value, 60000u);
    }
  }
}

TEST(Internet, InjectedSendFailure) {
  LoopbackHttpServer server([](HttpExchange& x) { x.respond(200, "ok"); });
  int calls = 0;
  http::SendFaultHook previous = http::setSendFaultHook([&](const std::wstring& url) -> DWORD {
    EXPECT_NE(url.find(L"/flaky"), std::wstring::npos);
    return ++calls == 1 ? ERROR_FILE_NOT_FOUND : 0;
  });
  Get get(server.port(), L"/flaky");
  EXPECT_EQ(get.send(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(get.send(), 0u);
  EXPECT_EQ(get.body(), "ok");
  http::setSendFaultHook(previous);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST(Internet, RedirectsAreFollowedButNotIntoAnotherScheme) {
  LoopbackHttpServer server([](HttpExchange& x) {
    if (x.request().target == "/old")
      x.respond(302, "", "Location: /new\r\n");
    else if (x.request().target == "/secure")
      x.respond(302, "", "Location: https://127.0.0.1:1/\r\n");
    else
      x.respond(200, "moved here");
  });
  {
    Get get(server.port(), L"/old");
    ASSERT_EQ(get.send(), 0u);
    EXPECT_EQ(get.status(), 200u);
    EXPECT_EQ(get.body(), "moved here");
  }
  Get get(server.port(), L"/secure");
  EXPECT_EQ(get.send(), static_cast<DWORD>(ERROR_INTERNET_HTTP_TO_HTTPS_ON_REDIR));
}

TEST(Internet, CertificateProblemsHaveTheirCodesAndTheirFlagsAcceptThem) {
  struct Case {
    const char* subjectAltName;
    long notBefore;
    long notAfter;
    std::vector<std::pair<DWORD, DWORD>> steps;  // expected error, flag that accepts it
  };
  const std::vector<Case> cases = {
      {"IP:127.0.0.1", -3600, 86400, {{ERROR_INTERNET_INVALID_CA, SECURITY_FLAG_IGNORE_UNKNOWN_CA}}},
      {"DNS:elsewhere.test",
       -3600,
       86400,
       {{ERROR_INTERNET_INVALID_CA, SECURITY_FLAG_IGNORE_UNKNOWN_CA},
        {ERROR_INTERNET_SEC_CERT_CN_INVALID, SECURITY_FLAG_IGNORE_CERT_CN_INVALID}}},
      {"IP:127.0.0.1",
       -7200,
       -3600,
       {{ERROR_INTERNET_INVALID_CA, SECURITY_FLAG_IGNORE_UNKNOWN_CA},
        {ERROR_INTERNET_SEC_CERT_DATE_INVALID, SECURITY_FLAG_IGNORE_CERT_DATE_INVALID}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subjectAltName);
    std::unique_ptr<TestCertificate> cert = TestCertificate::selfSigned(c.subjectAltName, c.notBefore, c.notAfter);
    LoopbackHttpServer server([](HttpExchange& x) { x.respond(200, "secret page"); }, cert.get());
    Get get(server.port(), L"/", INTERNET_FLAG_SECURE);
    for (const auto& step : c.steps) {
      EXPECT_EQ(get.send(), step.first);
      get.addSecurityFlags(step.second);
    }
    ASSERT_EQ(get.send(), 0u);
    EXPECT_EQ(get.body(), "secret page");
    EXPECT_EQ(server.requests().size(), 1u) << "nothing was asked before the certificate was accepted";
  }
}

namespace {

bool libcurlInProcess() { return ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr; }

// libcurl and what it brings along (some 3 MB resident) come with the first
// session, not with the program. Run in a process of its own, where no
// earlier test has opened one.
TEST(InternetLibrary, LibcurlIsLoadedByTheFirstSessionNotWithTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool before = libcurlInProcess();
        HINTERNET session = InternetOpenW(L"Quenby ", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        const bool after = libcurlInProcess();
        if (session != nullptr) InternetCloseHandle(session);
        std::fprintf(stderr, "loaded before: %d, session: %d, loaded after: %d\n", before, session != nullptr, after);
        std::exit(!before && session != nullptr && after ? 0 : 1);
      },
      testing::ExitedWithCode(0), "loaded before: 0, session: 1, loaded after: 1");
}

}  // namespace
