/*
 * Starts a run from a checkpoint tile by filling a purchase record from the tile's stage and the
 * stored play count, then handing it to the checkpoint helpers together with the stars label.
 * Registration also declares the scene objects and clips needed.
 */
#include "menus/StartSceneFromCheckpoint.h"

#include "menus/PopUpParts.h"
#include "platform/store/Store.h"
#include "profile/StoreKeys.h"

KP_REGISTER(StartSceneFromCheckpoint) {
  t.CheckedField("startingStage", &StartSceneFromCheckpoint::startingStage,
                 [](int v) { return v >= 1 ? "" : "must be 1 or more"; });
  t.Op("ContinueFromStage", &StartSceneFromCheckpoint::ContinueFromStage);
  t.Op("DisableCheckpointButtons", &StartSceneFromCheckpoint::DisableCheckpointButtons);
  t.NeedsObject(checkpoint::kStarsLabelName);
  t.NeedsObject(checkpoint::kGridName);
  t.NeedsClip(checkpoint::kStarsHolderPath, checkpoint::kNoStarsState);
  t.NeedsClip(checkpoint::kDoorsPath, checkpoint::kDoorsState);
}

void StartSceneFromCheckpoint::ContinueFromStage() {
  checkpoint::Purchase p;
  p.stage = startingStage;
  p.numberOfPlays = kp::Store::GetInt(profile::kNumOfPlaysKey);
  p.bosses = checkpoint::BossTierOfStage(startingStage);
  // Passed by address, so the purchase, moneyCounter and StarFromStage all work on the same shared
  // value.
  p.minimalLevel = &Menus().startSceneFromCheckpoint.minimalLevel;
  checkpoint::BuyStart(*this, popups::TextOf(checkpoint::kStarsLabelName), p);
}

kp::Routine StartSceneFromCheckpoint::moneyCounter(int kolicina) {
  return checkpoint::MoneyCounter(popups::TextOf(checkpoint::kStarsLabelName), kolicina,
                                  &Menus().startSceneFromCheckpoint.minimalLevel);
}
