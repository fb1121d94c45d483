#pragma once
// A reputation level: what it takes to reach it, who it brings to the
// house and what it costs to run.
#include <map>
#include <string>

struct RepLevel {
    int Level = 0;
    int RequireMent = 0;  // house value needed
    int Influence = 0;    // traps needed
    std::string BobText;
    std::string InfoText;
    int SpawningInWoods = 0;
    std::map<float, int> WoodsSpawn;  // threshold -> sprite type Index
    int NumberBadGuy = 0;
    int MaxBadGuy = 999;
    std::map<float, int> BadSpawn;
    int NumberAuthorities = 0;
    int MaxAuthGuy = 999;
    std::map<float, int> Authorities;
    double EnergyDrain = 0;
    double LowEnergy = 100;
    double MidEnergy = 200;
};
