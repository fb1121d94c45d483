#pragma once
// The game's sound effects by kind. Each renderer is deterministic in its
// arguments; `variant` is the number at the end of a file name (1, 2, ...).
#include <string>

#include "sound/Synth.h"

namespace sound {

// People: a scream when scared, a dying cry and fall. `voice` is the word
// in the file name ("Man", "Girl", "Zombie", ...); an unknown word still
// gets a voice of its own, derived from the word.
Signal Scream(const std::string& voice, int variant);
Signal Death(const std::string& voice, int variant);

// The ghost's abilities ("Boo", "Wail", "Chains", "Fling", "Possess", ...).
Signal GhostSound(const std::string& action, int variant);

// Scare traps ("Armour", "Bathtub", "Chandelier", "MusicBox", "Portrait",
// "Wardrobe", ...).
Signal TrapSound(const std::string& kind, int variant);

// Anything else a catalogue names: a short eerie sting drawn from the name.
Signal MysterySound(const std::string& name);

// The fixed sounds of the interface and the game's moments.
Signal InterfaceAccept();
Signal InterfaceCancel();
Signal InterfaceSelect();
Signal InterfaceWellDone();
Signal InterfaceWrong();
Signal AudioTest();
Signal LevelUp();
Signal LoseJingle();

// The four music loops, in stereo; each is exactly one loop long, its end
// running seamlessly into its start.
StereoSignal CalmTheme();
StereoSignal TerrorTheme(int level);  // 1, 2, 3

}  // namespace sound
