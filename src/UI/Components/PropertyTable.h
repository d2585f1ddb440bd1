#pragma once
// A control's skin properties by name: one hashed look-up per property in
// place of a chain of name comparisons, which every element of a skin went
// through for each of its properties. A control keeps its table as a
// function-local static of its setProperty, whose handlers (captureless
// lambdas written there) may then reach its private members.

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

namespace VRQ {
namespace UI {

template <class Owner>
class PropertyTable {
 public:
  using Handler = void (*)(Owner& owner, const std::wstring& name, const std::wstring& value);

  PropertyTable(std::initializer_list<std::pair<const wchar_t*, Handler>> entries) {
    handlers_.reserve(entries.size());
    for (const auto& entry : entries) handlers_.emplace(entry.first, entry.second);
  }

  // False, with nothing done, for a name the table does not hold.
  bool dispatch(Owner& owner, const std::wstring& name, const std::wstring& value) const {
    auto found = handlers_.find(name);
    if (found == handlers_.end()) return false;
    found->second(owner, name, value);
    return true;
  }

 private:
  std::unordered_map<std::wstring, Handler> handlers_;
};

}  // namespace UI
}  // namespace VRQ
