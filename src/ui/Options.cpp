#include "ui/Options.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Camera.h"
#include "app/Commands.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/View.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "save/SaveGame.h"
#include "tutorial/TutorialState.h"
#include "ui/HintLine.h"
#include "ui/HudCounters.h"
#include "ui/Menu.h"
#include "ui/MenuQuestions.h"
#include "ui/MessageOverlay.h"
#include "ui/Messages.h"
#include "ui/Phrases.h"
#include "world/WorldDrawOptions.h"

bool FindersVisible = true;
bool GuideHelp = true;
int SliderDrag = -1;
int OverlayHover = -1;
// These outlive the frame: the draw list stores pointers to them, and ControlsClick reads their
// bounds between builds.
TextMesh OptionLines[ToggleCount];

namespace {

const Rgba OnColour{0.976f, 0.914f, 0.871f, 1.0f};
// A dimmer lilac than ON's cream, yet well readable on the plates: off
// lines differ in shade and hue, and the words ON and OFF say the rest.
const Rgba OffColour{0.7f, 0.68f, 0.86f, 1.0f};
const char* const Channels[2] = {"Music", "Effect"};

bool OptionOn(int toggle) {
    switch (toggle) {
        case ToggleHints:
            return MessagesVisible;
        case ToggleFinders:
            return FindersVisible;
        case ToggleGuideHelp:
            return GuideHelp;
        case ToggleEdgeScrolling:
            return CameraScroll.edgeScrolling;
        case ToggleWallTransparency:
            return WallTransparency;
        default:
            return true;
    }
}

void CloseOverlay() {
    MenuPanel = PanelRoot;
    ScreenTicks = 1;
}

// Writes the running game into the chosen slot's file; the slot then reads
// the file afresh the next time the slots panel opens.
void SaveIntoSlot() {
    const char* name = SlotFileName(SelectedSlot);
    // Only a running game is saved: from the main menu there is no game,
    // and whatever world is left over must not overwrite a slot.
    if (!IsInGameMode()) return;
    if (name == nullptr) {
        ShowMessageAtTop("No slot is chosen, so the game was not saved.", 20);
        return;
    }
    // Saying where it went: the player may have forgotten which slot this
    // game came from.
    if (SaveGame(name))
        ShowMessageAtTop(std::string("Game saved in slot ") + char('A' + SelectedSlot), 20);
    else
        ShowMessageAtTop(LastSaveProblem(), 20);
    ForgetSlot(SelectedSlot);
}

void LeaveForMenu() {
    AutosaveOnLeaving();
    SetScreenMode(ModeMainMenu);
    MenuPanel = PanelRoot;
    ScreenTicks = 1;
    RestartMusic();
    TutorialStep = 0;
    PlayEffect("Interface_Cancel.wav");
    PrepareFrameIfInstalled();
}

// Sliders and toggles; true when they took the event.
bool ControlsClick(int kind, double x, double y) {
    const OptionsLayout l = CurrentOptionsLayout();
    if (kind == MousePress) {
        if (l.Knob(0, GetChannelVolume(Channels[0])).Contains(x, y))
            SliderDrag = 0;
        else if (l.Knob(1, GetChannelVolume(Channels[1])).Contains(x, y))
            SliderDrag = 1;
    }
    if (kind == MouseRelease) {
        for (int t = 0; t < ToggleCount; ++t) {
            // A line never laid out has no area to hit.
            if (OptionLines[t].vertices.empty()) continue;
            const TextBounds& b = OptionLines[t].bounds;
            if (x >= b.left && x <= b.right && y >= b.bottom && y <= b.top) {
                FlipOption(t);
                return true;
            }
        }
        if (SliderDrag != -1) {
            SliderDrag = -1;
            return true;
        }
        return false;
    }
    if (SliderDrag == 0 || SliderDrag == 1) {
        if (x >= -l.W && x <= l.W && y >= l.Band(SliderDrag).bottom && y <= l.Band(SliderDrag).top) {
            SetChannelVolume(Channels[SliderDrag], float(SliderVolume(x, l.W)));
            return true;
        }
    }
    return false;
}

TextMesh SliderLabels[2];
TextMesh SliderValues[2];

// A slider's label ends left of the track, its value starts right of it,
// both centred on the row.
void PlaceSliderText(TextMesh& mesh, const std::string& text, double size, double x, double row, bool beforeTrack) {
    PlaceText(mesh, text, size, x, beforeTrack ? row : row - 0.5 * size);
    if (beforeTrack)
        LayoutTextRightMiddle(mesh);
    else
        LayoutTextLeft(mesh);
}

// A dark square with a cross, lit while the pointer is over it.
void PutCloseButton(UiDrawList& list, const UiRect& r, bool lit) {
    const Rgba rim = lit ? Rgba{1.0f, 1.0f, 1.0f, 1.0f} : Rgba{0.78f, 0.72f, 0.62f, 0.9f};
    const double w = 0.06 * r.Width();
    list.Fill(r, rim);
    list.Fill({r.left + w, r.bottom + w, r.right - w, r.top - w}, Rgba{0.05f, 0.04f, 0.09f, 0.9f});
    // Two bars from corner to corner.
    const double cx = r.CentreX(), cy = r.CentreY(), a = 0.3 * r.Width(), t = 0.06 * r.Width();
    for (int sign : {1, -1}) {
        list.Fan({float(cx - a - t), float(cy - sign * (a - t)), float(cx - a + t), float(cy - sign * (a + t)),
                  float(cx + a + t), float(cy + sign * (a - t)), float(cx + a - t), float(cy + sign * (a + t))},
                 rim);
    }
}

void PlaceLine(TextMesh& mesh, const std::string& text, double size, double wrap, double y) {
    PlaceText(mesh, text, size, 0.0, y, wrap);
    LayoutTextWrappedCentred(mesh);
}

UiRect Around(const TextBounds& b, double padX, double padY) {
    return {b.left - padX, b.bottom - padY, b.right + padX, b.top + padY};
}

// The panel's rounded rectangle as a triangle fan: the middle, then the
// four corners' quarter circles, closed on its first point.
std::vector<float> RoundedPanel(double W, double H) {
    // The corner centres sit r inside the outline, which reaches 0.9 W and 0.9 H. With W = 160 and
    // H = 90, r is 9, x is 135 and y is 72, so the edges lie at 144 and 81.
    const double r = 0.1 * H, x = 0.9 * W - r, y = 0.9 * H - r;
    const double centres[4][2] = {{x, y}, {-x, y}, {-x, -y}, {x, -y}};
    std::vector<float> fan = {0.0f, 0.0f};
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= 32; ++step) {
            // Corner n starts at n quarter turns, which fits the anticlockwise order of the
            // centres, and 32 steps of pi / 64 complete its quarter. The last point of one corner
            // and the first of the next form the straight side between them.
            const double a = corner * std::numbers::pi / 2.0 + step * std::numbers::pi / 64.0;
            fan.push_back(float(centres[corner][0] + r * std::cos(a)));
            fan.push_back(float(centres[corner][1] + r * std::sin(a)));
        }
    }
    // Elements 0 and 1 are the middle, so 2 and 3 are the first rim point. Without this the fan
    // would lack the triangle along the right side.
    fan.push_back(fan[2]);
    fan.push_back(fan[3]);
    return fan;
}

}  // namespace

