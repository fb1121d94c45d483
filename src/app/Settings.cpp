/*
 * Turns the player's settings into JSON text and back, and moves them between the file and the
 * running game. ReadSettings parses the file through FieldReader, ApplySettings copies the result
 * into the sound, camera, overlay and mod state, and CurrentSettings gathers it from there again.
 * KeepSettingsIfChanged compares such a snapshot with LastKept and writes only on a difference.
 * The rounding and clamping in CurrentSettings therefore have to agree with what the text and the
 * reader accept, or a value would change by being saved and loaded.
 */
#include "app/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/Camera.h"
#include "app/Files.h"
#include "audio/Sound.h"
#include "data/JsonValues.h"
#include "mods/Mods.h"
#include "platform/ProgramDirectory.h"
#include "ui/MessageOverlay.h"
#include "ui/Options.h"
#include "world/WorldDrawOptions.h"

namespace {

// Holds the settings last read, written or unsuccessfully tried; it means something only once
// AnythingKept is true.
GameSettings LastKept;
bool AnythingKept = false;

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

const char* Flag(bool b) { return b ? "true" : "false"; }

// One value read with its checks: a value of the wrong kind or outside its
// range leaves the default and is named.
class FieldReader {
public:
    // Keeps references only: the tree and the complaint must outlive the reader.
    FieldReader(const JsonTree& tree, std::string& complaint) : tree_(tree), complaint_(complaint) {}

