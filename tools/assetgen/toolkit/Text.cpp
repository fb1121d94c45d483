// Text through cairo with DejaVu faces loaded by FreeType from fixed files,
// so the letters never depend on what fontconfig happens to find.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "toolkit/Toolkit.h"

namespace assetgen::tk {
namespace {

const char* FontFile(Font f) {
    switch (f) {
        case Font::Sans: return "DejaVuSans.ttf";
        case Font::SansBold: return "DejaVuSans-Bold.ttf";
        case Font::SansCondensedBold: return "DejaVuSansCondensed-Bold.ttf";
        case Font::Serif: return "DejaVuSerif.ttf";
        case Font::SerifBold: return "DejaVuSerif-Bold.ttf";
        case Font::SerifItalic: return "DejaVuSerif-Italic.ttf";
        case Font::Mono: return "DejaVuSansMono.ttf";
    }
    return "DejaVuSans.ttf";
}

// Tries the directories in order and takes the first match; a font found in none of them is an
// error, not a silent substitute.
std::filesystem::path FindFont(const char* name) {
    static const char* dirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                 "/usr/share/fonts/TTF", "/usr/local/share/fonts"};
    for (const char* d : dirs) {
        std::filesystem::path p = std::filesystem::path(d) / name;
        if (std::filesystem::exists(p)) return p;
    }
    throw std::runtime_error(std::string("font ") + name + " not found (install fonts-dejavu-core)");
}

// `faces` is indexed by the Font value, so its size must keep up with that enum. A null slot means
// not loaded yet.
struct FontCache {
    std::mutex lock;
    FT_Library library = nullptr;
    std::array<cairo_font_face_t*, 7> faces{};
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

// Loads each face on first use and returns the stored one afterwards. The lock covers FreeType's
// start-up, the loading and the slot together, so two threads can't load the same face twice. A
// failed load throws before the slot is set, so a later call tries again.
cairo_font_face_t* Face(Font f) {
    FontCache& c = Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    if (!c.library && FT_Init_FreeType(&c.library)) throw std::runtime_error("FreeType failed to start");
    auto& slot = c.faces[static_cast<size_t>(f)];
    if (!slot) {
        std::filesystem::path file = FindFont(FontFile(f));
        FT_Face face = nullptr;
        if (FT_New_Face(c.library, file.string().c_str(), 0, &face))
            throw std::runtime_error("cannot load font " + file.string());
        // Faces live for the whole run; cairo keeps its own reference.
        slot = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    return slot;
}

}  // namespace

void SetFont(cairo_t* cr, Font font, double size) {
    cairo_set_font_face(cr, Face(font));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    // With hinting off, glyph widths grow in proportion to size, which FitSize relies on.
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

// Leaves the font selected on cr as a side effect, and DrawText depends on that for its text path.
TextBox Measure(cairo_t* cr, const std::string& text, Font font, double size) {
    SetFont(cr, font, size);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    TextBox box;
    // The advance rather than the ink width, so trailing spaces count.
    box.width = te.x_advance;
    box.ascent = fe.ascent;
    box.descent = fe.descent;
    // Negative for ink above the baseline, since y grows downwards.
    box.inkTop = te.y_bearing;
    box.inkBottom = te.y_bearing + te.height;
    return box;
}

double FitSize(cairo_t* cr, const std::string& text, Font font, double maxSize, double maxWidth) {
    double w = Measure(cr, text, font, maxSize).width;
    if (w <= maxWidth || w <= 0) return maxSize;
    // Scales in one step instead of searching: text 200 wide at size 40 fits 150 at size 30. Text
    // without width returned maxSize above.
    return maxSize * maxWidth / w;
}

void DrawText(cairo_t* cr, const std::string& text, double x, double y, Font font, double size, const Color& fill,
              Align align, const Color& outline, double outlineWidth) {
    TextBox box = Measure(cr, text, font, size);
    double left = x;
    if (align == Align::Center) left = x - box.width / 2;
    if (align == Align::Right) left = x - box.width;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Doubled because the stroke is centred on the letter edge and the fill then covers its
        // inner half, leaving outlineWidth visible outside.
        cairo_set_line_width(cr, outlineWidth * 2);
        SetColor(cr, outline);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawTextCentered(cairo_t* cr, const std::string& text, double cx, double cy, Font font, double size,
                      const Color& fill, const Color& outline, double outlineWidth) {
    TextBox box = Measure(cr, text, font, size);
    // Puts the middle of the ink on cy: with ink from -30 to 6 and cy = 100 the baseline is 112,
    // and the ink spans 82 to 118.
    double baseline = cy - (box.inkTop + box.inkBottom) / 2;
    DrawText(cr, text, cx, baseline, font, size, fill, Align::Center, outline, outlineWidth);
}

// Adds words greedily until the measured line would be too wide. Reading by word collapses runs of
// spaces and drops indentation. Empty text gives no lines.
std::vector<std::string> WrapText(cairo_t* cr, const std::string& text, Font font, double size, double maxWidth) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string para;
    while (std::getline(paragraphs, para, '\n')) {
        std::istringstream words(para);
        std::string word, line;
        bool any = false;
        while (words >> word) {
            any = true;
            std::string trial = line.empty() ? word : line + " " + word;
            // A word that is too wide on its own still gets a line, unbroken, so a result can
            // exceed maxWidth.
            if (!line.empty() && Measure(cr, trial, font, size).width > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = trial;
            }
        }
        // Flushes the paragraph's last line; a blank paragraph adds an empty string so its gap is
        // kept.
        lines.push_back(any ? line : std::string());
    }
    return lines;
}

double DrawParagraph(cairo_t* cr, const std::string& text, double x, double top, double maxWidth, Font font,
                     double size, const Color& fill, double lineSpacing, Align align) {
    // Only the ascent and descent are used, and they belong to the font, so the sample letters
    // don't affect the result.
    TextBox box = Measure(cr, "Hg", font, size);
    double y = top + box.ascent;
    // DrawText aligns around its x, so the anchor is the middle or right edge of the column when
    // not left-aligned.
    double ax = align == Align::Center ? x + maxWidth / 2 : align == Align::Right ? x + maxWidth : x;
    for (const std::string& line : WrapText(cr, text, font, size, maxWidth)) {
        if (!line.empty()) DrawText(cr, line, ax, y, font, size, fill, align);
        y += size * lineSpacing;
    }
    // Takes back the step added after the last line. At size 20 and spacing 1.3, three lines move
    // y by 78, and removing 26 returns to the third baseline before the descent is added.
    return y - size * lineSpacing + box.descent;
}

}  // namespace assetgen::tk
