#pragma once
// The message overlay: at most one framed text near the top or bottom edge
// of the screen, optionally with a small picture. Messages never time out;
// they stay until cleared or replaced. Callers pass texts they have already
// looked up with LookupPhrase.
#include <string>
#include <vector>

#include "text/TextMesh.h"

struct Sprite;
struct SpriteType;

// What a message may show at the right end of its box: the portrait of a
// sprite or of a sprite type. The overlay only points at it, so the owner
// must outlive the message or clear it.
struct MessagePicture {
    const Sprite* sprite = nullptr;
    const SpriteType* spriteType = nullptr;
};

struct OverlayMessage {
    unsigned vertexArray = 0;  // the box's geometry, made by the drawing code
    unsigned vertexBuffer = 0;
    const MessagePicture* picture = nullptr;
    // The caller's weight for the text: an empty text may only blank a
    // message whose duration is 1.0 or more, so a message shown with 0
    // survives later empty texts.
    double duration = 0.0;
    std::string text;
    TextMesh textMesh;  // the text as laid out for the box
    bool atBottom = false;
    // The box (vertices 0-3), the picture (4-7) and the close square
    // (8-11) as (x, y, u, v), rebuilt every frame by PrepareMessageOverlay.
    float vertices[48] = {};
    unsigned pictureTexture = 0;  // 0: no picture drawn
};

// The drawing side frees a message's vertex array and buffer here when the
// message goes.
extern void (*ReleaseMessageGl)(unsigned& vertexArray, unsigned& vertexBuffer);

// The overlay's messages: empty, or one message.
extern std::vector<OverlayMessage> OverlayMessages;

// The message on screen, or null.
OverlayMessage* CurrentMessage();

void ShowMessageAtTop(const std::string& text, double duration);
void ShowMessageAtBottom(const std::string& text, double duration);
void ShowMessageWithPicture(const std::string& text, double duration, const MessagePicture* picture);
void ClearMessages();

// The numbered short messages of the building and placement rules (1-13,
// no 6): shows the code's phrase, plays its sound and answers the code's
// result. Other codes do nothing and answer false.
bool ShowMessageCode(int code);

struct MessageCodeInfo {
    int code;
    const char* phraseKey;
    const char* sound;  // null: silent
    bool result;
};
// The table entry of a code, or null.
const MessageCodeInfo* FindMessageCode(int code);

enum MessageCodes : int {
    MsgNotEnoughEnergy = 1,
    MsgSpaceOccupied = 2,
    MsgLevelTooLow = 3,
    MsgNoHouse = 4,
    MsgRoomTooSmall = 5,
    MsgSaveTheGame = 7,
    MsgNotInside = 8,
    MsgRoomWrongSized = 9,
    MsgAlreadyATrapInRoom = 10,
    MsgPleaseWaitReload = 11,
    MsgNearWall = 12,
    MsgPressRightClear = 13,
};
