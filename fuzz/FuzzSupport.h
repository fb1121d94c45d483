#pragma once
// Shared start-up of the catalogue and mod targets.
#include <string>

#include "data/DataCatalogue.h"

// Problems go to standard error instead of a box; the asset folder points at
// an empty temporary directory so nothing of a real install is touched.
// Returns that directory (ends with '/').
const std::string& PrepareFuzzDirectories();

// The base catalogue from content/Sprites.json, read once, with its base
// copies taken the way the end of the first asset load takes them.
const DataCatalogue& BaseCatalogue();

// Aborts unless every lookup finds exactly the records the maps hold.
void CheckCatalogueLookups();
