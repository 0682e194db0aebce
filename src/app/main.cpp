#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include "cosmetics/theme_catalog.h"
#include "platform/design_scaler.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/picture.h"
#include "world/world.h"

namespace {

// The forest behind the board, filling the window, until the stage takes the window over.
class Backdrop : public QWidget {
public:
    Backdrop()
        : _art(
              cosmetics::ThemeCatalog::texture(QStringLiteral("presentation_v019/forest_wide.png")))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x0b, 0x14, 0x0e));
        if (!_art) return;
        const platform::DesignScaler scaler(_art->size(), QRectF(rect()),
                                            platform::DesignScaler::Mode::Cover);
        p.setTransform(scaler.transform());
        _picture.draw(p, QRectF(QPointF(0, 0), _art->size()), *_art);
    }

private:
    std::shared_ptr<const QImage> _art;
    platform::Picture _picture;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veldor"));
    QApplication::setApplicationDisplayName(QStringLiteral("VELDOR Rivoru"));
    platform::Fonts::apply();

    Backdrop window;
    window.setWindowTitle(QStringLiteral("VELDOR Rivoru"));
    window.resize(1280, 800);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* board = new world::World(&window);
    layout->addWidget(board);

    platform::FrameClock clock;
    board->setup(clock);
    QObject::connect(
        &board->model(), &world::BoardModel::fullscreen_toggle_requested, &window,
        [&window] { window.isFullScreen() ? window.showNormal() : window.showFullScreen(); });

    window.show();
    board->setFocus();
    clock.start();
    return QApplication::exec();
}
