/*
 * Keeps the one overlay message and changes it in place. ShowPlaced serves the plain texts and
 * ShowMessageWithPicture those that may have a portrait; ShowMessageCode looks up a numbered
 * message and passes it to the latter. Both add an entry only when the list is empty, which is
 * what holds it to one message.
 */
#include "ui/Messages.h"

#include "audio/Sound.h"
#include "ui/Phrases.h"

std::vector<OverlayMessage> OverlayMessages;
void (*ReleaseMessageGl)(unsigned& vertexArray, unsigned& vertexBuffer) = nullptr;

// The pointer leads into the vector, so it must not be kept past ClearMessages.
OverlayMessage* CurrentMessage() { return OverlayMessages.empty() ? nullptr : &OverlayMessages.front(); }

namespace {

void ShowPlaced(const std::string& text, double duration, bool atBottom) {
    OverlayMessage* m = CurrentMessage();
    // An empty text blanks a long-lived message (the box stays, empty) but
    // never conjures up an empty box, nor wipes a short or pinned message.
    if (text.empty() && (m == nullptr || m->duration < 1.0)) return;
    if (m == nullptr) {
        OverlayMessage fresh;
        fresh.text = text;
        fresh.duration = duration;
        OverlayMessages.push_back(fresh);
        m = CurrentMessage();
    } else {
        m->text = text;
        m->duration = duration;
        // Drops the old portrait, which would otherwise stay beside the new text and force the box
        // to the top.
        m->picture = nullptr;
    }
    m->atBottom = atBottom;
}

// Entries are found by their code field, not by position, so the gap at 6 needs no filler.
const MessageCodeInfo CodeTable[] = {
    {1, "NOT_ENOUGH_ENERGY", "Interface_Cancel.wav", true},
    {2, "SPACE_OCCUPIED", "Interface_Cancel.wav", true},
    {3, "LEVEL_TO_LOW", "Interface_Cancel.wav", false},
    {4, "NO_HOUSE", "Interface_Cancel.wav", false},
    {5, "THAT_ROOM_IS_TO_SMALL", "Interface_Cancel.wav", false},
    {7, "SAVE_THE_GAME", "Interface_WellDone.wav", false},
    {8, "NOT_INSIDE", "Interface_Cancel.wav", false},
    {9, "ROOM_WRONG_SIZED", "Interface_Cancel.wav", false},
    {10, "ALREADY_A_TRAP_IN_ROOM", "Interface_Cancel.wav", false},
    {11, "PLEASE_WAIT_RELOAD_TRAP", "Interface_Cancel.wav", false},
    {12, "NEAR_WALL", "Interface_Cancel.wav", false},
    {13, "PRESS_RIGHT_CLEAR", nullptr, false},
};

}  // namespace

void ShowMessageAtTop(const std::string& text, double duration) { ShowPlaced(text, duration, false); }

void ShowMessageAtBottom(const std::string& text, double duration) { ShowPlaced(text, duration, true); }

void ShowMessageWithPicture(const std::string& text, double duration, const MessagePicture* picture) {
    OverlayMessage* m = CurrentMessage();
    if (m == nullptr) {
        OverlayMessage fresh;
        fresh.text = text;
        fresh.duration = duration;
        OverlayMessages.push_back(fresh);
        m = CurrentMessage();
    } else {
        m->text = text;
        // Durations add up here, where ShowPlaced replaces them: a message of 1.0 followed by
        // another of 1.0 ends with 2.0.
        m->duration += duration;
    }
    m->picture = picture;
    m->atBottom = false;
}

void ClearMessages() {
    for (OverlayMessage& m : OverlayMessages) {
        m.duration = 0.0;
        m.text.clear();
        // The handles go before the list is emptied, as the entry is their only holder here.
        if (ReleaseMessageGl && (m.vertexArray || m.vertexBuffer)) ReleaseMessageGl(m.vertexArray, m.vertexBuffer);
    }
    OverlayMessages.clear();
}

const MessageCodeInfo* FindMessageCode(int code) {
    for (const MessageCodeInfo& info : CodeTable)
        if (info.code == code) return &info;
    return nullptr;
}

bool ShowMessageCode(int code) {
    const MessageCodeInfo* info = FindMessageCode(code);
    if (info == nullptr) return false;
    // A duration of 1.0 just lets a later empty text blank the message, and the null picture
    // removes an earlier portrait.
    ShowMessageWithPicture(LookupPhrase(info->phraseKey), 1.0, nullptr);
    if (info->sound) PlayEffect(info->sound);
    return info->result;
}
