#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

// Reads one of the layout's bitmaps (uncompressed, 8 bits with a palette) from a resource path.
QImage readPicture(const QString& path);
// A picture of the given size kept as bare pixels (RGBA, 8 bits each, rows from the top), read in
// place where the resource is stored uncompressed: nothing to decode. Throws if the size is not the
// stored one.
QImage readPixels(const QString& path, QSize size);

// A picture drawn at its own size from the left-top corner, on the window's colour where the
// control is larger. On a screen of more than one device pixel per layout pixel it draws the
// picture's double-density copy ("name@2x.jpg" beside "name.jpg") where there is one. A JPEG's
// header is read when the picture is set, its scan lines when it is first drawn.
class PictureView final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit PictureView(QWidget* parent = nullptr);
    ~PictureView() override;

    QString picture() const { return path_; }
    // A resource path: ".jpg" through libjpeg, any other picture through Qt's own readers.
    void setPicture(const QString& path);

    // In layout pixels.
    QSize pictureSize() const;
    // The picture for a screen of the given device pixel ratio, with its own ratio set.
    const QImage& image(qreal devicePixelRatio = 1.0) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Source;

    QString path_;
    std::unique_ptr<Source> single_;
    mutable std::unique_ptr<Source> double_;
    mutable bool doubleLookedFor_ = false;
};
