#pragma once
// A FIFO where a file should be, with nobody writing to it. A reader that
// opens it like a file waits for a writer for ever; so that such a reader
// fails its test instead of hanging it, after `patience` a writer keeps
// coming by and leaving at once. The test then sees how long the reader
// took.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class StandInFifo {
public:
    explicit StandInFifo(std::string path, std::chrono::milliseconds patience = std::chrono::milliseconds(2000))
        : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        waiter_ = std::thread([this, patience] {
            const auto until = std::chrono::steady_clock::now() + patience;
            while (!done_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // From then on every reader caught waiting is let go, until the
            // test ends.
            while (!done_) {
                int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~StandInFifo() {
        done_ = true;
        waiter_.join();
        ::unlink(path_.c_str());
    }
    StandInFifo(const StandInFifo&) = delete;
    StandInFifo& operator=(const StandInFifo&) = delete;

    bool made() const { return made_; }

private:
    std::string path_;
    bool made_ = false;
    std::atomic<bool> done_{false};
    std::thread waiter_;
};

// Milliseconds a call takes.
template <class F>
double MillisecondsFor(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
