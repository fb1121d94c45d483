#pragma once
// Where the game's rules earn achievements. The fear, spawning and
// reputation code call these at the moments named below; everything about
// the service stays behind UnlockAchievement.

// Trait scares since the program started (trap scares do not count). Not
// saved: the hundred must be reached within one run.
extern int ScareCount;

// A visitor suffered a trait scare. Counts it, then unlocks the hundred
// scares once the count is 100 or more, and the achievement of the
// visitor's trait (police, exorcist, reporter, ghost hunter), if any.
// `trait` is the visitor type's Trait number.
void CountTraitScare(int trait);

// A visitor came out of the woods: Gilda and Vivian have achievements.
void UnlockForSpawnedVisitor(int trait);

// The reputation check raised the level to `newLevel`.
void UnlockForReputationLevel(int newLevel);
