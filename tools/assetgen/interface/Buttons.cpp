// Menu buttons, the HUD's mode bar, item bar, counters and the small icons.
#include <cmath>

#include "core/Registry.h"
#include "interface/Widgets.h"

namespace assetgen::ui {
namespace {
using namespace tk;

// Menu plates are drawn into W/2 x W/2.884 rectangles (about 480 px wide in
// a 1080p window); 721 x 250 keeps that ratio exactly and stays sharp.
constexpr int kMenuW = 721, kMenuH = 250;
constexpr int kSquare = 256;

void Save(Canvas& c, const Output& out, const char* name) { c.Save(out.assets / name); }

void MenuButtons(const Output& out) {
    struct Entry {
        const char* file;
        const char* label;
        IconFn icon;
        ButtonStyle style;
    };
    const Entry entries[] = {
        {"FreePlay.png", "Play", IconGhost, PurpleButton()},
        {"Scenerio.png", "Quit", IconPower, RedButton()},
        {"Mods.png", "Mods", IconPuzzle, PurpleButton()},
        {"Credits.png", "Credits", IconScroll, StoneButton()},
    };
    for (const Entry& e : entries) {
        Canvas c(kMenuW, kMenuH);
        DrawLabelButton(c, e.label, e.icon, e.style);
        Save(c, out, e.file);
    }
    {
        Canvas c(kSquare, kSquare);
        DrawIconButton(c, IconGear, PurpleButton());
        Save(c, out, "OptionButton.png");
    }
    {
        Canvas c(kSquare, kSquare);
        DrawIconButton(c, IconBackArrow, PurpleButton());
        Save(c, out, "BackButton.png");
    }
    {
        // drawn into a 442:256 rectangle under the save slots
        Canvas c(442, 256);
        cairo_t* cr = c.cr();
        ButtonFrame(cr, 0, 0, 442, 256, GreenButton());
        IconPlay(cr, 96, 128, 132);
        DrawTextCentered(cr, "Play", 282, 128, Font::SerifBold, 88, pal::Moon, pal::Outline, 7);
        Save(c, out, "PlayButton.png");
    }
    {
        Canvas c(256, 283);
        DrawIconButton(c, IconBin, RedButton(), {}, 0.7);
        Save(c, out, "DeleteButton.png");
    }
    {
        // shares the delete button's rectangle in the mods panel
        Canvas c(256, 283);
        DrawIconButton(c, IconCheck, GreenButton(), {}, 0.7);
        Save(c, out, "ModActivate.png");
    }
    {
        Canvas c(kSquare, kSquare);
        cairo_t* cr = c.cr();
        ButtonFrame(cr, 0, 0, kSquare, kSquare, GreenButton());
        IconSave(cr, 128, 112, 150);
        DrawTextCentered(cr, "Save", 128, 214, Font::SansBold, 40, pal::Moon, pal::Outline, 4);
        Save(c, out, "SaveGame.png");
    }
    {
        Canvas c(kSquare, kSquare);
        cairo_t* cr = c.cr();
        ButtonFrame(cr, 0, 0, kSquare, kSquare, RedButton());
        IconExit(cr, 128, 112, 150);
        DrawTextCentered(cr, "Menu", 128, 214, Font::SansBold, 40, pal::Moon, pal::Outline, 4);
        Save(c, out, "NoSaveGame.png");
    }
}

void ModeButtons(const Output& out) {
    struct Entry {
        const char* file;
        IconFn icon;
        const char* key;
    };
    const Entry entries[] = {
        {"GhostButton.png", IconGhost, "1"},     {"TrapButton.png", IconTrap, "2"},
        {"PropButton.png", IconChair, "3"},      {"TileChangeButton.png", IconFloorTile, "4"},
        {"DoorButton.png", IconDoor, "5"},       {"SpriteButton.png", IconPerson, "0"},
    };
    for (const Entry& e : entries) {
        Canvas c(kSquare, kSquare);
        DrawIconButton(c, e.icon, PurpleButton(), e.key);
        Save(c, out, e.file);
    }
}

// An item-bar slot: a recessed socket the item picture sits in. Slots are
// 0.7 wide for every 1 high. The game writes the price across the upper
// part (about a third of the way down) and centres the item a little below
// the middle, so the socket darkens behind the price.
void ItemSlot(const Output& out, const char* file, bool end) {
    const int w = 350, h = 500;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double ow = 8;
    cairo_new_path(cr);
    RoundedRect(cr, ow, ow, w - 2 * ow, h - 2 * ow, 46);
    Color face = end ? pal::NightMid : pal::Plum.Darker(0.1);
    SetFill(cr, VGradient(face.Lighter(0.12), face.Darker(0.35), 0, h));
    cairo_fill_preserve(cr);
    ShadeInside(cr, 10, 0.25, 0.35);
    StrokePath(cr, pal::Outline, ow * 1.5);
    // inner well
    cairo_new_path(cr);
    RoundedRect(cr, 38, 40, w - 76, h - 80, 34);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 40, 0, h - 40);
    auto stop = [&](double t, const Color& col) { cairo_pattern_add_color_stop_rgba(p, t, col.r, col.g, col.b, col.a); };
    stop(0.0, pal::NightDeep);
    stop(0.3, pal::NightDeep);
    stop(0.55, pal::Night.Lighter(0.06));
    stop(1.0, pal::NightDeep);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill_preserve(cr);
    StrokePath(cr, pal::Outline, 6);
    cairo_new_path(cr);
    RoundedRect(cr, 42, 44, w - 84, h - 88, 30);
    StrokePath(cr, pal::Lavender.WithAlpha(0.18), 3);
    if (end) {
        // end caps carry iron rivets so the arrows sit in a frame
        for (double y : {70.0, h - 70.0}) {
            cairo_new_path(cr);
            Ellipse(cr, w / 2.0, y, 12, 12);
            FillOutlined(cr, RadialGradient(pal::StoneLight, pal::StoneDark, w / 2.0 - 4, y - 4, 14), pal::Outline, 4);
        }
    }
    c.Save(out.assets / file);
}

void HudPieces(const Output& out) {
    for (auto [file, dir] : {std::pair{"ArrowL.png", Dir::Left}, std::pair{"ArrowR.png", Dir::Right}}) {
        Canvas c(kSquare, kSquare);
        IconArrow(c.cr(), 128, 128, 236, dir, pal::Gold);
        Save(c, out, file);
    }
    ItemSlot(out, "IconPlace.png", false);
    ItemSlot(out, "OptionEND.png", true);
    {
        // the thin strip along the top of the item bar; stretched across the
        // screen, so it is uniform along its length
        Canvas c(1024, 24);
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, 1024, 24);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 24);
        cairo_pattern_add_color_stop_rgba(p, 0.0, pal::Outline.r, pal::Outline.g, pal::Outline.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.2, pal::Violet.r, pal::Violet.g, pal::Violet.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.45, pal::Lavender.r, pal::Lavender.g, pal::Lavender.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.7, pal::Plum.r, pal::Plum.g, pal::Plum.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 1.0, pal::Outline.r, pal::Outline.g, pal::Outline.b, 1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        Save(c, out, "HeaderUIBar.png");
    }
    const std::pair<const char*, IconFn> icons[] = {
        {"EnergyButtonIcon.png", IconEnergy}, {"AwarenessButtonIcon.png", IconEye},
        {"TrapButtonIcon.png", IconTrap},     {"TileButtonIcon.png", IconHouse},
        {"MoveSpriteIcon.png", IconMove},     {"Police_Shield.png", IconShield},
        {"GhostHunterIcon.png", IconCrosshair}, {"DoctorAura.png", IconMedic},
    };
    for (const auto& [file, icon] : icons) {
        Canvas c(kSquare, kSquare);
        icon(c.cr(), 128, 128, 240);
        Save(c, out, file);
    }
    {
        Canvas c(kSquare, kSquare);
        DrawKnob(c, IconMusic, pal::Violet);
        Save(c, out, "MusicButton.png");
    }
    {
        Canvas c(kSquare, kSquare);
        DrawKnob(c, IconSpeaker, pal::Violet);
        Save(c, out, "AudioButton.png");
    }
    {
        // the tutorial's pointer; it points right, towards the mode bar (the
        // guide's page arrow shows it turned to point down)
        Canvas c(kSquare, kSquare);
        cairo_t* cr = c.cr();
        Glow(cr, 128, 128, 126, pal::MoonGlow.WithAlpha(0.45));
        IconArrow(cr, 128, 128, 220, Dir::Right, pal::MoonGlow);
        Save(c, out, "PokeArrow.png");
    }
    {
        // Finder ring: rotated so that +x points at the visitor it finds.
        Canvas c(kSquare, kSquare);
        cairo_t* cr = c.cr();
        const double cx = 128, cy = 128;
        Glow(cr, cx, cy, 124, pal::EctoGlow.WithAlpha(0.35));
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 92, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, 74, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        SetFill(cr, LinearGradient(pal::EctoGlow, pal::EctoDeep, cx - 90, cy - 90, cx + 90, cy + 90));
        cairo_fill_preserve(cr);
        StrokePath(cr, pal::Outline, 7);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // dark lens in the middle so any visitor picture reads on it
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 74, 0, 2 * M_PI);
        SetFill(cr, RadialGradient(pal::NightMid.WithAlpha(0.75), pal::NightDeep.WithAlpha(0.9), cx, cy, 74));
        cairo_fill(cr);
        // pointer notch
        cairo_new_path(cr);
        Polygon(cr, {{cx + 124, cy}, {cx + 86, cy - 30}, {cx + 86, cy + 30}});
        FillOutlined(cr, LinearGradient(pal::EctoGlow, pal::EctoDeep, cx + 86, cy - 30, cx + 120, cy + 30),
                     pal::Outline, 7);
        Save(c, out, "CircleToFindThings.png");
    }
    {
        // message box background: L..R by c wide, i.e. 1.568 W by 0.18 W
        const int w = 1568, h = 180;
        Canvas c(w, h);
        Panel(c.cr(), 0, 0, w, h, 40, pal::Night.WithAlpha(0.9), pal::Outline, 8);
        cairo_t* cr = c.cr();
        // a faint ghost watermark at the left end
        cairo_save(cr);
        cairo_push_group(cr);
        DrawGhost(cr, 70, 34, 110, GhostLook{0.3, 0.5, false, pal::GhostWhite, pal::GhostShade, 0});
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.12);
        cairo_restore(cr);
        Save(c, out, "overlayForText.png");
    }
}

void Generate(const Output& out) {
    MenuButtons(out);
    ModeButtons(out);
    HudPieces(out);
}

REGISTER_ASSET_GENERATOR("interface-buttons", Generate);

}  // namespace
}  // namespace assetgen::ui
