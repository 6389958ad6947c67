/*
 * Drives one SANE scanner to read a single page. Each Check or Acquire call holds a process-wide
 * lock, opens a fresh libsane session, and picks the configured device or the first one listed.
 * Acquire then sets colour mode, 8 bits, 100 dpi, a legal-size frame and any preset options, and
 * has ReadPage assemble the frames into a QImage. SANE statuses and local failures are reported as
 * numbers from the imaging error table, which ImagingErrorText turns into text. AcquireInWorker
 * runs Acquire on another thread and calls a wait callback between polls.
 */
#include "scan/ScannerSource.h"

#include "scan/ScanLayout.h"

#include <QByteArray>
#include <chrono>
#include <cmath>
#include <future>
#include <mutex>
#include <sane/sane.h>
#include <sane/saneopts.h>

// Linear search over inclusive ranges, first match wins; a number in no range, 0 included, gives
// an empty string. For example 20040 falls in 20030-20062.
QString ImagingErrorText(int n) {
    struct Entry { int from, to; const char* text; };
    static const Entry table[] = {
        {20000, 20000, "General failure"},
        {20001, 20001, "Not enough memory available"},
        {20002, 20002, "Invalid bitmap handle"},
        {20003, 20003, "Not enough memory available"},
        {20004, 20004, "Error seeking to position"},
        {20005, 20005, "Error writing file"},
        {20006, 20006, "File not present - abort"},
        {20007, 20007, "Error reading file"},
        {20008, 20008, "Invalid filename specified"},
        {20009, 20009, "Invalid file format"},
        {20010, 20010, "File not found"},
        {20011, 20011, "Invalid width/height"},
        {20012, 20012, "Image format recognized, but sub-type not supported"},
        {20013, 20013, "Invalid parmameter passed"},
        {20014, 20014, "Not able to open file"},
        {20015, 20015, "Unknown compression format"},
        {20017, 20017, "VGA card only supports 256 colors (8 bit)"},
        {20018, 20018, "Printer error"},
        {20019, 20019, "Data CRC check error"},
        {20021, 20021, "Invalid QFactor specified"},
        {20022, 20022, "TARGA not installed"},
        {20023, 20023, "Invalid compression format"},
        {20024, 20024, "X origin specified invalid"},
        {20025, 20025, "Y origin specified invalid"},
        {20026, 20026, "Invalid video mode"},
        {20027, 20027, "Invalid bits/pixel"},
        {20028, 20028, "Invalid window size"},
        {20029, 20029, "Escape key pressed"},
        {20030, 20062, "Internal Error - Call LEAD"},
        {20063, 20064, "Fixed palette data not found"},
        {20065, 20065, "Stamp not found"},
        {20070, 20070, "Invalid group 3 code"},
        {20071, 20071, "Group3 code end of file"},
        {20072, 20072, "Group3 code end of code"},
        {20073, 20073, "Premature EOF at scanline"},
        {20074, 20077, "Premature end-of-line code"},
        {20078, 20078, "Bad version number"},
        {20079, 20079, "Twain source manager not found"},
        {20080, 20080, "Twain Canceled by user or unknown causes"},
        {20081, 20081, "Twain not enough memory to perform operation"},
        {20082, 20082, "Twain no Data Source"},
        {20083, 20083, "Twain DS is connected to max possible apps"},
        {20084, 20084, "Twain DS or DSM reported error, app shouldn't"},
        {20085, 20085, "Twain unknown capability"},
        {20086, 20086, "Twain unrecognized MSG DG DAT combination"},
        {20087, 20087, "Twain data parameter out of range"},
        {20088, 20088, "Twain DG DAT MSG out of expected sequence"},
        {20089, 20089, "Twain unknown destination App/Src in DSM_Entry"},
        {20090, 20090, "Twain operation was cancelled"},
    };
    for (const Entry& e : table)
        if (n >= e.from && n <= e.to) return QString::fromLatin1(e.text);
    return {};
}

// 20082 gives "Error '20082, Twain no Data Source."; an unknown number leaves the text after the
// comma empty.
QString TwainErrorMessage(int number) {
    return QStringLiteral("Error '%1, %2.").arg(number).arg(ImagingErrorText(number));
}

