#include "world/LevelGenerator.h"

KP_REGISTER(LevelGenerator) {
  t.Field("terenaUPocetku", &LevelGenerator::terenaUPocetku);
  LevelGenerator::DescribeStageFlow(t);
}

void LevelGenerator::Awake() { SummoningBoss(); }
