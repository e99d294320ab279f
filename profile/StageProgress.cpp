/*
 * Keeps the highest stage reached in one key plus shadow copies shifted by offsets. Reads go
 * through ViewMaxStage, and a stage clear compares against its result before rewriting the whole
 * set.
 */
#include "profile/StageProgress.h"

#include "platform/store/Store.h"
#include "profile/ProfileKeys.h"

namespace profile {

using kp::Store;

MaxStageView ViewMaxStage() {
  MaxStageView v;
  v.present = Store::HasKey(kMaxStageKey);
  if (!v.present) return v;
  v.stored = Store::GetInt(kMaxStageKey);
  v.shadowsAgree = true;
  for (size_t i = 0; i < kMaxStageShadowKeys.size(); ++i) {
    const char* key = kMaxStageShadowKeys[i];
    // Widened before the subtraction, so a stored value near the int limit cannot overflow.
    long long decoded = static_cast<long long>(Store::GetInt(key)) - kMaxStageShadowOffsets[i];
    if (!Store::HasKey(key) || decoded != v.stored) v.shadowsAgree = false;
  }
  v.trusted = v.shadowsAgree ? v.stored : 1;
  return v;
}

int TrustedMaxStage() { return ViewMaxStage().trusted; }

void WriteMaxStage(int stage) {
  Store::SetInt(kMaxStageKey, stage);
  for (size_t i = 0; i < kMaxStageShadowKeys.size(); ++i)
    Store::SetInt(kMaxStageShadowKeys[i],
                  static_cast<int>(static_cast<long long>(stage) + kMaxStageShadowOffsets[i]));
}

bool UpdateMaxStageAtStageClear(int currentStage) {
  // With nothing stored the comparison is against 1, so clearing stage 1 writes nothing and
  // clearing stage 2 makes the first write.
  if (currentStage <= TrustedMaxStage()) return false;
  WriteMaxStage(currentStage);
  return true;
}

}  // namespace profile
