#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/node.h"

// A list of callbacks per event, called in registration order. A callback is an operation on an
// object, so two registrations are equal when they name the same member function of the same
// object: `add` can skip one already there and `remove` can find it, which a bare
// std::function cannot do. A listener that is a component is skipped (and dropped) once its
// node is destroyed.
//
//   ListenerList<std::int64_t> moneyListeners;
//   moneyListeners.add(*this, &StartDialog::OnUpdateProfile);
//   moneyListeners.notify(balance);
template <class... Args>
class ListenerList {
 public:
  // Appends the listener unless an equal one is registered; true when it was appended.
  template <class T>
  bool add(T& object, void (T::*method)(Args...)) {
    if (contains(object, method)) return false;
    append(object, method);
    return true;
  }
  // Appends the listener even when an equal one is registered (it is then called twice).
  template <class T>
  void append(T& object, void (T::*method)(Args...)) {
    entries_.push_back(std::make_shared<Member<T>>(object, method));
  }
  // Appends a callback that no other registration equals (it cannot be removed on its own).
  void append(std::function<void(Args...)> callback) {
    entries_.push_back(std::make_shared<Plain>(std::move(callback)));
  }
  // Removes the first equal listener; true when there was one.
  template <class T>
  bool remove(T& object, void (T::*method)(Args...)) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->same(&object, typeid(T), &method)) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  template <class T>
  bool contains(T& object, void (T::*method)(Args...)) const {
    for (const auto& entry : entries_) {
      if (entry->same(&object, typeid(T), &method)) return true;
    }
    return false;
  }

  // Calls every live listener in registration order. Listeners may add or remove listeners
  // while they are called; the call goes to those registered when it began.
  template <class... CallArgs>
  void notify(CallArgs&&... args) {
    const auto snapshot = entries_;
    bool sawDead = false;
    for (const auto& entry : snapshot) {
      if (entry->alive()) {
        entry->call(args...);
      } else {
        sawDead = true;
      }
    }
    if (sawDead) std::erase_if(entries_, [](const auto& entry) { return !entry->alive(); });
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    virtual ~Entry() = default;
    virtual bool same(const void* object, const std::type_info& type, const void* method) const {
      (void)object, (void)type, (void)method;
      return false;
    }
    virtual bool alive() const { return true; }
    virtual void call(Args... args) const = 0;
  };
  template <class T>
  struct Member : Entry {
    using Method = void (T::*)(Args...);
    Member(T& target, Method m) : object(&target), method(m) {
      if constexpr (std::is_base_of_v<Component, T>) {
        if (target.hasNode()) {
          life = NodeRef(&target.node());
          watched = true;
        }
      }
    }
    bool same(const void* other, const std::type_info& type,
              const void* otherMethod) const override {
      return other == object && type == typeid(T) &&
             *static_cast<const Method*>(otherMethod) == method;
    }
    bool alive() const override { return !watched || static_cast<bool>(life); }
    void call(Args... args) const override { (object->*method)(args...); }
    T* object;
    Method method;
    NodeRef life;
    bool watched = false;
  };
  struct Plain : Entry {
    explicit Plain(std::function<void(Args...)> f) : callback(std::move(f)) {}
    void call(Args... args) const override {
      if (callback) callback(args...);
    }
    std::function<void(Args...)> callback;
  };

  std::vector<std::shared_ptr<Entry>> entries_;
};