namespace {
namespace Err {
// Each value is an entry of the table above, so a failure reported with one reads back as that
// entry's text, e.g. Cancelled as 20080.
constexpr int NoMemory = 20001, SubTypeNotSupported = 20012, InvalidBits = 20027,
              NoSourceManager = 20079, Cancelled = 20080, TwainNoMemory = 20081, NoSource = 20082,
              Busy = 20083, DeviceError = 20084, UnknownCapability = 20085, OutOfRange = 20087;
}

// SANE's statuses in the sense of the imaging layer's numbers.
int ErrorForStatus(SANE_Status s) {
    // 0 means success to every caller; any status not listed becomes DeviceError.
    switch (s) {
    case SANE_STATUS_GOOD: return 0;
    case SANE_STATUS_UNSUPPORTED: return Err::UnknownCapability;
    case SANE_STATUS_CANCELLED: return Err::Cancelled;
    case SANE_STATUS_DEVICE_BUSY: return Err::Busy;
    case SANE_STATUS_INVAL: return Err::OutOfRange;
    case SANE_STATUS_NO_MEM: return Err::TwainNoMemory;
    default: return Err::DeviceError; // jammed, no documents, cover open, I/O error, access denied, EOF
    }
}

// libsane keeps process-wide state: one user at a time.
std::mutex& SaneLock() {
    // A function-local static, created on first use; Check and Acquire hold it for their whole
    // run, so one waits for the other across threads.
    static std::mutex m;
    return m;
}

// Undoes only the steps done: the flags are set just after each call succeeds, and the handle is
// cancelled and closed before sane_exit runs.
struct SaneSession {
    bool initialised = false;
    SANE_Handle handle = nullptr;
    ~SaneSession() {
        if (handle) {
            sane_cancel(handle);
            sane_close(handle);
        }
        if (initialised) sane_exit();
    }
};

// number stays 0 on success; ReadPage sets both fields on each failing return.
struct Failure {
    int number;
    QString detail;
};

// Option 0 holds the option count, so the search starts at 1. The first option with the name
// decides: when it is inactive the result is -1, as when no option matches or the count cannot be
// read.
int FindOption(SANE_Handle h, const char* name) {
    SANE_Int count = 0;
    if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return -1;
    for (int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        if (d && d->name && qstrcmp(d->name, name) == 0) return SANE_OPTION_IS_ACTIVE(d->cap) ? i : -1;
    }
    return -1;
}

// Sets a numeric option to the allowed value nearest `wanted` (in the option's own unit).
// Returns the value set, or NaN when the option is missing or refuses.
double SetNumber(SANE_Handle h, const char* name, double wanted) {
    // Only single-word INT or FIXED options are handled; arrays and other types give NaN.
    const int i = FindOption(h, name);
    if (i < 0) return std::nan("");
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
    if (!SANE_OPTION_IS_SETTABLE(d->cap) || d->size != sizeof(SANE_Word)) return std::nan("");
    const bool fixed = d->type == SANE_TYPE_FIXED;
    if (!fixed && d->type != SANE_TYPE_INT) return std::nan("");
    auto toDouble = [&](SANE_Word w) { return fixed ? SANE_UNFIX(w) : double(w); };
    double value = wanted;
    // A range clamps the wanted value; a word list, whose first word is its length, picks the
    // nearest entry and on a tie keeps the earlier one, so 100 from {75, 150, 300} gives 75.
    if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
        value = std::clamp(value, toDouble(d->constraint.range->min), toDouble(d->constraint.range->max));
    } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
        const SANE_Word* list = d->constraint.word_list;
        double best = std::nan("");
        for (int k = 1; k <= list[0]; ++k) {
            const double v = toDouble(list[k]);
            if (std::isnan(best) || std::fabs(v - wanted) < std::fabs(best - wanted)) best = v;
        }
        if (std::isnan(best)) return best;
        value = best;
    }
    // Fixed-point values are truncated: round the frame up so 215.9 mm still gives 850 pixels.
    SANE_Word w = fixed ? SANE_Word(std::ceil(value * (1 << SANE_FIXED_SCALE_SHIFT))) : SANE_Word(std::lround(value));
    // Clamped again after rounding, since rounding up can pass the range's maximum.
    if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range)
        w = std::clamp(w, d->constraint.range->min, d->constraint.range->max);
    if (sane_control_option(h, i, SANE_ACTION_SET_VALUE, &w, nullptr) != SANE_STATUS_GOOD) return std::nan("");
    SANE_Word now = 0;
    // Read back because the device may adjust the value; if that read fails `now` stays 0 and 0 is
    // returned.
    sane_control_option(h, i, SANE_ACTION_GET_VALUE, &now, nullptr);
    return toDouble(now);
}

