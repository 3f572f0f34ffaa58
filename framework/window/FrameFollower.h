#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;
class QWindow;

// Caption bar and top and bottom frame in the pixels they are drawn in (see outerHeight); zero
// until the window manager, or on Wayland Qt, has framed the window.
int frameHeight(const QWidget& window);

// Keeps a window's outer height while its frame changes. Qt sends no event when only a window's
// frame changes, and the widget takes its frame in only at a move or resize of the window. A new
// frame comes with one of those, or with the window exposed, drawn again (Qt's Wayland decoration
// asks for a new frame of the window whenever it comes or goes), put on another screen or in
// another state: the follower looks at each. Owned by the window.
class FrameFollower final : public QObject {
    Q_OBJECT
public:
    static FrameFollower& of(QWidget& window);
    static const FrameFollower* find(const QWidget& window);

    void holdOuterHeight(int height);
    // Runs `then` once, as soon as the window is framed.
    void whenFramed(std::function<void()> then);
    // The client area's height, or the one that the window system is yet to give.
    int clientHeight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FrameFollower(QWidget& window);
    void watch(QWindow* handle);
    void takeInFrame();
    void tellFramed();
    void keepOuterHeight();
    void apply(int frame);
    std::optional<QSize> fixedSize() const;
    void resizeInPlace(QSize size);
    void keepSize();
    bool keepSizeOnNewScreen();
    void screenChanged();

    QWidget& window_;
    QPointer<QWindow> handle_;
    int heldHeight_ = 0; // none held
    int heldWithFrame_ = 0;
    bool screenChanged_ = false;
    std::optional<QSize> pending_;
    std::function<void()> framed_;
};
