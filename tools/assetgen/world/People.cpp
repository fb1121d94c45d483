// The visitors. One painter turns a pose of the rig into a picture: it
// builds the skeleton in the body's own frame, turns it to the facing,
// projects it into the isometric view and draws the parts from the farthest
// to the nearest, each with the house's thick outline. A costume is a set of
// layers (clothes, hair, hat, things worn and carried) on that skeleton, so
// every kind of visitor gets all eleven animations from the same animator.
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "world/PersonRig.h"
#include "world/WorldArt.h"

namespace assetgen::world {

using namespace tk;

namespace {

// ---------------------------------------------------------------- costume

enum class Hair { Bald, Short, Long, Bun, Ponytail, Pigtails, Spiky, Curly, Mohawk };
// Each value is one case in DrawHat, where hat1 is the main colour of most shapes and hat2 an
// accent. A few values matter elsewhere too: Veil hangs its cloth in DrawHair, Hood hides the ears
// in DrawFace, and NinjaHood and Helm reduce the face to its eyes. A new closed hat has to be
// added to those tests as well as to DrawHat.
enum class Hat {
    None,
    PoliceCap,
    TopHat,
    Beanie,
    Propeller,
    Fedora,
    Deerstalker,
    HardHat,
    CapBack,
    FlatCap,
    Turban,
    Veil,
    Tiara,
    Hood,
    NinjaHood,
    Headband,
    Headphones,
    SunHat,
    Goggles,
    Mask,
    CatEars,
    Helm
};
// The kind picks the hem radius in DrawSkirt. The length comes separately from Costume::hem, so
// two costumes of the same kind can hang to different heights.
enum class Skirt { None, Dress, Skirt, Robe, Coat, Gown };
// Drawn by DrawHeld from the hand's position on screen. Most shapes stay upright on the picture
// whatever the arm does; the magnifier, hammer and torch follow the direction of the forearm.
enum class Held {
    None,
    Cross,
    Book,
    Magnifier,
    Console,
    Hammer,
    Clipboard,
    Bouquet,
    Handbag,
    Cane,
    Phone,
    Newspaper,
    Detector,
    IceCream,
    Candle,
    Torch,
    Axe,
    FlashCamera,
    Toolbox
};
// Ladder is the odd one out: it has its own painter and its own place in the depth order, because
// it is held at the right hand and not worn on the spine.
enum class Back { None, ProtonPack, Backpack, Satchel, Katana, Cape, Shawl, Ladder };
// Stitches, HiVis and Belt are also drawn when the visitor is seen from behind; the other values
// vanish then. A new detail that wraps round the body has to join that test in DrawChestDetails.
enum class Chest {
    None,
    Badge,
    Camera,
    Stethoscope,
    Tie,
    BowTie,
    Collar,
    Pearls,
    Flower,
    Zip,
    Buttons,
    Star,
    Stitches,
    Medallion,
    Heart,
    Belt,   // a band round the waist in the belt colour
    HiVis,  // reflective stripes across a work vest
    Stole   // a priest's stole hanging down the front
};
// Extras painted over the finished face in the order the costume lists them. They are skipped for
// closed headgear, because DrawFace returns before it reaches them.
enum class Face { None, Glasses, Sunglasses, Moustache, Beard, Lipstick, Monocle, Freckles, Stubble, Pipe };

// Everything that tells one visitor from another. A colour whose red is below zero means "not set"
// and must go through Or before it is painted. The painter reads the costume through a reference
// and leaves it unchanged, so one table entry serves any number of frames.
struct Costume {
    Color skin = pal::SkinLight;
    Color hair = Hex(0x4a3020);
    Hair hairStyle = Hair::Short;
    Color shirt = Hex(0x5a7aa0), trousers = Hex(0x3a3a50), shoes = Hex(0x2a1e1a);
    Color sleeves = {-1, 0, 0, 0};  // <0: same as shirt (or coat)
    bool shorts = false, shortSleeves = false;
    // With None the legs are left bare of cloth and DrawSkirt returns at once. With another value
    // skirtColor, hem and flare come into play.
    Skirt skirt = Skirt::None;
    Color skirtColor = Hex(0x504060);
    double hem = 3.0;  // height of a skirt's hem above the ground
    double flare = 0;  // how much wider than usual the hem hangs
    Color belt = Hex(0x2a1e1a);
    bool openCoat = false;       // the coat's front shows the shirt
    Color coat = {-1, 0, 0, 0};  // <0: no separate coat colour on the torso
    Hat hat = Hat::None;
    Color hat1 = Hex(0x303040), hat2 = Hex(0x8a8a9a);
    Held held[2] = {Held::None, Held::None};  // left, right hand
    Back back = Back::None;
    Color backColor = Hex(0x6a5a40);
    std::vector<Chest> chest;
    std::vector<Face> face;
    Color lips = {-1, 0, 0, 0};
    Color eyes = Hex(0x1a1020);
    bool glowEyes = false;
    // Factors on the limb lengths and body widths in DimsOf. Height shrinks the head far less than
    // the legs, so a small visitor gets a child's proportions and not those of a scaled-down
    // adult.
    double height = 1.0, width = 1.0;
    AnimationStyle style;
};

// Tests the red channel alone, since no paintable colour has a negative one. Calls nest to form a
// chain: Or(sleeves, Or(coat, shirt)) takes the sleeve colour if set, else the coat, else the
// shirt.
Color Or(const Color& c, const Color& fallback) { return c.r < 0 ? fallback : c; }

// ---------------------------------------------------------------- geometry

struct P3 {
    double x = 0, y = 0, z = 0;
};
P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 operator*(P3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
// A zero vector comes back unchanged, which avoids a division by zero. Callers then get length 0
// and not 1.
P3 Norm(P3 a) {
    double l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return l > 0 ? a * (1 / l) : a;
}
// Pitch about the body's x axis: positive tips +z towards +y (forward).
P3 Pitch(P3 p, double a) {
    // A plain rotation, so lengths are kept. With a = pi/2 the point (0, 0, 1) lands on (0, 1, 0):
    // what stood up now points forward. The fall uses the negative angle and so lays the body on
    // its back.
    return {p.x, p.y * std::cos(a) + p.z * std::sin(a), -p.y * std::sin(a) + p.z * std::cos(a)};
}
// Yaw about z: positive turns +y towards +x (to the right).
P3 Yaw(P3 p, double a) { return {p.x * std::cos(a) + p.y * std::sin(a), -p.x * std::sin(a) + p.y * std::cos(a), p.z}; }

// Joint positions in the body's own frame: x to the visitor's right, y forward, z up. Index 0 is
// the left side and 1 the right. While it is being built the origin lies between the hips; in the
// finished skeleton z = 0 is the ground under the feet.
struct Skeleton {
    P3 pelvis, chest, neck, head;
    P3 hip[2], knee[2], ankle[2], toe[2];
    P3 shoulder[2], elbow[2], hand[2];
    double lean = 0, headTilt = 0, headTurn = 0;
    double liftZ = 0;  // height of the pelvis above the ground before any fall
};

// Lengths in world units for one costume. The sum thigh + shin + ankleH is the height of the hips
// when standing straight, and the cloth code subtracts it to turn heights above ground into
// heights below the hips.
struct Dims {
    double thigh, shin, ankleH, hipW, spine, neck, headR, shoulderW, upperArm, foreArm;
};

// For height 1 the hips stand at 2.7 + 2.6 + 0.35 = 5.65 and the top of the spine at 9.05. The
// head keeps 80% of its size whatever the height: at 0.82 its radius is 2.25 * 0.964 = 2.17, where
// full scaling would give 1.85. The ankle height is fixed, matching the fixed size of the shoe.
Dims DimsOf(const Costume& c) {
    const double h = c.height, w = c.width;
    return {2.7 * h, 2.6 * h, 0.35, 1.02 * w, 3.4 * h, 0.35 * h, 2.25 * (0.8 + 0.2 * h), 1.75 * w, 2.2 * h, 2.0 * h};
}

// Works in stages whose order matters: legs hang from the hips at the origin, the upper body is
// leaned on top, the whole figure is raised until a foot touches the ground, and then sway and
// fall are applied. Both of those last steps measure from z = 0, so they would bend and turn the
// body about the hips if they ran before the lift.
Skeleton BuildSkeleton(const Pose& p, const Dims& d) {
    Skeleton s;
    s.lean = p.lean;
    s.headTilt = p.headTilt;
    s.headTurn = p.headTurn;
    for (int i = 0; i < 2; ++i) {
        // The sign mirrors x, so both sides share one formula; -1 is the left.
        const double side = i == 0 ? -1 : 1;
        s.hip[i] = {side * d.hipW, 0, 0};
        const double a = p.legSwing[i], k = p.knee[i];
        // Angle 0 hangs straight down and a positive swing brings the knee forward. The shin below
        // uses a - k, so bending the knee sends the foot back: with a = 0.5 and k = 0.8 the shin
        // stands at -0.3 and the ankle trails behind the knee.
        s.knee[i] = s.hip[i] + P3{0, std::sin(a), -std::cos(a)} * d.thigh;
        s.ankle[i] = s.knee[i] + P3{0, std::sin(a - k), -std::cos(a - k)} * d.shin;
        // With the shin at -1.0 this gives fa = -0.7, and the toe drops by 0.64 on top of the
        // usual 0.25. A shin swung forward is clamped to 0, which keeps the foot level and not
        // heel down.
        double fa = std::clamp(a - k, -1.4, 0.0) * 0.7;  // toes point down when the foot trails
        s.toe[i] = s.ankle[i] + P3{0, std::cos(fa), std::sin(fa) - 0.25} * 1.0;
    }
    auto up = [&](P3 q) {  // upper body: squashed for breathing, leaned at the hips
        // Squash scales heights before the lean, along the trunk itself. T has to do the same in
        // the same order, or the painted torso would drift away from the joints.
        q.z *= p.squash;
        return Pitch(q, p.lean);
    };
    s.chest = up({0, 0, d.spine});
    s.neck = up({0, 0, d.spine + d.neck * 0.6});
    // Rises from 0 when upright to 1 when flat on the ground, and the clamp holds it there if the
    // pose overshoots. It stretches the head's offset from 0.92 to 1.37 head radii, so a head of
    // radius 2.25 sits about one unit further from the neck at the end of the fall.
    const double lying = std::clamp(p.fall / (M_PI / 2), 0.0, 1.0);
    // The offset turns by the trunk's lean plus the head's own tilt and is added unsquashed, so
    // breathing moves the head up and down without pulling it into the neck.
    P3 headOff = Pitch({0, 0, d.neck + d.headR * (0.92 + 0.45 * lying)}, p.lean + p.headTilt);
    s.head = up({0, 0, d.spine}) + headOff;
    for (int i = 0; i < 2; ++i) {
        const double side = i == 0 ? -1 : 1;
        s.shoulder[i] = up({side * d.shoulderW, 0, d.spine - 0.3});
        // Unit direction of an arm segment: a swings it forward and o lifts it sideways away from
        // the body. With both 0 it points straight down, and a = pi/2 points it forward. The lean
        // is applied here too, so arms hang relative to the trunk and not to the ground.
        auto dir = [&](double a, double o) {
            return Pitch({side * std::sin(o), std::sin(a) * std::cos(o), -std::cos(a) * std::cos(o)}, p.lean);
        };
        s.elbow[i] = s.shoulder[i] + dir(p.armSwing[i], p.armOut[i]) * d.upperArm;
        // A value of -5 or less in foreOut means the pose does not set it. The forearm then
        // follows the upper arm with 70% of its outward angle, which turns the hand slightly in
        // towards the body.
        const double foreOut = p.foreOut[i] > -5 ? p.foreOut[i] : p.armOut[i] * 0.7;
        // The elbow angle adds to the swing, so a positive bend carries the hand forward and up.
        s.hand[i] = s.elbow[i] + dir(p.armSwing[i] + p.elbow[i], foreOut) * d.foreArm;
    }
    // Stand on the lowest foot (this gives the walk its bob), then jump.
    double low = 1e9;
    // The sole is taken as ankleH below the ankle and 0.1 below the toe. For a straight leg both
    // give the same height, -5.3 - 0.35 = -5.55 - 0.1 = -5.65, so a standing figure rests flat on
    // heel and toe.
    for (int i = 0; i < 2; ++i) low = std::min({low, s.ankle[i].z - d.ankleH, s.toe[i].z - 0.1});
    // The lowest sole lands on z = 0 and the pose's own lift comes on top: with p.lift = 0.5 the
    // lower foot hangs half a unit in the air.
    const double lift = -low + p.lift;
    // Kept because T and Hang place cloth from the hips and have to raise it by the same amount.
    s.liftZ = lift;
    // Every joint of Skeleton must be in this list. One that is left out would stay in hip
    // coordinates, about 5.65 units too low, and would miss the sway and the fall.
    P3* all[] = {&s.pelvis,      &s.chest,       &s.neck,     &s.head,     &s.hip[0],  &s.hip[1],
                 &s.knee[0],     &s.knee[1],     &s.ankle[0], &s.ankle[1], &s.toe[0],  &s.toe[1],
                 &s.shoulder[0], &s.shoulder[1], &s.elbow[0], &s.elbow[1], &s.hand[0], &s.hand[1]};
    for (P3* q : all) {
        q->z += lift;
        // A shear that grows with height: a sway of 1 moves a point at z = 14 by one unit and a
        // point on the ground not at all, so the feet stay planted. It reads z after the lift on
        // the line above.
        q->x += p.sway * q->z / 14.0;
        *q = Pitch(*q, -p.fall);  // tip over backwards about the feet
    }
    return s;
}

// ---------------------------------------------------------------- painter

class PersonPainter {
public:
    // The skeleton is built here once and Draw only reads it, so a painter serves one pose and one
    // facing. The facing must be a unit vector on the ground, or the body would be stretched along
    // with it.
    PersonPainter(cairo_t* cr, const Costume& c, double scale, Pt anchor, Facing f, const Pose& pose)
        : cr_(cr), c_(c), scale_(scale), anchor_(anchor), pose_(pose), d_(DimsOf(c)) {
        F_ = {f.u, f.v};
        // The visitor's right is the facing turned a quarter. Facing v (up and to the left) gives
        // right = u (up and to the right). Facing the viewer at (-0.7071, -0.7071) puts the
        // visitor's right on the left of the picture.
        R_ = {f.v, -f.u};
        sk_ = BuildSkeleton(pose, d_);
        // Outline width in pixels. At scale 8 it is 1.68; below a scale of about 7.1 the floor of
        // 1.5 takes over, so small pictures keep a visible outline.
        ow_ = std::max(1.5, scale * 0.21);
    }

    void Draw();

private:
    // A direction on the ground in u and v. F_ is forward and R_ is right; together they turn body
    // coordinates into ground coordinates.
    struct G {
        double u, v;
    };
    cairo_t* cr_;
    // A reference and not a copy: the costume must outlive the painter. DrawPerson passes an entry
    // of the static table, and DrawArmour a local that lives until Draw has returned.
    const Costume& c_;
    double scale_;
    Pt anchor_;
    Pose pose_;
    Dims d_;
    G F_, R_;
    Skeleton sk_;
    // Outline width in pixels, not world units, so it must not be passed through Px.
    double ow_;

    // Body frame -> ground units (1 cell = 14.142) -> screen pixels.
    Pt S(P3 b) const {
        double gu = b.x * R_.u + b.y * F_.u, gv = b.x * R_.v + b.y * F_.v;
        // These factors are the cell's half width and half height from Iso.h divided by 14.142: 10
        // / 14.142 = 0.70711 and 5.034 / 14.142 = 0.35596. If the cell's shape changes, they have
        // to change with it, or people will no longer stand squarely on their cells.
        double sx = 0.70711 * (gu - gv), sy = 0.35595 * (gu + gv) + b.z;
        // The anchor is the picture position of the ground point between the feet. The minus sign
        // turns height upwards into image rows downwards.
        return {anchor_.x + sx * scale_, anchor_.y - sy * scale_};
    }
    // Towards the camera is larger.
    double Depth(P3 b) const {
        double gu = b.x * R_.u + b.y * F_.u, gv = b.x * R_.v + b.y * F_.v;
        // A step of one unit towards the viewer counts 0.866, while one unit of height counts
        // 0.115. Height therefore breaks near ties, such as hand against hip, without lifting far
        // parts over near ones.
        return -0.612 * (gu + gv) + 0.577 * b.z * 0.2;
    }
    // A body-frame direction turned towards the camera?
    bool Faces(P3 dir) const {
        P3 n = Norm(dir);
        double gu = n.x * R_.u + n.y * F_.u, gv = n.x * R_.v + n.y * F_.v;
        // The dot product with the direction to the camera, which looks down at the scene. A
        // direction pointing straight up scores 0.5 and counts as visible; one pointing directly
        // away from the viewer scores -0.866. The margin of 0.02 drops details seen exactly
        // edge-on.
        return -0.612 * (gu + gv) + 0.5 * n.z > 0.02;
    }
    double Px(double units) const { return units * scale_; }

    // The torso's frame (origin at the pelvis, before leaning) to the final
    // pose: leaned, lifted, shaken and tipped over like the skeleton.
    P3 T(double x, double y, double z) const {
        // Repeats the steps of BuildSkeleton in the same order, so a point given here moves with
        // the joints: T(shoulderW, 0, spine - 0.3) is exactly the right shoulder. Change one of
        // the two and the other must follow.
        P3 q = Pitch({x, y, z * pose_.squash}, sk_.lean);
        q.z += sk_.liftZ;
        q.x += pose_.sway * q.z / 14.0;
        return Pitch(q, -pose_.fall);
    }
    // Hanging cloth: hips-relative but not leaned.
    P3 Hang(double x, double y, double z) const {
        // Leaves out lean and squash, so a hem stays level over the ground while the trunk bends
        // forward. z still counts from the hips, which makes points below the waist negative.
        P3 q = {x, y, z + sk_.liftZ};
        q.x += pose_.sway * q.z / 14.0;
        return Pitch(q, -pose_.fall);
    }
    // Head frame: a point at the head centre + dir*r, turned with the head.
    P3 H(P3 dir, double r) const {
        // The direction is not normalised here. Callers normalise it to land on the head's
        // surface, and hat shapes pass longer vectors on purpose to reach outside the sphere.
        // Turn, tilt and fall are applied in that order, about the centre of the head.
        P3 q = Yaw(dir, sk_.headTurn);
        q = Pitch(q, sk_.lean + sk_.headTilt);
        q = Pitch(q, -pose_.fall);
        return sk_.head + q * r;
    }
    // The same rotation as H without the head's position, for visibility tests and for offsets
    // that should turn with the head. It must keep the same order of turns as H.
    P3 HeadDir(P3 dir) const { return Pitch(Pitch(Yaw(dir, sk_.headTurn), sk_.lean + sk_.headTilt), -pose_.fall); }

    void Line(const std::vector<P3>& pts, const Color& col, double widthUnits) {
        std::vector<Pt> p;
        for (auto& q : pts) p.push_back(S(q));
        // Adding 2 * ow_ leaves one outline width showing on either side. At scale 8 a leg of 1.5
        // units is 12 px wide with an outline stroke of 15.4 px.
        OutlinedLine(cr_, p, col, Px(widthUnits), pal::Outline, Px(widthUnits) + 2 * ow_);
    }
    // Drawn as a circle on the picture whatever the view, which is right for something round like
    // a hand, a bun or a curl.
    void Blob(P3 at, double rUnits, const Color& col) {
        Pt p = S(at);
        cairo_new_path(cr_);
        cairo_arc(cr_, p.x, p.y, Px(rUnits), 0, 2 * M_PI);
        FillOutlined(cr_, Solid(col), pal::Outline, ow_);
    }
    void Hull(std::vector<Pt> pts, const Fill& fill, bool shade = true);

    // A layer on the head's sphere: the points whose normal lies on the
    // given side of every plane of any one of the groups (head directions).
    struct Plane {
        P3 axis;
        // The cosine of the angle between axis and edge: 0 cuts the sphere in half, and 0.5 keeps
        // what lies within 60 degrees of the axis.
        double t;
        bool above = true;
    };
    struct Layer {
        // Planes inside one group must all hold, and groups are alternatives. A group without
        // planes would cover the whole sphere, and a layer without groups covers nothing.
        std::vector<std::vector<Plane>> anyOf;
        Color color;
        bool outline = true;
    };
    // Paints a sphere of radius r (units) around the head per pixel, lit from
    // the upper left; `base` (if any) covers it first, then the layers.
    void PaintShell(double r, const Color* base, const std::vector<Layer>& layers);
    // One plane: normals with dot(n, axis) above (or below) t.
    static Layer Cap(P3 axis, double t, const Color& c, bool above = true, bool outline = true) {
        // Leaves exactly one group with one plane in it. Callers build on that: pushing onto
        // anyOf[0] narrows the shape, while pushing onto anyOf adds a further region to it.
        Layer l;
        l.anyOf.push_back({Plane{axis, t, above}});
        l.color = c;
        l.outline = outline;
        return l;
    }
    std::vector<Layer> HairLayers() const;

    void DrawLeg(int i);
    void DrawArm(int i);
    void DrawTorso();
    void DrawSkirt();
    void DrawHead();
    void DrawHair(bool back);
    void DrawHat();
    void DrawFace();
    void DrawHeld(int i);
    void DrawBack();
    void DrawLadder();
    void DrawChestDetails();
};

// The monotone chain method: sort by x, then walk once forwards and once backwards, dropping
// points that do not turn the right way. Fewer than three points come back as they are, merely
// sorted.
std::vector<Pt> ConvexHull(std::vector<Pt> p) {
    std::sort(p.begin(), p.end(), [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    // A point enters at most once on each of the two walks, so twice the count is enough room.
    std::vector<Pt> h(2 * p.size());
    size_t k = 0;
    auto cross = [](Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The second walk starts from the last point. The limit t stops it from removing points that
    // the first walk has settled.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The second walk ends on the point the first began with, so the last entry is a duplicate and
    // is dropped.
    h.resize(k - 1);
    return h;
}

// Takes a loose cloud of projected points in any order, which lets callers throw in all corners of
// a solid without working out which of them form the silhouette.
void PersonPainter::Hull(std::vector<Pt> pts, const Fill& fill, bool shade) {
    auto h = ConvexHull(pts);
    cairo_new_path(cr_);
    Polygon(cr_, h);
    SetFill(cr_, fill);
    // The path has to survive the fill, because the shading and the outline are made from it. The
    // outline comes last so that neither fill nor shading covers it.
    cairo_fill_preserve(cr_);
    if (shade) ShadeInside(cr_, Px(0.6), 0.25, 0.3);
    StrokePath(cr_, pal::Outline, ow_);
}

void PersonPainter::DrawLeg(int i) {
    const bool longRobe = c_.skirt == Skirt::Robe || c_.skirt == Skirt::Gown || c_.skirt == Skirt::Dress;
    Color upper = c_.shorts ? c_.trousers : c_.trousers;
    Color lower = c_.shorts ? c_.skin : c_.trousers;
    if (longRobe) lower = c_.trousers;
    P3 mid = sk_.knee[i] + (sk_.ankle[i] - sk_.knee[i]) * 0.35;
    if (c_.shorts) {
        // Bare leg first, from hip to ankle, then the wider cloth over it. The cloth stops a
        // quarter of the thigh above the knee, and its width of 1.65 against 1.2 hides the skin
        // beneath.
        Line({sk_.hip[i], sk_.knee[i], sk_.ankle[i]}, lower, 1.2);
        Line({sk_.hip[i], sk_.knee[i] + (sk_.hip[i] - sk_.knee[i]) * 0.25}, upper, 1.65);
    } else {
        Line({sk_.hip[i], sk_.knee[i], mid, sk_.ankle[i]}, upper, 1.5);
    }
    // The shoe: a rounded wedge from heel to toe.
    P3 heel = sk_.ankle[i] + (sk_.ankle[i] - sk_.toe[i]) * 0.2;
    // The heel point lies behind the ankle by a fifth of the distance from ankle to toe, so the
    // shoe sticks out a little at both ends of the foot.
    Line({heel, sk_.toe[i]}, c_.shoes, 0.95);
}

// Paints from the inside out: limb, sleeve, hand, then the held thing, so that a grip covers the
// fist. Draw moves the whole bundle in front of or behind the torso as one part.
void PersonPainter::DrawArm(int i) {
    Color sleeve = Or(c_.sleeves, Or(c_.coat, c_.shirt));
    if (c_.shortSleeves) {
        // The full arm in skin colour comes first and the sleeve over it, covering 55% of the
        // upper arm.
        Line({sk_.shoulder[i], sk_.elbow[i], sk_.hand[i]}, c_.skin, 0.95);
        Line({sk_.shoulder[i], sk_.shoulder[i] + (sk_.elbow[i] - sk_.shoulder[i]) * 0.55}, sleeve, 1.3);
    } else {
        Line({sk_.shoulder[i], sk_.elbow[i], sk_.hand[i]}, sleeve, 1.2);
    }
    Blob(sk_.hand[i], 0.58, c_.skin);
    DrawHeld(i);
}

// Twelve points make the trunk: four corners at shoulder height, four slightly narrower ones above
// them that round off the shoulders, and four at the hips. The hull of their projections gives the
// right outline from any side.
void PersonPainter::DrawTorso() {
    const double sw = d_.shoulderW * 1.05, hw = d_.hipW * 1.3, th = 0.85;
    std::vector<Pt> pts;
    for (double sx : {-1.0, 1.0})
        for (double sy : {-1.0, 1.0}) {
            pts.push_back(S(T(sx * sw, sy * th, d_.spine + 0.15)));
            pts.push_back(S(T(sx * (sw - 0.35), sy * th * 0.8, d_.spine + 0.55)));
            pts.push_back(S(T(sx * hw, sy * th * 0.9, -0.35)));
        }
    Color body = Or(c_.coat, c_.shirt);
    // The gradient runs along the trunk's own axis, so light and shade tilt with the body when it
    // leans or falls.
    Pt top = S(T(0, 0, d_.spine + 0.5)), bot = S(T(0, 0, -0.4));
    Hull(pts, LinearGradient(body.Lighter(0.08), body.Darker(0.12), top.x, top.y, bot.x, bot.y));
    // Painted at once as part of the torso, so an arm that is sorted in front of the body covers
    // the badges and ties too.
    DrawChestDetails();
}

void PersonPainter::DrawSkirt() {
    if (c_.skirt == Skirt::None) return;
    double topR = d_.hipW * 1.35, botR = topR * 1.15;
    double hemZ = c_.hem;
    // Hem radii in world units, not scaled with the costume's width. The waist above does widen
    // with it, so a broad figure in a narrow skirt tapers more.
    switch (c_.skirt) {
        case Skirt::Dress:
            botR = 2.1;
            break;
        case Skirt::Gown:
            botR = 1.7;
            break;
        case Skirt::Robe:
            botR = 1.6;
            break;
        case Skirt::Skirt:
            botR = 1.6;
            break;
        case Skirt::Coat:
            botR = 1.45;
            break;
        default:
            break;
    }
    botR += c_.flare;
    // The hem follows the legs a little and streams back when running.
    double legFwd = (sk_.ankle[0].y + sk_.ankle[1].y) * 0.3 - pose_.capeTrail * 0.4;
    std::vector<Pt> pts;
    // For height 1 a hem of 3.0 becomes 3.0 - 5.65 = -2.65 and a hem of 0.2 becomes -5.45, almost
    // at the soles.
    const double hemRel = hemZ - (d_.thigh + d_.shin + d_.ankleH);  // below the hips
    // Sixteen points round the waist go through T and sixteen round the hem through Hang. The hull
    // joins them, so the waist follows the leaning trunk while the hem stays level. The rings are
    // flatter from front to back than from side to side.
    for (int k = 0; k < 16; ++k) {
        double a = k * 2 * M_PI / 16;
        pts.push_back(S(T(topR * std::cos(a), 0.7 * topR * std::sin(a), 0.3)));
        pts.push_back(S(Hang(botR * std::cos(a), 0.8 * botR * std::sin(a) + legFwd, hemRel)));
    }
    Color col = c_.skirtColor;
    Pt top = S(T(0, 0, 0.3));
    Pt bottom = S(Hang(0, 0, hemRel));
    Hull(pts, LinearGradient(col.Lighter(0.06), col.Darker(0.2), top.x, top.y, bottom.x, bottom.y));
    // The opening is a single darker line from the waist to the hem, skipped when the visitor's
    // front is turned away.
    if (c_.openCoat && Faces(Pitch({0, 1, 0}, sk_.lean))) {
        // the coat hangs open: trousers show in the gap at the front
        Pt a = S(T(0, 0.75, 0.0)), b = S(Hang(0, 0.8 * botR + legFwd, hemRel));
        cairo_new_path(cr_);
        cairo_move_to(cr_, a.x, a.y);
        cairo_line_to(cr_, b.x, b.y);
        StrokePath(cr_, col.Darker(0.45), std::max(1.0, ow_ * 0.6));
    }
}

void PersonPainter::DrawChestDetails() {
    const bool front = Faces(Pitch({0, 1, 0}, sk_.lean));
    const double fy = 0.86;
    // Puts a detail on whichever side of the chest the viewer sees. At 0.86 it lies just outside
    // the torso's half depth of 0.85.
    auto FP = [&](double x, double z) { return S(T(x, front ? fy : -fy, z)); };
    cairo_save(cr_);
    // The list order is the painting order: with Belt before Buttons, the button line runs over
    // the belt.
    for (Chest ch : c_.chest) {
        if (!front && ch != Chest::Stitches && ch != Chest::HiVis && ch != Chest::Belt) continue;
        switch (ch) {
            case Chest::Badge:
            case Chest::Star: {
                Pt p = FP(-0.6, d_.spine - 1.0);
                cairo_new_path(cr_);
                Star(cr_, p.x, p.y, Px(0.5), Px(0.22), 5, -M_PI / 2);
                FillOutlined(cr_, Solid(pal::Gold), pal::Outline, std::max(1.0, ow_ * 0.5));
                break;
            }
            case Chest::Camera: {
                Pt p = FP(0.0, d_.spine - 1.6);
                Pt n1 = FP(-0.7, d_.spine + 0.2), n2 = FP(0.7, d_.spine + 0.2);
                cairo_new_path(cr_);
                cairo_move_to(cr_, n1.x, n1.y);
                cairo_line_to(cr_, p.x, p.y);
                cairo_line_to(cr_, n2.x, n2.y);
                StrokePath(cr_, pal::Outline, std::max(1.0, ow_ * 0.5));
                cairo_new_path(cr_);
                RoundedRect(cr_, p.x - Px(0.8), p.y - Px(0.5), Px(1.6), Px(1.1), Px(0.2));
                FillOutlined(cr_, Solid(Hex(0x2a2a34)), pal::Outline, std::max(1.0, ow_ * 0.6));
                cairo_new_path(cr_);
                cairo_arc(cr_, p.x, p.y + Px(0.05), Px(0.38), 0, 2 * M_PI);
                FillOutlined(cr_, Solid(Hex(0x6a8ac0)), pal::Outline, std::max(1.0, ow_ * 0.5));
                break;
            }
            case Chest::Stethoscope: {
                Pt a = FP(-0.8, d_.spine + 0.3), b = FP(-0.5, d_.spine - 1.6), c = FP(0.5, d_.spine - 1.5),
                   e = FP(0.8, d_.spine + 0.3);
                cairo_new_path(cr_);
                cairo_move_to(cr_, a.x, a.y);
                cairo_curve_to(cr_, b.x, b.y, c.x, c.y, e.x, e.y);
                StrokePath(cr_, Hex(0x303038), std::max(1.2, ow_ * 0.6));
                Pt d = FP(0.2, d_.spine - 2.0);
                cairo_new_path(cr_);
                cairo_arc(cr_, d.x, d.y, Px(0.3), 0, 2 * M_PI);
                FillOutlined(cr_, Solid(Hex(0xc0c8d0)), pal::Outline, 1);
                break;
            }
            case Chest::Tie: {
                Pt a = FP(0, d_.spine + 0.2), b = FP(-0.25, d_.spine - 1.7), c = FP(0, d_.spine - 2.1),
                   e = FP(0.25, d_.spine - 1.7);
                cairo_new_path(cr_);
                Polygon(cr_, {a, b, c, e});
                FillOutlined(cr_, Solid(pal::Blood), pal::Outline, std::max(1.0, ow_ * 0.5));
                break;
            }
            case Chest::BowTie: {
                Pt p = FP(0, d_.spine + 0.15);
                cairo_new_path(cr_);
                Polygon(cr_, {p, {p.x - Px(0.55), p.y - Px(0.3)}, {p.x - Px(0.55), p.y + Px(0.3)}});
                Polygon(cr_, {p, {p.x + Px(0.55), p.y - Px(0.3)}, {p.x + Px(0.55), p.y + Px(0.3)}});
                FillOutlined(cr_, Solid(Hex(0x1a1420)), pal::Outline, 1);
                break;
            }
            case Chest::Collar: {
                Pt p = FP(0, d_.spine + 0.35);
                cairo_new_path(cr_);
                RoundedRect(cr_, p.x - Px(0.35), p.y - Px(0.25), Px(0.7), Px(0.5), Px(0.1));
                FillOutlined(cr_, Solid(pal::Moon), pal::Outline, 1);
                break;
            }
            case Chest::Pearls: {
                for (int k = 0; k <= 6; ++k) {
                    double x = -0.8 + k * 0.8 / 3;
                    // The string sags as a parabola: at x = 0.8 or -0.8 the last bead is 0.1 above
                    // the spine's top, and in the middle, at x = 0, it hangs 0.4 below it.
                    Pt p = FP(x, d_.spine + 0.1 - 0.5 * (1 - (x * x) / 0.64));
                    cairo_new_path(cr_);
                    cairo_arc(cr_, p.x, p.y, Px(0.17), 0, 2 * M_PI);
                    SetColor(cr_, pal::Moon);
                    cairo_fill(cr_);
                }
                break;
            }
            case Chest::Flower: {
                Pt p = FP(-0.65, d_.spine - 0.6);
                cairo_new_path(cr_);
                cairo_arc(cr_, p.x, p.y, Px(0.32), 0, 2 * M_PI);
                FillOutlined(cr_, Solid(Hex(0xf0f0f0)), pal::Outline, 1);
                break;
            }
            case Chest::Zip:
            case Chest::Buttons: {
                Pt a = FP(0, d_.spine + 0.2), b = FP(0, 0.0);
                cairo_new_path(cr_);
                cairo_move_to(cr_, a.x, a.y);
                cairo_line_to(cr_, b.x, b.y);
                StrokePath(cr_, Or(c_.coat, c_.shirt).Darker(0.5), std::max(1.0, ow_ * 0.45));
                if (ch == Chest::Buttons)
                    for (int k = 0; k < 3; ++k) {
                        Pt p = FP(0.15, d_.spine - 0.7 - k * 0.9);
                        cairo_new_path(cr_);
                        cairo_arc(cr_, p.x, p.y, Px(0.13), 0, 2 * M_PI);
                        SetColor(cr_, pal::Gold);
                        cairo_fill(cr_);
                    }
                break;
            }
            case Chest::Stitches: {
                Pt a = FP(-0.7, d_.spine - 0.8), b = FP(0.6, d_.spine - 1.8);
                cairo_new_path(cr_);
                cairo_move_to(cr_, a.x, a.y);
                cairo_line_to(cr_, b.x, b.y);
                StrokePath(cr_, pal::Outline, 1.2);
                for (int k = 1; k < 5; ++k) {
                    // The four cross stitches sit at 1/5 to 4/5 of the scar, which leaves its ends
                    // free.
                    Pt m = {Lerp(a.x, b.x, k / 5.0), Lerp(a.y, b.y, k / 5.0)};
                    cairo_new_path(cr_);
                    cairo_move_to(cr_, m.x - Px(0.2), m.y - Px(0.25));
                    cairo_line_to(cr_, m.x + Px(0.2), m.y + Px(0.25));
                    StrokePath(cr_, pal::Outline, 1.0);
                }
                break;
            }
            case Chest::Belt:
            case Chest::HiVis: {
                // bands that wrap round the body: drawn as wide as the torso
                const double sw = d_.shoulderW * 1.05, hw = d_.hipW * 1.3;
                auto band = [&](double z, double thick, const Color& col) {
                    // The trunk widens from hips to shoulders, so a band takes its width from its
                    // height. For the belt at 0.35 on a spine of 3.4, k is 0.10 and the half width
                    // about 1.35, close to the hips' 1.33. The factor 0.98 keeps the band inside
                    // the torso's outline.
                    double k = std::clamp(z / d_.spine, 0.0, 1.0);
                    double half = Lerp(hw, sw, k) * 0.98;
                    Pt a = FP(-half, z), b = FP(half, z);
                    OutlinedLine(cr_, {a, b}, col, Px(thick), pal::Outline, Px(thick) + 2 * std::max(1.0, ow_ * 0.5));
                };
                if (ch == Chest::Belt) {
                    band(0.35, 0.55, c_.belt);
                } else {
                    band(d_.spine - 1.1, 0.45, Hex(0xf0f0a0));
                    band(d_.spine - 2.3, 0.45, Hex(0xf0f0a0));
                }
                break;
            }
            case Chest::Stole: {
                // Two strips that start at 0.63 from the middle by the neck and draw in to 0.45
                // below the waist. They take their colour from backColor, so a costume with a
                // stole cannot give a cape or bag a colour of its own.
                for (double x : {-0.45, 0.45}) {
                    Pt a = FP(x * 1.4, d_.spine + 0.3), b = FP(x, -0.6);
                    OutlinedLine(cr_, {a, b}, c_.backColor, Px(0.42), pal::Outline,
                                 Px(0.42) + 2 * std::max(1.0, ow_ * 0.5));
                }
                break;
            }
            case Chest::Medallion:
            case Chest::Heart: {
                Pt n1 = FP(-0.6, d_.spine + 0.25), n2 = FP(0.6, d_.spine + 0.25), p = FP(0, d_.spine - 1.2);
                cairo_new_path(cr_);
                cairo_move_to(cr_, n1.x, n1.y);
                cairo_line_to(cr_, p.x, p.y);
                cairo_line_to(cr_, n2.x, n2.y);
                StrokePath(cr_, pal::Gold, 1.0);
                cairo_new_path(cr_);
                if (ch == Chest::Heart) {
                    Star(cr_, p.x, p.y, Px(0.42), Px(0.3), 8, 0);
                    FillOutlined(cr_, Solid(Hex(0xe04a80)), pal::Outline, 1);
                } else {
                    cairo_arc(cr_, p.x, p.y, Px(0.38), 0, 2 * M_PI);
                    FillOutlined(cr_, Solid(Hex(0x6ad0e0)), pal::Outline, 1);
                }
                break;
            }
            default:
                break;
        }
    }
    cairo_restore(cr_);
}

void PersonPainter::PaintShell(double r, const Color* base, const std::vector<Layer>& layers) {
    // The camera's axes in the ground frame (u, v, up).
    static const P3 camRight = {0.70711, -0.70711, 0}, camUp = {0.35355, 0.35355, 0.86603},
                    camToward = {-0.61237, -0.61237, 0.5};
    // Turns a head direction into the ground frame (u, v, up) in which the pixel normals are
    // computed. Head turn, tilt, lean and fall all enter here, so a hairline or hat edge follows
    // the head.
    auto world = [&](P3 bodyDir) {
        P3 d = Norm(HeadDir(bodyDir));
        return P3{d.x * R_.u + d.y * F_.u, d.x * R_.v + d.y * F_.v, d.z};
    };
    auto dot = [](P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    struct WPlane {
        P3 axis;
        double t;
        bool above;
    };
    // The planes of all layers, turned once before the pixel loops. wl[i] belongs to layers[i], so
    // both must stay in the same order.
    std::vector<std::vector<std::vector<WPlane>>> wl;
    for (auto& l : layers) {
        std::vector<std::vector<WPlane>> groups;
        for (auto& g : l.anyOf) {
            std::vector<WPlane> planes;
            for (auto& pl : g) planes.push_back({world(Norm(pl.axis)), pl.t, pl.above});
            groups.push_back(planes);
        }
        wl.push_back(groups);
    }
    const Pt c = S(sk_.head);
    const double R = Px(r);
    // The whole-number corner of a tile with two pixels to spare on all sides, room enough for the
    // soft rim. Each pixel's offset from the centre is measured from this corner, so the fraction
    // in the head's position is not lost.
    const int x0 = int(std::floor(c.x - R - 2)), y0 = int(std::floor(c.y - R - 2));
    const int n = int(std::ceil(2 * R + 4));
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    const P3 light = Norm({-0.45, 0.55, 0.7});  // camera frame: from the upper left, in front
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centre to sphere coordinates, where the rim is at distance 1. For a head of
            // 2.25 units at scale 8, R is 18, so a pixel 9 to the right of the centre gives dx =
            // 0.5.
            double dx = (x0 + x + 0.5 - c.x) / R, dy = (c.y - (y0 + y + 0.5)) / R;
            double d2 = dx * dx + dy * dy;
            // Softens the silhouette over one pixel: a centre half a pixel inside the rim is fully
            // covered, one exactly on it half covered, and one half a pixel outside not at all.
            double cover = std::clamp((1 - std::sqrt(d2)) * R + 0.5, 0.0, 1.0);
            if (cover <= 0) continue;
            // The soft rim reaches slightly beyond the sphere, where 1 - d2 is negative. The max
            // keeps the root valid there.
            double dz = std::sqrt(std::max(0.0, 1 - d2));
            P3 nw = camRight * dx + camUp * dy + camToward * dz;
            // Light ranges from 0.72 in shadow to nearly 1.1 facing the lamp, less up to 0.1
            // towards the rim. Values above 1 in a channel are clamped when the pixel is packed.
            double lit = 0.72 + 0.38 * std::max(0.0, dx * light.x + dy * light.y + dz * light.z) - 0.1 * (1 - dz);
            Color col{0, 0, 0, 0};
            if (base) col = *base;
            // Later layers paint over earlier ones, so the order of the list decides what shows,
            // such as a band over a hood.
            for (size_t li = 0; li < layers.size(); ++li) {
                double m = -1e9;
                for (auto& g : wl[li]) {
                    // The smallest margin over the planes of a group tells how deep the normal
                    // lies inside all of them. The largest over the groups then picks the best
                    // alternative, so groups that overlap leave no seam between them.
                    double gm = 1e9;
                    for (auto& pl : g) {
                        double v = dot(nw, pl.axis) - pl.t;
                        // For a "below" plane the sign flips, so a positive value means inside in
                        // either case.
                        gm = std::min(gm, pl.above ? v : -v);
                    }
                    m = std::max(m, gm);
                }
                double mpx = m * R;  // roughly pixels inside the layer's edge
                double a = std::clamp(mpx + 0.5, 0.0, 1.0);
                if (a <= 0) continue;
                Color lc = layers[li].color;
                // The outline is drawn inside the layer's own edge, a little more than half an
                // outline wide. It also appears round holes in a layer, which gives the eye slits
                // their dark border.
                if (layers[li].outline && mpx < ow_ * 0.55) lc = pal::Outline;
                // The first layer on an empty pixel sets the colour, and later ones are mixed in.
                // Without this case a hat's edge would blend with the transparent black the pixel
                // starts from and turn dark.
                col = col.a <= 0 ? lc.WithAlpha(a * lc.a) : col.Mix(lc, a * lc.a);
                if (col.a <= 0) col.a = a;
            }
            // Uncovered pixels keep the zeros a new cairo image starts with. That is how a hood or
            // helm painted without a base leaves the face below visible through its opening.
            if (col.a <= 0) continue;
            // A ring one outline wide along the silhouette takes the outline colour at the pixel's
            // own opacity, so a shell that covers half the sphere is edged on that half and
            // nowhere else.
            bool rim = (1 - std::sqrt(d2)) * R < ow_;
            Color out = rim ? pal::Outline.WithAlpha(col.a) : Color{col.r * lit, col.g * lit, col.b * lit, col.a};
            double al = std::clamp(out.a * cover, 0.0, 1.0);
            // Cairo's ARGB32 stores colours already multiplied by alpha, so each channel is scaled
            // by al before packing. Plain colours here would give bright fringes along the soft
            // edges.
            auto ch = [&](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * al * 255)); };
            *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) =
                (std::uint32_t(std::lround(al * 255)) << 24) | (ch(out.r) << 16) | (ch(out.g) << 8) | ch(out.b);
        }
    // The pixels were written behind cairo's back, so it has to be told before the tile is used as
    // a source.
    cairo_surface_mark_dirty(tile);
    cairo_save(cr_);
    cairo_set_source_surface(cr_, tile, x0, y0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(tile);
}

// Returns the hair as regions on the sphere for DrawHead to paint just outside the skin. What
// sticks out of that sphere, such as tails, buns and spikes, is left to DrawHair.
std::vector<PersonPainter::Layer> PersonPainter::HairLayers() const {
    const P3 up = {0, 0, 1}, back = {0, -1, 0}, fwd = {0, 1, 0};
    // The axis leans backwards, so the hairline sits high on the forehead and low on the neck.
    // With a threshold of 0.1, the direction (0, 0.6, 0.8) scores 0.28 and is hair, while (0, 0.8,
    // 0.6) scores 0 and is skin.
    const P3 cap = Norm({0, -0.6, 0.8});
    std::vector<Layer> out;
    switch (c_.hairStyle) {
        case Hair::Bald: {  // a fringe round the back and sides below the crown
            // Three planes together: below height 0.3, above -0.45, and no further forward than
            // 0.3. What remains is a band round the back and sides with a bare crown.
            Layer l = Cap(up, 0.3, c_.hair, false);
            l.anyOf[0].push_back(Plane{back, -0.3, true});
            l.anyOf[0].push_back(Plane{up, -0.45, true});
            out.push_back(l);
            break;
        }
        case Hair::Long:
        case Hair::Curly: {
            // The tilted cap plus a second region, behind 0.25 and above -0.35, which carries the
            // hair down over the sides and nape and leaves the face open.
            Layer l = Cap(cap, -0.02, c_.hair);
            l.anyOf.push_back({Plane{fwd, 0.25, false}, Plane{up, -0.35, true}});
            out.push_back(l);
            break;
        }
        case Hair::Spiky:
        case Hair::Mohawk:
            // A smaller cap than the usual 0.1, which leaves more forehead under the spikes.
            out.push_back(Cap(cap, 0.25, c_.hair));
            break;
        default:
            out.push_back(Cap(cap, 0.1, c_.hair));
            break;
    }
    return out;
}

// Called twice per picture: with back set, as a part of its own behind the head, and without it
// from DrawHead, over the face and under the hat.
void PersonPainter::DrawHair(bool back) {
    const double r = d_.headR;

    auto longShape = [&](double length, double spread) {
        // a curtain of hair behind the head down to the shoulders
        std::vector<Pt> pts;
        for (double sx : {-1.0, 1.0})
            for (double z : {0.4, -length}) pts.push_back(S(H(Norm({sx * spread, -0.6, z}), r * 1.02)));
        pts.push_back(S(H({0, -1, 0.2}, r * 1.05)));
        pts.push_back(S(H({0, 0, 1}, r)));
        return pts;
    };
    if (back) {
        // Depends on the hat and not on the hair style, so a bun and a veil can go together. The
        // top corners follow the head and the lower ones the trunk, so the cloth stretches between
        // them when the head turns.
        if (c_.hat == Hat::Veil) {  // a long veil falls behind the head
            std::vector<Pt> pts;
            for (double sx : {-1.0, 1.0}) {
                pts.push_back(S(H(Norm({sx * 0.9, -0.5, 0.6}), r * 1.05)));
                pts.push_back(S(T(sx * d_.shoulderW * 1.3, -1.2 - pose_.capeTrail * 0.8, 0.5)));
            }
            cairo_new_path(cr_);
            Polygon(cr_, ConvexHull(pts));
            FillOutlined(cr_, Solid(c_.hat1.WithAlpha(0.75)), pal::Outline.WithAlpha(0.6), ow_ * 0.7);
        }
        switch (c_.hairStyle) {
            case Hair::Long: {
                auto pts = longShape(2.3, 1.0);
                Hull(pts, Solid(c_.hair));
                break;
            }
            case Hair::Ponytail: {
                P3 base = H(Norm({0, -1, 0.35}), r);
                // The hanging part turns with the head, while the last term works in the body's
                // frame, so running pulls the tail straight back whichever way the head looks.
                P3 tip = base + HeadDir({0, -0.9, -1.2}) * (r * 1.2) + P3{0, -pose_.capeTrail * 0.8, 0};
                Line({base, tip}, c_.hair, 0.9);
                break;
            }
            case Hair::Pigtails:
                for (double sx : {-1.0, 1.0}) {
                    P3 base = H(Norm({sx, -0.2, 0.1}), r);
                    Line({base, base + HeadDir({sx * 0.5, -0.2, -1.0}) * (r * 0.9)}, c_.hair, 0.8);
                }
                break;
            default:
                break;
        }
        // The back pass ends here; the shapes below belong to the front pass.
        return;
    }
    // (the cap itself is painted on the head's sphere by DrawHead)
    if (c_.hairStyle == Hair::Bun) {
        Blob(H(Norm({0, -0.55, 0.85}), r * 1.05), r * 0.45, c_.hair);
    } else if (c_.hairStyle == Hair::Curly) {
        for (int k = 0; k < 5; ++k) {
            // Five curls fan out over the crown from -1.2 to 1.2 radians. Odd ones are drawn from
            // any side and even ones only when they face the viewer, so the outline stays lumpy
            // from behind.
            double a = -1.2 + k * 0.6;
            P3 q = H(Norm({std::sin(a), -0.3, std::cos(a)}), r * 1.0);
            if (Faces(HeadDir(Norm({std::sin(a), -0.3, std::cos(a)}))) || k % 2) Blob(q, r * 0.32, c_.hair);
        }
    } else if (c_.hairStyle == Hair::Spiky || c_.hairStyle == Hair::Mohawk || pose_.hairUp > 0.5) {
        // Also reached by other styles when the pose raises the hair above 0.5: a fright gives
        // them five spikes in their own colour. Bun and Curly are caught by the branches before
        // this one and keep their shape.
        int n = c_.hairStyle == Hair::Mohawk ? 4 : 5;
        for (int k = 0; k < n; ++k) {
            double a = -0.9 + k * 1.8 / (n - 1);
            // A mohawk's spikes run along the middle of the head, with y from -0.9 to 0.6 before
            // normalising. The other styles spread theirs from side to side.
            P3 dirK = c_.hairStyle == Hair::Mohawk ? Norm({0, -0.9 + k * 0.5, 1}) : Norm({std::sin(a) * 0.8, -0.3, 1});
            P3 base = H(dirK, r * 0.85);
            // Spikes reach 1.45 head radii at rest and 1.7 with hairUp at 1.
            P3 tip = H(dirK, r * (1.45 + 0.25 * pose_.hairUp));
            Pt b1 = S(base), t1 = S(tip);
            double w = Px(0.35);
            cairo_new_path(cr_);
            Polygon(cr_, {{b1.x - w, b1.y}, t1, {b1.x + w, b1.y}});
            FillOutlined(cr_, Solid(c_.hairStyle == Hair::Mohawk ? Hex(0xe0409a) : c_.hair), pal::Outline, ow_ * 0.6);
        }
    }
}

// Draws the features straight onto the head that PaintShell has laid down, each as a direction
// from the head's centre. A feature that faces away is skipped, so a profile shows one eye and a
// back view none. Hair tips and hat come afterwards and may cover it.
void PersonPainter::DrawFace() {
    const double r = d_.headR;
    auto vis = [&](P3 dir) { return Faces(HeadDir(Norm(dir))); };
    auto at = [&](P3 dir, double k = 1.0) { return S(H(Norm(dir), r * k)); };
    // The pose's face codes: 1 screams, 2 is dead, 3 blinks and 4 grins. They exclude one another,
    // and any other value gives the ordinary open eyes and closed mouth.
    const bool dead = pose_.face == 2, scream = pose_.face == 1, blink = pose_.face == 3;
    const bool ninja = c_.hat == Hat::NinjaHood || c_.hat == Hat::Helm;
    // Ears first, at the sides.
    if (!ninja && c_.hat != Hat::Hood)
        for (double sx : {-1.0, 1.0})
            if (vis({sx, 0.1, 0})) {
                Pt e = at({sx, 0.05, -0.05}, 0.98);
                cairo_new_path(cr_);
                Ellipse(cr_, e.x, e.y, Px(0.32), Px(0.45));
                FillOutlined(cr_, Solid(c_.skin.Darker(0.06)), pal::Outline, ow_ * 0.7);
            }
    // Eyes.
    for (double sx : {-1.0, 1.0}) {
        // The glasses and the eye dots of the mask use this same direction. Move the eyes and
        // those have to move too.
        P3 dir = {sx * 0.36, 0.88, 0.12};
        if (!vis(dir)) continue;
        Pt e = at(dir, 1.0);
        if (dead) {
            double k = Px(0.28);
            cairo_new_path(cr_);
            cairo_move_to(cr_, e.x - k, e.y - k);
            cairo_line_to(cr_, e.x + k, e.y + k);
            cairo_move_to(cr_, e.x + k, e.y - k);
            cairo_line_to(cr_, e.x - k, e.y + k);
            StrokePath(cr_, pal::Outline, std::max(1.2, ow_ * 0.6));
        } else if (blink) {
            cairo_new_path(cr_);
            cairo_move_to(cr_, e.x - Px(0.28), e.y);
            cairo_line_to(cr_, e.x + Px(0.28), e.y);
            StrokePath(cr_, pal::Outline, std::max(1.2, ow_ * 0.55));
        } else {
            double ew = Px(scream ? 0.36 : 0.3), eh = Px(scream ? 0.46 : 0.38);
            cairo_new_path(cr_);
            Ellipse(cr_, e.x, e.y, ew, eh);
            FillOutlined(cr_, Solid(c_.glowEyes ? pal::Eye : pal::Moon), pal::Outline, std::max(1.0, ow_ * 0.45));
            cairo_new_path(cr_);
            // The pupil sits 60% of the way from the eye's centre to a point further forward on
            // the face, so it slides towards the side the head is turned to.
            Pt pf = at({sx * 0.33, 1.0, 0.1}, 1.0);  // pupils look the way the face looks
            Ellipse(cr_, Lerp(e.x, pf.x, 0.6), Lerp(e.y, pf.y, 0.6), ew * 0.55, eh * (scream ? 0.45 : 0.6));
            SetColor(cr_, c_.glowEyes ? Hex(0xc02010) : c_.eyes);
            cairo_fill(cr_);
        }
    }
    if (ninja) return;  // the mask hides the rest
    // Mouth.
    P3 md = {0, 0.9, -0.42};
    // md serves for the visibility test and the place of the mouth alike. In a back view it fails,
    // and the whole mouth is left out.
    if (vis(md)) {
        Pt m = at(md, 1.0);
        cairo_new_path(cr_);
        if (scream) {
            Ellipse(cr_, m.x, m.y + Px(0.1), Px(0.36), Px(0.55));
            FillOutlined(cr_, Solid(Hex(0x3a0a14)), pal::Outline, std::max(1.0, ow_ * 0.5));
        } else if (dead) {
            cairo_move_to(cr_, m.x - Px(0.35), m.y);
            cairo_line_to(cr_, m.x + Px(0.35), m.y + Px(0.08));
            StrokePath(cr_, pal::Outline, std::max(1.0, ow_ * 0.5));
            cairo_new_path(cr_);
            Ellipse(cr_, m.x + Px(0.12), m.y + Px(0.25), Px(0.14), Px(0.22));
            SetColor(cr_, Hex(0xd05a6a));
            cairo_fill(cr_);
        } else {
            Pt l = at({-0.3, 0.92, -0.38}), rr = at({0.3, 0.92, -0.38});
            bool grin = pose_.face == 4 || c_.style.zombieArms == false;
            cairo_move_to(cr_, l.x, l.y);
            cairo_curve_to(cr_, l.x, l.y + Px(grin ? 0.3 : 0.1), rr.x, rr.y + Px(grin ? 0.3 : 0.1), rr.x, rr.y);
            Color lip = Or(c_.lips, pal::Outline);
            // Painted lips get a stroke of 0.8 outline widths against 0.45 for a plain mouth; a
            // red channel of 0 or more marks them as set.
            StrokePath(cr_, lip, std::max(1.0, ow_ * (c_.lips.r >= 0 ? 0.8 : 0.45)));
        }
    }
    // Nose: a small bump towards the facing.
    P3 nd = {0, 1, -0.1};
    if (vis(nd)) {
        Pt n = at(nd, 1.06);
        cairo_new_path(cr_);
        cairo_arc(cr_, n.x, n.y, Px(0.2), 0, 2 * M_PI);
        SetColor(cr_, c_.skin.Darker(0.18));
        cairo_fill(cr_);
    }
    for (Face f : c_.face) {
        switch (f) {
            case Face::Glasses:
            case Face::Sunglasses:
            case Face::Monocle: {
                Pt prev{};
                int k = 0;
                for (double sx : {-1.0, 1.0}) {
                    // Leaves the lens on the visitor's right eye alone.
                    if (f == Face::Monocle && sx < 0) continue;
                    P3 dir = {sx * 0.36, 0.88, 0.12};
                    if (!vis(dir)) continue;
                    Pt e = at(dir, 1.04);
                    cairo_new_path(cr_);
                    Ellipse(cr_, e.x, e.y, Px(0.42), Px(0.36));
                    if (f == Face::Sunglasses)
                        FillOutlined(cr_, Solid(Hex(0x14101c)), pal::Outline, 1);
                    else
                        StrokePath(cr_, f == Face::Monocle ? pal::Gold : pal::Outline, std::max(1.0, ow_ * 0.45));
                    // k counts the lenses drawn so far, so the bridge appears with the second one.
                    // In profile, with a single lens in view, there is none.
                    if (k++ > 0) {
                        cairo_new_path(cr_);
                        cairo_move_to(cr_, prev.x, prev.y);
                        cairo_line_to(cr_, e.x, e.y);
                        StrokePath(cr_, pal::Outline, 1.0);
                    }
                    prev = e;
                }
                break;
            }
            case Face::Moustache: {
                P3 dir = {0, 0.95, -0.28};
                if (!vis(dir)) break;
                Pt m = at(dir, 1.03);
                cairo_new_path(cr_);
                Ellipse(cr_, m.x - Px(0.2), m.y, Px(0.24), Px(0.11));
                Ellipse(cr_, m.x + Px(0.2), m.y, Px(0.24), Px(0.11));
                // Light hair keeps its colour, and darker hair is darkened a little more so that
                // the moustache stands out from the skin.
                SetColor(cr_, c_.hair.r > 0.6 ? c_.hair : c_.hair.Darker(0.1));
                cairo_fill(cr_);
                break;
            }
            case Face::Beard:
            case Face::Stubble: {
                P3 dir = {0, 0.75, -0.66};
                if (!vis(dir)) break;
                Pt m = at(dir, 0.9);
                cairo_new_path(cr_);
                Ellipse(cr_, m.x, m.y, Px(0.85), Px(f == Face::Beard ? 0.75 : 0.55));
                SetColor(cr_, f == Face::Beard ? c_.hair : c_.skin.Darker(0.25).WithAlpha(0.6));
                cairo_fill(cr_);
                break;
            }
            case Face::Freckles: {
                for (double sx : {-1.0, 1.0}) {
                    P3 dir = {sx * 0.5, 0.8, -0.15};
                    if (!vis(dir)) continue;
                    Pt e = at(dir);
                    for (int k = 0; k < 3; ++k) {
                        cairo_new_path(cr_);
                        // Three dots 0.12 apart, the middle one 0.06 lower.
                        cairo_arc(cr_, e.x + Px(0.12 * (k - 1)), e.y + Px(0.06 * (k % 2)), Px(0.06), 0, 2 * M_PI);
                        SetColor(cr_, Hex(0xa05a3a));
                        cairo_fill(cr_);
                    }
                }
                break;
            }
            case Face::Pipe: {
                P3 dir = {0.25, 0.9, -0.42};
                if (!vis(dir)) break;
                Pt m = at(dir, 1.0);
                Pt e = {m.x + Px(0.8), m.y + Px(0.3)};
                cairo_new_path(cr_);
                cairo_move_to(cr_, m.x, m.y);
                cairo_line_to(cr_, e.x, e.y);
                StrokePath(cr_, pal::WoodDark, 1.5);
                cairo_new_path(cr_);
                RoundedRect(cr_, e.x - Px(0.2), e.y - Px(0.5), Px(0.45), Px(0.6), Px(0.1));
                FillOutlined(cr_, Solid(pal::WoodDark), pal::Outline, 1);
                break;
            }
            default:
                break;
        }
    }
}

// Runs last in DrawHead, so a hat covers hair and face. Within one hat the order of calls replaces
// depth sorting: a part on the far side of the head has to be painted before the crown, and a part
// on the near side after it.
void PersonPainter::DrawHat() {
    const double r = d_.headR;
    const Color h1 = c_.hat1, h2 = c_.hat2;

    Pt fwd = S(H(HeadDir({0, 1, 0}), 0));  // unused origin helper
    (void)fwd;
    auto capDome = [&](double k, const Color& col) {
        // a cloth cap over the crown, down to where the normal's height is k
        PaintShell(r * 1.1, nullptr, {Cap({0, 0, 1}, k, col)});
    };
    // z, rr and fwdShift are fractions of the head's radius: rr = 1.3 on a head of 2.25 makes a
    // brim 2.9 units in radius. The points go through H, so the ring tilts and turns with the
    // head.
    auto brim = [&](double z, double rr, const Color& col, double fwdShift) {
        // a flat ring around the head at height z (fraction of r), pushed forward
        std::vector<Pt> pts;
        for (int k = 0; k < 20; ++k) {
            double a = k * 2 * M_PI / 20;
            pts.push_back(S(H({std::cos(a) * rr, std::sin(a) * rr + fwdShift, z}, r)));
        }
        cairo_new_path(cr_);
        Polygon(cr_, ConvexHull(pts));
        FillOutlined(cr_, Solid(col), pal::Outline, ow_);
    };
    // dirSign 1 puts the peak over the face and -1 over the nape. The inner edge lies at height
    // 0.62 and the outer at 0.5, so it slopes down, over an arc of 1.12 radians to either side.
    auto visor = [&](double dirSign, const Color& col, double len) {
        std::vector<Pt> pts;
        for (int k = -4; k <= 4; ++k) {
            double a = k * 0.28;
            pts.push_back(S(H({std::sin(a) * 0.95, dirSign * std::cos(a) * 0.95, 0.62}, r)));
            pts.push_back(S(H({std::sin(a) * 0.9, dirSign * (std::cos(a) * 0.9 + len), 0.5}, r)));
        }
        cairo_new_path(cr_);
        Polygon(cr_, ConvexHull(pts));
        FillOutlined(cr_, Solid(col), pal::Outline, ow_ * 0.8);
    };
    // The hull of a lower and an upper ring, shaded from the visitor's left to the right, so the
    // light side turns with the head.
    auto cylinder = [&](double z0, double z1, double rr, const Color& col) {
        std::vector<Pt> pts;
        for (int k = 0; k < 16; ++k) {
            double a = k * 2 * M_PI / 16;
            pts.push_back(S(H({std::cos(a) * rr, std::sin(a) * rr, z0}, r)));
            pts.push_back(S(H({std::cos(a) * rr, std::sin(a) * rr, z1}, r)));
        }
        cairo_new_path(cr_);
        Polygon(cr_, ConvexHull(pts));
        Pt a = S(H({-rr, 0, z0}, r)), b = S(H({rr, 0, z0}, r));
        FillOutlined(cr_, LinearGradient(col.Lighter(0.12), col.Darker(0.2), a.x, a.y, b.x, b.y), pal::Outline, ow_);
    };
    // Tells whether the face is towards the viewer, and with it whether a front peak is near or
    // far.
    const bool faceFront = Faces(HeadDir({0, 1, 0}));
    switch (c_.hat) {
        case Hat::None:
            break;
        case Hat::PoliceCap: {
            // visor behind the crown when seen from the back
            if (!faceFront) visor(1, Hex(0x101018), 0.5);
            cylinder(0.55, 1.1, 1.06, h1);
            brim(1.1, 1.12, h1.Lighter(0.1), 0.12);
            if (faceFront) {
                visor(1, Hex(0x101018), 0.5);
                Pt b = S(H(Norm({0, 1, 0.7}), r * 1.1));
                cairo_new_path(cr_);
                Star(cr_, b.x, b.y, Px(0.35), Px(0.16), 5, -M_PI / 2);
                FillOutlined(cr_, Solid(pal::Gold), pal::Outline, 1);
            }
            break;
        }
        case Hat::TopHat:
            // Brim, tube, lid, then the ribbon. The ribbon is slightly wider than the tube, 0.87
            // against 0.85, so it covers the tube's edge, and it comes last so that nothing hides
            // it.
            brim(0.62, 1.3, h1, 0);
            cylinder(0.62, 1.5, 0.85, h1);
            brim(1.5, 0.85, h1.Lighter(0.12), 0);
            cylinder(0.62, 0.9, 0.87, h2);
            break;
        case Hat::Beanie:
        case Hat::Propeller:
        case Hat::CatEars: {
            capDome(0.32, h1);
            if (c_.hat == Hat::Propeller) {
                Pt t = S(H({0, 0, 1}, r * 1.02));
                cairo_new_path(cr_);
                cairo_move_to(cr_, t.x, t.y);
                cairo_line_to(cr_, t.x, t.y - Px(0.7));
                StrokePath(cr_, pal::Outline, 1.5);
                // The spin follows from the pose, not from a clock, so the same frame gives the
                // same picture on each build.
                double spin = pose_.lift * 3 + pose_.legSwing[0] * 4;
                for (int k = 0; k < 2; ++k) {
                    double a = spin + k * M_PI;
                    cairo_new_path(cr_);
                    // The blade's width shrinks with the cosine as it turns edge-on. The extra
                    // pixel keeps the ellipse from collapsing to zero width there.
                    Ellipse(cr_, t.x + std::cos(a) * Px(0.7), t.y - Px(0.75), std::abs(std::cos(a)) * Px(0.7) + 1,
                            Px(0.22));
                    FillOutlined(cr_, Solid(k ? pal::Blood : pal::Police), pal::Outline, 1);
                }
            } else if (c_.hat == Hat::CatEars) {
                for (double sx : {-1.0, 1.0}) {
                    Pt b1 = S(H(Norm({sx * 0.75, -0.1, 0.75}), r)), b2 = S(H(Norm({sx * 0.25, -0.1, 1.0}), r));
                    Pt t = S(H(Norm({sx * 0.6, -0.1, 1.0}), r * 1.55));
                    cairo_new_path(cr_);
                    Polygon(cr_, {b1, t, b2});
                    FillOutlined(cr_, Solid(h1), pal::Outline, ow_ * 0.8);
                }
            } else {
                Pt t = S(H({0, 0, 1}, r * 1.05));
                cairo_new_path(cr_);
                cairo_arc(cr_, t.x, t.y, Px(0.4), 0, 2 * M_PI);
                FillOutlined(cr_, Solid(h2), pal::Outline, ow_ * 0.7);
            }
            break;
        }
        case Hat::Fedora:
            brim(0.62, 1.3, h1, 0.05);
            cylinder(0.62, 1.3, 0.92, h1);
            cylinder(0.62, 0.85, 0.94, h2);
            // The card shows for a fedora whose wearer also has Chest::Camera in the list. Taking
            // the camera off the chest removes the card from the hat as well.
            if (c_.chest.end() != std::find(c_.chest.begin(), c_.chest.end(), Chest::Camera) && faceFront) {
                Pt p = S(H(Norm({0.5, 0.8, 0.65}), r * 1.02));  // the press card in the band
                cairo_new_path(cr_);
                RoundedRect(cr_, p.x - Px(0.3), p.y - Px(0.35), Px(0.6), Px(0.5), 1);
                FillOutlined(cr_, Solid(pal::Paper), pal::Outline, 1);
            }
            break;
        case Hat::Deerstalker:
            // The rear peak goes under the dome and the front one over it.
            visor(-1, h1, 0.45);
            capDome(0.25, h1);
            visor(1, h1, 0.45);
            for (double sx : {-1.0, 1.0})
                if (Faces(HeadDir({sx, 0, 0}))) {
                    Pt e = S(H({sx, 0, 0.1}, r * 1.02));
                    cairo_new_path(cr_);
                    Ellipse(cr_, e.x, e.y, Px(0.35), Px(0.6));
                    FillOutlined(cr_, Solid(h2), pal::Outline, ow_ * 0.7);
                }
            break;
        case Hat::HardHat:
            capDome(0.18, h1);
            brim(0.5, 1.15, h1.Darker(0.05), 0.12);
            cylinder(0.42, 0.98, 1.0, h1);
            brim(0.98, 0.65, h1.Lighter(0.15), 0);
            break;
        case Hat::CapBack:
            // The peak sits at the nape, so the order is the reverse of the police cap's: first
            // when the face is towards us, last when the back is.
            if (faceFront) visor(-1, h2, 0.6);
            capDome(0.3, h1);
            if (!faceFront) visor(-1, h2, 0.6);
            break;
        case Hat::FlatCap:
            capDome(0.35, h1);
            visor(1, h1.Darker(0.15), 0.35);
            break;
        case Hat::Turban: {
            Layer fold = Cap({0, 0, 1}, 0.5, h1.Lighter(0.15), true, false);
            // Together with the 0.5 from Cap this leaves a lighter stripe between heights 0.5 and
            // 0.62, without an outline of its own.
            fold.anyOf[0].push_back(Plane{{0, 0, 1}, 0.62, false});
            PaintShell(r * 1.18, nullptr, {Cap({0, 0, 1}, 0.05, h1), fold});
            if (faceFront) {
                Pt g = S(H(Norm({0, 1, 0.55}), r * 1.14));
                cairo_new_path(cr_);
                Ellipse(cr_, g.x, g.y, Px(0.32), Px(0.42));
                FillOutlined(cr_, Solid(h2), pal::Outline, 1);
                Glow(cr_, g.x, g.y, Px(0.9), h2.WithAlpha(0.6));
            }
            break;
        }
        case Hat::Veil: {
            // Adds five round blossoms across the crown, the middle one highest. The cloth itself
            // was painted earlier by the back pass of DrawHair.
            Pt t = S(H(Norm({0, -0.2, 1}), r * 1.0));
            for (int k = -2; k <= 2; ++k) {
                cairo_new_path(cr_);
                cairo_arc(cr_, t.x + Px(k * 0.35), t.y + Px(0.1 * std::abs(k)), Px(0.22), 0, 2 * M_PI);
                FillOutlined(cr_, Solid(pal::Moon), pal::Outline, 1);
            }
            break;
        }
        case Hat::Tiara: {
            Pt t = S(H(Norm({0, 0.3, 1}), r * 1.0));
            cairo_new_path(cr_);
            Polygon(cr_, {{t.x - Px(0.8), t.y + Px(0.2)},
                          {t.x - Px(0.5), t.y - Px(0.4)},
                          {t.x - Px(0.2), t.y},
                          {t.x, t.y - Px(0.6)},
                          {t.x + Px(0.2), t.y},
                          {t.x + Px(0.5), t.y - Px(0.4)},
                          {t.x + Px(0.8), t.y + Px(0.2)}});
            FillOutlined(cr_, Solid(pal::Gold), pal::Outline, 1);
            break;
        }
        case Hat::Hood:
            // Covers the sphere except for a round opening within 60 degrees of straight ahead. No
            // base is passed, so the face painted before it stays visible there.
            PaintShell(r * 1.12, nullptr, {Cap({0, 1, 0}, 0.5, h1, false)});
            break;
        case Hat::Helm: {
            // a closed helm with a dark slit for the eyes and a plume
            Layer helm = Cap({0, 1, 0}, 0.55, h1, false);
            // The three regions together leave one gap: forward of 0.55 and between heights 0.02
            // and 0.28. The eyes lie at a height of about 0.125 and so fall inside it.
            helm.anyOf.push_back({Plane{{0, 0, 1}, 0.28, true}});
            helm.anyOf.push_back({Plane{{0, 0, 1}, 0.02, false}});
            PaintShell(r * 1.06, nullptr, {helm, Cap({0, 0, 1}, 0.85, h1.Lighter(0.25), true, false)});
            P3 base = H(Norm({0, -0.3, 1}), r * 1.05);
            P3 tip = base + HeadDir({0, -1.2, 0.8}) * 1.8 + P3{0, -pose_.capeTrail, 0};
            Line({base, tip}, h2, 0.7);
            break;
        }
        case Hat::NinjaHood:
            // everything but a slit for the eyes
            {
                Layer hood = Cap({0, 1, 0}, 0.45, h1, false);
                // The same scheme as the helm with a taller slit, from -0.06 to 0.3. Widening it
                // would show skin without features, because DrawFace stops after the eyes for this
                // hat.
                hood.anyOf.push_back({Plane{{0, 0, 1}, 0.3, true}});
                hood.anyOf.push_back({Plane{{0, 0, 1}, -0.06, false}});
                // a red band over the brow, its knot's long tails streaming behind
                Layer band = Cap({0, 0, 1}, 0.36, h2, true, true);
                // Narrows the band to the heights 0.36 to 0.62, just above the slit. It stands
                // second in the list so that it paints over the hood.
                band.anyOf[0].push_back(Plane{{0, 0, 1}, 0.62, false});
                PaintShell(r * 1.08, nullptr, {hood, band});
                P3 knot = H(Norm({0, -1, 0.5}), r * 1.08);
                for (double sx : {-1.0, 1.0}) {
                    // The tails spread left and right from the knot, then stream back and rise
                    // slightly as capeTrail grows.
                    P3 tip = knot + HeadDir({sx * 0.5, -1.4, -0.5}) * (r * 1.3) +
                             P3{0, -pose_.capeTrail * 1.4, 0.2 * pose_.capeTrail};
                    Line({knot, tip}, h2, 0.42);
                }
            }
            break;
        case Hat::Headband:
        case Hat::Mask: {
            std::vector<Pt> pts;
            // The mask lies at eye level and the headband on the forehead.
            double z = c_.hat == Hat::Mask ? 0.12 : 0.55;
            for (int k = 0; k <= 24; ++k) {
                double a = k * 2 * M_PI / 24;
                P3 dir = {std::cos(a), std::sin(a), z};
                if (Faces(HeadDir(Norm(dir)))) pts.push_back(S(H(Norm(dir), r * 1.03)));
            }
            if (pts.size() > 1) {
                // The visible points may come from both ends of the loop round the head. Sorting
                // them by screen x makes one run from left to right, where the raw order could
                // jump across the face.
                std::sort(pts.begin(), pts.end(), [](Pt a, Pt b) { return a.x < b.x; });
                OutlinedLine(cr_, pts, h1, Px(c_.hat == Hat::Mask ? 0.7 : 0.45), pal::Outline,
                             Px(c_.hat == Hat::Mask ? 0.7 : 0.45) + ow_ * 1.4);
            }
            // The band has just covered the eyes that DrawFace drew, so pale dots are set on top
            // where they were.
            if (c_.hat == Hat::Mask)
                for (double sx : {-1.0, 1.0}) {
                    P3 dir = {sx * 0.36, 0.88, 0.12};
                    if (!Faces(HeadDir(Norm(dir)))) continue;
                    Pt e = S(H(Norm(dir), r * 1.04));
                    cairo_new_path(cr_);
                    Ellipse(cr_, e.x, e.y, Px(0.2), Px(0.2));
                    SetColor(cr_, pal::Moon);
                    cairo_fill(cr_);
                }
            break;
        }
        case Hat::Headphones: {
            std::vector<Pt> band;
            for (int k = 0; k <= 16; ++k) {
                double a = -M_PI / 2 + k * M_PI / 16;
                P3 dir = Norm({std::sin(a), -0.15, std::cos(a)});
                // Keeps the arc over the crown even where its normal turns slightly away, so the
                // band does not break at the top.
                if (Faces(HeadDir(dir)) || dir.z > 0.6) band.push_back(S(H(dir, r * 1.1)));
            }
            if (band.size() > 1) OutlinedLine(cr_, band, h1, Px(0.3), pal::Outline, Px(0.3) + ow_ * 1.2);
            for (double sx : {-1.0, 1.0})
                if (Faces(HeadDir({sx, 0, 0}))) {
                    Pt e = S(H({sx, -0.05, 0}, r * 1.08));
                    cairo_new_path(cr_);
                    Ellipse(cr_, e.x, e.y, Px(0.45), Px(0.6));
                    FillOutlined(cr_, Solid(h1), pal::Outline, ow_ * 0.8);
                    cairo_new_path(cr_);
                    Ellipse(cr_, e.x, e.y, Px(0.2), Px(0.28));
                    SetColor(cr_, h2);
                    cairo_fill(cr_);
                }
            // the microphone arm
            Pt e = S(H({1, 0, 0}, r * 1.08)), m = S(H(Norm({0.4, 1, -0.6}), r * 1.1));
            cairo_new_path(cr_);
            cairo_move_to(cr_, e.x, e.y);
            cairo_line_to(cr_, m.x, m.y);
            StrokePath(cr_, pal::Outline, 1.4);
            break;
        }
        case Hat::SunHat:
            brim(0.62, 1.45, h1, 0);
            capDome(0.4, h1);
            cylinder(0.62, 0.82, 0.9, h2);
            break;
        case Hat::Goggles: {
            std::vector<Pt> band;
            for (int k = 0; k <= 20; ++k) {
                double a = k * 2 * M_PI / 20;
                // At a height of 0.62 the strap and lenses rest on the forehead, above the eyes,
                // which stay visible.
                P3 dir = Norm({std::cos(a), std::sin(a), 0.62});
                if (Faces(HeadDir(dir))) band.push_back(S(H(dir, r * 1.03)));
            }
            std::sort(band.begin(), band.end(), [](Pt a, Pt b) { return a.x < b.x; });
            if (band.size() > 1) OutlinedLine(cr_, band, Hex(0x2a2a30), Px(0.3), pal::Outline, Px(0.3) + ow_);
            for (double sx : {-1.0, 1.0}) {
                P3 dir = Norm({sx * 0.38, 0.8, 0.62});
                if (!Faces(HeadDir(dir))) continue;
                Pt e = S(H(dir, r * 1.06));
                cairo_new_path(cr_);
                cairo_arc(cr_, e.x, e.y, Px(0.38), 0, 2 * M_PI);
                FillOutlined(cr_, Solid(h2), pal::Outline, ow_ * 0.7);
            }
            break;
        }
    }
}

// The order is what makes the head work: neck, skin, hair shell, features, loose hair, hat. The
// shells for hair and hats have empty areas and let what came before show through.
void PersonPainter::DrawHead() {
    const double r = d_.headR;
    // The neck starts inside the torso and ends inside the head, so the sphere hides its upper
    // end.
    Line({sk_.chest + (sk_.neck - sk_.chest) * 0.2, sk_.neck + (sk_.head - sk_.neck) * 0.3}, c_.skin.Darker(0.08), 0.9);
    // The skin covers the whole sphere as the base colour and needs no layers.
    PaintShell(r, &c_.skin, {});
    // Hair has a little volume: its own shell just outside the skin.
    PaintShell(r * 1.04, nullptr, HairLayers());
    DrawFace();
    DrawHair(false);
    DrawHat();
}

void PersonPainter::DrawHeld(int i) {
    Held h = c_.held[i];
    if (h == Held::None) return;
    P3 hand = sk_.hand[i];
    P3 along = Norm(sk_.hand[i] - sk_.elbow[i]);
    Pt p = S(hand);
    // A point one unit further along the forearm, projected, gives the arm's direction on the
    // picture for things that continue the line of the arm.
    Pt q = S(hand + along * 1.0);
    // When the forearm points straight at the viewer its projection has almost no length. The
    // lower limit avoids dividing by zero, and the direction then shrinks towards nothing.
    double ax = q.x - p.x, ay = q.y - p.y, al = std::max(1e-6, std::hypot(ax, ay));
    ax /= al;
    ay /= al;
    const double lw = std::max(1.0, ow_ * 0.6);
    cairo_save(cr_);
    switch (h) {
        case Held::Cross: {
            // held up and out: the cross stands upright from the fist
            Pt b = {p.x, p.y + Px(0.4)}, t = {p.x, p.y - Px(2.6)};
            Glow(cr_, p.x, p.y - Px(1.6), Px(1.9), pal::MoonGlow.WithAlpha(0.45));
            OutlinedLine(cr_, {b, t}, pal::Gold, Px(0.5), pal::Outline, Px(0.5) + 2 * lw);
            OutlinedLine(cr_, {{p.x - Px(1.0), p.y - Px(1.75)}, {p.x + Px(1.0), p.y - Px(1.75)}}, pal::Gold, Px(0.5),
                         pal::Outline, Px(0.5) + 2 * lw);
            break;
        }
        case Held::Book: {
            cairo_new_path(cr_);
            RoundedRect(cr_, p.x - Px(0.6), p.y - Px(0.2), Px(1.2), Px(1.4), Px(0.15));
            FillOutlined(cr_, Solid(Hex(0x3a1420)), pal::Outline, lw);
            cairo_new_path(cr_);
            cairo_move_to(cr_, p.x, p.y + Px(0.1));
            cairo_line_to(cr_, p.x, p.y + Px(0.9));
            cairo_move_to(cr_, p.x - Px(0.3), p.y + Px(0.4));
            cairo_line_to(cr_, p.x + Px(0.3), p.y + Px(0.4));
            StrokePath(cr_, pal::Gold, 1.0);
            break;
        }
        case Held::Magnifier: {
            // The lens is carried out along the forearm and raised a little, so it stands clear of
            // the fist.
            Pt c = {p.x + ax * Px(1.5), p.y + ay * Px(1.5) - Px(0.6)};
            OutlinedLine(cr_, {p, c}, pal::WoodDark, Px(0.36), pal::Outline, Px(0.36) + 2 * lw);
            cairo_new_path(cr_);
            cairo_arc(cr_, c.x, c.y, Px(1.05), 0, 2 * M_PI);
            SetColor(cr_, Hex(0xb8e4ff, 0.7));
            cairo_fill_preserve(cr_);
            StrokePath(cr_, pal::Gold, Px(0.32));
            cairo_new_path(cr_);
            // The rim stroke is 0.32 wide, so its outer edge lies 0.16 beyond the radius of 1.05;
            // the dark ring sits half a pixel outside that.
            cairo_arc(cr_, c.x, c.y, Px(1.05) + Px(0.16) + 0.5, 0, 2 * M_PI);
            StrokePath(cr_, pal::Outline, std::max(1.0, ow_ * 0.6));
            cairo_new_path(cr_);  // the glint
            cairo_arc(cr_, c.x - Px(0.35), c.y - Px(0.35), Px(0.25), 0, 2 * M_PI);
            SetColor(cr_, pal::Moon);
            cairo_fill(cr_);
            break;
        }
        case Held::Console:
        case Held::Phone: {
            bool phone = h == Held::Phone;
            double w = phone ? 0.6 : 1.5, hh = phone ? 1.0 : 0.8;
            cairo_new_path(cr_);
            RoundedRect(cr_, p.x - Px(w / 2), p.y - Px(hh / 2), Px(w), Px(hh), Px(0.2));
            FillOutlined(cr_, Solid(phone ? Hex(0x222230) : Hex(0x3a3a4a)), pal::Outline, lw);
            cairo_new_path(cr_);
            RoundedRect(cr_, p.x - Px(w / 2 - 0.2), p.y - Px(hh / 2 - 0.15), Px(w - 0.4), Px(hh - 0.35), 1);
            SetColor(cr_, pal::Ecto.Lighter(0.2));
            cairo_fill(cr_);
            Glow(cr_, p.x, p.y, Px(1.3), pal::EctoGlow.WithAlpha(0.35));
            break;
        }
        case Held::Hammer: {
            Pt e = {p.x + ax * Px(1.6), p.y + ay * Px(1.6)};
            OutlinedLine(cr_, {{p.x - ax * Px(0.4), p.y - ay * Px(0.4)}, e}, pal::WoodLight, Px(0.3), pal::Outline,
                         Px(0.3) + 2 * lw);
            // (-ay, ax) is the forearm's direction turned a quarter, so the head lies across the
            // handle at any angle of the arm.
            OutlinedLine(cr_, {{e.x - ay * Px(0.55), e.y + ax * Px(0.55)}, {e.x + ay * Px(0.55), e.y - ax * Px(0.55)}},
                         pal::StoneLight, Px(0.5), pal::Outline, Px(0.5) + 2 * lw);
            break;
        }
        case Held::Clipboard:
        case Held::Newspaper: {
            cairo_new_path(cr_);
            RoundedRect(cr_, p.x - Px(0.7), p.y - Px(0.9), Px(1.4), Px(1.7), Px(0.1));
            FillOutlined(cr_, Solid(h == Held::Clipboard ? pal::WoodLight : pal::Paper), pal::Outline, lw);
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr_);
                cairo_move_to(cr_, p.x - Px(0.45), p.y - Px(0.4 - k * 0.4));
                cairo_line_to(cr_, p.x + Px(0.45), p.y - Px(0.4 - k * 0.4));
                StrokePath(cr_, h == Held::Clipboard ? pal::Paper : pal::Ink.WithAlpha(0.6), 1.0);
            }
            break;
        }
        case Held::Bouquet: {
            for (int k = 0; k < 5; ++k) {
                // Five flowers at steps of 1.26, about a fifth of a full turn, in alternating
                // colours.
                double a = k * 1.26;
                cairo_new_path(cr_);
                cairo_arc(cr_, p.x + Px(0.4 * std::cos(a)), p.y - Px(0.5) + Px(0.3 * std::sin(a)), Px(0.32), 0,
                          2 * M_PI);
                FillOutlined(cr_, Solid(k % 2 ? Hex(0xf0a0c0) : Hex(0xf4f0f0)), pal::Outline, 1);
            }
            break;
        }
        case Held::Handbag: {
            cairo_new_path(cr_);
            RoundedRect(cr_, p.x - Px(0.7), p.y + Px(0.2), Px(1.4), Px(1.0), Px(0.25));
            FillOutlined(cr_, Solid(Hex(0x7a2a4a)), pal::Outline, lw);
            cairo_new_path(cr_);
            cairo_arc(cr_, p.x, p.y + Px(0.25), Px(0.45), M_PI, 2 * M_PI);
            StrokePath(cr_, pal::Outline, 1.2);
            break;
        }
        case Held::Cane: {
            P3 groundPt = hand + P3{0, 0.25, 0};
            // Forces the tip onto the ground in the body's frame, so the cane grows and shrinks as
            // the hand moves while its foot stays down.
            groundPt.z = 0;
            Pt g = S(groundPt);
            OutlinedLine(cr_, {{p.x, p.y}, g}, pal::WoodDark, Px(0.28), pal::Outline, Px(0.28) + 2 * lw);
            cairo_new_path(cr_);
            cairo_arc(cr_, p.x - Px(0.3), p.y, Px(0.3), M_PI, 2 * M_PI);
            StrokePath(cr_, pal::WoodDark, Px(0.28));
            break;
        }
        case Held::Detector: {
            // a ghost meter with a twitching needle and an antenna
            cairo_new_path(cr_);
            RoundedRect(cr_, p.x - Px(0.7), p.y - Px(0.6), Px(1.4), Px(1.0), Px(0.2));
            FillOutlined(cr_, Solid(Hex(0xd0c040)), pal::Outline, lw);
            cairo_new_path(cr_);
            cairo_arc(cr_, p.x, p.y - Px(0.1), Px(0.3), 0, 2 * M_PI);
            SetColor(cr_, pal::Blood);
            cairo_fill(cr_);
            OutlinedLine(cr_, {{p.x + Px(0.4), p.y - Px(0.6)}, {p.x + Px(0.9), p.y - Px(1.9)}}, Hex(0x909098), Px(0.14),
                         pal::Outline, Px(0.14) + 2);
            Glow(cr_, p.x + Px(0.9), p.y - Px(1.9), Px(0.6), pal::Blood.WithAlpha(0.7));
            break;
        }
        case Held::IceCream: {
            cairo_new_path(cr_);
            Polygon(cr_, {{p.x - Px(0.4), p.y - Px(0.4)}, {p.x + Px(0.4), p.y - Px(0.4)}, {p.x, p.y + Px(0.6)}});
            FillOutlined(cr_, Solid(Hex(0xd8a060)), pal::Outline, 1);
            cairo_new_path(cr_);
            cairo_arc(cr_, p.x, p.y - Px(0.7), Px(0.5), 0, 2 * M_PI);
            FillOutlined(cr_, Solid(Hex(0xf0a0c0)), pal::Outline, 1);
            break;
        }
        case Held::Axe: {
            // a long-handled axe held upright, blade high
            Pt top = {p.x + ax * Px(0.5) * 0, p.y - Px(4.0)};
            Pt bottom = {p.x, p.y + Px(1.2)};
            OutlinedLine(cr_, {bottom, top}, pal::WoodDark, Px(0.3), pal::Outline, Px(0.3) + 2 * lw);
            cairo_new_path(cr_);
            cairo_move_to(cr_, top.x, top.y + Px(0.2));
            cairo_curve_to(cr_, top.x + Px(1.6), top.y - Px(0.4), top.x + Px(1.8), top.y + Px(1.4), top.x,
                           top.y + Px(1.6));
            cairo_close_path(cr_);
            FillOutlined(cr_,
                         LinearGradient(pal::StoneLight.Lighter(0.3), pal::Stone, top.x, top.y, top.x + Px(1.6), top.y),
                         pal::Outline, lw);
            break;
        }
        case Held::FlashCamera: {
            // a press camera held up to the eye, its flash gun above it, lit
            const double w = 1.9, hh = 1.3;
            cairo_new_path(cr_);
            RoundedRect(cr_, p.x - Px(w / 2), p.y - Px(hh * 0.7), Px(w), Px(hh), Px(0.2));
            FillOutlined(cr_, Solid(Hex(0x2a2a34)), pal::Outline, lw);
            cairo_new_path(cr_);
            cairo_arc(cr_, p.x, p.y - Px(hh * 0.2), Px(0.45), 0, 2 * M_PI);
            FillOutlined(cr_, Solid(Hex(0x7a9ad0)), pal::Outline, std::max(1.0, ow_ * 0.5));
            Pt stem = {p.x + Px(w * 0.3), p.y - Px(hh * 0.7)}, gun = {stem.x, stem.y - Px(1.1)};
            OutlinedLine(cr_, {stem, gun}, Hex(0x909098), Px(0.3), pal::Outline, Px(0.3) + 2 * lw);
            // The glow and the star come before the housing, so the lamp's body stays readable in
            // front of its own flash.
            Glow(cr_, gun.x, gun.y, Px(2.2), pal::MoonGlow.WithAlpha(0.8));
            cairo_new_path(cr_);
            Star(cr_, gun.x, gun.y, Px(1.6), Px(0.45), 8, 0);
            SetColor(cr_, Hex(0xfffce8, 0.95));
            cairo_fill(cr_);
            cairo_new_path(cr_);
            RoundedRect(cr_, gun.x - Px(0.55), gun.y - Px(0.35), Px(1.1), Px(0.7), Px(0.15));
            FillOutlined(cr_, Solid(Hex(0xf8f4ff)), pal::Outline, std::max(1.0, ow_ * 0.5));
            break;
        }
        case Held::Toolbox: {
            // a red toolbox hanging from the hand by its handle
            const double w = 2.2, hh = 1.2;
            // The box starts 0.45 below the hand and hangs straight down the picture, whichever
            // way the arm swings.
            Pt top = {p.x, p.y + Px(0.45)};
            cairo_new_path(cr_);
            cairo_arc(cr_, p.x, top.y, Px(0.5), M_PI, 2 * M_PI);
            StrokePath(cr_, pal::Outline, std::max(1.5, Px(0.3)));
            cairo_new_path(cr_);
            RoundedRect(cr_, p.x - Px(w / 2), top.y, Px(w), Px(hh), Px(0.15));
            FillOutlined(cr_, LinearGradient(Hex(0xe04030), Hex(0x901a18), p.x, top.y, p.x, top.y + Px(hh)),
                         pal::Outline, lw);
            cairo_new_path(cr_);
            cairo_move_to(cr_, p.x - Px(w / 2), top.y + Px(0.35));
            cairo_line_to(cr_, p.x + Px(w / 2), top.y + Px(0.35));
            StrokePath(cr_, Hex(0x601010), 1.0);
            break;
        }
        case Held::Candle:
        case Held::Torch: {
            bool torch = h == Held::Torch;
            Pt t = {p.x, p.y - Px(torch ? 0.3 : 1.2)};
            if (torch) {
                OutlinedLine(cr_, {p, {p.x + ax * Px(1.2), p.y + ay * Px(1.2)}}, Hex(0x3a3a44), Px(0.45), pal::Outline,
                             Px(0.45) + 2 * lw);
                // The torch shines along the forearm, so it lights where the hand points; the
                // candle in the other branch stays upright.
                Glow(cr_, p.x + ax * Px(1.8), p.y + ay * Px(1.8), Px(1.6), pal::MoonGlow.WithAlpha(0.5));
            } else {
                OutlinedLine(cr_, {{p.x, p.y + Px(0.2)}, t}, pal::Moon, Px(0.35), pal::Outline, Px(0.35) + 2 * lw);
                Glow(cr_, t.x, t.y - Px(0.3), Px(1.2), pal::Candle.WithAlpha(0.7));
                cairo_new_path(cr_);
                Ellipse(cr_, t.x, t.y - Px(0.35), Px(0.16), Px(0.3));
                SetColor(cr_, pal::MoonGlow);
                cairo_fill(cr_);
            }
            break;
        }
        default:
            break;
    }
    cairo_restore(cr_);
}

// Draw calls this before the torso when the visitor faces us and after it when seen from behind,
// so the shapes need not test whether the body hides them. Parts fixed to the far side of a pack
// still check the facing.
void PersonPainter::DrawBack() {
    const bool front = Faces(Pitch({0, 1, 0}, sk_.lean));
    switch (c_.back) {
        case Back::ProtonPack:
        case Back::Backpack: {
            bool proton = c_.back == Back::ProtonPack;
            double w = proton ? 1.2 : 1.0, h0 = proton ? d_.spine * 0.1 : d_.spine * 0.35,
                   h1 = d_.spine + (proton ? 0.4 : 0.0);
            // The pack starts 0.62 behind the spine, inside the torso's depth, so no gap opens
            // between it and the back.
            double y0 = -0.62, y1 = -0.62 - (proton ? 1.1 : 0.8);
            std::vector<Pt> pts;
            for (double x : {-w, w})
                for (double y : {y0, y1})
                    for (double z : {h0, h1}) pts.push_back(S(T(x, y, z)));
            Pt a = S(T(-w, y1, h1)), b = S(T(w, y0, h0));
            Hull(pts, LinearGradient(c_.backColor.Lighter(0.1), c_.backColor.Darker(0.25), a.x, a.y, b.x, b.y));
            if (proton) {
                // the glowing cell and the antenna
                Pt g = S(T(0, y1 - 0.05, d_.spine * 0.5));
                if (!front) {
                    cairo_new_path(cr_);
                    cairo_arc(cr_, g.x, g.y, Px(0.5), 0, 2 * M_PI);
                    FillOutlined(cr_, Solid(pal::Ecto), pal::Outline, 1);
                    Glow(cr_, g.x, g.y, Px(1.5), pal::EctoGlow.WithAlpha(0.5));
                }
                Pt base = S(T(w * 0.6, (y0 + y1) / 2, h1)), tip = S(T(w * 0.6, (y0 + y1) / 2 - 0.3, h1 + 3.2));
                OutlinedLine(cr_, {base, tip}, Hex(0x909098), Px(0.14), pal::Outline, Px(0.14) + 2);
                cairo_new_path(cr_);
                cairo_arc(cr_, tip.x, tip.y, Px(0.28), 0, 2 * M_PI);
                FillOutlined(cr_, Solid(pal::Blood), pal::Outline, 1);
            } else if (!front) {
                Pt f = S(T(0, y1 - 0.02, h0 + (h1 - h0) * 0.4));
                cairo_new_path(cr_);
                RoundedRect(cr_, f.x - Px(0.6), f.y - Px(0.4), Px(1.2), Px(0.8), Px(0.2));
                FillOutlined(cr_, Solid(c_.backColor.Lighter(0.15)), pal::Outline, 1);
            }
            break;
        }
        case Back::Satchel: {
            std::vector<Pt> pts;
            for (double x : {1.0, 1.7})
                for (double y : {-0.6, 0.6})
                    for (double z : {-0.6, 0.9}) pts.push_back(S(T(x, y, z)));
            Hull(pts, Solid(c_.backColor));
            Pt top = S(T(1.35, 0, 0.9));
            // Two sheets stick up out of the bag, the second shifted by 0.3 units.
            for (int k = 0; k < 2; ++k) {
                cairo_new_path(cr_);
                RoundedRect(cr_, top.x - Px(0.5 - k * 0.3), top.y - Px(0.6), Px(0.7), Px(0.6), 1);
                FillOutlined(cr_, Solid(pal::Paper), pal::Outline, 1);
            }
            break;
        }
        case Back::Katana: {
            // The sword runs from the left hip up across the back to 1.6 above the right shoulder.
            // The hilt is a second stroke over its upper end.
            Pt a = S(T(-1.1, -0.75, -0.6)), b = S(T(1.2, -0.75, d_.spine + 1.6));
            OutlinedLine(cr_, {a, b}, Hex(0x2a2030), Px(0.35), pal::Outline, Px(0.35) + 2 * ow_ * 0.6);
            Pt hilt = S(T(1.0, -0.75, d_.spine + 0.9));
            OutlinedLine(cr_, {hilt, b}, pal::Blood, Px(0.3), pal::Outline, Px(0.3) + 2);
            break;
        }
        case Back::Cape:
        case Back::Shawl: {
            bool cape = c_.back == Back::Cape;
            double trail = pose_.capeTrail * (cape ? 1.6 : 0.4);
            double bottom = cape ? 2.2 : d_.spine - 1.8;  // cape: height above ground; shawl: up the back
            std::vector<Pt> pts = {S(T(-d_.shoulderW * 1.1, -0.5, d_.spine + 0.1)),
                                   S(T(d_.shoulderW * 1.1, -0.5, d_.spine + 0.1))};
            for (double x : {-1.0, 1.0}) {
                // For height 1 the cape's lower edge is 2.2 - 5.65 = -3.45 below the hips. It goes
                // through Hang and so falls straight, while the shawl goes through T and leans
                // with the back.
                double below = bottom - (d_.thigh + d_.shin + d_.ankleH);
                pts.push_back(S(cape ? Hang(x * (d_.shoulderW * 1.45), -0.8 - trail, below)
                                     : T(x * d_.shoulderW * 1.3, -0.8, bottom)));
            }
            cairo_new_path(cr_);
            Polygon(cr_, ConvexHull(pts));
            Pt a = S(T(0, -0.6, d_.spine)), b = S(T(0, -0.8, cape ? 0.0 : bottom));
            FillOutlined(cr_, LinearGradient(c_.backColor.Lighter(0.1), c_.backColor.Darker(0.3), a.x, a.y, b.x, b.y),
                         pal::Outline, ow_);
            break;
        }
        default:
            break;
    }
}

// A step ladder carried upright at the right side, gripped low, its top
// well above the head: the outline says "workman" from across the house.
void PersonPainter::DrawLadder() {
    const P3 grip = sk_.hand[1];
    const P3 side = Norm(T(1, 0, 0) - T(0, 0, 0));
    // the rails spread across the screen whichever way the carrier faces
    const double gu = 0.70711, gv = -0.70711;
    // Takes the ground direction that runs level across the screen and expresses it in the body's
    // frame, by its share along R_ and F_. S turns it back again, so the ladder shows its full
    // width for any facing.
    const P3 fwd = {gu * R_.u + gv * R_.v, gu * F_.u + gv * F_.v, 0};
    // The foot is at least two units below the grip and no higher than 0.6 above the ground.
    const double bottom = std::min(0.6, grip.z - 2.0), top = sk_.head.z + 1.2;
    const Color metal = Hex(0xd0d4e0);
    auto at = [&](double across, double z) {
        P3 q = grip + side * 0.1 + fwd * across;
        // Height is set outright and not added to the grip, which keeps the ladder upright however
        // the hand moves.
        q.z = z;
        return q;
    };
    for (int k = 0; k < 7; ++k) {
        // Seven rungs from 0.7 above the foot to 0.5 below the top, evenly spaced. They are drawn
        // before the rails so that the rails cover their ends.
        double z = bottom + 0.7 + k * (top - bottom - 1.2) / 6;
        Line({at(-0.95, z), at(0.95, z)}, metal.Darker(0.1), 0.3);
    }
    Line({at(-1.05, bottom), at(-0.95, top)}, metal, 0.36);
    Line({at(1.05, bottom), at(0.95, top)}, metal, 0.36);
}

// Collects the parts with a depth each, sorts them from far to near and paints them over one
// another. The depths are nudged by hand where a part's midpoint alone would sort it wrongly, so
// the offsets below depend on each other.
void PersonPainter::Draw() {
    struct Part {
        double depth;
        int order;
        std::function<void()> draw;
    };
    std::vector<Part> parts;
    int order = 0;
    // The running number records the order of adding and settles equal depths, so the result does
    // not depend on the sort.
    auto add = [&](double depth, std::function<void()> f) { parts.push_back({depth, order++, std::move(f)}); };
    // The reference for the other parts: the depth halfway between the hips and the top of the
    // spine.
    const double torsoDepth = Depth(sk_.chest + (sk_.pelvis - sk_.chest) * 0.5);
    const bool front = Faces(Pitch({0, 1, 0}, sk_.lean));
    // Things on the back sit just behind (or, seen from behind, just in front of) the torso.
    const double eps = 0.01;
    if (c_.back == Back::Ladder)
        add(Depth(sk_.shoulder[1]) + (Depth(sk_.shoulder[1]) > torsoDepth ? 0.4 : -0.4), [this] { DrawLadder(); });
    else if (c_.back != Back::None)
        add(front ? torsoDepth - 0.5 : torsoDepth + 0.5, [this] { DrawBack(); });
    // A full unit behind the head's centre, which puts tails and veils behind the body when the
    // face is towards us.
    add(Depth(sk_.head) - 1.0, [this] { DrawHair(true); });
    for (int i = 0; i < 2; ++i)
        add(Depth(sk_.knee[i]) * 0.5 + Depth(sk_.hip[i]) * 0.5 - 0.3, [this, i] { DrawLeg(i); });
    // Just behind the torso, so the trunk overlaps the waistband, but normally in front of the
    // legs, which are moved back by 0.3.
    add(torsoDepth - eps, [this] { DrawSkirt(); });
    add(torsoDepth, [this] { DrawTorso(); });
    for (int i = 0; i < 2; ++i) {
        double dd = Depth(sk_.elbow[i]) * 0.5 + Depth(sk_.hand[i]) * 0.5;
        // an arm on the far side stays behind the body even when swung forward
        double side = Depth(sk_.shoulder[i]) - torsoDepth;
        // Facing along u, the right shoulder is about 1.07 nearer than the middle of the body and
        // the left as much farther, so one arm is held at 0.05 or more in front of the torso and
        // the other behind it. Facing the viewer both shoulders count as nearer through their
        // height alone, and both arms go in front.
        add(side < 0 ? std::min(dd, torsoDepth - 0.05) : std::max(dd, torsoDepth + 0.05), [this, i] { DrawArm(i); });
    }
    // The head always sits on top of the body; lying down it rolls a little
    // clear of the shoulders (BuildSkeleton), so the face stays in view.
    add(std::max(Depth(sk_.head), torsoDepth + 0.02), [this] { DrawHead(); });
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
    // The stored functions point back to this painter, which is why they are run here and not
    // kept.
    for (auto& p : parts) p.draw();
}

// ---------------------------------------------------------------- wardrobe

Costume Base(Color shirt, Color trousers, Hair hair, Color hairCol, Color skin = pal::SkinLight) {
    // Sets the five things nearly all visitors differ in; the other fields keep the defaults of
    // Costume.
    Costume c;
    c.shirt = shirt;
    c.trousers = trousers;
    c.hairStyle = hair;
    c.hair = hairCol;
    c.skin = skin;
    return c;
}

// Built on the first call and kept for the rest of the program, so references to its entries stay
// valid. The keys are the look names callers pass in, matched exactly, including capitals.
const std::map<std::string, Costume>& Wardrobe() {
    static const std::map<std::string, Costume> table = [] {
        std::map<std::string, Costume> t;
        const Color brown = Hex(0x4a3020), black = Hex(0x1e1a24), blond = Hex(0xe0c070), grey = Hex(0xb8b4c0),
                    red = Hex(0xa0402a), white = Hex(0xf0ecf4);
        {
            Costume c = Base(Hex(0x3a8ac0), Hex(0x2a3a6a), Hair::Ponytail, blond);
            c.hat = Hat::Headband;
            c.hat1 = pal::Blood;
            c.shortSleeves = c.shorts = true;
            c.shoes = Hex(0xe8e8f0);
            c.chest = {Chest::Zip};
            c.style.stride = 1.15;
            t["Jogger"] = c;
        }
        {
            Costume c = Base(Hex(0x8a6a9a), Hex(0x3a3040), Hair::Bun, grey, pal::SkinLight.Darker(0.03));
            c.skirt = Skirt::Skirt;
            c.skirtColor = Hex(0x5a4a6a);
            c.hem = 2.0;
            c.coat = Hex(0x9a7aa8);  // cardigan
            c.held[1] = Held::Handbag;
            c.face = {Face::Glasses};
            c.chest = {Chest::Pearls};
            c.height = 0.9;
            c.style.hunch = 0.14;
            c.style.stride = 0.7;
            c.style.skirt = true;
            t["Grandma"] = c;
        }
        {
            Costume c = Base(Hex(0xe8e4ee), Hex(0x2a2a3a), Hair::Pigtails, Hex(0x8a4a20));
            c.coat = Hex(0x2a3a6a);  // school blazer
            c.skirt = Skirt::Skirt;
            c.skirtColor = Hex(0x3a3a5a);
            c.hem = 3.6;
            c.chest = {Chest::Tie};
            c.back = Back::Backpack;
            c.backColor = Hex(0xd0505a);
            c.face = {Face::Freckles};
            c.height = 0.82;
            c.style.skirt = true;
            t["Schoolgirl"] = c;
        }
        {
            // "Extra! Extra!": the paper waved high, a bag of them on the hip
            Costume c = Base(Hex(0xf0e6cc), Hex(0x5a3a24), Hair::Short, Hex(0xc06a2a));
            // Has to be set, because unset sleeves would take the colour of the red coat.
            c.sleeves = Hex(0xf0e6cc);
            c.coat = Hex(0x8a2a2a);  // a red waistcoat over the shirt
            c.hat = Hat::FlatCap;
            c.hat1 = Hex(0x5a6070);
            c.shorts = true;
            c.back = Back::Satchel;
            c.backColor = Hex(0xd89a3a);
            c.held[1] = Held::Newspaper;
            c.face = {Face::Freckles};
            c.height = 0.82;
            // Index 1 is the right arm, the same hand that holds the paper. Arm style and held
            // thing have to name the same side.
            c.style.arm[1] = AnimationStyle::Arm::Raised;
            t["Paperboy"] = c;
        }
        {
            // ghost-white face, black hair to the waist, a wine-dark greatcoat
            // to the ankles that flares as she walks
            Costume c = Base(Hex(0x1a1420), Hex(0x141018), Hair::Long, Hex(0x0c0a10), Hex(0xf4f2fa));
            c.coat = Hex(0x6a1a3a);
            c.skirt = Skirt::Coat;
            c.skirtColor = Hex(0x6a1a3a);
            c.hem = 0.45;
            // Gives a hem radius of 1.45 + 0.7 = 2.15, slightly wider than a full dress.
            c.flare = 0.7;
            c.lips = Hex(0x2a0a2a);
            c.shoes = Hex(0x141014);
            c.chest = {Chest::Buttons, Chest::Medallion};
            c.eyes = Hex(0x5a1a6a);
            c.height = 1.04;
            c.style.skirt = true;
            c.style.stride = 0.8;
            t["Goth"] = c;
        }
        {
            Costume c = Base(Hex(0xd0a040), Hex(0x5a4a7a), Hair::Curly, Hex(0x8a5a30));
            c.hat = Hat::CatEars;  // the hoodie with cat ears
            c.hat1 = Hex(0xe0a040);
            c.coat = Hex(0xe0a040);
            c.chest = {Chest::Zip};
            c.held[0] = Held::Torch;
            c.height = 0.95;
            c.style.stride = 0.85;
            t["ScaredyCat"] = c;
        }
        {
            Costume c = Base(Hex(0x6ab0a0), Hex(0x4a9a8a), Hair::Short, brown, pal::SkinMid);
            c.coat = white;
            c.skirt = Skirt::Coat;
            c.skirtColor = white;
            c.hem = 3.2;
            c.openCoat = true;
            c.chest = {Chest::Stethoscope};
            c.held[0] = Held::Clipboard;
            c.face = {Face::Glasses};
            t["Doctor"] = c;
        }
        {
            Costume c = Base(white, Hex(0x1a1620), Hair::Short, black);
            c.coat = Hex(0x1e1a26);
            c.chest = {Chest::BowTie, Chest::Flower};
            c.hat = Hat::TopHat;
            c.hat1 = Hex(0x1a1620);
            c.hat2 = Hex(0x6a2a4a);
            t["NewlywedGroom"] = c;
        }
        {
            Costume c = Base(white, white, Hair::Bun, Hex(0xa05a2a));
            c.skirt = Skirt::Dress;
            c.skirtColor = white;
            c.hem = 0.2;
            c.hat = Hat::Veil;
            // Used for the cloth that DrawHair hangs behind the head, where it is made partly
            // transparent.
            c.hat1 = Hex(0xf4f0ff);
            c.held[0] = Held::Bouquet;
            c.lips = Hex(0xc04a5a);
            c.shortSleeves = true;
            c.style.skirt = true;
            c.chest = {Chest::Pearls};
            t["NewlywedBride"] = c;
        }
        {
            Costume c = Base(Hex(0x5a6a4a), Hex(0x3a3a4a), Hair::Spiky, Hex(0x3a3a2a), Hex(0x8ab080));
            c.chest = {Chest::Stitches};
            c.eyes = Hex(0x8a1a1a);
            c.glowEyes = true;
            c.shortSleeves = true;
            c.style.zombieArms = true;
            c.style.stride = 0.6;
            t["Zombie"] = c;
        }
        {
            Costume c = Base(Hex(0x7a3a8a), Hex(0x4a2a5a), Hair::Curly, Hex(0x2a1420), pal::SkinMid);
            c.hat = Hat::Turban;
            c.hat1 = Hex(0x5a2a7a);
            c.hat2 = pal::Ecto;
            c.skirt = Skirt::Gown;
            c.skirtColor = Hex(0x4a2a6a);
            c.hem = 0.3;
            c.back = Back::Shawl;
            c.backColor = Hex(0xb06a2a);
            c.held[0] = Held::Candle;
            c.chest = {Chest::Medallion};
            c.lips = Hex(0xa02a4a);
            c.style.skirt = true;
            c.width = 1.1;
            t["GildatheMedium"] = c;
        }
        {
            Costume c = Base(Hex(0x2a5ac0), Hex(0x2a3a8a), Hair::Short, brown);
            c.back = Back::Cape;
            c.backColor = pal::Blood;
            c.hat = Hat::Mask;
            c.hat1 = Hex(0x1a1a3a);
            c.chest = {Chest::Star};
            c.shoes = pal::Blood.Darker(0.2);
            c.width = 1.15;
            c.height = 1.04;
            t["Hero"] = c;
        }
        {
            // low and forward on bent knees, masked to the eyes, a red band
            // and sash, the sword's hilt over the shoulder
            Costume c = Base(Hex(0x262a40), Hex(0x262a40), Hair::Bald, black);
            // The hood's shell lies outside the hair shell, 1.08 against 1.04 head radii, so it
            // covers the hair beneath.
            c.hat = Hat::NinjaHood;
            c.hat1 = Hex(0x262a40);
            c.hat2 = Hex(0xd02a2a);
            c.back = Back::Katana;
            c.shoes = Hex(0x101014);
            c.chest = {Chest::Belt};
            c.belt = Hex(0xd02a2a);
            c.sleeves = Hex(0x2e3450);
            c.style.crouch = 0.9;
            c.style.stride = 1.2;
            t["Ninja"] = c;
        }
        {
            // the detective: deerstalker, a long belted tan trench coat with
            // its shoulder cape, and the big magnifier held up to the eye
            Costume c = Base(Hex(0xe0d8c0), Hex(0x4a4034), Hair::Short, brown);
            c.hat = Hat::Deerstalker;
            c.hat1 = Hex(0x8a6a3a);
            c.hat2 = Hex(0x6a4a2a);
            c.coat = Hex(0xc8a468);
            c.skirt = Skirt::Coat;
            c.skirtColor = Hex(0xb8945a);
            c.hem = 1.6;
            c.flare = 0.25;
            c.back = Back::Shawl;  // the cape of his coat
            c.backColor = Hex(0xc8a468);
            c.chest = {Chest::Belt, Chest::Buttons};
            c.belt = Hex(0x6a4a2a);
            c.held[1] = Held::Magnifier;
            c.face = {Face::Pipe};
            // Brings the right arm, the one with the magnifier, forward in front of the body.
            c.style.arm[1] = AnimationStyle::Arm::Forward;
            t["Investigator"] = c;
        }
        {
            Costume c = Base(Hex(0xc02a3a), Hex(0xc02a3a), Hair::Curly, Hex(0xf0d080));
            c.skirt = Skirt::Gown;
            c.skirtColor = Hex(0xc02a3a);
            c.hem = 0.2;
            c.hat = Hat::Tiara;
            c.face = {Face::Sunglasses};
            c.lips = Hex(0xe02a4a);
            c.chest = {Chest::Pearls};
            c.shortSleeves = true;
            c.held[1] = Held::Handbag;
            c.style.skirt = true;
            t["Vivian"] = c;
        }
        {
            Costume c = Base(Hex(0x3a3a4a), Hex(0x2a3a5a), Hair::Short, Hex(0x3a2a1a));
            c.coat = Hex(0x5aa02a);  // a lime hoodie
            c.chest = {Chest::Zip};
            c.hat = Hat::Headphones;
            c.hat1 = Hex(0x2a2a30);
            c.hat2 = pal::Ecto;
            c.held[0] = Held::Console;
            c.face = {Face::Glasses};
            c.shoes = Hex(0xe0e0e8);
            t["Gamer"] = c;
        }
        {
            Costume c = Base(pal::Police, pal::PoliceDeep, Hair::Short, brown, pal::SkinMid);
            c.hat = Hat::PoliceCap;
            c.hat1 = pal::PoliceDeep;
            c.chest = {Chest::Badge, Chest::Buttons};
            c.shoes = Hex(0x141018);
            c.face = {Face::Moustache};
            c.width = 1.08;
            t["PoliceOfficer"] = c;
        }
        {
            // the press: a light grey suit, a dark fedora with the card in
            // its band, the camera up at the eye with its flash gun lit
            Costume c = Base(Hex(0xe8e8f0), Hex(0x34343e), Hair::Short, Hex(0x6a4a2a));
            c.coat = Hex(0x9a9ca8);
            c.hat = Hat::Fedora;
            c.hat1 = Hex(0x3a3a46);
            c.hat2 = Hex(0x121216);
            // The camera on the chest is also what puts the press card on the fedora.
            c.chest = {Chest::Camera, Chest::Tie};
            c.held[0] = Held::FlashCamera;
            c.held[1] = Held::Newspaper;  // the notebook
            c.style.arm[0] = AnimationStyle::Arm::Forward;
            t["Reporter"] = c;
        }
        {
            // the builder: yellow hard hat, an orange high-visibility vest, a
            // ladder on the shoulder and the toolbox in the other hand
            Costume c = Base(Hex(0x3a5a8a), Hex(0x3a5a8a), Hair::Short, brown, pal::SkinMid);
            c.hat = Hat::HardHat;
            c.hat1 = Hex(0xf0c020);
            c.shortSleeves = true;
            c.coat = Hex(0xf07a1a);  // the vest
            c.chest = {Chest::HiVis};
            c.back = Back::Ladder;
            c.held[0] = Held::Toolbox;
            // The ladder is drawn from the right hand, so this arm carries it and held[1] stays
            // empty; the toolbox goes to the left.
            c.style.arm[1] = AnimationStyle::Arm::Carry;
            c.face = {Face::Stubble};
            c.shoes = Hex(0x6a4a2a);
            c.width = 1.12;
            t["Renovator"] = c;
        }
        {
            // arms folded, chin up, unimpressed: tall and thin in a dark teal
            // suit, black hair combed flat, glasses
            Costume c = Base(Hex(0xe0e4ec), Hex(0x23283a), Hair::Short, Hex(0x141018));
            c.coat = Hex(0x1e6a6e);
            c.sleeves = Hex(0x3a9a9a);
            c.face = {Face::Glasses};
            c.chest = {Chest::Tie};
            c.height = 1.08;
            c.width = 0.9;
            c.style.arm[0] = c.style.arm[1] = AnimationStyle::Arm::Folded;
            c.style.chinUp = 0.18;
            c.style.stride = 0.8;
            t["Skeptic"] = c;
        }
        {
            Costume c = Base(Hex(0x8a8a5a), Hex(0x6a6a4a), Hair::Short, red);
            c.coat = Hex(0x8a8a5a);  // jumpsuit
            // Replaces the colour given to Base, so the trousers are slightly darker than the
            // jumpsuit's top.
            c.trousers = Hex(0x7a7a4e);
            c.back = Back::ProtonPack;
            c.backColor = Hex(0x5a5a62);
            c.hat = Hat::Goggles;
            c.hat2 = pal::Ecto;
            c.held[1] = Held::Detector;
            c.chest = {Chest::Zip};
            t["GhostHunter"] = c;
        }
        {
            Costume c = Base(Hex(0x3a6a4a), Hex(0x3a4a6a), Hair::Short, Hex(0x2a1a10));
            c.hat = Hat::CapBack;
            c.hat1 = pal::Blood;
            c.hat2 = Hex(0x202028);
            c.coat = Hex(0x3a3a4a);  // hoodie
            c.chest = {Chest::Zip};
            c.held[1] = Held::Phone;
            c.height = 0.92;
            t["TeenagerKyle"] = c;
        }
        {
            Costume c = Base(Hex(0xe0d040), Hex(0x3a8a3a), Hair::Spiky, Hex(0xe08a2a));
            c.hat = Hat::Propeller;
            c.hat1 = Hex(0x3a6ad0);
            c.hat2 = pal::Blood;
            c.shorts = true;
            c.shortSleeves = true;
            c.held[0] = Held::IceCream;
            c.chest = {Chest::Heart};
            c.style.bounce = 1.5;
            t["Idiot"] = c;
        }
        {
            Costume c = Base(Hex(0xe06a9a), Hex(0x2a2a4a), Hair::Ponytail, Hex(0x1a1010), pal::SkinDark);
            c.coat = Hex(0x6a2a8a);  // bomber jacket
            c.held[0] = Held::Phone;
            c.chest = {Chest::Zip};
            c.height = 0.9;
            t["TeenagerJess"] = c;
        }
        {
            Costume c = Base(Hex(0x3ab0a0), Hex(0xc0a070), Hair::Short, Hex(0x8a5a3a));
            c.hat = Hat::SunHat;
            c.hat1 = Hex(0xe0c88a);
            c.hat2 = pal::Blood;
            c.shorts = true;
            c.shortSleeves = true;
            c.chest = {Chest::Camera};
            c.face = {Face::Sunglasses};
            c.width = 1.12;
            t["Tourist"] = c;
        }
        {
            Costume c = Base(Hex(0x6a7a9a), Hex(0x4a4a52), Hair::Bald, grey);
            c.coat = Hex(0x7a5a4a);  // cardigan
            c.held[1] = Held::Cane;
            c.face = {Face::Glasses, Face::Moustache};
            // Replaces the grey from Base. The fringe and the moustache both take it, and it is
            // light enough to escape the moustache's darkening.
            c.hair = Hex(0xd8d8e0);
            c.chest = {Chest::Buttons};
            c.height = 0.93;
            c.style.hunch = 0.18;
            c.style.stride = 0.65;
            t["Grandpa"] = c;
        }
        {
            // the priest: black cassock to the floor, white collar, a purple
            // stole, grey hair, the book in one hand and the cross held high
            Costume c = Base(Hex(0x141018), Hex(0x141018), Hair::Short, Hex(0xd0d0d8), pal::SkinLight);
            c.skirt = Skirt::Robe;  // the cassock
            c.skirtColor = Hex(0x1a1420);
            c.hem = 0.5;
            c.coat = Hex(0x1a1420);
            c.chest = {Chest::Collar, Chest::Stole};
            c.backColor = Hex(0x8a3ac0);  // the stole
            c.held[0] = Held::Book;
            c.held[1] = Held::Cross;
            c.hat = Hat::None;
            c.style.skirt = true;
            // The right arm lifts the cross that held[1] puts in that hand.
            c.style.arm[1] = AnimationStyle::Arm::Raised;
            t["Exorcist"] = c;
        }
        return t;
    }();
    return table;
}

}  // namespace

// Callers with an unchecked name should ask here first, because DrawPerson does not accept unknown
// looks.
bool HasPersonLook(const std::string& name) { return Wardrobe().count(name) > 0; }

// The names come out in alphabetical order, since std::map keeps its keys sorted.
std::vector<std::string> PersonLookNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : Wardrobe()) out.push_back(k);
    return out;
}

