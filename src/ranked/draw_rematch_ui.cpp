/*
 * Runs the draw offer over the match screen, from the press to the answer. setup links the
 * controller and builds the widgets once. Button clicks only call the controller; sync then
 * derives visibility, captions, sizes and positions from its current state. sync runs from setup,
 * layout and say, and on every tick when a clock was given, which is also what makes the toast
 * expire. setup must come before say, because say writes to the toast label.
 */
#include "ranked/draw_rematch_ui.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ui_kit/outline_label.h"

namespace ranked {

namespace {

// Each picture is loaded on first use and then shared by all buttons of that colour. Any name
// other than "red" gets the green one. A failed load leaves the slot null, so the next button
// tries again and paintEvent draws a plain plate meanwhile.
QImage plate_for(const QString& color)
{
    static QImage green, red;
    QImage& slot = color == QLatin1String("red") ? red : green;
    if (slot.isNull()) {
        slot.load(platform::AssetLocator().path(color == QLatin1String("red")
                                                    ? QStringLiteral("ranked/art/desk_red_btn.png")
                                                    : QStringLiteral("ranked/art/desk_draw_btn.png")));
    }
    return slot;
}

}  // namespace

PlateButton::PlateButton(const QString& c, QWidget* parent) : QPushButton(parent), color(c)
{
    plate = plate_for(c);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the button when the pointer enters or leaves, which the brightness from
    // shade() depends on.
    setAttribute(Qt::WA_Hover);
    caption = new ui_kit::OutlineLabel(this);
    caption->setObjectName(QStringLiteral("Caption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->set_color(QColor(0xf7, 0xd2, 0x7a));
    caption->set_shadow(QColor(0, 0, 0, 150), QPoint(0, 2));
}

// The order of the tests sets the priority: disabled wins over pressed, and pressed over hovered,
// since a pressed button is usually under the pointer too.
double PlateButton::shade() const
{
    if (!isEnabled()) return 0.55;
    if (isDown()) return color == QLatin1String("red") ? 0.82 : color == QLatin1String("green") ? 0.80 : 0.78;
    if (underMouse()) return color == QLatin1String("red") ? 1.12 : color == QLatin1String("green") ? 1.10 : 1.06;
    return 1.0;
}

void PlateButton::resizeEvent(QResizeEvent*)
{
    caption->setGeometry(rect());
}

void PlateButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!plate.isNull()) p.drawImage(QRectF(rect()), plate);
    else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(color == QLatin1String("red") ? QColor(0x8a, 0x22, 0x1a) : QColor(0x2c, 0x6a, 0x32));
        p.setPen(QPen(QColor(0xf7, 0xd2, 0x7a), 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    }
    // The factor becomes a translucent layer over the plate: 1.10 adds white at alpha 25, and 0.55
    // covers it with black at alpha 114. The caption is a child widget painted afterwards, so its
    // colour stays the same in every state.
    const double s = shade();
    if (s > 1.0) {
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.fillRect(rect(), QColor(255, 255, 255, int(255 * (s - 1.0))));
    } else if (s < 1.0) {
        p.fillRect(rect(), QColor(0, 0, 0, int(255 * (1.0 - s))));
    }
}

DrawRematchUi::DrawRematchUi(QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_RANKED_SCREEN, parent, Input::PassEmpty)
{
    setObjectName(QStringLiteral("DrawRematch"));
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    now_ms = [timer] { return timer->elapsed(); };
}

PlateButton* DrawRematchUi::art_button(const QString& color, const QString& text, int px,
                                       QWidget* parent)
{
    auto* b = new PlateButton(color, parent);
    set_caption(b, text, px);
    return b;
}

void DrawRematchUi::set_caption(QPushButton* button, const QString& text, int px)
{
    auto* b = qobject_cast<PlateButton*>(button);
    if (!b) return;
    if (b->caption->text() != text) b->caption->setText(text);
    // A size of 0 or less changes the text alone. The outline grows with the font but never drops
    // below 3: size 22 gives 4, and size 13 gives 3.
    if (px > 0) {
        b->caption->setFont(platform::Fonts::title_font(px, QFont::Bold));
        b->caption->set_outline(QColor(0x2a, 0x16, 0x08), std::max(3, px / 5));
    }
}

void DrawRematchUi::setup(RankedUi* ui, RankedController* controller, platform::FrameClock* clock)
{
    // Drops the links to the previous controller; otherwise calling setup again with the same one
    // would run each handler twice per signal.
    if (_controller) disconnect(_controller, nullptr, this, nullptr);
    _ui = ui;
    _controller = controller;
    if (!_button) _build();
    if (controller) {
        connect(controller, &RankedController::draw_declined, this,
                [this] { say(QStringLiteral("O adversário recusou o empate.")); });
        // The signal alone does not tell whose offer changed, so the notice waits for the player's
        // own offer to be the open one.
        connect(controller, &RankedController::draw_changed, this, [this] {
            if (_own_offer())
                say(QStringLiteral("Empate oferecido. Aguardando o adversário…"));
        });
    }
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &DrawRematchUi::sync);
    sync();
}

void DrawRematchUi::_build()
{
    _button = art_button(QStringLiteral("green"), QStringLiteral("EMPATE"), 22, this);
    _button->setObjectName(QStringLiteral("DrawButton"));
    _button->setToolTip(OFFER_HINT);
    // The click handlers read _controller when pressed, so the widgets built once also serve a
    // controller set later. The guarded pointer turns null if the controller is destroyed, and a
    // click then does nothing.
    connect(_button, &QPushButton::clicked, this, [this] {
        if (_controller) _controller->offer_draw();
    });

    _banner = new QWidget(this);
    _banner->setObjectName(QStringLiteral("DrawOfferBanner"));
    _banner->setStyleSheet(QStringLiteral(
        "#DrawOfferBanner { background: rgba(14,24,46,240); border: 2px solid #d8b25e;"
        " border-radius: 12px; }"));
    auto* box = new QVBoxLayout(_banner);
    box->setContentsMargins(18, 14, 18, 14);
    box->setSpacing(8);
    _title = new QLabel(_banner);
    _title->setTextFormat(Qt::PlainText);  // carries the opponent's nickname
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    _title->setStyleSheet(QStringLiteral("color: #f7d27a;"));
    _explain = new QLabel(QStringLiteral("Aceitar termina a partida empatada (½ – ½)."), _banner);
    _explain->setAlignment(Qt::AlignCenter);
    _explain->setWordWrap(true);
    _explain->setStyleSheet(QStringLiteral("color: #f1e6c8;"));
    box->addWidget(_title);
    box->addWidget(_explain);
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    _accept = art_button(QStringLiteral("green"), QStringLiteral("ACEITAR"), 20, _banner);
    _accept->setObjectName(QStringLiteral("DrawAccept"));
    _decline = art_button(QStringLiteral("red"), QStringLiteral("RECUSAR"), 20, _banner);
    _decline->setObjectName(QStringLiteral("DrawDecline"));
    connect(_accept, &QPushButton::clicked, this, [this] {
        if (_controller) _controller->answer_draw(true);
    });
    connect(_decline, &QPushButton::clicked, this, [this] {
        if (_controller) _controller->answer_draw(false);
    });
    row->addStretch();
    row->addWidget(_accept);
    row->addWidget(_decline);
    row->addStretch();
    box->addLayout(row);

    _toast = new QLabel(this);
    _toast->setObjectName(QStringLiteral("DrawToast"));
    _toast->setTextFormat(Qt::PlainText);
    _toast->setAlignment(Qt::AlignCenter);
    _toast->setStyleSheet(QStringLiteral(
        "#DrawToast { color: #f7d27a; background: rgba(10,14,24,225); border-radius: 8px;"
        " padding: 6px 14px; }"));
    _button->hide();
    _banner->hide();
    _toast->hide();
}

void DrawRematchUi::layout(const QRectF& board_rect, bool is_mobile, QWidget*)
{
    board = board_rect;
    mobile = is_mobile;
    sync();
}

void DrawRematchUi::say(const QString& text, int ms)
{
    _toast->setText(text);
    // A new message replaces the old one and restarts the time. No timer is involved: a later sync
    // hides the toast once this moment has passed.
    toast_until = now_ms() + ms;
    sync();
}

bool DrawRematchUi::_own_offer() const
{
    return _controller && _controller->draw_offer == QString(QChar::fromLatin1(_controller->human_color));
}

// Being in a match is not enough: the screen must also have this controller as its source, or the
// action would appear over a match driven by something else.
bool DrawRematchUi::phone_offer_shown() const
{
    RankedController* c = _controller;
    return c && _ui && _ui->src() == c && c->in_match() && c->status == QLatin1String("playing");
}

QString DrawRematchUi::phone_caption() const
{
    return _own_offer() ? QStringLiteral("Empate oferecido") : QStringLiteral("Oferecer empate");
}

void DrawRematchUi::phone_offer()
{
    RankedController* c = _controller;
    if (!phone_offer_shown()) return;
    if (c->can_offer_draw()) {
        c->offer_draw();
        return;
    }
    if (c->draw_offer.isEmpty() && c->kind == QLatin1String("ranked")) say(PHONE_RANKED_NOTICE);
}

void DrawRematchUi::sync()
{
    // layout may run before setup. It has stored the board by then, and the sync at the end of
    // setup uses it.
    if (!_button) return;
    // This comes first because the mapping of the resign button below depends on where this layer
    // lies.
    if (parentWidget() && geometry() != parentWidget()->rect()) setGeometry(parentWidget()->rect());
    if (mobile && board_source) board = board_source();
    RankedController* c = _controller;
    const bool online = c && _ui && _ui->src() == c && c->in_match();
    const bool playing = online && c->status == QLatin1String("playing");
    const bool hud = _ui && _ui->hud && _ui->hud->isVisible();

    // The offer button, left of the resign button.
    const bool show_button = playing && !mobile && hud;
    _button->setVisible(show_button);
    if (show_button) {
        QWidget* resign = _ui->resign_button;
        if (resign) {
            // The resign button lives in the HUD, a sibling branch: map through the screen.
            const QRect r(mapFromGlobal(resign->mapToGlobal(QPoint(0, 0))), resign->size());
            // Same size as the resign button, with a gap of 12: a resign button at x 1424 and 226
            // wide puts this one at 1424 - 12 - 226 = 1186.
            _button->setGeometry(r.left() - 12 - r.width(), r.top(), r.width(), r.height());
        } else if (_button->size().isEmpty() || _button->width() < 10) {
            // Without a resign button to copy, a button that has no usable size yet gets 200 x 58;
            // its position is left as it was.
            _button->resize(200, int(200 / ASPECT));
        }
        _button->setEnabled(c->can_offer_draw());
        const bool mine = _own_offer();
        const QString caption = mine ? QStringLiteral("EMPATE OFERECIDO") : QStringLiteral("EMPATE");
        // sync can run every frame, so the caption and its font are set only on a change. The
        // longer text needs the smaller size to fit the same plate.
        if (_button->caption->text() != caption) set_caption(_button, caption, mine ? 15 : 22);
        const QString hint = c->kind == QLatin1String("ranked") && c->rules.ply < c->draw_min_ply
                                 ? RANKED_HINT
                                 : OFFER_HINT;
        if (_button->toolTip() != hint) _button->setToolTip(hint);
    }

    // The answer banner.
    const bool show_banner = playing && c->draw_from_opponent();
    _banner->setVisible(show_banner);
    if (show_banner) {
        QString nick = c->opponent.value(QStringLiteral("nickname")).toString();
        if (nick.isEmpty()) nick = QStringLiteral("O adversário");
        _title->setText(QStringLiteral("%1 OFERECE EMPATE").arg(nick.toUpper()));
        // The 58 exceeds the side margins (36) plus the gap between the buttons (14), so both fit
        // in the row. A 752 wide board on the desktop gives w 586.56, buttons of 260 x 76 and
        // caption size 22. A 360 wide board on a phone gives w 338.4, buttons of 140 x 40 and a
        // caption raised from 12 to the minimum of 13.
        const double w = std::min(640.0, board.width() * (mobile ? 0.94 : 0.78));
        const int bw = int(std::min(260.0, (w - 58) / 2));
        const int bh = int(bw / ASPECT);
        const int cap = std::clamp(int(bh * 0.3), 13, 22);
        for (PlateButton* b : {_accept, _decline}) {
            b->setFixedSize(bw, bh);
            set_caption(b, b->caption->text(), cap);
        }
        _title->setFont(platform::Fonts::title_font(mobile ? 18 : 26, QFont::Bold));
        _explain->setFont(platform::Fonts::body_font(mobile ? 14 : 17, QFont::Bold));
        _banner->setFixedWidth(int(w));
        _banner->adjustSize();
        const int h = _banner->sizeHint().height();
        // Centred across the board, with the banner's middle at 30% of the board's height: a board
        // at y 112 and 752 high puts it near y 337.
        _banner->setGeometry(int(board.center().x() - w / 2),
                             int(board.top() + board.height() * 0.3 - h / 2.0), int(w), h);
        _banner->raise();
    }

    // The toast.
    const bool show_toast = online && now_ms() < toast_until && !show_banner;
    _toast->setVisible(show_toast);
    if (show_toast) {
        _toast->setFont(platform::Fonts::title_font(mobile ? 15 : 20, QFont::Bold));
        // The toast must be fitted to its text before the move, which uses its width to centre it.
        _toast->adjustSize();
        _toast->move(int(board.center().x() - _toast->width() / 2.0),
                     int(board.top() + board.height() * 0.12));
    }
}

}  // namespace ranked
