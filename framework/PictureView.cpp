#include "PictureView.h"

#include "JpegPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QResource>

#include <optional>
#include <stdexcept>

QImage readPicture(const QString& path) {
    // Named by its suffix, so that Qt's reader does not load every format plugin to guess.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("Picture not readable: " + path.toStdString());
    return image;
}

QImage readPixels(const QString& path, QSize size) {
    const QResource resource(path);
    const QByteArray bytes = resource.uncompressedData();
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
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("Picture not found: " + path.toStdString());
            jpeg_.emplace(file.readAll());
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
