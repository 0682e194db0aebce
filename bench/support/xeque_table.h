#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSize>
#include <QWidget>

#include "table_host.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"

namespace bench_support {

// A window of `size` with the XEQUE screen open on its tutorial, or on a bot match at seed 7,
// and the image its frames are drawn into.
struct XequeTable {
    TableHost host;
    QWidget window;
    xeque::XequeUi* ui = nullptr;
    QImage frame;

    XequeTable(QSize size, bool phone, bool start, bool countdown)
    {
        host.phone = phone;
        qputenv("VELDOR_COUNTDOWN", countdown ? "1" : "0");
        window.resize(size);
        ui = new xeque::XequeUi(&window);
        ui->setup(&host);
        window.show();
        ui->open();
        ui->seed_override = 7;
        if (start) ui->start_game();
        frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    // The deal and intro are over and it is the player's turn.
    bool still() const
    {
        return ui->phase.isEmpty() && ui->deal_anim < 0 && ui->mesa_anim < 0 &&
               ui->intro_anim < 0 && ui->g->state() == xeque::State::TURN_WAITING &&
               ui->g->turn() == 0;
    }
    // The window's drawing of `region` (all of it when empty), as a paint event draws it.
    void draw(const QRegion& region = {})
    {
        QPainter p(&frame);
        ui->view->render(&p, QPoint(), region.isEmpty() ? QRegion(ui->view->rect()) : region,
                         QWidget::DrawChildren);
    }
};

}  // namespace bench_support
