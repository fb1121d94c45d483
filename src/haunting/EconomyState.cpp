/*
 * Defines the three shared game values, each starting at zero.
 */
#include "haunting/EconomyState.h"

double Energy = 0.0;
double Awareness = 0.0;
int ReputationLevel = 0;
