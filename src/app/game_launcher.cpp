#include "app/game_launcher.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <array>

#include "bot/bot_ladder.h"
#include "bot/bot_ladder_ui.h"
#include "bot/bot_progress.h"
#include "bot/search.h"
#include "platform/fonts.h"

namespace app {

namespace {

constexpr std::array<const char*, 4> DIFFICULTIES{"easy", "medium", "hard", "expert"};
constexpr int LADDER_COLUMNS = 6;  // six bots above, five below

QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

// "grande_mestre" -> "GrandeMestre", for node names.
QString camel(const QString& id)
{
    QString out;
    bool upper = true;
    for (const QChar c : id) {
        if (c == u'_') {
            upper = true;
            continue;
        }
        out += upper ? c.toUpper() : c;
        upper = false;
    }
    return out;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(platform::Fonts::title_font(20));
    label->setStyleSheet(QStringLiteral("color: #f3d98b;"));
    return label;
}

const char* BUTTON_STYLE = R"(
QPushButton {
    color: #f6ead0; background: #3b2a17; border: 2px solid #a9843f; border-radius: 8px;
    padding: 8px 12px;
}
QPushButton:hover { background: #533a1f; border-color: #f3d98b; }
QPushButton:pressed { background: #2a1d10; }
QPushButton:disabled { color: #8d8577; background: #24211d; border-color: #4d463b; }
QPushButton[state="defeated"] { border-color: #79c26b; }
QRadioButton { color: #f6ead0; spacing: 8px; }
QRadioButton::indicator { width: 14px; height: 14px; border-radius: 9px;
                          border: 2px solid #a9843f; background: #1c1610; }
QRadioButton::indicator:checked { background: #f3d98b; border-color: #f3d98b; }
QLabel { color: #f6ead0; }
)";

}  // namespace

GameLauncher::GameLauncher(QWidget* parent) : QWidget(parent)
{
    setObjectName(NODE_NAME.toString());
    setStyleSheet(QString::fromUtf8(BUTTON_STYLE));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(48, 32, 48, 32);
    column->setSpacing(14);

    auto* title = new QLabel(QStringLiteral("VELDOR Rivoru"), this);
    title->setObjectName(QStringLiteral("LauncherTitle"));
    title->setFont(platform::Fonts::title_font(40));
    title->setStyleSheet(QStringLiteral("color: #f3d98b;"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);

    // Free difficulties and the side.
    column->addWidget(heading(QStringLiteral("CONTRA O COMPUTADOR"), this));
    auto* levels = new QHBoxLayout;
    for (const char* level : DIFFICULTIES) {
        const QString id = QString::fromLatin1(level);
        const QString label = QString::fromStdString(bot::Search::difficulty_label(level));
        QPushButton* b = _make_button(QStringLiteral("Play") + camel(id), label);
        b->setFont(platform::Fonts::condensed_font(20));
        connect(b, &QPushButton::clicked, this,
                [this, id] { emit play_bot_requested(id, side()); });
        _buttons.insert(id, b);
        levels->addWidget(b);
    }
    column->addLayout(levels);

    auto* sides = new QHBoxLayout;
    auto* side_label = new QLabel(utf8("Você joga com:"), this);
    side_label->setFont(platform::Fonts::body_font(16));
    sides->addWidget(side_label);
    _sides = new QButtonGroup(this);
    const std::array<std::pair<QStringView, const char*>, 3> side_choices{
        {{SIDE_WHITE, "Brancas"}, {SIDE_BLACK, "Pretas"}, {SIDE_RANDOM, "Sorteio"}}};
    for (const auto& [value, text] : side_choices) {
        auto* r = new QRadioButton(utf8(text), this);
        r->setObjectName(QStringLiteral("Side") + utf8(text));
        r->setProperty("side", value.toString());
        r->setFont(platform::Fonts::body_font(16));
        _sides->addButton(r);
        sides->addWidget(r);
    }
    _sides->buttons().front()->setChecked(true);
    sides->addStretch(1);
    column->addLayout(sides);

    // The ladder.
    column->addWidget(
        heading(QStringLiteral("DESAFIO DAS LIGAS — do MADEIRA ao CHALLENGER"), this));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    const QStringList ids = bot::BotLadder::ids();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString id = ids.at(i);
        QPushButton* b = _make_button(QStringLiteral("Ladder") + camel(id), QString());
        b->setFont(platform::Fonts::body_font(14));
        b->setMinimumHeight(86);
        connect(b, &QPushButton::clicked, this, [this, id] {
            // A locked bot cannot be started, whatever reaches the button.
            const bool open =
                _progress ? _progress->is_unlocked(id) : bot::BotLadder::index_of(id) == 0;
            if (open) emit play_bot_requested(id, side());
        });
        _buttons.insert(id, b);
        grid->addWidget(b, int(i / LADDER_COLUMNS), int(i % LADDER_COLUMNS));
    }
    column->addLayout(grid);
    _storage = new QLabel(this);
    _storage->setObjectName(QStringLiteral("LadderStorage"));
    _storage->setTextFormat(Qt::PlainText);
    _storage->setFont(platform::Fonts::body_font(13));
    column->addWidget(_storage);

    // Two people on one device, and leaving.
    column->addWidget(heading(QStringLiteral("DOIS JOGADORES"), this));
    auto* bottom = new QHBoxLayout;
    QPushButton* local = _make_button(QStringLiteral("PlayLocal"), QStringLiteral("PARTIDA LOCAL"));
    local->setFont(platform::Fonts::condensed_font(20));
    connect(local, &QPushButton::clicked, this, &GameLauncher::play_local_requested);
    _buttons.insert(LOCAL_LEVEL.toString(), local);
    bottom->addWidget(local);
    bottom->addStretch(1);
    QPushButton* quit = _make_button(QStringLiteral("QuitButton"), QStringLiteral("SAIR"));
    quit->setFont(platform::Fonts::condensed_font(20));
    connect(quit, &QPushButton::clicked, this, &GameLauncher::quit_requested);
    bottom->addWidget(quit);
    column->addLayout(bottom);
    column->addStretch(1);

    refresh();
}

QPushButton* GameLauncher::_make_button(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

void GameLauncher::set_progress(bot::BotProgress* progress)
{
    if (_progress) disconnect(_progress, nullptr, this, nullptr);
    _progress = progress;
    if (progress) connect(progress, &bot::BotProgress::changed, this, &GameLauncher::refresh);
    refresh();
}

void GameLauncher::refresh()
{
    for (const QString& id : bot::BotLadder::ids()) _refresh_ladder_button(id);
    _storage->setText(_progress ? _progress->storage_label() : QString());
}

void GameLauncher::open_home()
{
    refresh();
    show();
}

QString GameLauncher::ladder_state_text(const QString& status)
{
    if (status == bot::BotProgress::STATUS_DEFEATED) return utf8("VENCIDO ✓");
    if (status == bot::BotProgress::STATUS_AVAILABLE) return utf8("DISPONÍVEL");
    return utf8("BLOQUEADO");
}

void GameLauncher::_refresh_ladder_button(const QString& id)
{
    QPushButton* b = _buttons.value(id);
    if (!b) return;
    const std::optional<bot::LadderBot> entry = bot::BotLadder::entry(id);
    const QString status = _progress ? _progress->status(id)
                           : bot::BotLadder::index_of(id) == 0
                               ? bot::BotProgress::STATUS_AVAILABLE.toString()
                               : bot::BotProgress::STATUS_LOCKED.toString();
    const QString name = entry && !entry->name.isEmpty() ? entry->name : QStringLiteral("BOT");
    const QString title = entry ? entry->title : QString();
    b->setText(name + u'\n' + title + u'\n' + ladder_state_text(status));
    b->setEnabled(status != bot::BotProgress::STATUS_LOCKED);
    b->setProperty("state", status);
    QString tip = entry ? entry->description : QString();
    const QString prize = bot::BotLadderUi::reward_text(bot::BotLadder::reward(id), true);
    if (!prize.isEmpty())
        tip +=
            (tip.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Prêmio: ") + prize;
    b->setToolTip(tip);
    // The state property drives the style sheet; it is read again only on a re-polish.
    b->style()->unpolish(b);
    b->style()->polish(b);
}

QString GameLauncher::side() const
{
    const QAbstractButton* checked = _sides->checkedButton();
    return checked ? checked->property("side").toString() : SIDE_WHITE.toString();
}

void GameLauncher::set_side(const QString& side)
{
    for (QAbstractButton* b : _sides->buttons())
        if (b->property("side").toString() == side) b->setChecked(true);
}

QPushButton* GameLauncher::button(const QString& level) const
{
    return _buttons.value(level);
}

void GameLauncher::paintEvent(QPaintEvent*)
{
    // A dark veil over whatever lies behind, so the texts read on any backdrop.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xa9, 0x84, 0x3f), 2));
    p.setBrush(QColor(10, 8, 5, 205));
    p.drawRoundedRect(QRectF(rect()).adjusted(16, 12, -16, -12), 18, 18);
}

}  // namespace app
