#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/callback.h"

// A list of callbacks per event, called in registration order. A callback is an operation on an
// object, so two registrations are equal when they name the same member function of the same
// object (see Callback): `add` can skip one already there and `remove` can find it. A listener
// whose life is over (a component whose node is destroyed) is skipped and dropped.
//
//   ListenerList<std::int64_t> moneyListeners;
//   moneyListeners.add(*this, &StartDialog::OnUpdateProfile);
//   moneyListeners.notify(balance);
template <class... Args>
class ListenerList {
 public:
  using Listener = Callback<Args...>;

  // Appends the listener unless an equal one is registered; true when it was appended.
  bool add(Listener listener) {
    if (!listener || contains(listener)) return false;
    entries_.push_back(std::move(listener));
    return true;
  }
  template <class T, class C>
  bool add(T& object, void (C::*method)(Args...)) {
    return add(Listener(object, method));
  }

  // Appends the listener even when an equal one is registered (it is then called twice).
  void append(Listener listener) {
    if (listener) entries_.push_back(std::move(listener));
  }
  template <class T, class C>
  void append(T& object, void (C::*method)(Args...)) {
    append(Listener(object, method));
  }

  // Removes the first equal listener; true when there was one.
  bool remove(const Listener& listener) {
    auto found = std::find(entries_.begin(), entries_.end(), listener);
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
  }
  template <class T, class C>
  bool remove(T& object, void (C::*method)(Args...)) {
    return remove(Listener(object, method));
  }

  bool contains(const Listener& listener) const {
    return std::find(entries_.begin(), entries_.end(), listener) != entries_.end();
  }
  template <class T, class C>
  bool contains(T& object, void (C::*method)(Args...)) const {
    return contains(Listener(object, method));
  }

  // Calls every live listener in registration order. Listeners may add or remove listeners
  // while they are called; the call goes to those registered when it began.
  template <class... CallArgs>
  void notify(CallArgs&&... args) {
    const std::vector<Listener> snapshot = entries_;
    bool sawDead = false;
    for (const Listener& listener : snapshot) {
      if (!listener(args...)) sawDead = true;
    }
    if (sawDead) std::erase_if(entries_, [](const Listener& listener) { return !listener; });
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

 private:
  std::vector<Listener> entries_;
};
