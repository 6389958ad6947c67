/*
 * Builds MarkImage's stretched levels and the plain K plane from a scan. Both pass through
 * ForEachK, which reads four formats directly, converts any other format to 32-bit RGB, and
 * computes K from the brightest channel of each pixel. The stretch is a 256-entry table built on
 * first use and shared by Prepare and StretchLevel, so the per-pixel work is a single lookup.
 */
#include "scan/MarkImage.h"

#include <algorithm>
#include <array>

namespace {
const std::array<uint8_t, 256>& StretchTable() {
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        const int gain = 1000 / (1000 - MarkImage::Contrast);
        // The gain is 1000 / 200 = 5. For K = 118: 128 + 5 × (-10) = 78, which is above 75, so
        // ink. For K = 117: 73, so paper. For K = 0: -512, clamped to 0.
        for (int k = 0; k < 256; ++k) t[size_t(k)] = uint8_t(std::clamp(128 + gain * (k - 128), 0, 255));
        return t;
    }();
    return table;
}

// Calls out(x, y, K) for every pixel, reading the common scan formats directly.
template <typename Out>
void ForEachK(const QImage& source, Out&& out) {
    // QImage copies share their data, so the copy is cheap. Only formats outside the four listed
    // here are converted.
    QImage image = source;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_RGB888:
    case QImage::Format_Grayscale8:
        break;
    default:
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                              : QImage::Format_RGB32);
    }
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        const uchar* line = image.constScanLine(y);
        if (image.format() == QImage::Format_RGB888) {
            for (int x = 0; x < w; ++x, line += 3)
                out(x, y, 255 - std::max({line[0], line[1], line[2]}));
        } else if (image.format() == QImage::Format_Grayscale8) {
            for (int x = 0; x < w; ++x) out(x, y, 255 - line[x]);
        } else {
            const QRgb* px = reinterpret_cast<const QRgb*>(line);
            for (int x = 0; x < w; ++x) {
                // Transparent parts of a file are paper.
                const QRgb c = image.format() == QImage::Format_ARGB32 && qAlpha(px[x]) < 255
                                   ? qRgb(255, 255, 255) : px[x];
                out(x, y, 255 - std::max({qRed(c), qGreen(c), qBlue(c)}));
            }
        }
    }
}
} // namespace

// Inputs outside 0-255 are clamped first: -5 gives the level for 0, and 300 the level for 255.
uint8_t MarkImage::StretchLevel(int k) { return StretchTable()[size_t(std::clamp(k, 0, 255))]; }

MarkImage MarkImage::Prepare(const QImage& scan) {
    MarkImage m;
    // A null scan leaves width and height at 0, so every Level call returns 255.
    if (scan.isNull()) return m;
    m.width_ = scan.width();
    m.height_ = scan.height();
    m.levels_.resize(size_t(m.width_) * size_t(m.height_));
    const auto& table = StretchTable();
    uint8_t* data = m.levels_.data();
    const size_t w = size_t(m.width_);
    // Levels are stored row-major at y × width + x, the same index Level uses.
    ForEachK(scan, [&](int x, int y, int k) { data[size_t(y) * w + size_t(x)] = table[size_t(k)]; });
    return m;
}


QImage KPlane(const QImage& scan) {
    QImage out(scan.width(), scan.height(), QImage::Format_Grayscale8);
    if (scan.isNull()) return out;
    uchar* bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    // The index uses bytesPerLine because QImage pads each line to a 4-byte boundary, so an 8-bit
    // line can be longer than its width.
    ForEachK(scan, [&](int x, int y, int k) { bits[y * stride + x] = uchar(k); });
    return out;
}
