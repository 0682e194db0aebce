#include "hub/main_hub.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "account/account_service.h"
#include "audio/audio_buses.h"
#include "bot/bot_ladder.h"
#include "bot/bot_progress.h"
#include "monetization/entitlements.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"
#include "platform/layer_depths.h"
#include "ui_kit/esc_stack.h"

namespace hub {

namespace {

const char* const PANEL_STYLE =
    "#HubPanel, #HubNoticeBox { background: rgba(10,16,28,232); border: 2px solid #f4ce7f;"
    " border-radius: 16px; }"
    " QLabel { color: #f1e6c8; font-size: 17px; background: transparent; }"
    " QLabel#HubTitle { color: #f4ce7f; font-size: 34px; font-weight: bold; }"
    " QLabel#HubSection { color: #f4ce7f; font-size: 15px; letter-spacing: 2px; }"
    " QPushButton { color: #f4ce7f; background: #172033; border: 1px solid #b99555;"
    " border-radius: 8px; padding: 8px 14px; font-size: 16px; }"
    " QPushButton:hover { background: #22304a; }"
    " QPushButton:disabled { color: #7d8479; border-color: #4a4f48; }"
    " QRadioButton { color: #f1e6c8; font-size: 15px; }";

struct Level {
    const char* id;
    const char* label;
};
constexpr Level LEVELS[] = {
    {"easy", "FÁCIL"}, {"medium", "MÉDIO"}, {"hard", "DIFÍCIL"}, {"expert", "EXPERT"}};

}  // namespace

MainHub::MainHub(QWidget* parent) : platform::CanvasLayer(platform::LAYER_HOME_HUB, parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setStyleSheet(QString::fromLatin1(PANEL_STYLE));
    _pages = new QStackedWidget(this);
    _pages->setObjectName(QStringLiteral("HubPanel"));
    _main_page = _build_main_page();
    _bot_page = _build_bot_page();
    _pages->addWidget(_main_page);
    _pages->addWidget(_bot_page);

    // The notice and question modal lies above everything of the home; it also shows over a
    // match (an account notice), so it sits beside the hub rather than inside it.
    _notice = new platform::CanvasLayer(platform::LAYER_HOME_MODAL, parent,
                                        platform::CanvasLayer::Input::Block);
    _notice->setObjectName(QString::fromLatin1(NOTICE_NAME));
    _notice->setStyleSheet(QString::fromLatin1(PANEL_STYLE));
    auto* box = new QWidget(_notice);
    box->setObjectName(QStringLiteral("HubNoticeBox"));
    auto* col = new QVBoxLayout(box);
    _notice_title = new QLabel(box);
    _notice_title->setObjectName(QStringLiteral("HubTitle"));
    _notice_title->setTextFormat(Qt::PlainText);
    _notice_title->setAlignment(Qt::AlignCenter);
    _notice_text = new QLabel(box);
    _notice_text->setTextFormat(Qt::PlainText);
    _notice_text->setWordWrap(true);
    _notice_text->setAlignment(Qt::AlignCenter);
    col->addWidget(_notice_title);
    col->addWidget(_notice_text, 1);
    auto* row = new QHBoxLayout;
    _notice_yes = new QPushButton(box);
    _notice_yes->setObjectName(QStringLiteral("NoticeYes"));
    _notice_no = new QPushButton(box);
    _notice_no->setObjectName(QStringLiteral("NoticeClose"));
    row->addWidget(_notice_no);
    row->addWidget(_notice_yes);
    col->addLayout(row);
    connect(_notice_yes, &QPushButton::clicked, this, [this] {
        auto action = std::move(_yes_action);
        _close_notice();
        if (action) action();
    });
    connect(_notice_no, &QPushButton::clicked, this, [this] {
        auto action = std::move(_no_action);
        _close_notice();
        if (action) action();
    });
    _notice->hide();
    ui_kit::EscStack::register_member(_notice, {.esc_close = [this] { _notice_no->click(); }});
}

MainHub::~MainHub() = default;

void MainHub::start(audio::AudioBuses* buses, const QString& prefs_path)
{
    _buses = buses;
    _prefs_path = prefs_path.isEmpty() ? platform::DataDir::file(QString::fromLatin1(PREFS_FILE))
                                       : prefs_path;
    _load_preferences();
    if (!bot_progress) {
        bot_progress = new bot::BotProgress(this);
        bot_progress->setObjectName(bot::BotProgress::NODE_NAME.toString());
        bot_progress->setup(nullptr);
        connect(bot_progress, &bot::BotProgress::changed, this, &MainHub::_refresh_ladder);
    }
    if (!entitlements) entitlements = new monetization::Entitlements(this);
    _apply_buses();
    _refresh_ladder();
}

void MainHub::set_home_page(QWidget* page)
{
    if (_custom_page) _pages->removeWidget(_custom_page);
    _custom_page = page;
    if (page) {
        _pages->insertWidget(0, page);
        _pages->setCurrentWidget(page);
    }
    // A page of its own draws its own panel.
    _pages->setStyleSheet(
        page ? QStringLiteral("#HubPanel { background: transparent; border: none; }") : QString());
    resizeEvent(nullptr);
}

QPushButton* MainHub::_button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    _buttons.insert(name, b);
    return b;
}

