#pragma once
// The one-line crash comment: where the game was when it faulted.
#include <cstddef>
#include <string>

// Breadcrumbs the comment reports besides the loop's DiagSection/DiagStep.
extern int LastMouseAction;          // action code of the last mouse command
extern double LastPointerX;          // last pointer position, interface coordinates
extern double LastPointerY;
extern char LastLoadedFile[260];     // the file a loader opened last

void SetLastLoadedFile(const std::string& path);

// "Mode %i, CS %i, LF %i, MS %i, MX %f, MY %f, CX %f, CY %f, CZ %f, S %s"
// into a buffer of at most `size` characters; returns the length written.
size_t FormatCrashComment(char* buffer, size_t size);

// Installs a handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT that
// writes the comment to stderr and to SaveFiles/crash.txt with the build
// identifier, then lets the signal take its course.
void InstallCrashHandler();
