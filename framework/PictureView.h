#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class JpegPicture;

// Reads a picture in one of Qt's own formats (BMP, PNG) from a resource path.
QImage readPicture(const QString& path);

// A picture drawn at its own size from the left-top corner, on the window's colour where the
// control is larger. A JPEG's header is read when the picture is set, its scan lines on first paint.
class PictureView final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit PictureView(QWidget* parent = nullptr);
    ~PictureView() override;

    QString picture() const { return path_; }
    // A resource path: ".jpg" through libjpeg, any other picture through Qt's own readers.
    void setPicture(const QString& path);

    QSize pictureSize() const;
    const QImage& image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
    std::unique_ptr<JpegPicture> jpeg_;
    QImage image_;
};
