#include "vrqmisc/NumberText.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace VRQ {

bool stringToDouble(const std::string& text, double* value) {
  if (value == nullptr) return false;
  // The shape text and the ini files always use "."; the user's locale must
  // not change what a line means.
  static locale_t cLocale = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double read = cLocale != static_cast<locale_t>(0) ? ::strtod_l(begin, &end, cLocale) : std::strtod(begin, &end);
  *value = read;
  return end != begin && *end == '\0' && errno == 0 && std::isfinite(read);
}

}  // namespace VRQ
