#include <gtest/gtest.h>

#include <string>

#include <kernel/hresult.h>
#include <kernel/shlwapi.h>

namespace {

std::wstring escape(const std::wstring& url, DWORD flags) {
  wchar_t buffer[256];
  DWORD size = 256;
  const HRESULT hr = UrlEscapeW(url.c_str(), buffer, &size, flags);
  if (hr != S_OK) return L"<failed>";
  EXPECT_EQ(size, std::wstring(buffer).size());
  return buffer;
}

// The path, or "<E_INVALIDARG>" and the like when refused.
std::wstring pathFromUrl(const std::wstring& url) {
  wchar_t buffer[MAX_PATH];
  DWORD size = MAX_PATH;
  const HRESULT hr = PathCreateFromUrlW(url.c_str(), buffer, &size, 0);
  if (hr == E_INVALIDARG) return L"<E_INVALIDARG>";
  if (hr != S_OK) return L"<other>";
  return std::wstring(buffer, size);
}

}  // namespace

TEST(Shlwapi, UrlEscapeOfASegment) {
  const DWORD segment = URL_ESCAPE_SEGMENT_ONLY | URL_ESCAPE_PERCENT;
  struct Case {
    std::wstring url;
    DWORD flags;
    std::wstring escaped;
  };
  const Case cases[] = {
      {L"a b", segment, L"a%20b"},
      {L"50%/x?y#z", segment, L"50%25%2Fx%3Fy%23z"},
      {L"50%/x?y#z", 0, L"50%/x?y#z"},                       // no percent flag; the query is left alone
      {L"/a b/c d?e f", 0, L"/a%20b/c%20d?e f"},             // the path is escaped, the query is not
      {L"<\"{|}^`[]\\>", segment, L"%3C%22%7B%7C%7D%5E%60%5B%5D%5C%3E"},
      {L"caf\u00E9", segment, L"caf\u00E9"},
      {L"caf\u00E9", segment | URL_ESCAPE_AS_UTF8, L"caf%C3%A9"},
      {L"a b%c", URL_ESCAPE_SPACES_ONLY, L"a%20b%c"},
      {L"safe-._~", segment, L"safe-._~"},
  };
  for (const Case& c : cases) EXPECT_EQ(escape(c.url, c.flags), c.escaped) << c.url;
}

TEST(Shlwapi, UrlEscapeAsksForALargerBuffer) {
  const std::wstring url(40, L' ');
  wchar_t small[64];
  DWORD size = 64;
  EXPECT_EQ(UrlEscapeW(url.c_str(), small, &size, URL_ESCAPE_SEGMENT_ONLY), E_POINTER);
  EXPECT_EQ(size, 121u) << "three characters per blank and the terminating zero";
  std::wstring big(size, L'\0');
  EXPECT_EQ(UrlEscapeW(url.c_str(), big.data(), &size, URL_ESCAPE_SEGMENT_ONLY), S_OK);
  EXPECT_EQ(size, 120u);
}

TEST(Shlwapi, UrlTests) {
  struct Case {
    const wchar_t* text;
    bool url;
    bool file;
    bool opaque;
  };
  const Case cases[] = {
      {L"http://example.com/x", true, false, false},
      {L"FILE:///tmp/a", true, true, false},
      {L"mailto:a@b.c", true, false, true},
      {L"C:\\dir\\file.txt", false, false, false},  // a drive letter is not a scheme
      {L"/home/user/file", false, false, false},
      {L"no scheme here", false, false, false},
      {L"", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathIsURLW(c.text) != FALSE, c.url) << c.text;
    EXPECT_EQ(UrlIsW(c.text, URLIS_URL) != FALSE, c.url) << c.text;
    EXPECT_EQ(UrlIsW(c.text, URLIS_FILEURL) != FALSE, c.file) << c.text;
    EXPECT_EQ(UrlIsW(c.text, URLIS_OPAQUE) != FALSE, c.opaque) << c.text;
  }
  EXPECT_TRUE(UrlIsW(L"http://h/p?q=1", URLIS_HASQUERY));
  EXPECT_FALSE(UrlIsW(L"http://h/p", URLIS_HASQUERY));
}

TEST(Shlwapi, PathCreateFromUrl) {
  struct Case {
    std::wstring url;
    std::wstring path;
  };
  const Case cases[] = {
      {L"file:///home/user/a%20b.txt", L"/home/user/a b.txt"},
      {L"file://localhost/tmp/x", L"/tmp/x"},
      {L"file:/tmp/one", L"/tmp/one"},
      {L"file:///tmp/caf%C3%A9", L"/tmp/caf\u00E9"},
      {L"file:///C:/Program%20Files/x.txt", L"C:\\Program Files\\x.txt"},
      {L"file:///C|/x", L"C:\\x"},
      {L"file://server/share/x", L"<E_INVALIDARG>"},
      {L"http://example.com/x", L"<E_INVALIDARG>"},
      {L"/tmp/plain", L"<E_INVALIDARG>"},
      {L"file:relative", L"<E_INVALIDARG>"},
  };
  for (const Case& c : cases) EXPECT_EQ(pathFromUrl(c.url), c.path) << c.url;
}
