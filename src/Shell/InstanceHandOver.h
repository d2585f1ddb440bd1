#pragma once
// The running instance's side of a later start: the later start's command
// line arrives on the hand-over socket's thread and is answered on the
// user-interface thread (the thread that called listen), which is where
// windows can be brought to the front. A later start that finds no answer in
// time takes the instance for one that cannot come forward.

#include <kernel/base.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VRQ {

class InstanceHandOver {
 public:
  using Receiver = std::function<bool(const std::vector<std::wstring>& arguments)>;

  explicit InstanceHandOver(Receiver onUiThread);
  ~InstanceHandOver();
  InstanceHandOver(const InstanceHandOver&) = delete;
  InstanceHandOver& operator=(const InstanceHandOver&) = delete;

  bool listen(const std::wstring& name);

  // The later start's side: hands `arguments` to the instance listening
  // under `name`; true when it brought a window of its own to the front.
  static bool handOver(const std::wstring& name, const std::vector<std::wstring>& arguments);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace VRQ