void ToggleOptionsOverlay() {
    if (MenuPanel == PanelOptions) {
        MenuPanel = PanelRoot;
        return;
    }
    MenuPanel = PanelOptions;
    ScreenTicks = 1;
    PrepareFrameIfInstalled();
}

std::string OptionLine(int toggle) {
    if (toggle == ToggleScrollSpeed) return OptionLabel(toggle);
    const bool on = toggle == ToggleWallTransparency ? WallTransparency : OptionOn(toggle);
    return OptionLabel(toggle) + (on ? ": ON" : ": OFF");
}

std::string SliderLabel(int slider) { return slider == 0 ? "Music" : "Sound effects"; }

std::string SliderValue(int slider) {
    const double volume = std::clamp(double(GetChannelVolume(Channels[slider == 0 ? 0 : 1])), 0.0, 1.0);
    return std::to_string(int(std::lround(volume * 100.0))) + "%";
}

std::string OptionLabel(int toggle) {
    switch (toggle) {
        case ToggleHints:
            return "Toggle Hints";
        case ToggleFinders:
            return "Toggle Finders";
        case ToggleGuideHelp:
            return "Toggle Help From Bob";
        case ToggleEdgeScrolling:
            return "Edge Scrolling";
        case ToggleScrollSpeed:
            return "Scroll Speed = " + std::to_string(int(CameraScroll.scrollSpeed)) + "X";
        case ToggleWallTransparency:
            return "Toggle Wall Transparency";
        default:
            return "";
    }
}

