#pragma once

class TLPlayer;

// The pending pig kill of the current round: who pays (victim), who is paid (killer), and
// the stake in points.
class TLPigKillInfo {
 public:
  TLPlayer* victim = nullptr;
  TLPlayer* killer = nullptr;
  float pigBase = 0;
  float cacheBase = 0;  // the current killer's bomb value, added to the stake if it is killed
  int multi = 1;
  bool isActive = false;

  void addPigBase(float value, TLPlayer* newVictim) {
    pigBase += value;
    victim = newVictim;
  }

  void killPig(TLPlayer* newKiller, float ratio) {
    if (victim == nullptr) return;
    isActive = true;
    if (killer != nullptr) {
      victim = killer;
      pigBase += cacheBase;
    }
    killer = newKiller;
    cacheBase = ratio;
  }

  void endTrace() { *this = TLPigKillInfo{}; }

  TLPlayer* getVictim() const { return victim; }
  void setVictim(TLPlayer* value) { victim = value; }
  TLPlayer* getKiller() const { return killer; }
  void setKiller(TLPlayer* value) { killer = value; }
  float getPigBase() const { return pigBase; }
  void setPigBase(float value) { pigBase = value; }
  int getMulti() const { return multi; }
  void setMulti(int value) { multi = value; }
  bool getIsActive() const { return isActive; }
  void setActive(bool value) { isActive = value; }
};
