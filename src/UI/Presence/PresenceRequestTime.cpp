/*
 * Reads time stamps into local calendar fields and derives a date text and an age in days from
 * them. Both start with parseRequestTime, which converts a stamp with a zone to local time and
 * takes one without as local already, so requestTimeToSeconds can treat the result as local time
 * in either case. Callers get no error for an unreadable stamp: the date text returns it unchanged
 * and the age test answers false.
 */
#include "UI/Presence/PresenceRequestTime.h"

#include <cwchar>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace UI {

namespace {

std::wstring withoutAll(std::wstring text, wchar_t c) {
  std::wstring out;
  for (wchar_t ch : text)
    if (ch != c) out += ch;
  return out;
}

// The time piece before a zone designator, and the offset it gives.
void splitZone(std::wstring& time, const wchar_t* designator, int sign, int& offsetHours) {
  const std::vector<std::wstring> pieces = tokenizeString(time, designator);
  if (pieces.size() <= 1) return;
  time = pieces[0];
  // The sign is the opposite of the stamp's, since the offset is taken off to reach UTC: "+02"
  // gives -2. A sign of 0, as for Z, leaves the offset alone.
  if (sign != 0 && pieces[1].size() >= 2) {
    int hours = 0;
    if (std::swscanf(pieces[1].substr(0, 2).c_str(), L"%2d", &hours) == 1) offsetHours = sign * hours;
  }
}

bool inRange(const RequestTime& t) {
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour <= 23 &&
         t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

std::tm toTm(const RequestTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // A negative value lets the C library work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  return tm;
}

}  // namespace

bool parseRequestTime(const std::wstring& text, RequestTime& out) {
  const std::vector<std::wstring> pieces = tokenizeString(text, L"T");
  if (pieces.size() != 2) return false;
  RequestTime t;
  int offsetHours = 0;
  bool zone = false;
  if (!pieces[0].empty()) {
    const std::wstring date = withoutAll(pieces[0], L'-');
    if (date.size() != 8) return false;
    std::swscanf(date.c_str(), L"%4d%2d%2d", &t.year, &t.month, &t.day);
  }
  if (!pieces[1].empty()) {
    // For "2011-03-05T10:20:30+02:00" this leaves "102030+0200"; splitting at the plus gives
    // "102030" and an offset of -2, so the UTC time is 08:20:30.
    std::wstring time = withoutAll(pieces[1], L':');
    if (time.find(L'Z') != std::wstring::npos) {
      zone = true;
      splitZone(time, L"Z", 0, offsetHours);
    } else if (time.find(L'+') != std::wstring::npos) {
      zone = true;
      splitZone(time, L"+", -1, offsetHours);
    } else if (time.find(L'-') != std::wstring::npos) {
      zone = true;
      splitZone(time, L"-", 1, offsetHours);
    }
    const std::size_t dot = time.rfind(L'.');
    if (dot != std::wstring::npos) time.erase(dot);
    if (time.size() == 2) {
      std::swscanf(time.c_str(), L"%2d", &t.hour);
    } else if (time.size() == 4) {
      std::swscanf(time.c_str(), L"%2d%2d", &t.hour, &t.minute);
    } else if (time.size() == 6) {
      std::swscanf(time.c_str(), L"%2d%2d%2d", &t.hour, &t.minute, &t.second);
    }
  }
  // Fields out of range name no time: such a stamp is shown as it came.
  if (!inRange(t) || t.year < 0) return false;
  if (zone) {
    // The stamp in UTC, then in the machine's zone through the C library,
    // which also serves zones without daylight-saving rules.
    std::tm utc = toTm(t);
    // The hour may leave the range 0 to 23 here; timegm carries it into the date, so 01:00 at +02
    // becomes 23:00 of the day before.
    utc.tm_hour += offsetHours;
    utc.tm_isdst = 0;
    const std::time_t seconds = ::timegm(&utc);
    std::tm local{};
    if (seconds == static_cast<std::time_t>(-1) || ::localtime_r(&seconds, &local) == nullptr) return false;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
  }
  // Written only on success, so a failed parse leaves the caller's value as it was.
  out = t;
  return true;
}

std::int64_t requestTimeToSeconds(const RequestTime& time) {
  if (time.year < 1900) return 0;
  std::tm tm = toTm(time);
  return static_cast<std::int64_t>(std::mktime(&tm));
}

std::wstring requestDateText(const std::wstring& stamp) {
  RequestTime t;
  if (!parseRequestTime(stamp, t)) return stamp;
  const std::time_t seconds = static_cast<std::time_t>(requestTimeToSeconds(t));
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) return L"";
  wchar_t text[32] = {};
  if (std::wcsftime(text, sizeof text / sizeof text[0], L"%d/%m/%Y", &local) == 0) return L"";
  return text;
}

bool isRequestOlderThan(const std::wstring& stamp, int days, std::time_t now) {
  RequestTime t;
  if (!parseRequestTime(stamp, t)) return false;
  // The division drops a started day: with days at 7, an age of 7 days and 23 hours counts as 7
  // and is not older, while 8 full days are.
  const std::int64_t age = (static_cast<std::int64_t>(now) - requestTimeToSeconds(t)) / 86400;
  return age > days;
}

}  // namespace UI
}  // namespace VRQ
