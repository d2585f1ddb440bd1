#pragma once
// The request stamps of the pending list: ISO 8601 times as the service
// writes them, read leniently, shown as a local date and aged in days.

#include <cstdint>
#include <ctime>
#include <string>

namespace VRQ {
namespace UI {

// A local calendar time.
struct RequestTime {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Reads a stamp such as "2011-03-05T10:20:30Z" or "...+02:00"; a stamp with
// a zone designator is turned into the machine's local time. False for a
// stamp that is not "date T time", whose date is not 8 digits once the
// dashes go, or whose fields are out of range.
bool parseRequestTime(const std::wstring& text, RequestTime& time);

// The local time in seconds since 1970; 0 for a year before 1900.
std::int64_t requestTimeToSeconds(const RequestTime& time);

// The date of the stamp, "dd/mm/yyyy" in local time; the stamp as it came
// when it cannot be read.
std::wstring requestDateText(const std::wstring& stamp);

// Whether a request with this stamp is more than `days` whole days old at
// `now`; a stamp that cannot be read never expires.
bool isRequestOlderThan(const std::wstring& stamp, int days, std::time_t now);

}  // namespace UI
}  // namespace VRQ