// Draws one frame of a visitor: animation 0-10 at a phase in [0, 1).
void DrawPerson(cairo_t* cr, const std::string& look, int animation, double phase, double scale, Pt anchor) {
    // An unknown look throws std::out_of_range here, before anything is drawn.
    const Costume& c = Wardrobe().at(look);
    // The costume's style shapes the pose, so two visitors at the same phase may stand
    // differently.
    Pose pose = PersonPose(animation, phase, c.style);
    Facing f = PersonFacing(animation);
    if (animation == 9) f = {-0.7071, -0.7071};  // falls facing us, so the body lies up the picture
    if (animation == 8) f = {-0.25, -0.97};      // screams at us, a little to the right
    if (animation == 10) f = {-0.97, -0.25};     // waits looking down to the left
    PersonPainter(cr, c, scale, anchor, f, pose).Draw();
}

// The suit of armour that comes alive as a trap: the visitors' rig in plate.
void DrawArmour(cairo_t* cr, const Pose& pose, double scale, Pt anchor, double eyeGlow) {
    static const Costume armour = [] {
        Costume c;
        const Color steel = Hex(0x9aa0b4);
        c.skin = steel;
        c.shirt = c.trousers = steel;
        c.shoes = steel.Darker(0.3);
        c.hat = Hat::Helm;
        c.hat1 = steel;
        c.hat2 = pal::Blood;
        c.held[1] = Held::Axe;
        c.chest = {Chest::Buttons};
        c.eyes = Hex(0x200808);
        c.width = 1.15;
        return c;
    }();
    // A copy, because the shared armour is const and the eyes change from call to call. It must
    // stay alive until Draw below has finished, as the painter refers to it.
    Costume c = armour;
    // A plain switch: at 0.3 and below the eyes are ordinary, and above it they glow at full
    // strength.
    c.glowEyes = eyeGlow > 0.3;
    PersonPainter(cr, c, scale, anchor, {-0.7071, -0.7071}, pose).Draw();
}

