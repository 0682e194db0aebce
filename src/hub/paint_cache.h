#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace hub {

// Keeps a widget's last drawing and copies it while its look is unchanged: `key` names the
// look (size, hover, texts...); a new key draws the widget once more through its own paint.
// For shared widgets whose outlined captions cost too much to draw on every frame.
class PaintCache : public QObject {
public:
    PaintCache(QWidget* widget, std::function<QString()> key);

    int redraws() const { return _redraws; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _widget = nullptr;
    std::function<QString()> _key;
    QString _last;
    QString _pending;
    QImage _image;
    bool _drawing = false;
    int _redraws = 0;
};

}  // namespace hub
