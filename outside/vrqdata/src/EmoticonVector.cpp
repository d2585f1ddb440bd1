/*
 * Loads the emoticon table from a tab-separated UTF-8 text file and looks entries up by position
 * or id. A load parses into a local vector without holding the lock and moves it into place at the
 * end, so a reader sees either the old list or the new one, not a half-read one. The default file
 * is found through the skin path and the standard theme name.
 */
#include "vrqdata/EmoticonVector.h"
#include "Misc/Runtime.h"

#include <fstream>
#include <set>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserIntfPrefs.h"

namespace VRQ {
namespace Data {
namespace {

// Empty fields are kept, so a line with three tabs always gives four fields, and an empty string
// gives one empty field.
std::vector<std::wstring> splitTabs(const std::wstring& line) {
  std::vector<std::wstring> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find(L'\t', start);
    fields.push_back(line.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start));
    if (tab == std::wstring::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

EmoticonVector& EmoticonVector::instance() {
  return VRQ::Misc::Runtime::current().object<EmoticonVector>([] { return new EmoticonVector; });
}

bool EmoticonVector::populate() {
  return populate(PreferencesManager::instance().getSkinFilesPath() + UserIntfPrefs::standardThemeName_ +
                  L"/default/emoticons.txt");
}

bool EmoticonVector::populate(const std::wstring& file) {
  std::vector<Emoticon> read;
  std::ifstream in(toCurrentCodePage(file));
  if (!in) {
    VRQ_TRACE_ERROR("Emoticons: cannot read " << toCurrentCodePage(file));
  } else {
    std::set<std::wstring> ids;
    std::set<std::wstring> codes;
    std::string bytes;
    for (int number = 1; std::getline(in, bytes); ++number) {
      // With CRLF line ends a '\r' can be left here; it would otherwise become part of the last
      // field.
      if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
      if (bytes.empty() || bytes[0] == '#') continue;
      const std::vector<std::wstring> fields = splitTabs(fromUtf8(bytes));
      // The checks run left to right, so the sets take in nothing from a line with a wrong field
      // count or an empty key. A line that repeats an id or code already taken is skipped.
      if (fields.size() != 4 || fields[0].empty() || fields[1].empty() || !ids.insert(fields[0]).second ||
          !codes.insert(fields[1]).second) {
        VRQ_TRACE_ERROR("Emoticons: line " << number << " of " << toCurrentCodePage(file) << " skipped");
        continue;
      }
      // The file has the id first and the code second, while the struct takes them the other way
      // round.
      read.push_back(Emoticon{fields[1], fields[0], fields[2], fields[3]});
    }
  }
  // A file that cannot be opened or has no usable line gives false and still replaces the old list
  // with an empty one.
  const bool ok = !read.empty();
  std::lock_guard<std::mutex> lock(mutex_);
  emoticons_ = std::move(read);
  return ok;
}

std::size_t EmoticonVector::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return emoticons_.size();
}

EmoticonVector::Emoticon EmoticonVector::at(std::size_t index) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // An index past the end gives a default entry. The result is a copy, so a later load does not
  // affect it.
  return index < emoticons_.size() ? emoticons_[index] : Emoticon();
}

const EmoticonVector::Emoticon* EmoticonVector::findByStringId(const std::wstring& id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Emoticon& emoticon : emoticons_) {
    if (emoticon.id == id) return &emoticon;
  }
  return nullptr;
}

}  // namespace Data
}  // namespace VRQ
