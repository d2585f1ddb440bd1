/*
 * Stores a list's column order and column widths as short texts of integers in the preferences.
 * Each record's own key goes under a prefix, "Order:" or "Width:", so both kinds can share one key
 * without clashing. The getters fill the record they are given and return false, with its numbers
 * untouched, when nothing is stored or the text doesn't parse.
 */
#include "vrqdata/ColumnPrefs.h"

#include <sstream>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {
namespace {

// The stored key: the record's key under a prefix that says what it holds.
std::string storedKey(const char* kind, const std::wstring& key) { return kind + toUtf8(key); }

// Integers separated by blanks; false when anything else is there.
bool readInts(const std::string& text, std::vector<int>& values) {
  std::istringstream in(text);
  std::vector<int> read;
  int value = 0;
  while (in >> value) read.push_back(value);
  // Reading "3 1 x" stops at the x before the end and fails; "3 1 2" runs to the end and passes.
  // An empty text passes as an empty list.
  if (!in.eof()) return false;
  // Assigned only now, so a failed read leaves the caller's values as they were.
  values = std::move(read);
  return true;
}

std::string writeInts(const std::vector<int>& values) {
  std::string text;
  // The blank goes before every number but the first: {3, 1, 2} becomes "3 1 2".
  for (int value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
  return text;
}

}  // namespace

bool ColumnPrefs::getColOrder(ColOrder& record) const {
  const std::string key = storedKey("Order:", record.key);
  if (!has(key.c_str())) return false;
  return readInts(getNarrow(key.c_str(), std::string()), record.order);
}

void ColumnPrefs::setColOrder(const ColOrder& record) {
  setNarrow(storedKey("Order:", record.key).c_str(), writeInts(record.order));
}

bool ColumnPrefs::getColData(ColData& record) const {
  const std::string key = storedKey("Width:", record.key);
  if (!has(key.c_str())) return false;
  std::vector<int> values;
  if (!readInts(getNarrow(key.c_str(), std::string()), values) || values.size() != 2) return false;
  // The positions must match the order in which setColData writes the two numbers.
  record.width = values[0];
  record.gridWidth = values[1];
  return true;
}

void ColumnPrefs::setColData(const ColData& record) {
  setNarrow(storedKey("Width:", record.key).c_str(), writeInts({record.width, record.gridWidth}));
}

}  // namespace Data
}  // namespace VRQ
