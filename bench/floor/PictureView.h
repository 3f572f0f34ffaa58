#pragma once

#include <QString>
#include <QWidget>

// The floor's stand-in for the window's picture control: the layout's place, nothing drawn.
class PictureView final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    using QWidget::QWidget;

    QString picture() const { return path_; }
    void setPicture(const QString& path) { path_ = path; }

private:
    QString path_;
};
