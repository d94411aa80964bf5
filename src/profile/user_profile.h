#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/guarded.h"
#include "engine/listener_list.h"
#include "profile/user_model.h"
#include "shell/mono_singleton.h"

class Clock;
class Prefs;

// The one local user's account: the live record, its store ("KEY_USER" in the engine's
// preference store) and the screens that show the balance. Every change of the balance
// notifies the listeners, then saves the whole record in one write, so the store always holds
// the last balance.
//
//   UserProfile* profile = UserProfile::Instance();
//   profile->AddUpdateMoney(*this, &StartDialog::OnUpdateProfile);  // called at once
//   if (!profile->reduceMoney(GameDefine::MONEY_JOIN_TABLE)) ShowLackOfCoin();
//   if (profile->claimDailyReward(DailyReward::amountForDay(day))) ...;
//
// The first profile object becomes the persistent one and survives scene loads; a later copy
// (the scene loaded again) reads the stored record into its own fields and destroys itself.
class UserProfile : public MonoSingleton<UserProfile> {
 public:
  static constexpr std::string_view typeName() { return "UserProfile"; }
  static constexpr const char* KEY_USER = "KEY_USER";

  UserModel user;
  bool callonce = false;  // set on the profile that became the persistent one

  // Balance
  void addMoney(std::int64_t money);
  // False, changing nothing, when the balance would go below 0.
  bool reduceMoney(std::int64_t money);
  void setMoney(std::int64_t money);
  std::int64_t getMoney() const { return user.money; }

  // Balance listeners: the same operation on the same object is registered once. A new one is
  // called at once with the current balance.
  template <class T>
  void AddUpdateMoney(T& object, void (T::*callback)(std::int64_t));
  template <class T>
  void RemoveUpdateMoney(T& object, void (T::*callback)(std::int64_t));

  // The record
  void SaveUser();
  // Loads the stored record, or makes and saves a new user when there is none.
  void CreatUser();
  // Reads the stored record, judges the daily streak and notifies the listeners. A record that
  // cannot be read is kept aside under "KEY_USER.corrupt.<time>" and replaced.
  void LoadUser();

  // Daily reward
  // Judges the streak on the loaded record by the local days since the last claim.
  void CheckDailyReward();
  // Streak back to day 1, on offer, saved.
  void ResetDailyReward();
  // Stamps a claim now (nothing more on offer today), saved.
  void RewardDaily();
  // Pays the day's reward and stamps the claim in one save; false, paying nothing, when
  // nothing is on offer (already claimed).
  bool claimDailyReward(std::int64_t amount);

  // Loads the record when the profile is registered, so that a screen looking it up before
  // the profile's own creation still finds the stored balance.
  void Init() override;

 protected:
  void onCreated() override;

 private:
  Prefs& prefs() const;
  const Clock& clock() const;
  void loadOnce();
  void changeMoney(std::int64_t balance);
  void notifyMoney();
  void stampClaim();

  std::optional<ListenerList<std::int64_t>> callbackUpdateMoneys;
  bool loaded_ = false;
};

template <class T>
void UserProfile::AddUpdateMoney(T& object, void (T::*callback)(std::int64_t)) {
  if (!callbackUpdateMoneys) callbackUpdateMoneys.emplace();
  if (!callbackUpdateMoneys->add(object, callback)) return;
  guarded("A balance listener", node().name, [&] { (object.*callback)(user.money); });
}

template <class T>
void UserProfile::RemoveUpdateMoney(T& object, void (T::*callback)(std::int64_t)) {
  if (!callbackUpdateMoneys) callbackUpdateMoneys.emplace();
  callbackUpdateMoneys->remove(object, callback);
}
