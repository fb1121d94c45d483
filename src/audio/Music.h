#pragma once
// The background music follows the tension of the game: a calm track while
// things are quiet, three terror tracks as energy runs low or the public
// learns more than the house can hide. A change of track is a two-second
// cross-fade, after which the track holds for 300 ticks.
#include <string>

// 0 before the first start, then 1 "Music1.wav", 2 "Terror1.wav",
// 3 "Terror2.wav", 4 "Terror3.wav", 5 "Lose.wav".
extern int MusicState;

// The track file of a state; empty for 0 and anything out of range.
std::string MusicTrack(int state);

// Starts the music (the first call loads every track and plays without a
// fade) or cross-fades to the track of `state` (1-5). Does nothing while a
// cross-fade is busy. Answers the state the music is in afterwards.
int SetMusic(int state);

// Once a simulation sub-step: picks the track from energy and awareness.
// Nothing changes while a lesson runs.
void MusicStep();

// The game is lost: the music stops and the lose jingle plays once.
void PlayLoseMusic();

// A new game or lesson begins: back to the calm track.
void RestartMusic();

// The developer key J: cross-fade to the fiercest terror track unless a
// cross-fade is still busy.
void ForceTerrorMusic();

// The sound part of the game's start-up, after the device is opened: both
// channels at 0.75, the sound test loaded, the calm track started.
void StartGameSound();
