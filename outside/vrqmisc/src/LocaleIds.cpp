#include "vrqmisc/LocaleIds.h"

namespace VRQ {

namespace {

struct LocaleId {
  int32_t lcid;
  const wchar_t* language;
  const wchar_t* country;
  const wchar_t* codePage;
};

// The locales of the product's translations and their neighbours.
const LocaleId kLocales[] = {
    {0x0401, L"ar", L"SA", L"1256"}, {0x0404, L"zh", L"TW", L"950"},  {0x0405, L"cs", L"CZ", L"1250"},
    {0x0406, L"da", L"DK", L"1252"}, {0x0407, L"de", L"DE", L"1252"}, {0x0408, L"el", L"GR", L"1253"},
    {0x0409, L"en", L"US", L"1252"}, {0x040A, L"es", L"ES", L"1252"}, {0x040B, L"fi", L"FI", L"1252"},
    {0x040C, L"fr", L"FR", L"1252"}, {0x040D, L"he", L"IL", L"1255"}, {0x040E, L"hu", L"HU", L"1250"},
    {0x0410, L"it", L"IT", L"1252"}, {0x0411, L"ja", L"JP", L"932"},  {0x0412, L"ko", L"KR", L"949"},
    {0x0413, L"nl", L"NL", L"1252"}, {0x0414, L"no", L"NO", L"1252"}, {0x0415, L"pl", L"PL", L"1250"},
    {0x0416, L"pt", L"BR", L"1252"}, {0x0419, L"ru", L"RU", L"1251"}, {0x041D, L"sv", L"SE", L"1252"},
    {0x041E, L"th", L"TH", L"874"},  {0x041F, L"tr", L"TR", L"1254"}, {0x0804, L"zh", L"CN", L"936"},
    {0x0807, L"de", L"CH", L"1252"}, {0x0809, L"en", L"GB", L"1252"}, {0x080A, L"es", L"MX", L"1252"},
    {0x080C, L"fr", L"BE", L"1252"}, {0x0810, L"it", L"CH", L"1252"}, {0x0813, L"nl", L"BE", L"1252"},
    {0x0816, L"pt", L"PT", L"1252"}, {0x0C07, L"de", L"AT", L"1252"}, {0x0C09, L"en", L"AU", L"1252"},
    {0x0C0A, L"es", L"ES", L"1252"}, {0x0C0C, L"fr", L"CA", L"1252"}, {0x1009, L"en", L"CA", L"1252"},
    {0x100C, L"fr", L"CH", L"1252"}, {0x1409, L"en", L"NZ", L"1252"}, {0x1809, L"en", L"IE", L"1252"},
};

std::wstring field(int32_t lcid, const wchar_t* LocaleId::*part) {
  for (const LocaleId& l : kLocales) {
    if (l.lcid == lcid) return l.*part;
  }
  return std::wstring();
}

}  // namespace

std::wstring lcidToLanguageCode(int32_t lcid) { return field(lcid, &LocaleId::language); }

std::wstring lcidToCountryName(int32_t lcid) { return field(lcid, &LocaleId::country); }

std::wstring lcidToCodePage(int32_t lcid) { return field(lcid, &LocaleId::codePage); }

}  // namespace VRQ