// A missing option counts as unitless, which Acquire treats as millimetres.
SANE_Unit UnitOf(SANE_Handle h, const char* name) {
    const int i = FindOption(h, name);
    return i < 0 ? SANE_UNIT_NONE : sane_get_option_descriptor(h, i)->unit;
}

// The buffer is padded with zeros to the option's size but never below the text plus its
// terminator, so longer text is passed whole.
bool SetString(SANE_Handle h, const char* name, const QByteArray& value) {
    const int i = FindOption(h, name);
    if (i < 0) return false;
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
    if (d->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(d->cap)) return false;
    QByteArray buffer = value;
    buffer.resize(std::max<int>(d->size, value.size() + 1), '\0');
    return sane_control_option(h, i, SANE_ACTION_SET_VALUE, buffer.data(), nullptr) == SANE_STATUS_GOOD;
}

// A preset option given as text: strings as they are, numbers and yes/no for the others.
bool SetPreset(SANE_Handle h, const QString& name, const QString& text) {
    // A boolean is set only for exactly "yes", "1" or "true"; any other text sets it off. Numeric
    // text that fails to parse becomes 0 and is brought to the nearest allowed value.
    const QByteArray key = name.toUtf8();
    const int i = FindOption(h, key.constData());
    if (i < 0) return false;
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
    switch (d->type) {
    case SANE_TYPE_STRING: return SetString(h, key.constData(), text.toUtf8());
    case SANE_TYPE_BOOL: {
        SANE_Word b = (text == QLatin1String("yes") || text == QLatin1String("1") || text == QLatin1String("true"));
        return sane_control_option(h, i, SANE_ACTION_SET_VALUE, &b, nullptr) == SANE_STATUS_GOOD;
    }
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: return !std::isnan(SetNumber(h, key.constData(), text.toDouble()));
    default: return false;
    }
}

