#pragma once
// The controller's three notification lists. Each owns its functors, calls
// them in the order they were added, and deletes them with itself.

#include <memory>
#include <vector>

namespace VRQ {
namespace Controller {

template <typename... Args>
class WhiteboardDelegate {
 public:
  class Functor {
   public:
    virtual ~Functor() = default;
    virtual void operator()(Args... args) = 0;
  };

  // Binds an object and one of its members.
  template <class T>
  class TFunctor : public Functor {
   public:
    TFunctor(T* object, void (T::*member)(Args...)) : object_(object), member_(member) {}
    void operator()(Args... args) override { (object_->*member_)(args...); }

   private:
    T* object_;
    void (T::*member_)(Args...);
  };

  WhiteboardDelegate() = default;
  WhiteboardDelegate(const WhiteboardDelegate&) = delete;
  WhiteboardDelegate& operator=(const WhiteboardDelegate&) = delete;

  // Takes ownership.
  void add(Functor* functor) { functors_.emplace_back(functor); }
  void fire(Args... args) {
    for (const auto& functor : functors_) (*functor)(args...);
  }
  bool empty() const { return functors_.empty(); }
  // Deletes every functor.
  void clear() { functors_.clear(); }

 private:
  std::vector<std::unique_ptr<Functor>> functors_;
};

class ModelChangedDelegate : public WhiteboardDelegate<> {};
class TextRequestDelegate : public WhiteboardDelegate<> {};
class BkColorChangeDelegate : public WhiteboardDelegate<int, int, int> {};

}  // namespace Controller
}  // namespace VRQ
