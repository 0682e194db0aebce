/*
 * Dresses the outbound banner button for the app download page with its texts, colours, address
 * and badge, and decides from arguments, platform tags and the page whether it is wanted.
 */
#include "ui_kit/app_download_button.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui_kit/page_bridge.h"

namespace ui_kit {

AppDownloadButton::AppDownloadButton(QWidget* parent)
    : OutboundButton(
          Look{QStringLiteral("NOVO: APP PARA CELULAR E PC"), QStringLiteral("BAIXAR O APP"),
               QColor(255, 222, 140), QColor(0x2a, 0x17, 0x02), BODY, BODY},
          parent)
{
    setObjectName(NODE_NAME);
}

bool AppDownloadButton::should_show(const QStringList& user_args, ui_kit::PlatformTags tags,
                                    ui_kit::PageBridge* page)
{
    // Checked first, so the test argument shows the button on native and iOS builds too.
    if (user_args.contains(QLatin1String(BANNER_TEST_ARG))) return true;
    if (!tags.web) return false;
    if (tags.web_ios) return false;
    // The page is asked last, when the tags have not settled it; without a page the button is
    // shown.
    return !(page && ui_kit::PageBridge::answer_is_yes(page->ios_probe()));
}

QUrl AppDownloadButton::address() const
{
    return QUrl(QString::fromLatin1(DOWNLOAD_URL));
}

void AppDownloadButton::_paint_badge(QPainter& painter, double r, double h) const
{
    // The badge is centred on the painter's origin, so the caller has to move the painter there
    // first.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(214, 160, 58));
    painter.drawEllipse(QPointF(0, 0), r, r);
    painter.setBrush(QColor(244, 206, 127));
    painter.drawEllipse(QPointF(0, 0), 0.86 * r, 0.86 * r);

    // The download sign: a stem, an arrow head and a base line.
    painter.setBrush(Qt::NoBrush);
    // The line is 7 % of the height but at least 2 wide: a height of 60 gives 4.2, one of 20 gives
    // 2.
    painter.setPen(QPen(QColor(0x2a, 0x17, 0x02), std::max(2.0, 0.07 * h), Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(0, -0.5 * r), QPointF(0, 0.22 * r));
    QPainterPath head;
    head.moveTo(-0.32 * r, -0.06 * r);
    head.lineTo(0, 0.26 * r);
    head.lineTo(0.32 * r, -0.06 * r);
    painter.drawPath(head);
    painter.drawLine(QPointF(-0.42 * r, 0.5 * r), QPointF(0.42 * r, 0.5 * r));
}

}  // namespace ui_kit
