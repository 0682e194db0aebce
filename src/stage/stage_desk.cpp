// The stage's own controls around the board (the desk panel, the phone caption, status line,
// player card and action bar), the leave question, and the layout of the whole screen.
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <future>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/analysis_access.h"
#include "bot/bot_ladder.h"
#include "bot/controller.h"
#include "platform/canvas_layer.h"
#include "platform/fonts.h"
#include "platform/layer_depths.h"
#include "platform/node_marks.h"
#include "stage/match_plaque.h"
#include "stage/match_clocks.h"
#include "stage/match_settings_panel.h"
#include "stage/material_hud.h"
#include "stage/sound_button.h"
#include "stage/stage.h"
#include "ranked/board_skin.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/match_hud.h"
#include "ranked/mobile_match_hud.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "rooms/room_screens.h"
#include "social/match_chat.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/hud_button.h"
#include "hub/home_host.h"
#include "ui_kit/mode_sound.h"
#include "voice/voice_control.h"
#include "world/world.h"

namespace stage {

namespace {

const char* const DIALOG_STYLE =
    "QDialog { background: #14213d; border: 2px solid #d9b25f; }"
    " QLabel#LeaveTitle { background: #d9b25f; color: #1a1206; font-size: 26px;"
    " font-weight: bold; padding: 6px; min-height: 32px; }"
    " QLabel#LeaveText { color: #f1e6c8; font-size: 24px; }"
    " QPushButton { color: #f1e6c8; background: #1f3a66; border: 2px solid #d9b25f;"
    " border-radius: 6px; padding: 6px 16px; font-size: 21px; }"
    " QPushButton:hover { background: #2a4c82; } QPushButton:pressed { background: #16294a; }"
    " QPushButton:focus { outline: none; }";

const char* const PANEL_STYLE =
    "#MatchPlayerPanel { background: rgba(10,16,28,225); border: 2px solid #b99555;"
    " border-radius: 14px; }"
    " QLabel { color: #f1e6c8; background: transparent; }"
    " QLabel#DeskName { font-size: 18px; font-weight: bold; color: #f4ce7f; }"
    " QLabel#DeskSide { font-size: 14px; }";

const char* const PHONE_STYLE =
    "QPushButton { color: #f1e6c8; background: rgba(12,18,30,225); border: 1px solid #d9c28a;"
    " border-radius: 8px; padding: 0 %1px; font-size: %2px; }"
    " QPushButton:hover, QPushButton:pressed, QPushButton:focus { background: rgba(12,18,30,225);"
    " }";

const char* const BADGE_STYLE =
    "QLabel { color: #f1e6c8; background: rgba(12,18,30,210); border: 1px solid #b99555;"
    " border-radius: 8px; padding: 2px 8px; font-size: 15px; }";

QPixmap portrait_pixmap(const QImage& image, int side)
{
    return QPixmap::fromImage(
        image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

void Stage::_build_backdrop_and_navigation()
{
    backdrop = new platform::CanvasLayer(platform::LAYER_STAGE_BACKDROP, this,
                                         platform::CanvasLayer::Input::PassAll);
    backdrop->setObjectName(QStringLiteral("LeafBackdrop"));
    _create(backdrop);
    backdrop->show();
    backdrop_art = new ui_kit::PictureNode(backdrop);
    backdrop_art->setObjectName(QStringLiteral("LeafArt"));
    // The foliage covers the view, darkened; the node scales it for the screen when it is
    // first drawn at a size.
    backdrop_art->set_fit(ui_kit::PictureNode::Fit::Cover);
    backdrop_art->set_modulate(QColor(150, 150, 150));
    backdrop_art->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString foliage = _assets.path(QString::fromLatin1(FOLIAGE_PATH));
    // The largest picture of the start, and no first frame of the home needs it: it is read
    // on a worker while the rest of the stage is built, and taken when first laid out.
    if (!foliage.isEmpty() && !mobile_layout.active())
        _foliage_loading = std::async(std::launch::async, [foliage] { return QImage(foliage); });
    backdrop_art->setVisible(!mobile_layout.active());

    navigation = new platform::CanvasLayer(platform::LAYER_STAGE_NAVIGATION, this);
    navigation->setObjectName(QStringLiteral("Navigation"));
    _create(navigation);
    navigation->show();

    home_button = ui_kit::HudButton::make(QStringLiteral("home"), QStringLiteral("INÍCIO"),
                                           QStringLiteral("ESC"), navigation);
    home_button->setObjectName(QStringLiteral("HomeButton"));
    home_button->setToolTip(QStringLiteral("Voltar à tela inicial (Esc)"));
    connect(home_button, &QPushButton::clicked, this, &Stage::return_to_home);

    bot_info = new QLabel(navigation);
    bot_info->setObjectName(QStringLiteral("BotInfo"));
    bot_info->setAlignment(Qt::AlignCenter);
    bot_info->setTextFormat(Qt::PlainText);
    bot_info->setStyleSheet(QString::fromLatin1(BADGE_STYLE));
    bot_info->hide();

    _build_desk_panel();
    _build_mobile_controls();
    _build_dialog();
    _create_match_pieces();
}

void Stage::_build_desk_panel()
{
    desk_panel = new QWidget(navigation);
    desk_panel->setObjectName(QStringLiteral("MatchPlayerPanel"));
    desk_panel->setAttribute(Qt::WA_StyledBackground);
    desk_panel->setStyleSheet(QString::fromLatin1(PANEL_STYLE));
    auto* col = new QVBoxLayout(desk_panel);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(8);
    desk_person = new QWidget(desk_panel);
    auto* person = new QHBoxLayout(desk_person);
    person->setContentsMargins(0, 0, 0, 0);
    desk_portrait = new QLabel(desk_person);
    desk_portrait->setObjectName(QStringLiteral("DeskPortrait"));
    desk_portrait->setFixedSize(74, 74);
    person->addWidget(desk_portrait);
    auto* names = new QVBoxLayout;
    desk_name = new QLabel(desk_person);
    desk_name->setObjectName(QStringLiteral("DeskName"));
    desk_name->setTextFormat(Qt::PlainText);
    desk_name->setMaximumWidth(260);
    desk_side = new QLabel(desk_person);
    desk_side->setObjectName(QStringLiteral("DeskSide"));
    names->addWidget(desk_name);
    names->addWidget(desk_side);
    person->addLayout(names, 1);
    col->addWidget(desk_person);
    auto* divider = new QWidget(desk_panel);
    divider->setObjectName(QStringLiteral("DeskDivider"));
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #6b5a33;"));
    col->addWidget(divider);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(8);
    desk_voice = new voice::VoiceControl(desk_panel);
    tools->addWidget(desk_voice);
    auto tool = [&](const char* glyph, const char* name, const QString& tip) {
        auto* b = ui_kit::HudButton::make(QString::fromLatin1(glyph), {}, {}, desk_panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(54, 54);
        b->setToolTip(tip);
        tools->addWidget(b);
        return b;
    };
    desk_restart = tool("restart", "RestartButton", QStringLiteral("Reiniciar partida"));
    connect(desk_restart, &QPushButton::clicked, this, [this] { game->model().restart_match(); });
    desk_mark = tool("bookmark", "MarkButton",
                     QStringLiteral("Marcar para revisar (sem engine): guarda este lance para a "
                                    "análise depois da partida"));
    connect(desk_mark, &QPushButton::clicked, this, &Stage::mark_for_review);
    desk_mark->hide();
    desk_analyze = ui_kit::HudButton::make(QStringLiteral("magnifier"),
                                            QStringLiteral("ANALISAR PARTIDA"), {}, desk_panel);
    desk_analyze->setObjectName(QStringLiteral("AnalyzeButton"));
    desk_analyze->setFixedSize(240, 54);
    connect(desk_analyze, &QPushButton::clicked, this, &Stage::open_analysis);
    tools->addWidget(desk_analyze);
    desk_gear = tool("gear", "GearButton", QStringLiteral("Opções da partida"));
    connect(desk_gear, &QPushButton::clicked, this, [this] { game->model().toggle_settings(); });
    desk_music = new SoundButton(QStringLiteral("music"), desk_panel);
    desk_music->setObjectName(QStringLiteral("DeskMusic"));
    desk_music->setToolTip(QStringLiteral("Volume da música"));
    tools->addWidget(desk_music);
    desk_fx = new SoundButton(QStringLiteral("fx"), desk_panel);
    desk_fx->setObjectName(QStringLiteral("DeskEffects"));
    desk_fx->setToolTip(QStringLiteral("Volume dos efeitos"));
    tools->addWidget(desk_fx);
    for (SoundButton* b : {desk_music, desk_fx}) {
        connect(b, &QPushButton::clicked, this, [this, b] {
            const QRect r(b->mapTo(this, QPoint(0, 0)), b->size());
            ui_kit::ModeSound::volume_popup(home->home_widget(), b->kind(), QRectF(r), &clock);
        });
    }
    desk_fullscreen = tool("fullscreen", "DeskFullscreen", QStringLiteral("Tela cheia"));
    connect(desk_fullscreen, &QPushButton::clicked, this, [this] { screen_mode->toggle(); });
    col->addLayout(tools);
    desk_panel->hide();

    // The gear's options hang below the panel, on the same layer.
    match_settings = new MatchSettingsPanel(navigation);
    connect(match_settings, &MatchSettingsPanel::close_requested, this, [this] {
        if (game->model().settings_open) game->model().toggle_settings();
        refresh_controls();
    });
    connect(match_settings, &MatchSettingsPanel::fullscreen_requested, this,
            [this] { screen_mode->toggle(); });
    connect(desk_gear, &QPushButton::clicked, this, [this] { refresh_controls(); });
}

void Stage::_build_mobile_controls()
{
    player_card = new QWidget(navigation);
    player_card->setObjectName(QStringLiteral("PlayerCard"));
    auto* row = new QHBoxLayout(player_card);
    row->setContentsMargins(4, 2, 4, 2);
    player_portrait = new QLabel(player_card);
    player_portrait->setFixedSize(40, 40);
    player_caption = new QLabel(player_card);
    player_caption->setTextFormat(Qt::PlainText);
    player_caption->setStyleSheet(QStringLiteral("color: #f1e6c8; font-size: 14px;"));
    row->addWidget(player_portrait);
    row->addWidget(player_caption, 1);
    player_card->hide();

    mobile_status = new QLabel(navigation);
    mobile_status->setObjectName(QStringLiteral("MobileStatus"));
    mobile_status->setAlignment(Qt::AlignCenter);
    mobile_status->setTextFormat(Qt::PlainText);
    mobile_status->setStyleSheet(QString::fromLatin1(BADGE_STYLE));
    mobile_status->hide();

    mobile_actions = new QWidget(navigation);
    mobile_actions->setObjectName(QStringLiteral("MobileActions"));
    auto* bar = new QBoxLayout(QBoxLayout::LeftToRight, mobile_actions);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(6);
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, mobile_actions);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        bar->addWidget(b);
        return b;
    };
    mobile_restart = button("MobileRestart", QStringLiteral("Reiniciar"));
    connect(mobile_restart, &QPushButton::clicked, this, [this] {
        if (_modes.mode() == QLatin1String("ranked")) {
            ranked_ui->_confirm_resign();
        } else if (_modes.mode() == QLatin1String("casual")) {
            casual_ui->_confirm_resign();
        } else if (_modes.mode() == QLatin1String("bot") && (board_skin->on || mobile_hud->on) &&
                   bot_controller->in_match()) {
            ranked_ui->_confirm_resign();
        } else {
            game->model()._new_game();
            game->update();
        }
    });
    mobile_mark = button("MobileMark", QStringLiteral("Marcar p/ revisar"));
    connect(mobile_mark, &QPushButton::clicked, this, &Stage::mark_for_review);
    mobile_analyze = button("MobileAnalyze", QStringLiteral("Analisar partida"));
    connect(mobile_analyze, &QPushButton::clicked, this, &Stage::open_analysis);
    // The phone's way to offer a draw (the draw controls show no button on phones).
    mobile_draw = button("MobileDraw", QStringLiteral("Oferecer empate"));
    connect(mobile_draw, &QPushButton::clicked, this, [this] {
        (_modes.mode() == QLatin1String("casual") ? casual_ui : ranked_ui)->match_hud()->draw()->phone_offer();
    });
    mobile_music = button("MobileMusic", QStringLiteral("Música: SIM"));
    connect(mobile_music, &QPushButton::clicked, this,
            [this] { ui_kit::ModeSound::toggle_music(home->home_widget()); });
    mobile_fx = button("MobileEffects", QStringLiteral("Efeitos: SIM"));
    connect(mobile_fx, &QPushButton::clicked, this,
            [this] { ui_kit::ModeSound::toggle_effects(home->home_widget()); });
    mobile_fullscreen = button("MobileFullscreen", QStringLiteral("Tela cheia"));
    connect(mobile_fullscreen, &QPushButton::clicked, this, [this] { screen_mode->toggle(); });
    mobile_voice = new voice::VoiceControl(mobile_actions);
    bar->addWidget(mobile_voice);
    mobile_actions->hide();

    mobile_promotion = new QWidget(navigation);
    mobile_promotion->setObjectName(QStringLiteral("MobilePromotion"));
    auto* promo = new QVBoxLayout(mobile_promotion);
    promo->addWidget(new QLabel(QStringLiteral("PROMOÇÃO DO PEÃO"), mobile_promotion));
    const std::pair<const char*, char> KINDS[] = {
        {"Dama", 'Q'}, {"Torre", 'R'}, {"Bispo", 'B'}, {"Cavalo", 'N'}};
    for (const auto& [label, kind] : KINDS) {
        auto* b = new QPushButton(QString::fromUtf8(label), mobile_promotion);
        connect(b, &QPushButton::clicked, this,
                [this, k = kind] { game->model()._finish_promotion(k); });
        promo->addWidget(b);
    }
    mobile_promotion->hide();
}

void Stage::_build_dialog()
{
    navigation_dialog = new QDialog(this, Qt::Dialog | Qt::FramelessWindowHint);
    navigation_dialog->setObjectName(QStringLiteral("LeaveConfirmation"));
    navigation_dialog->setModal(false);
    navigation_dialog->setWindowTitle(QStringLiteral("VELDOR RIVORU"));
    navigation_dialog->setStyleSheet(_medieval_dialog_theme());
    auto* col = new QVBoxLayout(navigation_dialog);
    col->setContentsMargins(0, 0, 0, 12);
    auto* title = new QLabel(QStringLiteral("VELDOR RIVORU"), navigation_dialog);
    title->setObjectName(QStringLiteral("LeaveTitle"));
    title->setAlignment(Qt::AlignCenter);
    // The sheet sets sizes and colours; the faces are the game's own, not the system's sans.
    title->setFont(platform::Fonts::title_font(26, QFont::Bold));
    col->addWidget(title);
    auto* text = new QLabel(navigation_dialog);
    text->setObjectName(QStringLiteral("LeaveText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(platform::Fonts::body_font(24));
    col->addWidget(text, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 0, 12, 0);
    auto* cancel = new QPushButton(navigation_dialog);
    cancel->setObjectName(QStringLiteral("LeaveCancel"));
    // Staying is no way out: its name must not earn it the exit pulse's plate.
    platform::set_mark(cancel, platform::MARK_NO_BACK_PULSE);
    auto* confirm = new QPushButton(navigation_dialog);
    confirm->setObjectName(QStringLiteral("LeaveConfirm"));
    for (QPushButton* b : {cancel, confirm}) b->setFont(platform::Fonts::title_font(21));
    row->addWidget(cancel);
    row->addWidget(confirm);
    col->addLayout(row);
    connect(confirm, &QPushButton::clicked, this, [this] { _modes.confirm_navigation(); });
    connect(cancel, &QPushButton::clicked, this, [this] { _modes.cancel_navigation(); });
    // Escape inside the dialog itself reaches the stage's guard (it cancels there).
    connect(navigation_dialog, &QDialog::rejected, this, [this] {
        if (!_modes.pending_navigation().isEmpty() && !_modes.navigation_confirmed())
            _modes.cancel_navigation();
    });
    _setup_modes();
}

QString Stage::_medieval_dialog_theme() const
{
    return QString::fromLatin1(DIALOG_STYLE);
}

bool Stage::mobile_hud_on() const
{
    return mobile_hud && mobile_hud->on;
}

QString Stage::phone_status_text(const QString& status)
{
    if (status.contains(QLatin1String("SUA VEZ"))) {
        return status.startsWith(QLatin1String("XEQUE")) ? QStringLiteral("XEQUE! SUA VEZ")
                                                         : QStringLiteral("SUA VEZ");
    }
    if (status.contains(QLatin1String("PENSANDO"))) return QStringLiteral("BOT PENSANDO…");
    return status;
}

QString Stage::bot_caption_text() const
{
    if (mobile_layout.active()) {
        if (_modes.mode() != QLatin1String("bot")) return QStringLiteral("PARTIDA LOCAL");
        return bot_level_name.startsWith(QLatin1String("BOT "))
                   ? bot_level_name
                   : QStringLiteral("BOT · ") + bot_level_name;
    }
    const QString name = bot_level_name.startsWith(QLatin1String("BOT "))
                             ? bot_level_name
                             : QStringLiteral("BOT ") + bot_level_name;
    return name + QStringLiteral("  ·  VOCÊ: ") + bot_side_name;
}

void Stage::refresh_bot_caption()
{
    if (bot_info) bot_info->setText(bot_caption_text());
}

void Stage::refresh_player_card()
{
    if (!player_card || !_started) return;
    const bool phone = mobile_layout.active();
    const bool visible = phone &&
                         (_modes.mode() == QLatin1String("local") || _modes.mode() == QLatin1String("online") ||
                          _modes.mode() == QLatin1String("bot")) &&
                         !(mobile_hud && mobile_hud->wanted());
    player_card->setVisible(visible);
    const QString side =
        game->board_flipped() ? QStringLiteral("Pretas") : QStringLiteral("Brancas");
    const bool local = _modes.mode() == QLatin1String("local");
    const int portrait = phone ? 40 : 58;
    player_portrait->setFixedSize(portrait, portrait);
    player_portrait->setPixmap(portrait_pixmap(home->avatar_texture(), portrait));
    if (phone) {
        player_caption->setText(
            home->shown_name() + QStringLiteral("\n") +
            (local ? QStringLiteral("Local · 2 jogadores") : QStringLiteral("Você: ") + side));
    } else {
        player_caption->setText(home->shown_name() + QStringLiteral("\n") +
                                (local ? QStringLiteral("Partida local") : side));
    }
}

void Stage::refresh_desk()
{
    if (!desk_panel || !_started) return;
    const bool phone = mobile_layout.active();
    // 1
    navigation_dialog->setMinimumSize(phone ? QSize(0, 0) : QSize(620, 230));
    game->model().external_hud = !phone;
    // 2: the plaque and the material balance.
    _plaque_set_info();
    if (match_plaque) match_plaque->setVisible(_modes.mode() == QLatin1String("bot") && !phone);
    if (material_hud) material_hud->setVisible(_modes.in_match_mode() && game->isVisible());
    // 3: the panel.
    const bool skin = board_skin && board_skin->on;
    // On the table its tools stand on the painted ones; the empty panel would only catch clicks.
    desk_panel->setVisible(_modes.in_match_mode() && game->isVisible() && !phone && !skin);
    const bool person = _modes.mode() == QLatin1String("local") || _modes.mode() == QLatin1String("online") ||
                        _modes.mode() == QLatin1String("bot");
    const bool person_row = person && !(_last_layout.fitted && _last_layout.compact_panel);
    desk_person->setVisible(person_row);
    if (auto* divider = desk_panel->findChild<QWidget*>(QStringLiteral("DeskDivider")))
        divider->setVisible(person_row);
    desk_portrait->setPixmap(portrait_pixmap(home->avatar_texture(), 74));
    desk_name->setText(desk_name->fontMetrics().elidedText(home->shown_name(), Qt::ElideRight, 250));
    desk_side->setText(_modes.mode() == QLatin1String("local")
                           ? QStringLiteral("Partida local")
                           : QStringLiteral("Você joga de ") + (game->board_flipped()
                                                                    ? QStringLiteral("Pretas")
                                                                    : QStringLiteral("Brancas")));
    desk_restart->setVisible(person && game->model().game_started && !skin);
    refresh_controls();
    if (!phone && !skin) _layout_desk();
}

StageLayout::Desk Stage::_desk_items()
{
    StageLayout::Desk d;
    const bool match = _modes.in_match_mode() && game->isVisible();
    if (_modes.mode() == QLatin1String("bot") && match_plaque) {
        _plaque_set_info();
        d.plaque_w = match_plaque->content_width();
        d.plaque_h = MatchPlaque::HEIGHT;
    }
    d.clocks = _modes.mode() == QLatin1String("bot");
    if (match && desk_panel) {
        // Measured as it will show: with the analyse button's full text when it shows, and
        // once more without the player row for tight windows.
        const bool person = desk_person->isVisibleTo(desk_panel);
        QWidget* divider = desk_panel->findChild<QWidget*>(QStringLiteral("DeskDivider"));
        if (divider) divider->setVisible(true);
        desk_person->setVisible(true);
        if (desk_analyze->isVisibleTo(desk_panel)) {
            desk_analyze->icon_only = false;
            desk_analyze->setText(QStringLiteral("ANALISAR PARTIDA"));
            desk_analyze->setFixedSize(240, 54);
        }
        desk_panel->adjustSize();
        d.panel = QSizeF(desk_panel->sizeHint());
        desk_person->setVisible(false);
        if (divider) divider->setVisible(false);
        if (desk_analyze->isVisibleTo(desk_panel)) {
            desk_analyze->icon_only = true;
            desk_analyze->setText(QString());
            desk_analyze->setFixedSize(54, 54);
        }
        desk_panel->adjustSize();
        d.panel_compact = QSizeF(desk_panel->sizeHint());
        desk_person->setVisible(person);
        if (divider) divider->setVisible(person);
        desk_panel->adjustSize();
    }
    return d;
}

void Stage::_layout_desk()
{
    const QSizeF view = size();
    if (_last_layout.fitted) {
        // A tight window: every control where the fitted layout put it.
        home_button->setGeometry(_last_layout.home_button.toRect());
        if (match_plaque && match_plaque->isVisible())
            match_plaque->setGeometry(_last_layout.plaque.toRect());
        const bool person_row = !_last_layout.compact_panel &&
                                (_modes.mode() == QLatin1String("local") ||
                                 _modes.mode() == QLatin1String("online") || _modes.mode() == QLatin1String("bot"));
        desk_person->setVisible(person_row);
        if (auto* divider = desk_panel->findChild<QWidget*>(QStringLiteral("DeskDivider")))
            divider->setVisible(person_row);
        _analyse_compact = desk_analyze->isVisible();
        if (_analyse_compact) {
            desk_analyze->icon_only = true;
            desk_analyze->setText(QString());
            desk_analyze->setFixedSize(54, 54);
            desk_analyze->update_margins();
        }
        desk_panel->adjustSize();
        desk_panel->setGeometry(
            QRect(_last_layout.panel.topLeft().toPoint(), desk_panel->sizeHint()));
        if (material_hud) {
            material_hud->compact = false;
            material_hud->top_rect = _last_layout.strip_top;
            material_hud->bottom_rect = _last_layout.strip_bottom;
            material_hud->refresh();
        }
        if (match_clocks) {
            match_clocks->top_rect = _last_layout.clock_top;
            match_clocks->bottom_rect = _last_layout.clock_bottom;
            match_clocks->refresh();
            match_clocks->update();
        }
        if (desk_panel->isVisible()) {
            const QPointF corner(desk_panel->geometry().right(),
                                 desk_panel->geometry().bottom() + 10);
            game->model().place_settings_panel(
                game->to_board(game->mapFrom(this, corner.toPoint())));
        }
        return;
    }
    home_button->setGeometry(StageLayout::HOME_BUTTON.toRect());
    if (match_plaque && match_plaque->isVisible()) {
        const int pw = match_plaque->content_width();
        match_plaque->setGeometry(int((view.width() - pw) / 2.0), 16, pw, MatchPlaque::HEIGHT);
    }
    if (desk_analyze->isVisible()) {
        desk_analyze->icon_only = false;
        desk_analyze->setText(QStringLiteral("ANALISAR PARTIDA"));
        desk_analyze->setFixedSize(240, 54);
        desk_panel->adjustSize();
        const double limit = match_plaque && match_plaque->isVisible()
                                 ? match_plaque->geometry().right() + 16.0
                                 : home_button->geometry().right() + 16.0;
        _analyse_compact =
            StageLayout::analyse_compact(view.width(), desk_panel->sizeHint().width(), limit);
        if (_analyse_compact) {
            desk_analyze->icon_only = true;
            desk_analyze->setText(QString());
            desk_analyze->setFixedSize(54, 54);
        }
        desk_analyze->update_margins();
    } else {
        _analyse_compact = false;
    }
    desk_panel->adjustSize();
    const QSize panel = desk_panel->sizeHint();
    const QPointF pos = StageLayout::panel_position(view.width(), panel.width());
    desk_panel->setGeometry(QRect(pos.toPoint(), panel));
    if (material_hud) {
        material_hud->compact = false;
        material_hud->top_rect = _last_layout.strip_top;
        material_hud->bottom_rect = _last_layout.strip_bottom;
        material_hud->refresh();
    }
    if (match_clocks) {
        // The opponent's clock under the top strip, the player's over the bottom one.
        const QRectF top = _last_layout.strip_top;
        const QRectF bottom = _last_layout.strip_bottom;
        const double w = std::min(StageLayout::CLOCK_W, top.width());
        match_clocks->top_rect = QRectF(top.left(), top.bottom() + 10.0, w, StageLayout::CLOCK_H);
        match_clocks->bottom_rect =
            QRectF(bottom.left(), bottom.top() - 10.0 - StageLayout::CLOCK_H, w,
                   StageLayout::CLOCK_H);
        match_clocks->refresh();
        match_clocks->update();
    }
    if (desk_panel->isVisible()) {
        const QPointF corner(desk_panel->geometry().right(), desk_panel->geometry().bottom() + 10);
        game->model().place_settings_panel(game->to_board(game->mapFrom(this, corner.toPoint())));
    }
}

void Stage::_refresh_match_settings()
{
    world::BoardModel& b = game->model();
    const bool phone = mobile_layout.active();
    // On the desktop the options show on the stage's layer, where the scenery cannot cover
    // them; the board draws its own only without the desk.
    // The table skin hangs its own settings card under the painted gear.
    const bool table = board_skin && board_skin->on;
    const bool desk = !phone && (desk_panel->isVisible() || table);
    b.external_settings = desk;
    const bool shown = desk && b.settings_open && !table;
    if (shown) {
        const QRect panel = desk_panel->geometry();
        match_settings->adjustSize();
        const int x = std::max(8, panel.right() + 1 - match_settings->width());
        match_settings->move(x, panel.bottom() + 10);
        match_settings->set_fullscreen(window_fullscreen() ||
                                       (screen_mode && screen_mode->on_cached()));
        match_settings->raise();
    }
    if (shown != match_settings->isVisible()) match_settings->setVisible(shown);
    // No panel that nobody can see may hold the board's input.
    const bool board_draws = !b.external_settings && !b.mobile_presentation;
    if (b.settings_open && !shown && !board_draws && !table) {
        b.settings_open = false;
        b.request_redraw();
    }
}

void Stage::refresh_controls()
{
    if (!_started || !mobile_actions) return;
    const bool phone = mobile_layout.active();
    const bool match = _modes.in_match_mode();
    const world::BoardModel& b = game->model();
    _modes.sync_question();
    mobile_actions->setVisible(phone && match && !mobile_hud_on());
    _refresh_match_settings();
    // Fullscreen buttons.
    const bool fs_supported = screen_mode && screen_mode->supported();
    const bool fs_on = screen_mode && screen_mode->on_cached();
    desk_fullscreen->setVisible(fs_supported);
    desk_fullscreen->glyph =
        fs_on ? QStringLiteral("exit_fullscreen") : QStringLiteral("fullscreen");
    desk_fullscreen->setToolTip(fs_on ? QStringLiteral("Sair da tela cheia")
                                      : QStringLiteral("Tela cheia"));
    mobile_fullscreen->setVisible(fs_supported);
    mobile_fullscreen->setText(fs_on ? QStringLiteral("Sair da tela cheia")
                                     : QStringLiteral("Tela cheia"));
    // Restart.
    const bool online_mode = _modes.mode() == QLatin1String("ranked") || _modes.mode() == QLatin1String("casual");
    mobile_restart->setText(online_mode ? QStringLiteral("Desistir") : QStringLiteral("Reiniciar"));
    const bool restart_hidden = _modes.mode() == QLatin1String("online") ||
                                (_modes.mode() == QLatin1String("ranked") && !ranked->in_match()) ||
                                (_modes.mode() == QLatin1String("casual") && !casual->in_match());
    mobile_restart->setVisible(!restart_hidden);
    // Analysis buttons.
    const bool playing = match && b.game_started && !b.game_over;
    const auto record = recorder ? recorder->current() : nullptr;
    const bool can_mark = playing && record && !record->finished;
    const bool can_analyse = analysis_available();
    desk_mark->hide();
    const bool human_play_mode =
        online_mode || _modes.mode() == QLatin1String("online") || _modes.mode() == QLatin1String("local");
    const bool desk_analyse =
        can_analyse && !phone && !online_mode && !(playing && human_play_mode);
    if (desk_analyze->isVisible() != desk_analyse) {
        desk_analyze->setVisible(desk_analyse);
        if (!phone)
            QTimer::singleShot(0, this, [this] {
                if (!mobile_layout.active() && !(board_skin && board_skin->on)) _layout_desk();
            });
    }
    if (desk_analyse && analysis_access) {
        desk_analyze->setToolTip(QStringLiteral("Analisar partida · ") +
                                 analysis_access->status_line());
    }
    mobile_mark->setVisible(phone && can_mark);
    mobile_analyze->setVisible(phone && can_analyse);
    ranked::DrawRematchUi* draw =
        (_modes.mode() == QLatin1String("casual") ? casual_ui : ranked_ui)->match_hud()->draw();
    const bool offer = phone && online_mode && draw->phone_offer_shown();
    mobile_draw->setVisible(offer);
    if (offer && mobile_draw->text() != draw->phone_caption()) mobile_draw->setText(draw->phone_caption());
    // Sounds.
    const bool music_off = ui_kit::ModeSound::music_muted(home->home_widget());
    const bool fx_off = ui_kit::ModeSound::effects_muted(home->home_widget());
    const int snd = (music_off ? 1 : 0) | (fx_off ? 2 : 0);
    if (snd != _desk_snd && desk_panel->isVisible()) {
        _desk_snd = snd;
        desk_music->set_muted(music_off);
        desk_fx->set_muted(fx_off);
    }
    mobile_music->setText(QStringLiteral("Música: ") +
                          (music_off ? QStringLiteral("NÃO") : QStringLiteral("SIM")));
    mobile_fx->setText(QStringLiteral("Efeitos: ") +
                       (fx_off ? QStringLiteral("NÃO") : QStringLiteral("SIM")));
    // The chat toggle.
    if (match_chat && match_chat->toggle_button) {
        const bool chat = phone &&
                          (_modes.mode() == QLatin1String("ranked") || _modes.mode() == QLatin1String("casual") ||
                           _modes.mode() == QLatin1String("bot")) &&
                          match_chat->active();
        match_chat->toggle_button->setVisible(chat);
        if (chat != _chat_toggle_was_visible) {
            _chat_toggle_was_visible = chat;
            if (!_layout_scheduled) {
                _layout_scheduled = true;
                QTimer::singleShot(0, this, [this] {
                    _layout_scheduled = false;
                    _layout();
                });
            }
        }
    }
    // The status line.
    const bool status = phone && (_modes.mode() == QLatin1String("local") || _modes.mode() == QLatin1String("bot")) &&
                        !(board_skin && board_skin->on) && !mobile_hud_on();
    mobile_status->setVisible(status);
    const QString text = phone_status_text(b.status);
    if (text != _status_shown) {
        _status_shown = text;
        mobile_status->setText(text);
    }
    mobile_promotion->hide();
}

void Stage::_style_phone_controls(bool phone)
{
    if (!phone) {
        home_button->caption_align = Qt::AlignLeft;
        home_button->setText(QStringLiteral("INÍCIO"));
        home_button->set_hint(QStringLiteral("ESC"));
        home_button->glyph = QStringLiteral("home");
        home_button->icon_box = 54.0;
        home_button->update_margins();
        return;
    }
    // Phones: only the word, centred.
    home_button->caption_align = Qt::AlignHCenter;
    home_button->set_hint(QString());
    home_button->glyph = QString();
    home_button->icon_box = 4.0;
    home_button->update_margins();
}

void Stage::_layout()
{
    if (!_started || !game) return;
    if (board_skin) board_skin->before_layout();  // 1
    if (mobile_hud) mobile_hud->before_layout();
    const bool phone = mobile_layout.active();
    game->model().mobile_presentation = phone;  // 2
    _style_phone_controls(phone);               // 3
    const QSizeF view = size();
    const QSizeF art =
        forest->has_image() ? QSizeF(forest->image().size()) : StageLayout::FOREST_SIZE;
    if (phone) {
        _layout_phone();
    } else {
        _last_layout = StageLayout::desk(view, _modes.mode(), _desk_items(), art);  // 4
    }
    game->setGeometry(_last_layout.board_node.toAlignedRect());
    forest->setGeometry(_last_layout.forest.toAlignedRect());  // 5
    _fit_scenery_pictures();
    // 6: the board's visible rectangle in its own units.
    const QPointF top_left = game->to_board(QPointF(game->mapFrom(this, QPoint(0, 0))));
    const QPointF bottom_right =
        game->to_board(QPointF(game->mapFrom(this, QPoint(int(view.width()), int(view.height())))));
    game->update_presentation(QRectF(top_left, bottom_right));
    if (theme_manager) theme_manager->layout();
    _apply_board_colors();
    if (!phone) {  // 7
        const QRectF screen(QPointF(0, 0), view);
        ranked_ui->layout_hud(_last_layout.board, false, false, screen, {}, {});
        casual_ui->layout_hud(_last_layout.board, false, false, screen, {}, {});
        if (match_chat) match_chat->layout(_last_layout.board, false, screen);
    }
    refresh_desk();  // 8
    if (board_skin) board_skin->after_layout();
    // After the table: the room's HUD lies in the table's box while it shows.
    if (room_screens) room_screens->relayout();
    if (mobile_hud) mobile_hud->after_layout();
    platform::CanvasLayer::restack(this);
}

// The scenery pictures are scaled for the screen by their nodes when first drawn at a size, so
// a resize under a screen that covers them (the wood table) does not pay for them.
void Stage::_fit_scenery_pictures()
{
    if (_foliage_loading.valid()) {
        _foliage_art = _foliage_loading.get();
        if (!_foliage_art.isNull()) backdrop_art->set_image(_foliage_art);
    }
    // The foliage lies under the forest art, which covers the whole view on desktop.
    const bool foliage = !mobile_layout.active() && !forest->isVisible() && !_foliage_art.isNull();
    backdrop_art->setVisible(foliage);
    backdrop_art->setGeometry(backdrop->rect());
}

void Stage::_layout_phone()
{
    const QSizeF view = size();
    const QRectF safe = mobile_layout.safe_rect(QRectF(QPointF(0, 0), view), window());
    int items = 0;
    for (QWidget* w : mobile_actions->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isHidden()) ++items;
    }
    const QSizeF art =
        forest->has_image() ? QSizeF(forest->image().size()) : StageLayout::FOREST_SIZE;
    _last_layout = StageLayout::phone(view, safe, _modes.mode(), items, art);
    const StageLayout::Result& r = _last_layout;
    bot_info->setGeometry(r.bot_info.toRect());
    mobile_status->setGeometry(r.status.toRect());
    player_card->setGeometry(r.player_card.toRect());
    home_button->setGeometry(r.home_button.toRect());
    mobile_actions->setGeometry(r.action_bar.toRect());
    if (auto* bar = qobject_cast<QBoxLayout*>(mobile_actions->layout())) {
        bar->setDirection(r.bar_vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
    const int font = r.crowded ? 13 : 15;
    const int margin = r.crowded ? 4 : 10;
    const QString style = QString::fromLatin1(PHONE_STYLE).arg(margin).arg(font);
    for (QPushButton* b : mobile_actions->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        b->setStyleSheet(style);
        b->setFixedHeight(int(r.button_h));
    }
    if (material_hud) {
        material_hud->compact = true;
        // On phones each clock takes the right end of its side's strip.
        const bool timed = _modes.mode() == QLatin1String("bot");
        const double cw = std::min(92.0, r.strip_top.width() / 3.0);
        const double room = timed ? cw + 4.0 : 0.0;
        material_hud->top_rect = r.strip_top.adjusted(0, 0, -room, 0);
        material_hud->bottom_rect = r.strip_bottom.adjusted(0, 0, -room, 0);
        if (match_clocks) {
            match_clocks->top_rect =
                QRectF(r.strip_top.right() - cw, r.strip_top.top(), cw, r.strip_top.height());
            match_clocks->bottom_rect = QRectF(r.strip_bottom.right() - cw, r.strip_bottom.top(),
                                               cw, r.strip_bottom.height());
            match_clocks->refresh();
            match_clocks->update();
        }
        material_hud->refresh();
    }
    ranked_ui->layout_hud({}, true, r.portrait, safe, r.top_slot, r.bottom_slot);
    casual_ui->layout_hud({}, true, r.portrait, safe, r.top_slot, r.bottom_slot);
    for (ranked::RankedUi* ui : {ranked_ui, casual_ui}) ui->match_hud()->draw()->layout({}, true);
    if (match_chat) match_chat->layout({}, true, safe);
    navigation_dialog->setStyleSheet(
        _medieval_dialog_theme() +
        QStringLiteral(" QLabel#LeaveText { font-size: 17px; }"
                       " QPushButton { font-size: 13px; min-height: 44px; }"));
    mobile_promotion->setGeometry(
        QRectF(r.board.center() - QPointF(90, 110), QSizeF(180, 220)).toRect());
}

}  // namespace stage
