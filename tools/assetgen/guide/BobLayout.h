#pragma once
// Where Bob's seven pictures sit in his own design space (pixels of the
// pictures, y upwards) and the joints his arms turn about. The game places
// each picture at exactly these rectangles, so the drawings must agree.
namespace assetgen::guide {

struct DesignRect {
    const char* file;
    double x0, x1, y0, y1;  // left, right, bottom, top
};

inline constexpr DesignRect kBody{"BobBody.png", 425, 1094, 20, 1300};
inline constexpr DesignRect kLeftArm{"BobLeftArm.png", 456, 668, 836, 1162};
inline constexpr DesignRect kLeftHand{"BobLeftHand.png", 369, 551, 948, 1160};
inline constexpr DesignRect kRightArm{"BobRightArm.png", 918, 1126, 1017, 1379};
inline constexpr DesignRect kHead{"BobHead.png", 611, 901, 1147, 1542};
inline constexpr DesignRect kPupil{"BobPupil.png", 0, 17, 1334, 1351};  // x follows the pupil offset
inline constexpr DesignRect kWink{"BobWink.png", 693, 769, 1305, 1386};

struct Joint {
    double x, y;
};
inline constexpr Joint kShoulderLeft{586, 1114};
inline constexpr Joint kElbowLeft{480, 1105};
inline constexpr Joint kShoulderRight{971, 1061};

// The pupil's left edge rests at 717 and swings between 702 and 742.
inline constexpr double kPupilRest = 717;
inline constexpr double kPupilMin = 702, kPupilMax = 742;

}  // namespace assetgen::guide
