/*
 * Checks two ways of building text: FormatMessageW with a va_list, a fixed buffer or the system's
 * messages, and the winfmt functions, which take a list of typed arguments. Small helpers turn
 * ordinary C++ arguments into the form each one expects and return a std::wstring to compare. The
 * typed functions also report through a flag whether the format fitted its arguments, and they
 * still produce text when it did not.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include <kernel/typedformat.h>
#include <kernel/errors.h>
#include <kernel/formatmessage.h>

namespace {

std::wstring formatMessage(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  LPWSTR buffer = nullptr;
  // With ALLOCATE_BUFFER the function allocates the text and stores its address through this
  // parameter, hence the cast of a pointer to a pointer. The caller owns the result and frees it
  // with LocalFree, after the copy into out.
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, format, 0, 0,
                                 reinterpret_cast<LPWSTR>(&buffer), 0, &args);
  va_end(args);
  std::wstring out = buffer ? std::wstring(buffer, n) : std::wstring(L"<failed>");
  LocalFree(buffer);
  return out;
}

template <class... Args>
std::wstring printfTyped(const std::wstring& format, bool* matched, const Args&... args) {
  // The extra Arg(0) keeps the array from being empty when no arguments are given, which C++ does
  // not allow. It is not counted in sizeof...(Args), so a conversion cannot use it up by mistake.
  const winfmt::Arg list[] = {winfmt::Arg(args)..., winfmt::Arg(0)};
  return winfmt::formatPrintf(format, list, sizeof...(Args), matched);
}

template <class... Args>
std::wstring insertsTyped(const std::wstring& format, bool* matched, const Args&... args) {
  const winfmt::Arg list[] = {winfmt::Arg(args)..., winfmt::Arg(0)};
  return winfmt::formatInserts(format, list, sizeof...(Args), false, matched);
}

}  // namespace

TEST(FormatMessage, InsertsFromAnArgumentList) {
  EXPECT_EQ(formatMessage(L"%1 called %2", L"Ann", L"Bob"), L"Ann called Bob");
  EXPECT_EQ(formatMessage(L"%2 before %1", L"one", L"two"), L"two before one");
  EXPECT_EQ(formatMessage(L"%1!d! of %2!d!: %3", 3, 10, L"done"), L"3 of 10: done");
  // The part between exclamation marks is a printf format: 2.25 with 5.1f becomes 2.2 padded to
  // five places, -4s pads on the right, and 255 with 04X gives 00FF.
  EXPECT_EQ(formatMessage(L"[%1!5.1f!] [%2!-4s!] [%3!04X!]", 2.25, L"ab", 255), L"[  2.2] [ab  ] [00FF]");
  EXPECT_EQ(formatMessage(L"%1!S! and %1!S!", "narrow"), L"narrow and narrow");
  // %n becomes a CR LF pair and %t a tab, while %0 ends the message, so " never" is dropped.
  EXPECT_EQ(formatMessage(L"100%% sure%nnext%tline%0 never"), L"100% sure\r\nnext\tline");
}

TEST(FormatMessage, FixedBufferAndIgnoredInserts) {
  // Eight characters include the closing zero: "%1 ok" takes 5 + 1 and fits, "much too long" needs
  // 13 + 1 and fails without being cut.
  wchar_t buffer[8];
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS, L"%1 ok", 0, 0, buffer, 8,
                           nullptr),
            5u);
  EXPECT_EQ(std::wstring(buffer), L"%1 ok");
  SetLastError(0);
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS, L"much too long", 0, 0,
                           buffer, 8, nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 5, 0, buffer, 8, nullptr), 0u);
}

TEST(TypedFormat, PrintfConversionsOfMatchingArguments) {
  struct Case {
    std::wstring expected;
    std::wstring actual;
  };
  bool matched = false;
  // Some cases depend on details: -1 with %u is read as 32 bits, %5.2s cuts "abc" to "ab" before
  // padding it to five, and %*d takes 4 as the width and 7 as the value. %S converts narrow UTF-8
  // text.
  const Case cases[] = {
      {L"7 items", printfTyped(L"%d items", &matched, 7)},
      {L"[  -42] [-42  ] [+42]", printfTyped(L"[%5d] [%-5d] [%+d]", &matched, -42, -42, 42)},
      {L"ff FF 0x1f 17", printfTyped(L"%x %X %#x %o", &matched, 255, 255u, 31, 15)},
      {L"4294967295", printfTyped(L"%u", &matched, -1)},
      {L"9000000000 9000000000", printfTyped(L"%lld %I64d", &matched, 9000000000LL, 9000000000LL)},
      {L"3.14 1.500000e+00", printfTyped(L"%.2f %e", &matched, 3.14159, 1.5)},
      {L"wide, narrow \u00E9", printfTyped(L"%s, %S", &matched, L"wide", "narrow \xC3\xA9")},
      {L"[   ab] [abc]", printfTyped(L"[%5.2s] [%ls]", &matched, std::wstring(L"abc"), std::wstring(L"abc"))},
      {L"x\u20AC", printfTyped(L"%c%c", &matched, 'x', L'\u20AC')},
      {L"[   7]", printfTyped(L"[%*d]", &matched, 4, 7)},
      {L"50%", printfTyped(L"%d%%", &matched, 50)},
      {L"(null)", printfTyped(L"%s", &matched, static_cast<const wchar_t*>(nullptr))},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(TypedFormat, FormatsThatDoNotFitTheirArgumentsAreSafe) {
  struct Case {
    std::wstring expected;
    std::wstring actual;
    bool matched;
  };
  // One flag for each call: the first six formats must all report a mismatch, and m[6] belongs to
  // the width check after the loop.
  bool m[7] = {};
  const Case cases[] = {
      // A number where text is asked for (and the reverse) prints the argument as it is.
      {L"count 12", printfTyped(L"count %s", &m[0], 12), m[0]},
      {L"name Bob", printfTyped(L"name %d", &m[1], L"Bob"), m[1]},
      // Conversions without an argument stay as written.
      {L"a %s and %d", printfTyped(L"a %s and %d", &m[2]), m[2]},
      {L"1 then %s", printfTyped(L"%d then %s", &m[3], 1), m[3]},
      // "%n" would write through its argument: never obeyed.
      {L"x%ny", printfTyped(L"x%ny", &m[4], 5), m[4]},
      {L"odd %y and %", printfTyped(L"odd %y and %", &m[5]), m[5]},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.actual, c.expected);
  }
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(m[i]) << i;
  // A huge width is limited rather than obeyed.
  EXPECT_LE(printfTyped(L"%2000000000s", &m[6], L"ok").size(), 4096u);
}

TEST(TypedFormat, InsertsOfTypedArguments) {
  bool matched = false;
  EXPECT_EQ(insertsTyped(L"%1 has %2!d! new", &matched, L"Ann", 3), L"Ann has 3 new");
  EXPECT_TRUE(matched);
  // There is no third argument, so %3 stays as written and the flag turns false.
  EXPECT_EQ(insertsTyped(L"%1 and %3", &matched, L"one", L"two"), L"one and %3");
  EXPECT_FALSE(matched);
  EXPECT_EQ(insertsTyped(L"%1!d!", &matched, L"text"), L"text");
  EXPECT_FALSE(matched);
  // A width taken from the arguments is not supported in an insert, so the whole insert is left as
  // it was.
  EXPECT_EQ(insertsTyped(L"%1!*d!", &matched, 3), L"%1!*d!");
  EXPECT_FALSE(matched);
  // Both digits belong to the number: read as %1 followed by a 2, this would give "12 of twelve".
  EXPECT_EQ(insertsTyped(L"%12 of twelve", &matched, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, L"twelve"),
            L"twelve of twelve");
}

TEST(FormatMessage, SystemTextsOfTheErrorsThePlatformReports) {
  wchar_t buffer[128] = {};
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, 5, 1033,
                                      buffer, 128, nullptr);
  // The system text ends with CR LF, and the returned length counts both.
  EXPECT_EQ(std::wstring(buffer, length), L"Access denied.\r\n");
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0x7FFF1234, 0, buffer, 128, nullptr), 0u);
  EXPECT_EQ(GetLastError(), 317u);
  // Code 5 was found with language 1033 above; with 1031 it fails, and with a different error from
  // an unknown code.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 5, 1031, buffer, 128, nullptr), 0u);
  EXPECT_EQ(GetLastError(), 1815u);
}