    // A missing path is no complaint and leaves the value as it was. Text that is no number makes
    // get_value throw, which ends at the same Name call as a number out of range.
    void Real(const char* path, double& value, double low, double high) {
        auto node = tree_.get_child_optional(path);
        if (!node) return;
        try {
            const double v = node->get_value<double>();
            if (std::isfinite(v) && v >= low && v <= high) {
                value = v;
                return;
            }
        } catch (const std::exception&) {
        }
        Name(path);
    }
    void Whole(const char* path, int& value, int low, int high) {
        double v = value;
        // Real returns nothing, so a grown complaint is the sign that it refused the value;
        // without this check a bad value could be named twice.
        const std::string before = complaint_;
        Real(path, v, low, high);
        if (complaint_ != before) return;
        if (v != std::floor(v)) {
            Name(path);
            return;
        }
        // The range check in Real came first, so the conversion cannot overflow for the int bounds
        // given; 2.5 was turned away just above.
        value = int(v);
    }
    void Flag(const char* path, bool& value) {
        auto node = tree_.get_child_optional(path);
        if (!node) return;
        const std::string text = node->data();
        if (text == "true" || text == "false") {
            value = text == "true";
            return;
        }
        Name(path);
    }
    // Takes the list whole or not at all: one bad entry names the path and leaves the old value. A
    // repeated name keeps its first place, so a, b, a gives a, b.
    void Names(const char* path, std::vector<std::string>& value) {
        auto node = tree_.get_child_optional(path);
        if (!node) return;
        std::vector<std::string> names;
        for (const auto& [key, child] : *node) {
            const std::string& name = child.data();
            // A folder name, not a path: nothing here may point elsewhere.
            if (!key.empty() || name.empty() || name == "." || name == ".." ||
                name.find_first_of("/\\:") != std::string::npos || !child.empty()) {
                Name(path);
                return;
            }
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
        value = std::move(names);
    }

private:
    void Name(const char* path) { complaint_ += complaint_.empty() ? path : std::string(", ") + path; }

    const JsonTree& tree_;
    std::string& complaint_;
};

}  // namespace

// Six significant digits are enough for volumes rounded to four places, so 0.7312 is written and
// read back unchanged. The window is left out while it is not known, and reading then leaves it
// unknown too.
std::string SettingsText(const GameSettings& s) {
    std::ostringstream out;
    out.precision(6);
    out << "{\n";
    out << "  \"MusicVolume\": " << s.musicVolume << ",\n";
    out << "  \"EffectVolume\": " << s.effectVolume << ",\n";
    out << "  \"Hints\": " << Flag(s.hints) << ",\n";
    out << "  \"Finders\": " << Flag(s.finders) << ",\n";
    out << "  \"HelpFromBob\": " << Flag(s.guideHelp) << ",\n";
    out << "  \"EdgeScrolling\": " << Flag(s.edgeScrolling) << ",\n";
    out << "  \"ScrollSpeed\": " << s.scrollSpeed << ",\n";
    out << "  \"WallTransparency\": " << Flag(s.wallTransparency) << ",\n";
    out << "  \"ActiveMods\": [";
    for (size_t i = 0; i < s.activeMods.size(); ++i) out << (i ? ", " : "") << Quoted(s.activeMods[i]);
    out << "]";
    if (s.window.known) {
        out << ",\n  \"Window\": {\"X\": " << s.window.x << ", \"Y\": " << s.window.y
            << ", \"Width\": " << s.window.width << ", \"Height\": " << s.window.height
            << ", \"Fullscreen\": " << Flag(s.window.fullscreen) << "}";
    }
    out << "\n}\n";
    return out.str();
}

// Starts from the defaults, so a failed parse returns just those. True with a non-empty complaint
// means that the text was JSON but the named values were not taken.
bool SettingsFromText(const std::string& text, GameSettings& settings, std::string& complaint) {
    settings = GameSettings{};
    complaint.clear();
    JsonTree tree;
    std::string error;
    if (!ParseJsonText(text, tree, error)) {
        complaint = error;
        return false;
    }
    FieldReader read(tree, complaint);
    read.Real("MusicVolume", settings.musicVolume, 0.0, 1.0);
    read.Real("EffectVolume", settings.effectVolume, 0.0, 1.0);
    read.Flag("Hints", settings.hints);
    read.Flag("Finders", settings.finders);
    read.Flag("HelpFromBob", settings.guideHelp);
    read.Flag("EdgeScrolling", settings.edgeScrolling);
    read.Whole("ScrollSpeed", settings.scrollSpeed, 1, 5);
    read.Flag("WallTransparency", settings.wallTransparency);
    read.Names("ActiveMods", settings.activeMods);
    if (tree.get_child_optional("Window")) {
        // The window is kept only whole: half a window is no window.
        KeptWindow w;
        const std::string before = complaint;
        read.Whole("Window.X", w.x, -100000, 100000);
        read.Whole("Window.Y", w.y, -100000, 100000);
        read.Whole("Window.Width", w.width, 64, 32768);
        read.Whole("Window.Height", w.height, 64, 32768);
        read.Flag("Window.Fullscreen", w.fullscreen);
        // The reader is silent about missing values, so width and height are looked for
        // separately. A window with only a width is complained of as "Window", while a missing X
        // or Y just stays 0.
        const bool whole = tree.get_child_optional("Window.Width") && tree.get_child_optional("Window.Height");
        if (complaint == before && whole) {
            w.known = true;
            settings.window = w;
        } else if (complaint == before) {
            complaint = "Window";
        }
    }
    return true;
}

GameSettings ReadSettings() {
    GameSettings settings;
    const std::string path = SaveDirectory() + SettingsName;
    std::vector<unsigned char> bytes;
    if (!ReadSaveFile(SettingsName, bytes)) {
        std::fprintf(stderr, "%s: no settings kept yet, starting with the defaults\n", path.c_str());
    } else if (bytes.size() > 1 << 20) {
        // The limit is 1 << 20 bytes, one mebibyte; anything longer is not parsed.
        std::fprintf(stderr, "%s is too large to be the game's settings: starting with the defaults\n", path.c_str());
    } else {
        std::string complaint;
        if (!SettingsFromText(std::string(bytes.begin(), bytes.end()), settings, complaint))
            std::fprintf(stderr, "%s is damaged (%s): starting with the defaults\n", path.c_str(), complaint.c_str());
        else if (!complaint.empty())
            std::fprintf(stderr, "%s: the defaults kept for %s\n", path.c_str(), complaint.c_str());
    }
    // Defaults used in place of a missing or damaged file are noted as well, so the file is not
    // written until some setting differs from them.
    NoteSettingsKept(settings);
    return settings;
}

bool WriteSettings(const GameSettings& settings) {
    const std::string text = SettingsText(settings);
    return WriteSaveFile(SettingsName, std::vector<unsigned char>(text.begin(), text.end()));
}

GameSettings CurrentSettings(const KeptWindow& window) {
    GameSettings s;
    // To four places, as the file keeps them: a volume read back from the
    // file is then the same as the one that was written.
    const auto volume = [](const char* channel) {
        // The channel gives a float: 0.7f widens to about 0.69999999, which the rounding brings
        // back to 0.7.
        return std::round(std::clamp(double(GetChannelVolume(channel)), 0.0, 1.0) * 10000.0) / 10000.0;
    };
    s.musicVolume = volume("Music");
    s.effectVolume = volume("Effect");
    s.hints = MessagesVisible;
    s.finders = FindersVisible;
    s.guideHelp = GuideHelp;
    s.edgeScrolling = CameraScroll.edgeScrolling;
    // Kept to the 1 to 5 that SettingsFromText accepts; a value outside would be refused at the
    // next start.
    s.scrollSpeed = std::clamp(int(std::lround(CameraScroll.scrollSpeed)), 1, 5);
    s.wallTransparency = WallTransparency;
    for (const std::string& folder : ActiveMods) {
        // Only the last part of the path is kept, because the reader refuses names containing a
        // slash, a backslash or a colon.
        const size_t slash = folder.find_last_of("/\\");
        s.activeMods.push_back(slash == std::string::npos ? folder : folder.substr(slash + 1));
    }
    s.window = window;
    return s;
}

void ApplySettings(const GameSettings& s) {
    SetChannelVolume("Music", float(s.musicVolume));
    SetChannelVolume("Effect", float(s.effectVolume));
    MessagesVisible = s.hints;
    FindersVisible = s.finders;
    GuideHelp = s.guideHelp;
    CameraScroll.edgeScrolling = s.edgeScrolling;
    CameraScroll.scrollSpeed = double(s.scrollSpeed);
    WallTransparency = s.wallTransparency;
    // With no kept mods there is nothing to switch on, so the scan is skipped as well.
    if (s.activeMods.empty()) return;
    ScanMods();
    bool any = false;
    // The outer loop follows the kept names, not ModList, so that mods are switched on in the
    // order they were kept.
    for (const std::string& name : s.activeMods) {
        bool found = false;
        for (auto& [folder, record] : ModList) {
            const size_t slash = folder.find_last_of("/\\");
            const std::string base = slash == std::string::npos ? folder : folder.substr(slash + 1);
            if (base != name) continue;
            found = true;
            if (!record.active) ToggleMod(record);
            any = true;
        }
        if (!found) std::fprintf(stderr, "the mod %s kept in %s is no longer in Mods\n", name.c_str(), SettingsName);
    }
    // Called once after the loop, however many mods matched, and not at all when none of the kept
    // ones was found.
    if (any) ApplyMods();
}

// Three cases in order: the command line, the kept window, the defaults. With the command line's
// fullscreen, placed stays false and the kept position is not passed on.
WindowChoice ChooseWindow(const GameSettings& kept, const LaunchOptions& options) {
    WindowChoice c;
    if (options.fullscreen) {
        c.commandLineFullscreen = true;
        // The kept windowed size is still where F11 goes back to.
        if (kept.window.known) {
            c.width = kept.window.width;
            c.height = kept.window.height;
        }
        return c;
    }
    if (!kept.window.known) return c;
    c.placed = true;
    c.x = kept.window.x;
    c.y = kept.window.y;
    c.width = kept.window.width;
    c.height = kept.window.height;
    // Even when the window was kept fullscreen, the width and height above are its windowed size.
    c.desktopFullscreen = kept.window.fullscreen;
    return c;
}

bool KeepSettingsIfChanged(const GameSettings& now) {
    // Without AnythingKept, a first call with default settings would equal the untouched LastKept
    // and never be written. False means either that nothing changed or that the write failed.
    if (AnythingKept && now == LastKept) return false;
    if (!WriteSettings(now)) {
        // Tried once per change; the next change tries again.
        LastKept = now;
        AnythingKept = true;
        return false;
    }
    LastKept = now;
    AnythingKept = true;
    return true;
}

void NoteSettingsKept(const GameSettings& settings) {
    LastKept = settings;
    AnythingKept = true;
}
