/*
 * Runs the timed loop that tops up the coin field and offers two ways to take a coin off it. Start
 * schedules CheckSpawnCount, which starts the routine; the routine reads CoinCounter, announces
 * through ScreenLogger and asks the spawner for the missing coins. It does not raise the count
 * itself, so spawned coins have to be counted through scene events.
 */
#include "Objects/Coin/CoinMaintainer.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "Common/Utils/ScreenLogger.h"
#include "Objects/Coin/Coin.h"
#include "Objects/Coin/CoinCounter.h"
#include "Objects/Coin/CoinSpawner.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"

namespace Objects::Coin {

namespace {

// A number of seconds as its shortest decimal text: 60, 120, 90.5.
std::string SecondsText(float seconds) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), seconds);
  // to_chars writes no terminating zero, so the end pointer marks where the text stops.
  return std::string(buffer, result.ptr);
}

void Toast(const std::string& text) {
  if (ScreenLogger* logger = ScreenLogger::Instance()) logger->LogText(text);
}

}  // namespace

void CoinMaintainer::Awake() { _coinCounter = GetComponent<CoinCounter>(); }

void CoinMaintainer::Start() {
  Invoke("CheckSpawnCount", secondsBeforeCheckNotify, [this] { CheckSpawnCount(); });
}

void CoinMaintainer::OnDisable() {
  CancelInvoke("CheckSpawnCount");
  StopAllRoutines();
}

void CoinMaintainer::CheckSpawnCount() { StartRoutine(CheckSpawnCountRoutine()); }

engine::Routine CoinMaintainer::CheckSpawnCountRoutine() {
  size_t i = 0;
  for (;;) {
    // Checked in every round, before the list is indexed, because the list is public and can
    // change during the waits.
    if (countToMaintainList.empty()) throw engine::ArgumentOutOfRangeError("CoinMaintainer: countToMaintainList is empty");
    countToMaintain = countToMaintainList[i];
    // With an interval of 60 the first threshold waits 60 s, the second 120 s and the sixth 360 s.
    const float wait = checkInterval * static_cast<float>(i + 1);
    Toast(SecondsText(wait) + "s后金币少于 " + std::to_string(countToMaintain) + " 将降下金币雨！");
    co_await engine::Wait::Seconds(wait);
    if (_coinCounter->currentCoinCount >= countToMaintain) continue;

    Toast("现场金币少于" + std::to_string(countToMaintain) + ",填充中...");
    co_await engine::Wait::Seconds(kSecondsBeforeRainNotify);
    Toast(std::to_string(kSecondsBeforeRain) + "s 后将降落金币雨！");
    const float rainWait = static_cast<float>(kSecondsBeforeRain);
    co_await engine::Wait::Seconds(rainWait);
    if (!spawner) throw engine::MissingReferenceError("CoinMaintainer: the coin spawner is gone; no rain");
    // The count is read afresh after the two notice waits: with a threshold of 188, 150 coins at
    // the check and 160 now, 28 are requested.
    spawner->SpawnAlot(countToMaintain - _coinCounter->currentCoinCount);
    i = std::min(i + 1, countToMaintainList.size() - 1);
  }
}

void CoinMaintainer::Recycle(engine::GameObject* target) {
  if (!target || !target->GetComponent<Coin>()) return;
  engine::Pool::Despawn(target);
}

void CoinMaintainer::DestroyIt(engine::GameObject* target) {
  Coin* coin = target ? target->GetComponent<Coin>() : nullptr;
  if (!coin) return;
  // Comes after the Coin test, so that other objects do not lower the count.
  _coinCounter->DecreaseCoinCount();
  coin->DespawnSilently();
}

}  // namespace Objects::Coin
