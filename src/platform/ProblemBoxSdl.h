#pragma once
// Shows problems in the window system's modal message box.
void InstallProblemMessageBox();