Rgba OptionColour(int toggle) {
    if (toggle == ToggleScrollSpeed) return OnColour;
    // The wall line reads the other way round: bright while the walls
    // are solid.
    if (toggle == ToggleWallTransparency) return WallTransparency ? OffColour : OnColour;
    return OptionOn(toggle) ? OnColour : OffColour;
}

void FlipOption(int toggle) {
    switch (toggle) {
        case ToggleHints:
            MessagesVisible = !MessagesVisible;
            break;
        case ToggleFinders:
            FindersVisible = !FindersVisible;
            break;
        case ToggleGuideHelp:
            GuideHelp = !GuideHelp;
            break;
        case ToggleEdgeScrolling:
            CameraScroll.edgeScrolling = !CameraScroll.edgeScrolling;
            break;
        case ToggleScrollSpeed:
            CameraScroll.scrollSpeed = CameraScroll.scrollSpeed >= 5.0 ? 1.0 : CameraScroll.scrollSpeed + 1.0;
            break;
        case ToggleWallTransparency:
            WallTransparency = !WallTransparency;
            break;
        default:
            break;
    }
}

OptionsLayout CurrentOptionsLayout() {
    OptionsLayout l;
    l.W = ViewHalfWidth;
    l.H = ViewHalfHeight;
    l.u = 0.05 * l.W;
    l.rise = SlideOffset(0, ScreenTicks);
    return l;
}

// The centre travels along the track as the volume goes from 0 to 1; 0.5 puts it at x = 0.
// SliderVolume is the inverse, and the two must change together or a dragged knob would drift from
// the pointer.
UiRect OptionsLayout::Knob(int slider, double volume) const {
    const double row = slider == 0 ? MusicRow() : EffectRow();
    return RectAround(-0.45 * W + 0.9 * W * volume, row, u, u);
}

UiRect OptionsLayout::Band(int slider) const {
    const double row = slider == 0 ? MusicRow() : EffectRow();
    return {-0.45 * W, row - u, 0.45 * W, row + u};
}

UiRect OptionsLayout::Track(int slider) const {
    const double row = slider == 0 ? MusicRow() : EffectRow();
    return {-0.45 * W, row - 0.025 * u, 0.45 * W, row + 0.025 * u};
}

namespace {
double ButtonSide(double W) { return W / 5.75; }
}  // namespace

double OptionsLayout::ButtonRow() const {
    // The last line's glyphs reach about 0.6·u below its row; leave a gap
    // of half a unit under them.
    const double highest = ToggleRow(ToggleCount - 1) - 1.1 * u - ButtonSide(W) / 2.0;
    // The lower position wins. With W = H = 100 and no rise, the last toggle row is at 25 and
    // highest is about 10.8, so the usual -25 is taken. With W = 160 and H = 90 that row is at
    // -23, and the buttons move down to about -45.7.
    return std::min(rise - 0.25 * H, highest);
}

UiRect OptionsLayout::SaveButton() const {
    const double side = ButtonSide(W), y = ButtonRow();
    return {-side - 5.0, y - side / 2.0, -5.0, y + side / 2.0};
}

UiRect OptionsLayout::MenuButton() const {
    const double side = ButtonSide(W), y = ButtonRow();
    return {5.0, y - side / 2.0, side + 5.0, y + side / 2.0};
}

double OptionsLayout::HelpRow(double usual) const {
    return std::min(usual, ButtonRow() - ButtonSide(W) / 2.0 - 1.2 * u);
}

UiRect OptionsLayout::CloseButton() const {
    // The panel's lower right corner: its upper corner lies under the
    // counters, which would show through.
    const double side = 2.0 * u, right = 0.9 * W - 0.6 * u, bottom = -0.9 * H + 0.6 * u;
    return {right - side, bottom, right, bottom + side};
}

double SliderVolume(double x, double W) { return std::clamp((x + 0.45 * W) / (0.9 * W), 0.0, 1.0); }

