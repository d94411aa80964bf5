#pragma once

#include <any>
#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/component.h"
#include "engine/node.h"

// What an opener hands a dialog: nothing, or one value of any copyable type. The dialog keeps it
// until its next opening, longer than the opener may live, so a pointer to a screen object (a
// component or a node) is kept with a handle to its node and reads as null once that node is
// gone; any other raw pointer is refused when compiling, as nothing could tell when it dangles.
// A string literal is kept as a std::string.
//
//   DialogData none;                                 // "GUI/Setting"
//   DialogData resume = true;                        // "GUI/Start"
//   DialogData day = 3;                              // "GUI/DailyReward"
//   DialogData seat = static_cast<BaseHub*>(&hub);   // get<BaseHub*>(): null once it is gone
class DialogData {
 public:
  DialogData() = default;

  template <class Value>
  requires(!std::same_as<std::remove_cvref_t<Value>, DialogData>)
      DialogData(Value&& value) {  // NOLINT: openers pass the value itself
    store(std::forward<Value>(value));
  }

  bool hasValue() const { return value_.has_value(); }

  // The value, when it is a T; a pointer to a screen object that is gone reads as null.
  template <class T>
  std::optional<T> get() const {
    using Stored = StoredType<T>;
    const auto* found = std::any_cast<Stored>(&value_);
    if (found == nullptr) return std::nullopt;
    if constexpr (std::is_pointer_v<T>) {
      if (!life_) return T(nullptr);
    }
    return T(*found);
  }

  // Whether the value is a pointer to a screen object that is gone.
  bool namesObjectGone() const { return watched_ && !life_; }

  // A readable name of the value's type ("bool", "int", "std::string"), or "nothing".
  std::string typeName() const;

 private:
  // What a value of type T is kept as: pointers without const, strings as std::string.
  template <class T>
  using StoredType =
      std::conditional_t<std::is_pointer_v<T>, std::remove_cv_t<std::remove_pointer_t<T>>*,
                         std::remove_cv_t<T>>;

  template <class Value>
  void store(Value&& value) {
    using Plain = std::decay_t<Value>;
    if constexpr (std::is_same_v<Plain, const char*> || std::is_same_v<Plain, char*>) {
      value_ = std::string(value);
    } else if constexpr (std::is_pointer_v<Plain>) {
      using Object = std::remove_cv_t<std::remove_pointer_t<Plain>>;
      static_assert(std::derived_from<Object, Component> || std::is_same_v<Object, Node>,
                    "A dialog keeps its data after the call: pass a value, or a pointer to a "
                    "component or a node (watched), never another raw pointer");
      auto* object = const_cast<Object*>(value);
      value_ = object;
      watched_ = object != nullptr;
      if constexpr (std::is_same_v<Object, Node>) {
        life_ = NodeRef(object);
      } else {
        life_ = NodeRef(object != nullptr ? &object->node() : nullptr);
      }
    } else {
      value_ = Plain(std::forward<Value>(value));
    }
  }

  std::any value_;
  NodeRef life_;          // the node a pointer value depends on
  bool watched_ = false;  // the value is a pointer to a screen object
};

// A readable name of a type, for log lines.
std::string readableTypeName(const std::type_info& type);