// Reads frames until the device marks the last one: RGB and grey frames each yield a whole image,
// while separate red, green and blue frames are kept as planes and merged after the loop.
QImage ReadPage(SANE_Handle h, Failure& failure) {
    QImage image;
    QByteArray red, green, blue; // for a scanner that sends the colours one after another
    bool threePass = false;
    for (;;) {
        const SANE_Status started = sane_start(h);
        if (started != SANE_STATUS_GOOD) {
            failure = {ErrorForStatus(started), QString::fromUtf8(sane_strstatus(started))};
            return {};
        }
        SANE_Parameters p;
        // Each frame is checked before reading: zero or negative sizes stop the page with
        // DeviceError, and any depth but 1, 8 or 16 with InvalidBits.
        if (sane_get_parameters(h, &p) != SANE_STATUS_GOOD || p.pixels_per_line <= 0 || p.bytes_per_line <= 0) {
            failure = {Err::DeviceError, QStringLiteral("no image parameters")};
            return {};
        }
        if (p.depth != 8 && p.depth != 16 && p.depth != 1) {
            failure = {Err::InvalidBits, QStringLiteral("depth %1").arg(p.depth)};
            return {};
        }
        QByteArray data;
        // 600 MB bounds a page from a misbehaving device (a legal page at 600 dpi is 100 MB).
        constexpr qsizetype limit = 600LL * 1024 * 1024;
        std::vector<SANE_Byte> buffer(64 * 1024);
        for (;;) {
            SANE_Int got = 0;
            const SANE_Status s = sane_read(h, buffer.data(), SANE_Int(buffer.size()), &got);
            if (s == SANE_STATUS_EOF) break;
            if (s != SANE_STATUS_GOOD) {
                failure = {ErrorForStatus(s), QString::fromUtf8(sane_strstatus(s))};
                return {};
            }
            data.append(reinterpret_cast<const char*>(buffer.data()), got);
            if (data.size() > limit) {
                failure = {Err::NoMemory, QStringLiteral("page too large")};
                return {};
            }
        }
        const int width = p.pixels_per_line;
        // Whole lines only: a trailing partial line of data is dropped.
        const int lines = int(data.size() / p.bytes_per_line);
        if (lines <= 0) {
            failure = {Err::DeviceError, QStringLiteral("empty page")};
            return {};
        }
        // 8-bit samples are copied; 16-bit keep the high byte of the native-order word; 1-bit sets
        // black for a set bit, so index 10 tests byte 1 with mask 0x20.
        auto sample = [&](const uchar* line, int index) -> uchar {
            if (p.depth == 8) return line[index];
            if (p.depth == 16) return uchar(reinterpret_cast<const quint16*>(line)[index] >> 8);
            return (line[index / 8] & (0x80 >> (index % 8))) ? 0 : 255; // 1 = black
        };
        if (p.format == SANE_FRAME_RGB) {
            if (p.depth == 1) {
                failure = {Err::InvalidBits, QStringLiteral("1-bit colour")};
                return {};
            }
            image = QImage(width, lines, QImage::Format_RGB888);
            for (int y = 0; y < lines; ++y) {
                const uchar* src = reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * p.bytes_per_line;
                uchar* dst = image.scanLine(y);
                // RGB data is interleaved, so each line carries width * 3 samples.
                for (int i = 0; i < width * 3; ++i) dst[i] = sample(src, i);
            }
        } else if (p.format == SANE_FRAME_GRAY) {
            image = QImage(width, lines, QImage::Format_Grayscale8);
            for (int y = 0; y < lines; ++y) {
                const uchar* src = reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * p.bytes_per_line;
                uchar* dst = image.scanLine(y);
                for (int x = 0; x < width; ++x) dst[x] = sample(src, x);
            }
        } else if (p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN || p.format == SANE_FRAME_BLUE) {
            // A plane replaces any earlier plane of the same colour; `image` keeps the latest
            // plane so its size and stride are known after the loop.
            threePass = true;
            QImage plane(width, lines, QImage::Format_Grayscale8);
            for (int y = 0; y < lines; ++y) {
                const uchar* src = reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * p.bytes_per_line;
                uchar* dst = plane.scanLine(y);
                for (int x = 0; x < width; ++x) dst[x] = sample(src, x);
            }
            QByteArray bytes(reinterpret_cast<const char*>(plane.constBits()), plane.sizeInBytes());
            (p.format == SANE_FRAME_RED ? red : p.format == SANE_FRAME_GREEN ? green : blue) = bytes;
            image = plane;
        } else {
            failure = {Err::SubTypeNotSupported, QStringLiteral("frame format %1").arg(p.format)};
            return {};
        }
        if (p.last_frame) break;
    }
    if (threePass) {
        const int w = image.width(), hgt = image.height();
        const qsizetype stride = image.bytesPerLine();
        // All three planes must be present and of equal size, otherwise the page fails.
        if (red.size() != green.size() || green.size() != blue.size() || red.isEmpty()) {
            failure = {Err::DeviceError, QStringLiteral("incomplete colour frames")};
            return {};
        }
        QImage rgb(w, hgt, QImage::Format_RGB888);
        for (int y = 0; y < hgt; ++y) {
            uchar* dst = rgb.scanLine(y);
            for (int x = 0; x < w; ++x) {
                // Planes were copied with the grey image's padded stride (Qt pads lines to 4
                // bytes), so a width of 850 steps 852 bytes per line.
                dst[3 * x] = uchar(red[y * stride + x]);
                dst[3 * x + 1] = uchar(green[y * stride + x]);
                dst[3 * x + 2] = uchar(blue[y * stride + x]);
            }
        }
        image = rgb;
    }
    return image;
}

// Holds only its settings; each call builds and tears down its own session.
class SaneScanner : public ScannerSource {
public:
    explicit SaneScanner(SaneSettings settings) : settings_(std::move(settings)) {}

