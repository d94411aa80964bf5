#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/log.h"
#include "engine/component.h"
#include "engine/node.h"

// The one way the engine stores game code to call later (button clicks, tween completions,
// listener lists, a message box's confirming action). A callback knows whose life it depends on
// and does nothing once that life is over, so a handler that names a screen object whose node
// was destroyed can never reach freed memory.
//
//   button.addOnClick(Callback<>(*this, &BaseMainHub::OnClickRePlay));   // a member
//   tweens().moveLocalY(text, 100, 1.5f,
//                       {.onComplete = Callback<>::tied(text, [&text] { text.destroy(); })});
//   Callback<bool> onChange = Callback<bool>::unowned([](bool) {});      // no life to watch
//
// Forms:
// - a member function of a component: called only while the component's node exists;
// - a function tied to a component's or a node's life: the same rule, for lambdas;
// - `unowned`, a function (or a member of a plain object) with no life to watch: for tests and
//   tools, and only where there is no screen object behind the call.
// An empty callback (default-made) calls nothing. `operator()` says whether it called.
//
// Equality: two member callbacks are equal when they name the same member of the same object;
// a function callback equals its own copies only; two empty callbacks are equal.
template <class... Args>
class Callback {
 public:
  Callback() = default;

  // A member function of a component. A component not yet on a node (inside its constructor)
  // has no life to watch: the binding is refused with an error line and stays empty.
  template <class T, class C>
  requires std::derived_from<T, Component> && std::derived_from<T, C> Callback(
      T& object, void (C::*method)(Args...)) {
    bindMember<C>(object, object, method);
  }
  template <class T, class C>
  requires std::derived_from<T, Component> && std::derived_from<T, C> Callback(
      const T& object, void (C::*method)(Args...) const) {
    bindMember<const C>(object, object, method);
  }

  // A function called only while `owner` (a component's node, or the node) exists.
  template <class Fn>
  requires std::invocable<Fn&, Args...>
  static Callback tied(const Component& owner, Fn fn) {
    Callback callback;
    if (!owner.hasNode()) {
      logging::error("A callback cannot be tied to a component that is not on a node yet");
      return callback;
    }
    callback.life_ = NodeRef(&owner.node());
    callback.watched_ = true;
    callback.target_ = std::make_shared<Function<Fn>>(std::move(fn));
    return callback;
  }
  template <class Fn>
  requires std::invocable<Fn&, Args...>
  static Callback tied(Node& owner, Fn fn) {
    Callback callback;
    callback.life_ = owner.ref();
    callback.watched_ = true;
    callback.target_ = std::make_shared<Function<Fn>>(std::move(fn));
    return callback;
  }

  // A function with no life to watch; whatever it captures must outlive every call.
  template <class Fn>
  requires std::invocable<Fn&, Args...>
  static Callback unowned(Fn fn) {
    Callback callback;
    callback.target_ = std::make_shared<Function<Fn>>(std::move(fn));
    return callback;
  }
  // A member of a plain object (not a component), which must outlive every call.
  template <class T, class C>
  requires std::derived_from<T, C>
  static Callback unowned(T& object, void (C::*method)(Args...)) {
    Callback callback;
    callback.target_ = std::make_shared<Member<C>>(object, method);
    return callback;
  }

  // Calls the function when its life is not over; true when it called.
  template <class... CallArgs>
  bool operator()(CallArgs&&... args) const {
    if (!alive()) return false;
    target_->call(std::forward<CallArgs>(args)...);
    return true;
  }

  // Whether a call would reach anything: set, and its life not over.
  bool alive() const { return target_ != nullptr && (!watched_ || static_cast<bool>(life_)); }
  explicit operator bool() const { return alive(); }

  friend bool operator==(const Callback& a, const Callback& b) {
    if (a.target_ == b.target_) return true;
    return a.target_ && b.target_ && a.target_->same(*b.target_);
  }

 private:
  struct Target {
    virtual ~Target() = default;
    virtual void call(Args... args) const = 0;
    virtual bool same(const Target& other) const = 0;
  };
  template <class C>
  struct Member final : Target {
    using Method =
        std::conditional_t<std::is_const_v<C>, void (C::*)(Args...) const, void (C::*)(Args...)>;
    Member(C& target, Method m) : object(&target), method(m) {}
    void call(Args... args) const override { (object->*method)(std::forward<Args>(args)...); }
    bool same(const Target& other) const override {
      const auto* member = dynamic_cast<const Member*>(&other);
      return member != nullptr && member->object == object && member->method == method;
    }
    C* object;
    Method method;
  };
  template <class Fn>
  struct Function final : Target {
    explicit Function(Fn f) : fn(std::move(f)) {}
    void call(Args... args) const override { fn(std::forward<Args>(args)...); }
    bool same(const Target&) const override { return false; }  // only its own copies
    mutable Fn fn;
  };

  template <class C, class T, class Method>
  void bindMember(const Component& component, T& object, Method method) {
    if (!component.hasNode()) {
      logging::error("A callback cannot be bound to a component that is not on a node yet");
      return;
    }
    life_ = NodeRef(&component.node());
    watched_ = true;
    target_ = std::make_shared<Member<C>>(object, method);
  }

  std::shared_ptr<const Target> target_;
  NodeRef life_;
  bool watched_ = false;
};
