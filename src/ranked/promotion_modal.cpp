/*
 * Shows how a match changed the player's league. open() stores the result, resets the bar and lays
 * out the buttons; after that the clock's ticks reach advance(), which moves bar_now and asks for
 * a repaint, and paintEvent builds its texts from data each time. _layout() sets k and offset, and
 * _map() applies them to the buttons and the painting alike, so the clickable areas stay over the
 * painted ones. Clicks are passed on as signals, and hiding the modal is left to a call of
 * close_modal().
 */
#include "ranked/promotion_modal.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>

#include "cosmetics/theme_catalog.h"
#include "league/catalog.h"
#include "platform/asset_locator.h"
#include "ranked/online_texts.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ranked/promotion_art.h"
#include "ui_kit/outlined_text.h"

namespace ranked {

namespace {

using A = PromotionArt;
const QColor GOLD(0xf7, 0xd2, 0x7a);
const QColor CREAM(0xf1, 0xe6, 0xc8);
const QColor INK(0x12, 0x0a, 0x04);

// An invisible button over painted art, with a faint gold wash under the pointer.
class HotSpot : public QPushButton {
public:
    explicit HotSpot(QWidget* parent) : QPushButton(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        // Makes the button repaint when the pointer enters or leaves, which the wash depends on.
        setAttribute(Qt::WA_Hover);
        setFlat(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The base class is not called, so without the pointer nothing is drawn and the artwork
        // shows through.
        if (!underMouse()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf7, 0xd2, 0x7a, 31));
        p.drawRoundedRect(QRectF(rect()), height() * 0.28, height() * 0.28);
    }
};

// Gold (or any colour) text with a dark outline, shrunk a pixel at a time to fit `width`; the
// shared painter draws each text once and then copies it.
void outlined(QPainter& p, const QString& text, QFont font, const QPointF& anchor,
              Qt::Alignment align, const QColor& colour, double max_width = 0)
{
    if (text.isEmpty()) return;
    int px = font.pixelSize();
    // A max_width of 0 means no limit. Shrinking stops at 8 pixels, so a very long text can still
    // be wider than asked.
    while (max_width > 0 && px > 8 && QFontMetricsF(font).horizontalAdvance(text) > max_width)
        font.setPixelSize(--px);
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(text);
    double x = anchor.x();
    // The anchor's x is the text's left edge, its middle or its right edge, depending on the
    // alignment.
    if (align & Qt::AlignHCenter) x -= w / 2;
    else if (align & Qt::AlignRight) x -= w;
    ui_kit::TextLook look;
    look.font = font;
    look.fill = colour;
    look.outline = INK;
    // The outline grows with the text: 54 pixels gives 9, and anything up to 12 pixels gives 2.
    look.outline_px = std::max(2.0, px / 6.0);
    ui_kit::OutlinedText::draw(p, QPointF(x, anchor.y()), text, look);
}

}  // namespace

PromotionModal::PromotionModal(QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_RANKED_PROMOTION, parent, Input::Block)
{
    setObjectName(QStringLiteral("PromotionModal"));
    _play = new HotSpot(this);
    _play->setObjectName(QStringLiteral("PromoPlayAgain"));
    _back = new HotSpot(this);
    _back->setObjectName(QStringLiteral("PromoBack"));
    _analyze = new QPushButton(QStringLiteral("ANALISAR PARTIDA"), this);
    _analyze->setObjectName(QStringLiteral("PromoAnalyze"));
    _analyze->setFlat(true);
    _analyze->setFocusPolicy(Qt::NoFocus);
    _analyze->setCursor(Qt::PointingHandCursor);
    _analyze->setStyleSheet(QStringLiteral(
        "QPushButton { color: #d8b25e; background: transparent; border: none; }"
        " QPushButton:hover { color: #fff1c4; }"));
    connect(_play, &QPushButton::clicked, this, &PromotionModal::play_again);
    connect(_back, &QPushButton::clicked, this, &PromotionModal::back_to_ranked);
    connect(_analyze, &QPushButton::clicked, this, &PromotionModal::analyze);
    hide();
}

void PromotionModal::bind_clock(platform::FrameClock* clock)
{
    // A null clock is ignored, and the unique connection keeps a repeated bind to the same clock
    // from advancing the bar twice per tick.
    if (clock)
        connect(clock, &platform::FrameClock::ticked, this, &PromotionModal::advance,
                Qt::UniqueConnection);
}

QString PromotionModal::league_name(int index)
{
    return league::Catalog::name_at(std::clamp(index, 0, league::Catalog::COUNT - 1));
}

int PromotionModal::league_after() const
{
    // A result without the key reads as league 0.
    return std::clamp(data.value(QStringLiteral("league_after")).toInt(), 0,
                      league::Catalog::COUNT - 1);
}

void PromotionModal::open(const QJsonObject& result, bool can_analyze)
{
    data = result;
    bar_now = 0.0;
    bar_target = std::clamp(result.value(QStringLiteral("pl_after")).toDouble(), 0.0, 100.0);
    // League 1 leaves the badge null, which paintEvent takes as the sign to draw the bare shield.
    _badge = league_after() == 1
                 ? QImage()
                 : cosmetics::ThemeCatalog::badge_texture(league::Catalog::IDS[std::size_t(league_after())]);
    _analyze->setVisible(can_analyze);
    // Shown before the layout is computed, because resizeEvent skips _layout() while the modal is
    // hidden and the old geometry may no longer fit.
    show();
    raise();
    _layout();
    update();
}

void PromotionModal::close_modal()
{
    hide();
}

void PromotionModal::advance(double dt)
{
    // The exact comparison is reliable because the min and max below land on the target itself. At
    // 40 PL a second, a target of 50 is reached after 1.25 seconds, and from then on ticks cause
    // no repaint.
    if (!isVisible() || bar_now == bar_target) return;
    const double step = BAR_SPEED * std::max(0.0, dt);
    bar_now = bar_now < bar_target ? std::min(bar_target, bar_now + step)
                                   : std::max(bar_target, bar_now - step);
    update();
}

QString PromotionModal::league_title() const
{
    return league_name(league_after()).toUpper();
}

QString PromotionModal::change_line() const
{
    // Both names go into one arg() call, so they are put in together and a percent sign in the
    // first could not be taken for a place marker.
    return QStringLiteral("De %1 para %2")
        .arg(league_name(data.value(QStringLiteral("league_before")).toInt()),
             league_name(league_after()));
}

QString PromotionModal::outcome_line() const
{
    const QString outcome = data.value(QStringLiteral("outcome")).toString();
    QStringList parts;
    // A result without an outcome says none (never a victory it cannot vouch for).
    if (outcome == QLatin1String("win")) parts << QStringLiteral("Vitória");
    else if (outcome == QLatin1String("loss")) parts << QStringLiteral("Derrota");
    else if (outcome == QLatin1String("draw")) parts << QStringLiteral("Empate");
    for (const char* key : {"mode_name", "reason_text"}) {
        const QString t = data.value(QLatin1String(key)).toString();
        if (!t.isEmpty()) parts << t;
    }
    return parts.join(SEPARATOR);
}

QString PromotionModal::pl_text() const
{
    // A result that does not mention saved counts as saved.
    if (!data.value(QStringLiteral("saved")).toBool(true)) return OnlineTexts::UNSAVED_PL;
    const int change = data.value(QStringLiteral("pl_change")).toInt();
    // Negative numbers bring their own sign, so just the plus is added: 12 gives "+12 PL" and -8
    // gives "-8 PL".
    return change == 0 ? QStringLiteral("0 PL") : QStringLiteral("%1%2 PL").arg(change > 0 ? "+" : "").arg(change);
}

QString PromotionModal::bar_label() const
{
    return QStringLiteral("Progresso na Liga %1").arg(league_name(league_after()));
}

QString PromotionModal::bar_value() const
{
    // Reads the final value from data, not bar_now, so the number stands still while the bar
    // fills.
    return QStringLiteral("%1 / 100 PL").arg(data.value(QStringLiteral("pl_after")).toInt());
}

void PromotionModal::resizeEvent(QResizeEvent*)
{
    if (isVisible()) _layout();
}

QRectF PromotionModal::_map(const QRectF& r) const
{
    // Turns artwork pixels into widget pixels. With k = 0.5 and an offset of (100, 50), the PLAY
    // area at (96, 566), 300 by 92, lands at (148, 333) and measures 150 by 46.
    return {offset.x() + r.x() * k, offset.y() + r.y() * k, r.width() * k, r.height() * k};
}

void PromotionModal::_layout()
{
    const bool portrait = width() < height();
    if (portrait) {
        // Portrait fits the artwork itself, keeping 8 pixels of width and 60 of height free; the
        // free height and the 20 pixel shift upwards below make room for the text button.
        k = std::min((width() - 8.0) / A::WIDTH, (height() - 60.0) / A::HEIGHT);
    } else {
        // Landscape scales by the whole scene, so a widget of 1672 by 941 gives k = 1 and the
        // artwork keeps 201 pixels of free height.
        k = std::min(width() / A::SCENE_W, height() / A::SCENE_H);
    }
    // A portrait widget less than 60 pixels high would otherwise give a negative scale.
    k = std::max(0.05, k);
    offset = QPointF((width() - A::WIDTH * k) / 2.0,
                     (height() - A::HEIGHT * k) / 2.0 - (portrait ? 20.0 : 0.0));
    _play->setGeometry(_map(A::PLAY).toRect());
    _back->setGeometry(_map(A::BACK).toRect());
    const int px = portrait ? std::max(13, int(16 * k * 1.3)) : std::max(1, int(16 * k));
    _analyze->setFont(platform::Fonts::title_font(px, QFont::Bold));
    // The size must follow the new font before the position is worked out from the button's width
    // and height.
    _analyze->adjustSize();
    const double art_bottom = offset.y() + A::HEIGHT * k;
    // Just under the artwork, unless that would come closer than 4 pixels to the bottom; then the
    // button moves up over the art.
    const int y = int(std::min(art_bottom + 2, height() - 4.0 - _analyze->height()));
    _analyze->move((width() - _analyze->width()) / 2, y);
}

void PromotionModal::paintEvent(QPaintEvent*)
{
    // Loaded at the first paint and kept. If loading fails the image stays null, the texts and bar
    // are still drawn, and the next paint tries again.
    if (_art.isNull()) _art.load(platform::AssetLocator().path(QStringLiteral("ranked/art/promo_modal.png")));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), QColor(0, 0, 0, 173));
    const QRectF art = _map(QRectF(0, 0, A::WIDTH, A::HEIGHT));
    if (!_art.isNull()) p.drawImage(art, _art);

    // The badge on a dark disc, centred in the shield (Ferro shows the bare shield).
    const QRectF shield = _map(A::SHIELD);
    if (!_badge.isNull()) {
        // At k = 1 the shield is 200 wide, so the disc measures 208 and the badge 180, which
        // leaves a dark rim.
        const double d = shield.width() * 1.04;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x06, 0x09, 0x12, 230));
        p.drawEllipse(shield.center(), d / 2, d / 2);
        const double s = shield.width() * 0.9;
        p.drawImage(QRectF(shield.center().x() - s / 2, shield.center().y() - s / 2, s, s), _badge);
    }

    auto font = [this](double art_px) {
        QFont f = platform::Fonts::title_font(std::max(8, int(art_px * k)), QFont::Bold);
        f.setPixelSize(std::max(8, int(art_px * k)));
        return f;
    };
    const QRectF title = _map(A::TITLE);
    outlined(p, league_title(), font(54), QPointF(title.center().x(), title.bottom() - 8 * k),
             Qt::AlignHCenter, GOLD, title.width());
    const QRectF change = _map(A::CHANGE);
    outlined(p, change_line(), font(24), QPointF(change.center().x(), change.bottom() - 6 * k),
             Qt::AlignHCenter, CREAM, change.width());
    const QRectF outcome = _map(A::OUTCOME);
    const QString pl = pl_text();
    // The PL text's width plus a gap is set aside first, so a long outcome line shrinks instead of
    // running under it.
    const double pl_w = QFontMetricsF(font(24)).horizontalAdvance(pl) + 12 * k;
    outlined(p, outcome_line(), font(20), QPointF(outcome.left(), outcome.bottom() - 8 * k),
             Qt::AlignLeft, CREAM, outcome.width() - pl_w);
    outlined(p, pl, font(24), QPointF(outcome.right(), outcome.bottom() - 8 * k), Qt::AlignRight,
             GOLD, pl_w);
    const QRectF label = _map(A::BAR_LABEL);
    outlined(p, bar_label(), font(18), QPointF(label.left(), label.bottom() - 6 * k), Qt::AlignLeft, CREAM);
    outlined(p, bar_value(), font(18), QPointF(label.right(), label.bottom() - 6 * k), Qt::AlignRight, GOLD);

    // The bar.
    const QRectF bar = _map(A::BAR);
    if (bar_now > 0) {
        // The fill's width follows bar_now: 25 PL covers 155 of the bar's 620 artwork pixels.
        const QRectF fill(bar.left(), bar.top(), bar.width() * std::min(1.0, bar_now / 100.0), bar.height());
        QPainterPath path;
        path.addRoundedRect(fill, bar.height() * 0.45, bar.height() * 0.45);
        p.fillPath(path, QColor(0xc9, 0x9a, 0x3c));
        p.save();
        // The clip keeps the highlight on the upper 45 percent inside the rounded ends; save and
        // restore stop it from affecting later drawing.
        p.setClipPath(path);
        p.fillRect(QRectF(fill.left(), fill.top(), fill.width(), fill.height() * 0.45),
                   QColor(255, 236, 170, 90));
        p.restore();
    }
}

}  // namespace ranked
