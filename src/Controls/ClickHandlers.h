#pragma once
// The clicks a window answers that were bound where their buttons are made
// (createChildren's child(...).onClick). A bound click comes before the
// window's message map, as the map entry it stands for would have.

#include <afxwin.h>

#include <functional>
#include <unordered_map>
#include <utility>

namespace VRQ {
namespace UI {

class ClickHandlers {
 public:
  // A later binding of the same id replaces the earlier one.
  void bind(UINT id, std::function<void()> handler) { handlers_[id] = std::move(handler); }

  // True when `id`'s click (or a command of that id, which comes with the
  // same code) had a handler, which has run. A query for who would handle
  // it gets no answer here.
  bool dispatch(UINT id, int code, AFX_CMDHANDLERINFO* handlerInfo) const {
    if (handlerInfo != nullptr || code != BN_CLICKED) return false;
    const auto found = handlers_.find(id);
    if (found == handlers_.end()) return false;
    // A copy: the handler may close the window that holds the table.
    const std::function<void()> handler = found->second;
    handler();
    return true;
  }

 private:
  std::unordered_map<UINT, std::function<void()>> handlers_;
};

}  // namespace UI
}  // namespace VRQ
