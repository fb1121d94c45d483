#pragma once
// The tuning values of the catalogue's "Meta" section: how hard each trait
// pushes on the house, the starting purse and the awareness economy.
#include <string>

struct TraitConstants {
    int CoupleRadius = 0;
    double CoupleBoost = 0;
    int DoctorRadius = 0;
    double ExorcistDrain = 0;
    int GamerRadius = 2;
    double GhostHunterDrain = 0;
    int GhostHunterKillArea = 1;
    int GhostHunterKillTime = 600;
    float GildaDrain = 0;
    double InvestigatorDrain = 0;
    int NinjaRadius = 0;
    int NinjaKillTime = 0;
    double NinjaRepGain = 0;
    double PoliceDrain = 0;
    int PoliceRadius = 0;
    double SkepticDrain = 0;
    int RenovatorRadius = 0;
    double ReporterDrain = 0;
    int VivianRadius = 2;
    int ZombieRadius = 0;
    int StartingEnergy = 0;
    int ReputationBuffer = 0;
    double ReputationDrain = 0;         // as configured
    double CurrentReputationDrain = 0;  // what the economy drains now
    int TutTeenagerA = 22;
    int TutTeenagerB = 24;
    int TutExorcist = 29;
    int TutPolice = 17;
    double CostToAwareness = 0.1;
};

// Applies one "Meta" member (name and its text); unknown names are ignored.
// Answers whether the name was one of ours.
bool ApplyMetaValue(TraitConstants& constants, const std::string& name, const std::string& text);

// A value by its "Meta" key, as a double (integers converted); false for a
// key that is not one of ours.
bool TraitConstantByName(const TraitConstants& constants, const std::string& name, double& value);
