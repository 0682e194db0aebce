#include "ranked/ranked_ui.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "account/account_service.h"
#include "platform/layer_depths.h"
#include "ranked/match_hud.h"
#include "ranked/ranked_controller.h"

namespace ranked {

RankedUi::RankedUi(QWidget* parent) : platform::CanvasLayer(platform::LAYER_RANKED_SCREEN, parent)
{
    _panel = new QWidget(this);
    _panel->setObjectName(QStringLiteral("OnlinePanel"));
    _panel->setStyleSheet(QStringLiteral(
        "#OnlinePanel { background: rgba(12,18,30,235); border: 2px solid #f4ce7f;"
        " border-radius: 14px; } QLabel { color: #f1e6c8; font-size: 20px; }"
        " QPushButton { color: #f4ce7f; background: #1b2438; border: 1px solid #f4ce7f;"
        " border-radius: 8px; padding: 8px 18px; font-size: 18px; }"));
    auto* box = new QVBoxLayout(_panel);
    _text = new QLabel(_panel);
    _text->setTextFormat(Qt::PlainText);
    _text->setWordWrap(true);
    _text->setAlignment(Qt::AlignCenter);
    box->addWidget(_text);
    auto* back = new QPushButton(QStringLiteral("VOLTAR"), _panel);
    back->setObjectName(QString::fromLatin1(BACK_NAME));
    connect(back, &QPushButton::clicked, this, &RankedUi::back_requested);
    box->addWidget(back, 0, Qt::AlignHCenter);
    _panel->hide();
    _match_hud = new MatchHud(this, this);
    hud = _match_hud;
    connect(_match_hud, &MatchHud::back_requested, this, &RankedUi::back_requested);
    hud->hide();
}

void RankedUi::setup(account::AccountService* account, RankedController* controller)
{
    setObjectName(kind == QLatin1String("casual") ? QStringLiteral("CasualUI")
                                                  : QStringLiteral("RankedUI"));
    set_layer(kind == QLatin1String("casual") ? platform::LAYER_CASUAL_SCREEN
                                              : platform::LAYER_RANKED_SCREEN);
    _account = account;
    _controller = controller;
    _text->setText(kind == QLatin1String("casual")
                       ? QStringLiteral("Partidas casuais online precisam do servidor VELDOR.")
                       : QStringLiteral("Partidas ranqueadas precisam do servidor VELDOR."));
    close_panel();
    _match_hud->setup(controller);
    if (controller) {
        connect(controller, &RankedController::queued, this, [this] {
            _text->setText(QStringLiteral("Procurando adversário…"));
            open_modes();
        });
        connect(controller, &RankedController::found, this, &RankedUi::close_panel);
        connect(controller, &RankedController::problem, this, [this](const QString& text) {
            if (_controller && !_controller->in_match() && !text.isEmpty()) {
                _text->setText(text);
                open_modes();
            }
        });
    }
}

void RankedUi::set_clock(platform::FrameClock* clock)
{
    _clock = clock;
    _match_hud->set_clock(clock);
}

void RankedUi::_confirm_resign()
{
    _match_hud->confirm_resign();
}

QObject* RankedUi::src() const
{
    return _controller.data();
}

void RankedUi::open_modes()
{
    _panel->show();
    _panel->raise();
    resizeEvent(nullptr);
}

void RankedUi::close_panel()
{
    _panel->hide();
}

bool RankedUi::panel_open() const
{
    return _panel->isVisible();
}

void RankedUi::layout_hud(const QRectF& board, bool mobile, bool portrait, const QRectF& safe,
                          const QRectF& top_slot, const QRectF& bottom_slot)
{
    Q_UNUSED(portrait);
    if (!mobile && board.isValid()) _match_hud->layout_board(board);
    Q_UNUSED(safe);
    Q_UNUSED(top_slot);
    Q_UNUSED(bottom_slot);
}

void RankedUi::resizeEvent(QResizeEvent*)
{
    const int w = qMin(520, width() - 32);
    _panel->setGeometry((width() - w) / 2, height() / 2 - 90, w, 180);
}

}  // namespace ranked