// Returns null for a name without a costume, so the caller can tell "not a visitor" from an atlas.
// Otherwise the frames are drawn one by one in sheet order.
std::unique_ptr<AtlasBuilder> BuildPersonAtlas(const SpriteEntry& e, const std::string& name) {
    if (!HasPersonLook(name)) return nullptr;
    const double scale = 8.0;
    SpriteFrameGeometry geo = FrameGeometryFor(e, scale);
    auto atlas = std::make_unique<AtlasBuilder>(geo.frameW, geo.frameH);
    std::vector<int> lengths = AnimationLengths(e.frames);
    // frames holds running start positions, so its last entry is the number of frames. An empty
    // list gives an empty atlas.
    const int total = e.frames.empty() ? 0 : e.frames.back();
    for (int n = 0; n < total; ++n) {
        // Which animation does frame n belong to, and how far into it?
        int anim = 10, i = 0, len = 1;
        // Animation a owns the frames from frames[a] up to but not including frames[a + 1]. With
        // starts 0, 8, 16, frame 10 belongs to animation 1 at step 2. A frame that fits none of
        // the first eleven ranges keeps the values above: animation 10 at phase 0. lengths must
        // not have more entries than frames has such ranges.
        for (size_t a = 0; a < lengths.size() && a < 11; ++a)
            if (n >= e.frames[a] && n < e.frames[a + 1]) {
                anim = int(a);
                i = n - e.frames[a];
                len = lengths[a];
            }
        // Loops divide by the length, so five frames give 0, 0.2 up to 0.8 and the last does not
        // repeat the first. The fall, animation 9, divides by one less and ends exactly at 1,
        // lying down; with a single frame it shows that end pose.
        double phase = anim == 9 ? (len > 1 ? double(i) / (len - 1) : 1.0) : double(i) / std::max(1, len);
        auto frame = atlas->NewFrame();
        DrawPerson(frame->cr(), name, anim, phase, scale, {geo.anchorX, geo.anchorY});
        // The frame number is the sheet-wide one, so names stay unique within the atlas. The frame
        // is handed over here and must not be drawn on afterwards.
        atlas->Add(name + "_" + kPersonAnimationNames[anim] + "_" + std::to_string(n), std::move(frame));
    }
    return atlas;
}

}  // namespace assetgen::world
