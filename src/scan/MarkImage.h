#pragma once
#include <QImage>
#include <cstdint>
#include <vector>

// The black-and-white mark image the sheet is read from, made from a colour scan:
//   1. K plane: K = 255 - max(R, G, B), the black ink a pixel carries. Paper is 0 and so is
//      every dropout colour (one channel at 255): the printed bubbles and captions vanish.
//   2. Contrast 800 on the scale -1000..1000: a fixed linear stretch about the middle level,
//      level' = clamp(128 + g (K - 128), 0, 255) with gain g = 1000 / (1000 - 800) = 5 (for a
//      negative contrast c the gain would be (1000 + c) / 1000). The pivot is fixed, never the
//      image's own mean, so a nearly blank sheet is not stretched into noise.
//   3. Threshold: levels 0-75 are white, 76-255 black. Together: K <= 117 is paper (grey
//      specks and erasure smears up to K of about 40 stay well clear), K >= 118 is a mark.
// The stretched level is kept beside the threshold so that a mark's confidence can tell a
// firm pencil mark from a faint one near the threshold.
class MarkImage {
public:
    static constexpr int Contrast = 800;
    static constexpr int LastWhiteLevel = 75;

    MarkImage() = default;
    // An image of any format; a null image gives an empty mark image (every pixel is then
    // outside, so ink, and the registration search fails as it does for a missing scan).
    static MarkImage Prepare(const QImage& scan);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The stretched level of a pixel; 255 outside the image.
    uint8_t Level(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 255;
        return levels_[size_t(y) * size_t(width_) + size_t(x)];
    }
    // Ink: anything but pure white after the threshold. A pixel outside the image is ink.
    bool Ink(int x, int y) const { return Level(x, y) > LastWhiteLevel; }
    const uint8_t* Row(int y) const { return levels_.data() + size_t(y) * size_t(width_); }

    // The contrast stretch of one K level.
    static uint8_t StretchLevel(int k);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> levels_;
};

// The K plane alone (K = 255 - max(R, G, B)) as an 8-bit image: the cheapest full pass over a
// scan, which the benchmark sets the reading against.
QImage KPlane(const QImage& scan);
