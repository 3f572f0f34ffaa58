#include "PictureView.h"

#include "JpegPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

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

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureView::~PictureView() = default;

void PictureView::setPicture(const QString& path) {
    path_ = path;
    jpeg_.reset();
    image_ = {};
    if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("Picture not found: " + path.toStdString());
        jpeg_ = std::make_unique<JpegPicture>(file.readAll());
    } else {
        image_ = readPicture(path);
    }
    update();
}

QSize PictureView::pictureSize() const {
    return jpeg_ ? jpeg_->size() : image_.size();
}

const QImage& PictureView::image() const {
    return jpeg_ ? jpeg_->image() : image_;
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, image());
}