    // NoSource when libsane cannot start or no listed device matches; Error with the mapped number
    // and status text when the listing itself fails.
    Probe Check() override {
        std::lock_guard lock(SaneLock());
        SaneSession session;
        SANE_Int version = 0;
        if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) return {Availability::NoSource, {}};
        session.initialised = true;
        const SANE_Device** devices = nullptr;
        const SANE_Status s = sane_get_devices(&devices, SANE_TRUE);
        if (s != SANE_STATUS_GOOD)
            return {Availability::Error, QStringLiteral("SANE\r%1\r%2").arg(ErrorForStatus(s)).arg(QString::fromUtf8(sane_strstatus(s)))};
        return {PickDevice(devices).isEmpty() ? Availability::NoSource : Availability::Ready, {}};
    }

    // The order is fixed: start libsane, list and pick a device, open it, set options, read, then
    // rescale and crop.
    Acquisition Acquire() override {
        std::lock_guard lock(SaneLock());
        Acquisition result;
        SaneSession session;
        SANE_Int version = 0;
        if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) {
            result.errorNumber = Err::NoSourceManager;
            return result;
        }
        session.initialised = true;
        const SANE_Device** devices = nullptr;
        if (const SANE_Status s = sane_get_devices(&devices, SANE_TRUE); s != SANE_STATUS_GOOD) {
            result.errorNumber = ErrorForStatus(s);
            return result;
        }
        const QByteArray name = PickDevice(devices);
        if (name.isEmpty()) {
            result.errorNumber = Err::NoSource;
            return result;
        }
        if (const SANE_Status s = sane_open(name.constData(), &session.handle); s != SANE_STATUS_GOOD) {
            session.handle = nullptr;
            // An invalid-argument status from sane_open is reported as no source rather than as a
            // range error.
            result.errorNumber = s == SANE_STATUS_INVAL ? Err::NoSource : ErrorForStatus(s);
            result.detail = QString::fromUtf8(sane_strstatus(s));
            return result;
        }
        SANE_Handle h = session.handle;
        // Colour first: the mode decides which depths, resolutions and frame limits apply.
        if (!SetString(h, SANE_NAME_SCAN_MODE, SANE_VALUE_SCAN_MODE_COLOR))
            SetString(h, SANE_NAME_SCAN_MODE, "Colour");
        // Failures here are ignored, leaving the device's own defaults.
        SetNumber(h, SANE_NAME_BIT_DEPTH, 8);
        // NaN when the resolution cannot be set; the page is then never rescaled.
        double dpi = SetNumber(h, SANE_NAME_SCAN_RESOLUTION, 100);
        // The frame: 8.5 x 14 in from the corner, or as much of it as the device covers. A
        // device may measure its frame in pixels rather than millimetres.
        const double perMm = UnitOf(h, SANE_NAME_SCAN_BR_X) == SANE_UNIT_PIXEL
                                 ? (std::isnan(dpi) || dpi <= 0 ? 100.0 : dpi) / 25.4 : 1.0;
        SetNumber(h, SANE_NAME_SCAN_TL_X, 0);
        SetNumber(h, SANE_NAME_SCAN_TL_Y, 0);
        SetNumber(h, SANE_NAME_SCAN_BR_X, 215.9 * perMm);
        SetNumber(h, SANE_NAME_SCAN_BR_Y, 355.6 * perMm);
        // Presets come after the defaults so they override them; the first one refused stops the
        // scan with OutOfRange.
        for (const auto& [option, value] : settings_.options) {
            if (!SetPreset(h, option, value)) {
                result.errorNumber = Err::OutOfRange;
                result.detail = QStringLiteral("option %1 refused").arg(option);
                return result;
            }
        }
        Failure failure{0, {}};
        QImage page = ReadPage(h, failure);
        if (failure.number) {
            result.errorNumber = failure.number;
            result.detail = failure.detail;
            return result;
        }
        // A device that cannot scan at 100 dpi: bring the page to 100 dpi.
        if (!std::isnan(dpi) && dpi > 0 && std::fabs(dpi - 100) > 0.5)
            page = page.scaled(int(page.width() * 100 / dpi + 0.5), int(page.height() * 100 / dpi + 0.5),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // At most one legal page.
        if (page.width() > ScanLayout::PageWidth || page.height() > ScanLayout::PageHeight)
            page = page.copy(0, 0, std::min(page.width(), int(ScanLayout::PageWidth)),
                             std::min(page.height(), int(ScanLayout::PageHeight)));
        result.image = page;
        return result;
    }

private:
    // An empty device setting takes the first device listed; otherwise the name must match
    // exactly.
    QByteArray PickDevice(const SANE_Device** devices) const {
        if (!devices) return {};
        for (int i = 0; devices[i]; ++i) {
            const QByteArray name(devices[i]->name);
            if (settings_.device.isEmpty() || name == settings_.device.toUtf8()) return name;
        }
        return {};
    }
    SaneSettings settings_;
};
} // namespace

std::unique_ptr<ScannerSource> MakeSaneScanner(SaneSettings settings) {
    return std::make_unique<SaneScanner>(std::move(settings));
}

std::unique_ptr<ScannerSource> MakeScannerSource() { return MakeSaneScanner(); }

// `source` must outlive the call; `wait` runs on the calling thread every 20 ms until Acquire
// finishes and may be empty. An exception from Acquire is rethrown by get().
ScannerSource::Acquisition AcquireInWorker(ScannerSource& source, const std::function<void()>& wait) {
    auto job = std::async(std::launch::async, [&source] { return source.Acquire(); });
    while (job.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (wait) wait();
    return job.get();
}
