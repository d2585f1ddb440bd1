#pragma once
// A control's skin properties by name: one short scan per property in place
// of a chain of name comparisons, which every element of a skin went through
// for each of its properties. The names are told apart by length first and
// are kept side by side with their handlers, so a look-up reads one small
// block and chases no pointer. A control keeps its table as a function-local
// static of its setProperty, whose handlers (captureless lambdas written
// there) may then reach its private members. A getProperty's table hands
// its handlers the value to fill (PropertyTable<Owner, std::wstring&>).

#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace VRQ {
namespace UI {

// What a setProperty's handlers are given, and what a getProperty's fill.
using PropertyValue = const std::wstring&;
using PropertyResult = std::wstring&;

template <class Owner, class Value = const std::wstring&>
class PropertyTable {
 public:
  using Handler = void (*)(Owner& owner, const std::wstring& name, Value value);

  // The names are literals: the table keeps pointers to them.
  PropertyTable(std::initializer_list<std::pair<const wchar_t*, Handler>> entries) {
    entries_.reserve(entries.size());
    for (const auto& entry : entries) entries_.push_back(Entry{std::wcslen(entry.first), entry.first, entry.second});
    // By length, the earlier of two equal names first, each length's names
    // found from where they begin.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.length < b.length; });
    for (size_t length = 0, i = 0; length <= kLongest; ++length) {
      while (i < entries_.size() && entries_[i].length < length) ++i;
      firstOfLength_[length] = i;
    }
  }

  // False, with nothing done, for a name the table does not hold.
  bool dispatch(Owner& owner, const std::wstring& name, Value value) const {
    const size_t length = name.size();
    if (length >= kLongest) return dispatchLong(owner, name, value);
    for (size_t i = firstOfLength_[length]; i < firstOfLength_[length + 1]; ++i) {
      const Entry& entry = entries_[i];
      // Names of one length mostly differ at an end: those are told apart
      // without calling out for the whole compare.
      if (length != 0 && (entry.name[0] != name[0] || entry.name[length - 1] != name[length - 1])) continue;
      if (std::wmemcmp(entry.name, name.data(), length) != 0) continue;
      entry.handler(owner, name, value);
      return true;
    }
    return false;
  }

 private:
  struct Entry {
    size_t length;
    const wchar_t* name;
    Handler handler;
  };
  static constexpr size_t kLongest = 31;

  bool dispatchLong(Owner& owner, const std::wstring& name, Value value) const {
    for (size_t i = firstOfLength_[kLongest]; i < entries_.size(); ++i) {
      const Entry& entry = entries_[i];
      if (entry.length != name.size() || std::wmemcmp(entry.name, name.data(), name.size()) != 0) continue;
      entry.handler(owner, name, value);
      return true;
    }
    return false;
  }

  std::vector<Entry> entries_;
  size_t firstOfLength_[kLongest + 1] = {};
};

}  // namespace UI
}  // namespace VRQ
