#include "platform/CrashComment.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/LoopState.h"
#include "app/View.h"
#include "platform/ProgramDirectory.h"

#ifndef WRAITHLY_BUILD_ID
// Used when the build defines no identifier of its own.
#define WRAITHLY_BUILD_ID "wraithly-dev"
#endif

int LastMouseAction = 0;
double LastPointerX = 0.0;
double LastPointerY = 0.0;
char LastLoadedFile[260] = "";

namespace {
// Formed before any crash: a fault handler should not build strings.
char CrashFilePath[4096] = "";

// write may take only part of the bytes, so the loop goes on with the rest; an error or a zero
// return ends it quietly.
void WriteAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, text, length);
        if (n <= 0) return;
        text += n;
        length -= size_t(n);
    }
}

void OnFatalSignal(int sig) {
    char comment[900];
    size_t length = FormatCrashComment(comment, sizeof comment);
    char header[128];
    int headerLength =
        std::snprintf(header, sizeof header, "Wraithly crashed (signal %d, build %s): ", sig, WRAITHLY_BUILD_ID);
    WriteAll(2, header, size_t(headerLength));
    WriteAll(2, comment, length);
    WriteAll(2, "\n", 1);
    if (CrashFilePath[0]) {
        int fd = open(CrashFilePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            WriteAll(fd, header, size_t(headerLength));
            WriteAll(fd, comment, length);
            WriteAll(fd, "\n", 1);
            close(fd);
        }
    }
    // The handler was installed with SA_RESETHAND, so raising again ends
    // the process with the signal's own default action (and core dump).
    raise(sig);
}
}  // namespace

void SetLastLoadedFile(const std::string& path) {
    // Cuts a longer path to 259 characters plus the terminator, so the handler finds a finished
    // string in fixed memory.
    std::snprintf(LastLoadedFile, sizeof LastLoadedFile, "%s", path.c_str());
}

size_t FormatCrashComment(char* buffer, size_t size) {
    if (size == 0) return 0;
    int n = std::snprintf(buffer, size, "Mode %i, CS %i, LF %i, MS %i, MX %f, MY %f, CX %f, CY %f, CZ %f, S %s",
                          ScreenModeCopy, DiagSection, DiagStep, LastMouseAction, LastPointerX, LastPointerY, CameraX,
                          CameraY, CameraZoom, LastLoadedFile);
    if (n < 0) return 0;
    return size_t(n) < size ? size_t(n) : size - 1;
}

void InstallCrashHandler() {
    std::snprintf(CrashFilePath, sizeof CrashFilePath, "%scrash.txt", SaveDirectory().c_str());
    // A runaway recursion faults with no stack left to run the handler on;
    // the handler gets a stack of its own so that crash, too, is written.
    static char handlerStack[64 * 1024];
    stack_t alternate;
    std::memset(&alternate, 0, sizeof alternate);
    alternate.ss_sp = handlerStack;
    alternate.ss_size = sizeof handlerStack;
    const bool ownStack = sigaltstack(&alternate, nullptr) == 0;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER | (ownStack ? SA_ONSTACK : 0);
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &action, nullptr);
}