bool OptionsOverlayClick(int kind, int button, double x, double y) {
    if (ControlsClick(kind, x, y)) return true;
    const OptionsLayout l = CurrentOptionsLayout();
    if (kind == MouseMotion) {
        OverlayHover = l.SaveButton().Contains(x, y)    ? 0
                       : l.MenuButton().Contains(x, y)  ? 1
                       : l.CloseButton().Contains(x, y) ? 2
                                                        : -1;
        return false;
    }
    if (kind != MouseRelease) return false;
    if (l.SaveButton().Contains(x, y)) {
        CloseOverlay();
        PlayEffect("Interface_WellDone.wav");
        SaveIntoSlot();
        return true;
    }
    if (l.MenuButton().Contains(x, y)) {
        if (LeavingNeedsAnswer(l.MenuButton())) return true;
        LeaveForMenu();
        return true;
    }
    if (l.CloseButton().Contains(x, y)) {
        CloseOverlay();
        PlayEffect("Interface_Wrong.wav");
        PrepareFrameIfInstalled();
        return true;
    }
    CloseOverlay();
    PrepareFrameIfInstalled();
    return true;
}

void BuildOptionsOverlay(UiDrawList& list) {
    const OptionsLayout l = CurrentOptionsLayout();
    list.Fan(RoundedPanel(l.W, l.H), Rgba{0.5f, 0.5f, 0.5f, 0.5f});
    const Rgba black{0.0f, 0.0f, 0.0f, 1.0f};
    list.Fill(l.Track(0), black);
    list.Fill(l.Track(1), black);
    list.Quad(l.Knob(0, GetChannelVolume(Channels[0])), "MusicButton.png");
    list.Quad(l.Knob(1, GetChannelVolume(Channels[1])), "AudioButton.png");
    for (int t = 0; t < ToggleCount; ++t)
        PlaceLine(OptionLines[t], OptionLine(t), 0.06 * l.W, t < 2 ? 2.0 * l.W : 5.0 * l.W, l.ToggleRow(t));
    // Each slider says what it sets and where it stands.
    for (int slider = 0; slider < 2; ++slider) {
        const double row = slider == 0 ? l.MusicRow() : l.EffectRow(), size = 0.045 * l.W;
        PlaceSliderText(SliderLabels[slider], SliderLabel(slider), size, -0.45 * l.W - 1.5 * l.u, row, true);
        PlaceSliderText(SliderValues[slider], SliderValue(slider), size, 0.45 * l.W + 1.5 * l.u, row, false);
    }
    // The panel lets the house show through, and a pale wall or the path
    // behind it would wash the words out: every line stands on a dark plate
    // as the counters do, the toggles on one plate together.
    const double rim = 0.004 * l.W + 0.1;
    TextBounds toggles = OptionLines[0].bounds;
    for (int t = 1; t < ToggleCount; ++t) {
        const TextBounds& b = OptionLines[t].bounds;
        toggles = {std::min(toggles.left, b.left), std::max(toggles.right, b.right), std::min(toggles.bottom, b.bottom),
                   std::max(toggles.top, b.top)};
    }
    PutPlate(list, Around(toggles, 1.0 * l.u, 0.4 * l.u), PlateRimColour, rim);
    for (int slider = 0; slider < 2; ++slider) {
        PutPlate(list, Around(SliderLabels[slider].bounds, 0.4 * l.u, 0.25 * l.u), PlateRimColour, rim);
        PutPlate(list, Around(SliderValues[slider].bounds, 0.4 * l.u, 0.25 * l.u), PlateRimColour, rim);
    }
    for (int t = 0; t < ToggleCount; ++t) list.Text(OptionLines[t], OptionColour(t));
    for (int slider = 0; slider < 2; ++slider) {
        list.Text(SliderLabels[slider], OnColour);
        list.Text(SliderValues[slider], OnColour);
    }
    PutCloseButton(list, l.CloseButton(), OverlayHover == 2);
    list.Quad(l.SaveButton(), "SaveGame.png", OverlayHover == 0 ? UiShade::Normal : UiShade::Deselect);
    list.Quad(l.MenuButton(), "NoSaveGame.png", OverlayHover == 1 ? UiShade::Normal : UiShade::Deselect);

    SetText(HintLine, LookupPhrase("PRESS_F1_FOR"));
    PlaceHintLine(l.HelpRow(HintLineY() + l.rise));
    if (TutorialStep == 0) {
        PutPlate(list, Around(HintLine.bounds, 0.6 * l.u, 0.25 * l.u), PlateRimColour, rim);
        list.Text(HintLine);
    }
    if (ScreenMode == ModeMainMenu) list.Quad(CurrentMenuLayout().BackButton(), "BackButton.png");
}