QPushButton* MainHub::button(const QString& name) const
{
    return _buttons.value(name, nullptr);
}

QWidget* MainHub::_build_main_page()
{
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(28, 22, 28, 22);
    col->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("VELDOR RIVORU"), page);
    title->setObjectName(QStringLiteral("HubTitle"));
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    _caption = new QLabel(page);
    _caption->setTextFormat(Qt::PlainText);
    _caption->setAlignment(Qt::AlignCenter);
    col->addWidget(_caption);

    auto* section = new QLabel(QStringLiteral("CONTRA O COMPUTADOR"), page);
    section->setObjectName(QStringLiteral("HubSection"));
    col->addWidget(section);
    auto* levels = new QHBoxLayout;
    for (const Level& level : LEVELS) {
        const QString id = QString::fromLatin1(level.id);
        auto* b = _button(page, QStringLiteral("Bot_") + id, QString::fromUtf8(level.label));
        connect(b, &QPushButton::clicked, this, [this, id] { emit play_bot_requested(id, side); });
        levels->addWidget(b);
    }
    col->addLayout(levels);

    auto* sides = new QHBoxLayout;
    auto* group = new QButtonGroup(page);
    const std::pair<const char*, const char*> SIDES[] = {
        {"w", "Brancas"}, {"b", "Pretas"}, {"random", "Sorteio"}};
    for (const auto& [id, label] : SIDES) {
        auto* r = new QRadioButton(QString::fromUtf8(label), page);
        r->setObjectName(QStringLiteral("Side_") + QString::fromLatin1(id));
        r->setChecked(side == QLatin1String(id));
        const QString value = QString::fromLatin1(id);
        connect(r, &QRadioButton::toggled, this, [this, value](bool on) {
            if (on) side = value;
        });
        group->addButton(r);
        sides->addWidget(r);
    }
    col->addLayout(sides);

    auto* ladder =
        _button(page, QStringLiteral("LadderButton"), QStringLiteral("ESCADA DE BOTS · 11 RIVAIS"));
    connect(ladder, &QPushButton::clicked, this,
            [this] { show_page(QString::fromLatin1(PAGE_BOT)); });
    col->addWidget(ladder);
    auto* local =
        _button(page, QStringLiteral("LocalButton"), QStringLiteral("PARTIDA LOCAL · 2 JOGADORES"));
    connect(local, &QPushButton::clicked, this, &MainHub::play_local_requested);
    col->addWidget(local);
    auto* online = _button(page, QStringLiteral("OnlineButton"), QStringLiteral("JOGAR ONLINE"));
    connect(online, &QPushButton::clicked, this, &MainHub::play_online_requested);
    col->addWidget(online);
    auto* colours = _button(page, QStringLiteral("BoardColorsButton"),
                            QStringLiteral("TABULEIRO E PEÇAS"));
    connect(colours, &QPushButton::clicked, this, &MainHub::open_board_colors);
    col->addWidget(colours);
    auto* quit = _button(page, QStringLiteral("QuitButton"), QStringLiteral("SAIR"));
    connect(quit, &QPushButton::clicked, this, &MainHub::quit_requested);
    col->addWidget(quit);
    return page;
}

