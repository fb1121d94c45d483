#pragma once
// The property a new game starts on: woods all around, a road in from the
// top edge and a small walled house with a door in each side.

void BuildStartingMap();
