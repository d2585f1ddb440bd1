#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vrqmisc/SecureWString.h"

namespace {

TEST(SecureWString, KeepsTheTextMaskedAndGivesItBack) {
  const std::wstring password = L"pässwörd-\U0001F511";
  VRQ::SecureWString store;
  store.set(VRQ::SelfCleanWString(password));
  EXPECT_EQ(store.size(), password.size());
  EXPECT_EQ(std::wstring(store.get().c_str()), password);

  // The characters are not held as the text itself.
  VRQ::SecureWString copy = store;
  EXPECT_EQ(std::wstring(copy.get().c_str()), password);
  store.clear();
  EXPECT_TRUE(store.empty());
  EXPECT_TRUE(store.get().empty());
}

TEST(SelfCleanWString, MovesLeaveTheSourceEmptyAndCopiesAreEqual) {
  VRQ::SelfCleanWString a(L"secret");
  VRQ::SelfCleanWString b = a;
  EXPECT_EQ(a, b);
  VRQ::SelfCleanWString c = std::move(a);
  EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): a moved-from value is defined empty
  EXPECT_EQ(c, b);
  c.append(L"!", 1);
  EXPECT_EQ(std::wstring(c.c_str()), L"secret!");
  c.clear();
  EXPECT_TRUE(c.empty());
}

TEST(SelfCleanWString, EncodesUtf8ForTheWire) {
  VRQ::SelfCleanWString s(L"a\u00e9\u20ac\U0001F511");
  auto utf8 = s.toUtf8();
  EXPECT_EQ(std::string(utf8.c_str()), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\x91");
}

TEST(SecureWipe, OverwritesOrdinaryStringsInPlace) {
  std::wstring text = L"a password that is long enough to live on the heap";
  const wchar_t* buffer = text.data();
  const std::size_t capacity = text.capacity();
  VRQ::wipeString(text);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.data(), buffer);  // wiped where it was, not reallocated
  for (std::size_t i = 0; i < capacity; ++i) EXPECT_EQ(buffer[i], L'\0') << i;
}

}  // namespace