QWidget* MainHub::_build_bot_page()
{
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(28, 22, 28, 22);
    auto* title = new QLabel(QStringLiteral("ESCADA DE BOTS"), page);
    title->setObjectName(QStringLiteral("HubTitle"));
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* grid = new QGridLayout;
    const QStringList ids = bot::BotLadder::ids();
    for (int i = 0; i < ids.size(); ++i) {
        const QString id = ids.at(i);
        const auto entry = bot::BotLadder::entry(id);
        auto* b = _button(page, QStringLiteral("Ladder_") + id, entry ? entry->name : id);
        connect(b, &QPushButton::clicked, this, [this, id] { emit play_bot_requested(id, side); });
        grid->addWidget(b, i / 2, i % 2);
    }
    col->addLayout(grid);
    auto* back_button = _button(page, QStringLiteral("BotBack"), QStringLiteral("VOLTAR"));
    connect(back_button, &QPushButton::clicked, this, &MainHub::back);
    col->addWidget(back_button);
    return page;
}

void MainHub::_refresh_ladder()
{
    for (const QString& id : bot::BotLadder::ids()) {
        QPushButton* b = button(QStringLiteral("Ladder_") + id);
        if (!b) continue;
        const bool open =
            bot_progress ? bot_progress->is_unlocked(id) : bot::BotLadder::index_of(id) == 0;
        const bool beaten = bot_progress && bot_progress->is_defeated(id);
        const auto entry = bot::BotLadder::entry(id);
        const QString name = entry ? entry->name : id;
        b->setEnabled(open);
        b->setText(beaten ? name + QStringLiteral("  ✓")
                   : open ? name
                          : name + QStringLiteral("  🔒"));
    }
}

void MainHub::bind_account(account::AccountService* account)
{
    _account = account;
    if (bot_progress) bot_progress->setup(account);
    _refresh_ladder();
}

QImage MainHub::avatar_texture(const QString& id) const
{
    // A painted portrait until the avatar catalog exists: a gold-framed disc with an initial.
    QImage img(128, 128, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1b, 0x2a, 0x44));
    p.setPen(QPen(QColor(0xf4, 0xce, 0x7f), 6));
    p.drawEllipse(QRectF(4, 4, 120, 120));
    const QString who = id.isEmpty() ? player_name : id;
    QFont f = p.font();
    f.setPixelSize(60);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xf1, 0xe6, 0xc8));
    p.drawText(QRectF(0, 0, 128, 128), Qt::AlignCenter, who.left(1).toUpper());
    return img;
}

void MainHub::set_account_card(const QString& title, const QString& subtitle, bool logged_in)
{
    Q_UNUSED(logged_in);
    _card_title = title;
    if (_caption) _caption->setText(title + QStringLiteral(" · ") + subtitle);
}

void MainHub::open_home()
{
    show_page(QString::fromLatin1(PAGE_MAIN));
    show();
    raise();
}

void MainHub::hide_hub()
{
    hide();
}

bool MainHub::is_home_visible() const
{
    return isVisible();
}

void MainHub::back()
{
    if (page != QLatin1String(PAGE_MAIN)) show_page(QString::fromLatin1(PAGE_MAIN));
}

void MainHub::show_page(const QString& id)
{
    page = id;
    if (id == QLatin1String(PAGE_BOT)) {
        _refresh_ladder();
        _pages->setCurrentWidget(_bot_page);
    } else {
        _pages->setCurrentWidget(_custom_page ? _custom_page.data() : _main_page);
    }
    resizeEvent(nullptr);
}

void MainHub::attach_screen_mode(ui_kit::FullscreenControl* control)
{
    screen_mode = control;
}

void MainHub::open_legal(const QString& tab)
{
    Q_UNUSED(tab);
    show_notice(QStringLiteral("TERMOS"),
                QStringLiteral("Os textos legais chegam com a próxima versão da tela inicial."));
}

void MainHub::show_notice(const QString& title, const QString& text)
{
    ask(title, text, {}, QStringLiteral("OK"), {}, {});
}

void MainHub::ask(const QString& title, const QString& text, const QString& yes_text,
                  const QString& no_text, std::function<void()> action,
                  std::function<void()> no_action)
{
    _notice_title->setText(title);
    _notice_text->setText(text);
    _notice_yes->setText(yes_text);
    _notice_yes->setVisible(!yes_text.isEmpty());
    _notice_no->setText(no_text.isEmpty() ? QStringLiteral("OK") : no_text);
    _yes_action = std::move(action);
    _no_action = std::move(no_action);
    _layout_notice();
    _notice->show();
    _notice->raise();
}

