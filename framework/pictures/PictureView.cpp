#include "PictureView.h"

#include "JpegPicture.h"

#include <QFile>
#include <QPainter>
#include <QResource>

#include <optional>
#include <stdexcept>

namespace {

quint32 little(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes[at + i]);
    return value;
}

// The layout's bitmaps are uncompressed 8-bit Windows bitmaps with a palette, as the picture script
// writes them. Read here rather than by Qt's image reader, whose first use looks through every
// image format plugin installed, at a cost to every start: 0.29 M of 90.2 M instructions to the
// first paint, time within the noise (tools/run-benchmarks --profile, Qt 6.4.2).
QImage readBitmap(const QByteArray& bytes) {
    constexpr qsizetype kInfo = 14, kPalette = kInfo + 40;
    if (bytes.size() < kPalette || !bytes.startsWith("BM") || little(bytes, kInfo, 4) != 40 ||
        little(bytes, kInfo + 12, 2) != 1 || little(bytes, kInfo + 14, 2) != 8 ||
        little(bytes, kInfo + 16, 4) != 0)
        return {};
    const auto width = static_cast<qint32>(little(bytes, kInfo + 4, 4));
    const auto height = static_cast<qint32>(little(bytes, kInfo + 8, 4));
    const quint32 colours = little(bytes, kInfo + 32, 4) == 0 ? 256 : little(bytes, kInfo + 32, 4);
    const qsizetype pixels = little(bytes, 10, 4);
    const qsizetype stride = (qsizetype(width) + 3) / 4 * 4;
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || colours > 256 ||
        kPalette + 4 * qsizetype(colours) > pixels || pixels + stride * height > bytes.size())
        return {};
    QList<QRgb> palette;
    for (quint32 i = 0; i < colours; ++i) {
        const qsizetype at = kPalette + 4 * qsizetype(i);
        palette << qRgb(static_cast<quint8>(bytes[at + 2]), static_cast<quint8>(bytes[at + 1]),
                        static_cast<quint8>(bytes[at]));
    }
    QImage image(width, height, QImage::Format_RGB32);
    // Rows from the bottom up, each padded to four bytes.
    for (int y = 0; y < height; ++y) {
        const char* row = bytes.constData() + pixels + stride * (height - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto index = static_cast<quint8>(row[x]);
            if (index >= palette.size())
                return {};
            line[x] = palette[index];
        }
    }
    return image;
}

// A resource's bytes, in place where it is stored uncompressed.
QByteArray resourceBytes(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid())
        throw std::runtime_error("Picture not found: " + path.toStdString());
    return resource.uncompressedData();
}

} // namespace

QImage readPicture(const QString& path) {
    QImage image = readBitmap(resourceBytes(path));
    if (image.isNull())
        throw std::runtime_error("Picture not readable: " + path.toStdString());
    return image;
}

QImage readPixels(const QString& path, QSize size) {
    const QResource resource(path);
    const QByteArray bytes = resource.isValid() ? resource.uncompressedData() : QByteArray();
    if (bytes.size() != qsizetype(size.width()) * size.height() * 4)
        throw std::runtime_error("Pixels not readable: " + path.toStdString());
    // The image reads the resource's bytes where they are; a copy only if they had to be unpacked.
    QImage image(reinterpret_cast<const uchar*>(bytes.constData()), size.width(), size.height(),
                 size.width() * 4, QImage::Format_RGBA8888);
    return resource.compressionAlgorithm() == QResource::NoCompression ? image : image.copy();
}

// One stored picture at one density.
class PictureView::Source {
public:
    Source(const QString& path, int ratio) : ratio_(ratio) {
        if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) {
            jpeg_.emplace(resourceBytes(path));
        } else {
            image_ = readPicture(path);
            image_.setDevicePixelRatio(ratio);
        }
    }

    QSize size() const { return (jpeg_ ? jpeg_->size() : image_.size()) / ratio_; }

    const QImage& image() const {
        if (jpeg_ && image_.isNull()) {
            image_ = jpeg_->image();
            image_.setDevicePixelRatio(ratio_);
        }
        return image_;
    }

private:
    int ratio_;
    std::optional<JpegPicture> jpeg_;
    mutable QImage image_;
};

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureView::~PictureView() = default;

void PictureView::setPicture(const QString& path) {
    single_ = std::make_unique<Source>(path, 1);
    path_ = path;
    double_.reset();
    doubleLookedFor_ = false;
    update();
}

QSize PictureView::pictureSize() const {
    return single_ ? single_->size() : QSize();
}

const QImage& PictureView::image(qreal devicePixelRatio) const {
    static const QImage none;
    if (!single_)
        return none;
    if (devicePixelRatio > 1.0 && !doubleLookedFor_) {
        doubleLookedFor_ = true;
        const qsizetype dot = path_.lastIndexOf(u'.');
        const QString doublePath = path_.left(dot) + QLatin1String("@2x") + path_.mid(dot);
        if (QFile::exists(doublePath))
            double_ = std::make_unique<Source>(doublePath, 2);
    }
    return devicePixelRatio > 1.0 && double_ ? double_->image() : single_->image();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // Between the two densities the double one is scaled down, smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(0, 0), image(devicePixelRatioF()));
}
