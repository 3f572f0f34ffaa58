#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// A JPEG picture carried in memory: the header is read when the picture is made, the scan lines
// when the picture is first drawn.
class JpegPicture {
public:
    // Throws std::runtime_error when the bytes hold no JPEG header that libjpeg can decode into RGB.
    explicit JpegPicture(QByteArray bytes);

    QSize size() const { return size_; }

    // Decodes on the first call (QImage::Format_RGB888), then keeps the result. Never throws: after a fault
    // in the scan data the image keeps size(), with the rows decoded before the fault and mid grey below.
    const QImage& image() const;

private:
    QByteArray bytes_;
    QSize size_;
    mutable QImage image_;
};