QString MainHub::notice_title() const
{
    return _notice->isVisible() ? _notice_title->text() : QString();
}

QString MainHub::notice_text() const
{
    return _notice->isVisible() ? _notice_text->text() : QString();
}

void MainHub::_close_notice()
{
    _notice->hide();
    _yes_action = {};
    _no_action = {};
}

void MainHub::_layout_notice()
{
    QWidget* box = _notice->findChild<QWidget*>(QStringLiteral("HubNoticeBox"));
    if (!box) return;
    const int w = qMin(560, qMax(200, _notice->width() - 32));
    box->setGeometry((_notice->width() - w) / 2, qMax(8, _notice->height() / 2 - 130), w, 260);
}

void MainHub::resizeEvent(QResizeEvent*)
{
    QWidget* current = _pages->currentWidget();
    const QSize hint = current ? current->sizeHint() : QSize(620, 480);
    const int w =
        qMin(current && current == _custom_page ? qMax(620, hint.width()) : 620, width() - 24);
    const int h = qMin(hint.height() + 8, height() - 24);
    _pages->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    _layout_notice();
}

void MainHub::_load_preferences()
{
    const platform::IniSettings prefs(_prefs_path);
    _volume = qBound(
        0.0, prefs.double_value(QStringLiteral("audio"), QStringLiteral("volume"), 0.8), 1.0);
    _music_volume = qBound(
        0.0, prefs.double_value(QStringLiteral("audio"), QStringLiteral("music_volume"), 0.65),
        1.0);
    _muted = prefs.bool_value(QStringLiteral("audio"), QStringLiteral("muted"));
    _music_muted = prefs.bool_value(QStringLiteral("audio"), QStringLiteral("music_muted"));
    _effects_muted = prefs.bool_value(QStringLiteral("audio"), QStringLiteral("effects_muted"));
    premove_enabled = prefs.bool_value(QStringLiteral("game"), QStringLiteral("premove"), true);
    piece_color_pref =
        prefs.string_value(QStringLiteral("board"), QStringLiteral("pecas"), piece_color_pref);
    board_color_pref =
        prefs.string_value(QStringLiteral("board"), QStringLiteral("casas"), board_color_pref);
    player_name =
        prefs.string_value(QStringLiteral("profile"), QStringLiteral("name"), player_name);
}

void MainHub::_save_preferences()
{
    platform::IniSettings prefs(_prefs_path);
    prefs.set_value(QStringLiteral("profile"), QStringLiteral("name"), player_name);
    prefs.set_value(QStringLiteral("audio"), QStringLiteral("volume"), _volume);
    prefs.set_value(QStringLiteral("audio"), QStringLiteral("music_volume"), _music_volume);
    prefs.set_value(QStringLiteral("audio"), QStringLiteral("muted"), _muted);
    prefs.set_value(QStringLiteral("audio"), QStringLiteral("music_muted"), _music_muted);
    prefs.set_value(QStringLiteral("audio"), QStringLiteral("effects_muted"), _effects_muted);
    prefs.set_value(QStringLiteral("game"), QStringLiteral("premove"), premove_enabled);
    prefs.set_value(QStringLiteral("board"), QStringLiteral("pecas"), piece_color_pref);
    prefs.set_value(QStringLiteral("board"), QStringLiteral("casas"), board_color_pref);
}

void MainHub::_apply_buses()
{
    if (!_buses) return;
    _buses->master().set_gain_db(0.0);
    _buses->master().set_muted(_muted);
    _buses->ensure_bus(QStringLiteral("Music")).set_level(_music_volume, _music_muted);
    _buses->ensure_bus(QStringLiteral("Effects")).set_level(_volume, _effects_muted);
}

void MainHub::set_mode_volume(const QString& kind, double v)
{
    v = qBound(0.0, v, 1.0);
    if (kind == QLatin1String("music")) {
        _music_muted = v <= 0.0;
        if (v > 0.0) _music_volume = v;
    } else {
        _effects_muted = v <= 0.0;
        if (v > 0.0) _volume = v;
    }
    _apply_buses();
    _save_preferences();
}

void MainHub::set_music_muted(bool value)
{
    _music_muted = value;
    _apply_buses();
    _save_preferences();
}

void MainHub::set_effects_muted(bool value)
{
    _effects_muted = value;
    _apply_buses();
    _save_preferences();
}

}  // namespace hub
