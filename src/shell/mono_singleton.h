#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "base/log.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/scene.h"

// A singleton type names itself for the lookup's log lines.
template <class T>
concept NamedSingleton = requires {
  { T::typeName() } -> std::convertible_to<std::string_view>;
};

// The base of the scene's managers: one registered instance per type T, found in the scene and
// reachable from anywhere through `T::Instance()`.
//
//   class SoundManager : public MonoSingleton<SoundManager> {
//    public:
//     static constexpr std::string_view typeName() { return "SoundManager"; }
//   };
//
// A type that overrides `onCreated` replaces the base's creation handler (so it is registered
// by its first lookup); one that overrides `onQuit` calls `MonoSingleton<T>::onQuit()`.
// The registration reads as empty once the registered object is destroyed.
//
// A lookup never makes an instance: a manager the scene lacks is a wiring mistake, reported as
// an error line naming it, and the caller gets null. After the application has been told to
// quit the lack is expected (everything shuts down) and only warned about. Hooks that run then
// (deactivation, destruction, quit) use `Find()`, which never looks in the scene.
template <class T>
class MonoSingleton : public Behaviour {
 public:
  static T* Instance() {
    static_assert(NamedSingleton<T>, "a MonoSingleton type needs a static typeName()");
    if (T* registered = m_Instance.get()) return registered;

    const std::string name(T::typeName());
    Engine* engine = Engine::current();
    if (engine == nullptr) {
      logging::error("No instance of {}: there is no engine", name);
      return nullptr;
    }
    if (T* found = engine->scene().template findActive<T>()) registerInstance(*found);
    if (m_Instance) return m_Instance.get();
    if (engine->quitNotified()) {
      logging::warning("No instance of {} after the quit notice", name);
    } else {
      logging::error("No instance of {}: none is in the scene", name);
    }
    return nullptr;
  }

  // The registered instance, or null: never looks in the scene, never creates one.
  static T* Find() { return m_Instance.get(); }

  // Called once when an instance is registered.
  virtual void Init() {}

 protected:
  // The base creation handler: register this object when none is; a surplus one stays alive,
  // unregistered.
  void onCreated() override {
    if (!m_Instance) registerInstance(static_cast<T&>(*this));
  }
  void onQuit() override { m_Instance = Ref<T>(); }

 private:
  static void registerInstance(T& instance) {
    m_Instance = Ref<T>(&instance);
    instance.Init();
  }

  static inline Ref<T> m_Instance;
};
