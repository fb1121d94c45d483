/*
 * Keeps a list of picture paths that one worker thread decodes in order, and gives each decoded
 * surface to whoever takes it. DecodeAhead appends paths and starts the worker, which ends once it
 * runs out of list; taking or dropping a path removes it from byPath and gives its bytes back to
 * the budget. The shared state sits in Queue under one mutex, which the worker releases while it
 * decodes or waits.
 */
#include "render/PictureDecodeAhead.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/RegularFile.h"

namespace {

// The worker moves an item through Waiting, Decoding and Decoded, and taking it ends in Taken. An
// item taken or dropped before the worker reaches it goes straight from Waiting to Taken, and one
// dropped during its decoding skips Decoded.
enum class ItemState { Waiting, Decoding, Decoded, Taken };

struct Item {
    std::string path;
    ItemState state = ItemState::Waiting;
    SDL_Surface* surface = nullptr;
    size_t bytes = 0;
    bool dropped = false;  // nobody will take it: freed once decoded
};

// Counts whole rows with their padding: a picture 1024 rows high with a pitch of 4096 counts 4
// MiB, and a failed decode counts 0.
size_t SurfaceBytes(const SDL_Surface* surface) {
    return surface == nullptr ? 0 : size_t(surface->pitch) * size_t(surface->h);
}

struct DecodeQueue {
    std::mutex mutex;
    std::condition_variable changed;
    // Held by pointer so that an Item stays where it is when the vector grows: byPath and the
    // worker keep addresses of items while more are added.
    std::vector<std::unique_ptr<Item>> items;
    std::unordered_map<std::string, Item*> byPath;  // the items not yet taken
    size_t next = 0;                                // the first item the worker has not looked at
    size_t heldBytes = 0;
    bool stopping = false;
    bool working = false;
    std::thread worker;

    ~DecodeQueue() { Stop(); }

    void Work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // The budget is checked before a decode, so one picture can overshoot it: with 47 MiB
            // held a 4 MiB picture is still begun, and the next waits until the total is below 48
            // MiB again.
            changed.wait(lock, [this] { return stopping || next >= items.size() || heldBytes < DecodedAheadMaxBytes; });
            if (stopping || next >= items.size()) break;
            Item& item = *items[next++];
            if (item.state != ItemState::Waiting) continue;  // the main thread took it over
            item.state = ItemState::Decoding;
            lock.unlock();
            // What is not a regular file is left to the main thread, which
            // says so; a FIFO would hold the worker for ever.
            SDL_Surface* surface = IsSomethingElseThanAFile(item.path) ? nullptr : IMG_Load(item.path.c_str());
            lock.lock();
            if (item.dropped) {
                if (surface != nullptr) SDL_FreeSurface(surface);
                item.state = ItemState::Taken;
                continue;
            }
            item.surface = surface;
            item.bytes = SurfaceBytes(surface);
            heldBytes += item.bytes;
            // Set for a failed decode too, with a null surface and 0 bytes; otherwise
            // TakeDecodedPicture would go on waiting for it.
            item.state = ItemState::Decoded;
            changed.notify_all();
        }
        working = false;
        changed.notify_all();
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        // The mutex must be free during the join, because the worker needs it to finish its
        // current picture and leave.
        if (worker.joinable()) worker.join();
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& item : items)
            if (item->surface != nullptr) SDL_FreeSurface(item->surface);
        items.clear();
        byPath.clear();
        next = 0;
        heldBytes = 0;
        stopping = false;
    }
};

DecodeQueue Queue;

}  // namespace

void DecodeAhead(const std::vector<std::string>& paths) {
    std::unique_lock<std::mutex> lock(Queue.mutex);
    // Once everything given was taken, the list starts afresh: screens
    // that come and go keep adding to it for the whole run.
    if (!Queue.working && Queue.byPath.empty()) {
        Queue.items.clear();
        Queue.next = 0;
    }
    for (const std::string& path : paths) {
        if (path.empty() || Queue.byPath.count(path) != 0) continue;
        Queue.items.push_back(std::make_unique<Item>());
        Queue.items.back()->path = path;
        Queue.byPath[path] = Queue.items.back().get();
    }
    // A running worker compares next with the list again after each picture, so it finds the new
    // items without being notified.
    if (Queue.working || Queue.next >= Queue.items.size()) return;
    // The image library sets itself up on first use; that must not race.
    IMG_Init(IMG_INIT_PNG);
    Queue.working = true;
    lock.unlock();
    if (Queue.worker.joinable()) Queue.worker.join();  // an earlier worker that ran out of work
    Queue.worker = std::thread([] { Queue.Work(); });
}

SDL_Surface* TakeDecodedPicture(const std::string& path) {
    std::unique_lock<std::mutex> lock(Queue.mutex);
    auto found = Queue.byPath.find(path);
    if (found == Queue.byPath.end()) return nullptr;
    Item& item = *found->second;
    Queue.byPath.erase(found);
    if (item.state == ItemState::Waiting) {
        item.state = ItemState::Taken;
        return nullptr;
    }
    Queue.changed.wait(lock, [&item] { return item.state == ItemState::Decoded; });
    SDL_Surface* surface = item.surface;
    item.surface = nullptr;
    Queue.heldBytes -= item.bytes;
    item.state = ItemState::Taken;
    Queue.changed.notify_all();
    return surface;
}

bool PictureWaitsAhead(const std::string& path) {
    std::lock_guard<std::mutex> lock(Queue.mutex);
    auto found = Queue.byPath.find(path);
    return found != Queue.byPath.end() && found->second->state != ItemState::Decoded;
}

AheadState PictureAheadState(const std::string& path) {
    std::lock_guard<std::mutex> lock(Queue.mutex);
    auto found = Queue.byPath.find(path);
    if (found == Queue.byPath.end()) return AheadState::NotListed;
    return found->second->state == ItemState::Decoded ? AheadState::Decoded : AheadState::Waiting;
}

void DropDecodedAhead(const std::string& path) {
    std::lock_guard<std::mutex> lock(Queue.mutex);
    auto found = Queue.byPath.find(path);
    if (found == Queue.byPath.end()) return;
    Item& item = *found->second;
    Queue.byPath.erase(found);
    if (item.state == ItemState::Decoding) {
        item.dropped = true;  // the worker frees it
        return;
    }
    if (item.surface != nullptr) SDL_FreeSurface(item.surface);
    item.surface = nullptr;
    // An item not begun has 0 bytes, so this changes nothing for it.
    Queue.heldBytes -= item.bytes;
    item.bytes = 0;
    item.state = ItemState::Taken;
    Queue.changed.notify_all();
}

void StopDecodingAhead() { Queue.Stop(); }
