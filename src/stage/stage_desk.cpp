// The stage's controls around the board (the desk panel and the phone action bar are widgets
// of their own, placed and fed from here), the leave question, and the layout of the whole
// screen.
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
#include "stage/analysis_entry.h"
#include "stage/desk_panel.h"
#include "stage/match_plaque.h"
#include "stage/match_clocks.h"
#include "stage/match_settings_panel.h"
#include "stage/material_hud.h"
#include "stage/phone_bar.h"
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

// The selectors match the object names that _build_dialog gives the labels (LeaveTitle,
// LeaveText), so renaming a label there silently drops its rule. _layout_phone appends smaller
// sizes to this text, and they win because a later rule of equal weight overrides an earlier one.
const char* const DIALOG_STYLE =
    "QDialog { background: #14213d; border: 2px solid #d9b25f; }"
    " QLabel#LeaveTitle { background: #d9b25f; color: #1a1206; font-size: 26px;"
    " font-weight: bold; padding: 6px; min-height: 32px; }"
    " QLabel#LeaveText { color: #f1e6c8; font-size: 24px; }"
    " QPushButton { color: #f1e6c8; background: #1f3a66; border: 2px solid #d9b25f;"
    " border-radius: 6px; padding: 6px 16px; font-size: 21px; }"
    " QPushButton:hover { background: #2a4c82; } QPushButton:pressed { background: #16294a; }"
    " QPushButton:focus { outline: none; }";

}  // namespace

// _create, _analysis_entry and the services pointer are used from here on, so the root's hand-over
// must come first: calling an empty _create would throw. The dialog and the match pieces are built
// last, once the navigation layer exists.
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
    // An empty path starts no worker, so the future stays invalid and _fit_scenery_pictures skips
    // it. The lambda holds its own copy of the path and touches nothing of the stage. It makes a
    // QImage, which may be built off the GUI thread, unlike a QPixmap.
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

    _desk = new DeskPanel(navigation);
    connect(_desk, &DeskPanel::restart_requested, this, [this] { game->model().restart_match(); });
    connect(_desk, &DeskPanel::mark_requested, _analysis_entry.get(),
            &AnalysisEntry::mark_for_review);
    connect(_desk, &DeskPanel::analyse_requested, _analysis_entry.get(),
            &AnalysisEntry::open_analysis);
    // The gear only flips the model's flag. refresh_controls then decides who shows the options:
    // the desk, the table skin or the board itself.
    connect(_desk, &DeskPanel::gear_pressed, this, [this] {
        game->model().toggle_settings();
        refresh_controls();
    });
    connect(_desk, &DeskPanel::fullscreen_requested, this, [this] { _s->screen_mode->toggle(); });
    // The model offers a toggle here, not a close, so the flag is tested first; without the test,
    // a close that arrives when the options are already shut would open them again.
    connect(_desk, &DeskPanel::settings_closed, this, [this] {
        if (game->model().settings_open) game->model().toggle_settings();
        refresh_controls();
    });
    connect(_desk, &DeskPanel::settings_fullscreen_requested, this,
            [this] { _s->screen_mode->toggle(); });

    _bar = new PhoneBar(navigation);
    // One button, several meanings. Ranked and casual ask their own UI to confirm a resignation. A
    // running bot match under the table skin or the mobile HUD borrows the ranked UI's question.
    // In every other case a new game starts at once, with no question.
    connect(_bar, &PhoneBar::restart_requested, this, [this] {
        if (_modes.mode() == QLatin1String("ranked")) {
            _s->ranked_ui->_confirm_resign();
        } else if (_modes.mode() == QLatin1String("casual")) {
            _s->casual_ui->_confirm_resign();
        } else if (_modes.mode() == QLatin1String("bot") && (_s->board_skin->on || _s->mobile_hud->on) &&
                   _s->bot_controller->in_match()) {
            _s->ranked_ui->_confirm_resign();
        } else {
            game->model()._new_game();
            game->update();
        }
    });
    connect(_bar, &PhoneBar::mark_requested, _analysis_entry.get(),
            &AnalysisEntry::mark_for_review);
    connect(_bar, &PhoneBar::analyse_requested, _analysis_entry.get(),
            &AnalysisEntry::open_analysis);
    // Casual has its own UI object; any other mode falls back to the ranked one. refresh_controls
    // picks the UI the same way for the offer's caption, so the two choices must stay alike.
    connect(_bar, &PhoneBar::draw_requested, this, [this] {
        (_modes.mode() == QLatin1String("casual") ? _s->casual_ui : _s->ranked_ui)->match_hud()->draw()->phone_offer();
    });
    connect(_bar, &PhoneBar::fullscreen_requested, this, [this] { _s->screen_mode->toggle(); });
    connect(_bar, &PhoneBar::promotion_chosen, this,
            [this](char kind) { game->model()._finish_promotion(kind); });
    _build_dialog();
    _create_match_pieces();
}

// Builds the leave question once, with the message and both buttons still blank. The answers go to
// the mode machine, which keeps what is pending; the dialog holds no state of its own.
void Stage::_build_dialog()
{
    navigation_dialog = new QDialog(this, Qt::Dialog | Qt::FramelessWindowHint);
    navigation_dialog->setObjectName(QStringLiteral("LeaveConfirmation"));
    // Non-modal, so the stage underneath keeps receiving input while the question is open.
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
    // Plain text keeps Qt from reading anything in the message as rich-text markup.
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
    // Neither button accepts or rejects the dialog directly; both only tell the mode machine. The
    // rejected signal below is therefore a separate way in.
    connect(confirm, &QPushButton::clicked, this, [this] { _modes.confirm_navigation(); });
    connect(cancel, &QPushButton::clicked, this, [this] { _modes.cancel_navigation(); });
    // Escape inside the dialog itself reaches the stage's guard (it cancels there).
    connect(navigation_dialog, &QDialog::rejected, this, [this] {
        // A rejection that comes after the question was settled, with nothing pending or the leave
        // already confirmed, must not count as a second answer. Only an open question is
        // cancelled.
        if (!_modes.pending_navigation().isEmpty() && !_modes.navigation_confirmed())
            _modes.cancel_navigation();
    });
    _setup_modes();
}

QString Stage::_medieval_dialog_theme() const
{
    return QString::fromLatin1(DIALOG_STYLE);
}

// A missing mobile HUD service counts as off, so callers need no null check of their own.
bool Stage::mobile_hud_on() const
{
    return _s->mobile_hud && _s->mobile_hud->on;
}

// A snapshot of what the desk needs, taken anew for each refresh. It reads _last_layout, so
// _layout must store its result before it calls refresh_desk, or compact_row would describe the
// previous pass.
DeskPanel::View Stage::_desk_view() const
{
    DeskPanel::View v;
    v.mode = _modes.mode();
    v.phone = mobile_layout.active();
    // A match mode alone is not enough: while the board is hidden the desk is told there is no
    // match.
    v.match = _modes.in_match_mode() && game->isVisible();
    v.skin = _s->board_skin && _s->board_skin->on;
    v.flipped = game->board_flipped();
    v.game_started = game->model().game_started;
    v.compact_row = _last_layout.fitted && _last_layout.compact_panel;
    // Unlike mobile_hud_on, which reads whether the HUD is on, this asks whether it is wanted.
    v.hud_wanted = _s->mobile_hud && _s->mobile_hud->wanted();
    return v;
}

// Updates visibility first and places afterwards: _layout_desk asks the plaque and the desk
// whether they are visible, so showing them later would place them by stale answers. Calls before
// the start are ignored.
void Stage::refresh_desk()
{
    if (!_desk || !_started) return;
    const bool phone = mobile_layout.active();
    // 1
    navigation_dialog->setMinimumSize(phone ? QSize(0, 0) : QSize(620, 230));
    game->model().external_hud = !phone;
    // 2: the plaque and the material balance.
    _plaque_set_info();
    if (match_plaque) match_plaque->setVisible(_modes.mode() == QLatin1String("bot") && !phone);
    if (material_hud) material_hud->setVisible(_modes.in_match_mode() && game->isVisible());
    // 3: the panel.
    const DeskPanel::View view = _desk_view();
    // The view is taken once and used again below, so the panel's refresh and the choice to place
    // it rest on the same skin state.
    _desk->refresh(view);
    refresh_controls();
    if (!phone && !view.skin) _layout_desk();
}

// Places the desktop controls in one of two ways. A fitted layout supplies every rectangle;
// otherwise the plaque is centred and the desk is placed against what lies to its left. Both store
// in _analyse_compact what the desk reports back.
void Stage::_layout_desk()
{
    const QSizeF view = size();
    if (_last_layout.fitted) {
        // A tight window: every control where the fitted layout put it.
        home_button->setGeometry(_last_layout.home_button.toRect());
        if (match_plaque && match_plaque->isVisible())
            match_plaque->setGeometry(_last_layout.plaque.toRect());
        // The separate person row is for local, online and bot games, and only when the panel is
        // not compact; ranked and casual never get it.
        const bool person_row = !_last_layout.compact_panel &&
                                (_modes.mode() == QLatin1String("local") ||
                                 _modes.mode() == QLatin1String("online") || _modes.mode() == QLatin1String("bot"));
        _analyse_compact =
            _desk->place_fitted(_last_layout.panel.topLeft().toPoint(), person_row);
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
        // The options hang 10 pixels under the desk's right end. The point goes from stage to
        // board widget to board units. The desk's geometry is relative to its layer but read as
        // stage coordinates, so layer and stage must share an origin.
        if (_desk->isVisible()) {
            const QPointF corner(_desk->geometry().right(), _desk->geometry().bottom() + 10);
            game->model().place_settings_panel(
                game->to_board(game->mapFrom(this, corner.toPoint())));
        }
        return;
    }
    home_button->setGeometry(StageLayout::HOME_BUTTON.toRect());
    if (match_plaque && match_plaque->isVisible()) {
        // Centres the plaque on its text width: a 1280 wide view with a 400 wide plaque puts it at
        // x 440.
        const int pw = match_plaque->content_width();
        match_plaque->setGeometry(int((view.width() - pw) / 2.0), 16, pw, MatchPlaque::HEIGHT);
    }
    // The desk gets a limit 16 pixels past the plaque, or past the home button when no plaque
    // shows. QRect::right() is left plus width minus one, so a plaque at 440 and 400 wide ends at
    // 839 and gives 855.
    const double limit = match_plaque && match_plaque->isVisible()
                             ? match_plaque->geometry().right() + 16.0
                             : home_button->geometry().right() + 16.0;
    _analyse_compact = _desk->place(view.width(), limit);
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
        // Both clocks take the top strip's width as their cap, so they stay equal and a narrow
        // strip shrinks them below CLOCK_W.
        const double w = std::min(StageLayout::CLOCK_W, top.width());
        match_clocks->top_rect = QRectF(top.left(), top.bottom() + 10.0, w, StageLayout::CLOCK_H);
        // The 10 pixel gap is measured from the clock's lower edge: with the bottom strip at y 700
        // the clock ends at 690 and starts CLOCK_H above that.
        match_clocks->bottom_rect =
            QRectF(bottom.left(), bottom.top() - 10.0 - StageLayout::CLOCK_H, w,
                   StageLayout::CLOCK_H);
        match_clocks->refresh();
        match_clocks->update();
    }
    if (_desk->isVisible()) {
        const QPointF corner(_desk->geometry().right(), _desk->geometry().bottom() + 10);
        game->model().place_settings_panel(game->to_board(game->mapFrom(this, corner.toPoint())));
    }
}

// Works out from mode, services and model what the phone bar, the options and the tools show. It
// runs inside every started layout pass through refresh_desk, so it must never call _layout
// directly; layout changes it causes are put off to the event loop.
void Stage::refresh_controls()
{
    if (!_started || !_bar) return;
    const bool phone = mobile_layout.active();
    const bool match = _modes.in_match_mode();
    world::BoardModel& b = game->model();
    _modes.sync_question();
    _bar->setVisible(phone && match && !mobile_hud_on());
    // The match options. On the desktop they show on the stage's layer, where the scenery
    // cannot cover them; the board draws its own only without the desk. The table skin hangs
    // its own settings card under the painted gear.
    const bool fs_on = _s->screen_mode && _s->screen_mode->on_cached();
    {
        // With the table skin on, external_settings is set so the board does not draw the options,
        // and shown stays false so the desk does not either; the skin's card is left to show them.
        const bool table = _s->board_skin && _s->board_skin->on;
        const bool desk = !phone && (_desk->isVisible() || table);
        b.external_settings = desk;
        const bool shown = desk && b.settings_open && !table;
        _desk->show_settings(shown, shown && (window_fullscreen() || fs_on));
        // No panel that nobody can see may hold the board's input.
        const bool board_draws = !b.external_settings && !b.mobile_presentation;
        // On a phone, for instance, desk and shown are false and mobile_presentation is true, so
        // nobody would draw open options, and they are closed. On a desktop with no visible desk
        // and no skin the board draws them itself, so they stay open.
        if (b.settings_open && !shown && !board_draws && !table) {
            b.settings_open = false;
            b.request_redraw();
        }
    }
    const bool fs_supported = _s->screen_mode && _s->screen_mode->supported();
    // This means ranked or casual only. The mode named "online" is a different one and joins them
    // just in human_play_mode below.
    const bool online_mode = _modes.mode() == QLatin1String("ranked") || _modes.mode() == QLatin1String("casual");
    const bool playing = match && b.game_started && !b.game_over;
    const auto record = _s->recorder ? _s->recorder->current() : nullptr;
    // Marking needs a running game and a recording that has not finished; without a recorder the
    // record is null and marking is off.
    const bool can_mark = playing && record && !record->finished;
    const bool can_analyse = _analysis_entry->analysis_available();
    const bool human_play_mode =
        online_mode || _modes.mode() == QLatin1String("online") || _modes.mode() == QLatin1String("local");
    const bool music_off = ui_kit::ModeSound::music_muted(home->home_widget());
    const bool fx_off = ui_kit::ModeSound::effects_muted(home->home_widget());

    DeskPanel::Tools tools;
    tools.fullscreen_supported = fs_supported;
    tools.fullscreen_on = fs_on;
    // Ranked and casual never show the desktop analysis button. Local and online games hide it
    // while playing and show it once the game is over; a bot match may show it even during play.
    tools.analyse = can_analyse && !phone && !online_mode && !(playing && human_play_mode);
    if (tools.analyse && _s->analysis_access) {
        tools.has_status = true;
        tools.analyse_status = _s->analysis_access->status_line();
    }
    tools.music_off = music_off;
    tools.fx_off = fx_off;
    // The placing waits for the event loop, and by then the device layout or the skin may have
    // changed, so both are tested again. With the stage as the timer's context, the call is
    // dropped if the stage is destroyed first.
    if (_desk->refresh_tools(tools) && !phone) {
        QTimer::singleShot(0, this, [this] {
            if (!mobile_layout.active() && !(_s->board_skin && _s->board_skin->on)) _layout_desk();
        });
    }

    PhoneBar::State bar;
    bar.fullscreen_supported = fs_supported;
    bar.fullscreen_on = fs_on;
    bar.online = online_mode;
    // Hidden throughout in online mode, and in ranked and casual outside a match, where there is
    // nothing to resign.
    bar.restart_hidden = _modes.mode() == QLatin1String("online") ||
                         (_modes.mode() == QLatin1String("ranked") && !_s->ranked->in_match()) ||
                         (_modes.mode() == QLatin1String("casual") && !_s->casual->in_match());
    bar.mark = phone && can_mark;
    bar.analyse = phone && can_analyse;
    ranked::DrawRematchUi* draw =
        (_modes.mode() == QLatin1String("casual") ? _s->casual_ui : _s->ranked_ui)->match_hud()->draw();
    // The offer is asked for only on phones in ranked or casual; elsewhere the caption stays at
    // its default.
    bar.draw_offer = phone && online_mode && draw->phone_offer_shown();
    if (bar.draw_offer) bar.draw_caption = draw->phone_caption();
    bar.music_off = music_off;
    bar.fx_off = fx_off;
    bar.status = phone && (_modes.mode() == QLatin1String("local") || _modes.mode() == QLatin1String("bot")) &&
                 !(_s->board_skin && _s->board_skin->on) && !mobile_hud_on();
    bar.board_status = b.status;
    // The chat toggle.
    if (_s->match_chat && _s->match_chat->toggle_button) {
        const bool chat = phone &&
                          (_modes.mode() == QLatin1String("ranked") || _modes.mode() == QLatin1String("casual") ||
                           _modes.mode() == QLatin1String("bot")) &&
                          _s->match_chat->active();
        // _layout_phone places the bar by its shown items, so a toggle that comes or goes calls
        // for a new pass. It is scheduled, because this code may already be running inside
        // _layout.
        if (_bar->show_chat_toggle(chat)) schedule_layout();
    }
    _bar->refresh(bar);
}

void Stage::schedule_layout()
{
    if (_layout_scheduled) return;
    _layout_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the pass, not after it: a request made during _layout then books another
        // pass instead of being swallowed.
        _layout_scheduled = false;
        _layout();
    });
}

// One pass over the whole screen, in a fixed order: the skin and HUD prepare, the rectangles are
// computed, the board and scenery move, then whatever reads the new positions follows. Skin, room
// and phone HUD get their turn after the desk so that they can adjust the finished result.
void Stage::_layout()
{
    if (!_started || !game) return;
    if (_s->board_skin) _s->board_skin->before_layout();  // 1
    if (_s->mobile_hud) _s->mobile_hud->before_layout();
    const bool phone = mobile_layout.active();
    game->model().mobile_presentation = phone;  // 2
    if (!phone) {
        home_button->caption_align = Qt::AlignLeft;
        home_button->setText(QStringLiteral("INÍCIO"));
        home_button->set_hint(QStringLiteral("ESC"));
        home_button->glyph = QStringLiteral("home");
        home_button->icon_box = 54.0;
    } else {
        // Phones: only the word, centred.
        home_button->caption_align = Qt::AlignHCenter;
        home_button->set_hint(QString());
        home_button->glyph = QString();
        home_button->icon_box = 4.0;
    }
    // Runs after the caption, hint, glyph and icon box are set, since both branches above change
    // them.
    home_button->update_margins();  // 3
    const QSizeF view = size();
    const QSizeF art =
        forest->has_image() ? QSizeF(forest->image().size()) : StageLayout::FOREST_SIZE;
    if (phone) {
        _layout_phone();
    } else {
        // 4: the desk controls as they will show now.
        StageLayout::Desk items;
        if (_modes.mode() == QLatin1String("bot") && match_plaque) {
            // The text is filled in before the width is read, or the layout would reserve room for
            // the previous caption.
            _plaque_set_info();
            items.plaque_w = match_plaque->content_width();
            items.plaque_h = MatchPlaque::HEIGHT;
        }
        items.clocks = _modes.mode() == QLatin1String("bot");
        // Outside a visible match the desk is not measured, and its items keep their defaults.
        if (_modes.in_match_mode() && game->isVisible()) _desk->measure(items);
        _last_layout = StageLayout::desk(view, _modes.mode(), items, art);
    }
    // toAlignedRect grows outwards to whole pixels, so a fraction never trims the edge: 10.4 to
    // 110.4 becomes 10 to 111.
    game->setGeometry(_last_layout.board_node.toAlignedRect());
    forest->setGeometry(_last_layout.forest.toAlignedRect());  // 5
    _fit_scenery_pictures();
    // 6: the board's visible rectangle in its own units.
    const QPointF top_left = game->to_board(QPointF(game->mapFrom(this, QPoint(0, 0))));
    // Needs the board's new geometry, so it must follow setGeometry. The stage's corners can fall
    // outside the board widget: with the board at x 200, the stage's left edge maps to -200 before
    // the change to board units.
    const QPointF bottom_right =
        game->to_board(QPointF(game->mapFrom(this, QPoint(int(view.width()), int(view.height())))));
    game->update_presentation(QRectF(top_left, bottom_right));
    if (_s->theme_manager) _s->theme_manager->layout();
    // Cheap to call on every pass: it returns at once while the pair of board colour and piece set
    // equals the last one applied.
    _apply_board_colors();
    if (!phone) {  // 7
        const QRectF screen(QPointF(0, 0), view);
        _s->ranked_ui->layout_hud(_last_layout.board, false, false, screen, {}, {});
        _s->casual_ui->layout_hud(_last_layout.board, false, false, screen, {}, {});
        if (_s->match_chat) _s->match_chat->layout(_last_layout.board, false, screen);
    }
    // Must come after _last_layout is stored and the board has moved, since the desk, the strips
    // and the options panel are placed from both.
    refresh_desk();  // 8
    if (_s->board_skin) _s->board_skin->after_layout();
    // After the table: the room's HUD lies in the table's box while it shows.
    if (room_screens) room_screens->relayout();
    if (_s->mobile_hud) _s->mobile_hud->after_layout();
    platform::CanvasLayer::restack(this);
}

// The scenery pictures are scaled for the screen by their nodes when first drawn at a size, so
// a resize under a screen that covers them (the wood table) does not pay for them.
void Stage::_fit_scenery_pictures()
{
    // A future is valid only until get() is called, so the picture is taken once. get() waits if
    // the worker is still reading. A failed read gives a null image, which is never put on the
    // node and keeps the foliage hidden below.
    if (_foliage_loading.valid()) {
        _foliage_art = _foliage_loading.get();
        if (!_foliage_art.isNull()) backdrop_art->set_image(_foliage_art);
    }
    // The foliage lies under the forest art, which covers the whole view on desktop.
    const bool foliage = !mobile_layout.active() && !forest->isVisible() && !_foliage_art.isNull();
    backdrop_art->setVisible(foliage);
    // The picture is a child of the backdrop, so it takes the layer's own rectangle, not a
    // position on the stage.
    backdrop_art->setGeometry(backdrop->rect());
}

// The phone counterpart of StageLayout::desk and _layout_desk together: it computes the rectangles
// inside the device's safe area and places the controls straight away, because refresh_desk does
// no placing on phones.
void Stage::_layout_phone()
{
    const QSizeF view = size();
    const QRectF safe = mobile_layout.safe_rect(QRectF(QPointF(0, 0), view), window());
    const QSizeF art =
        forest->has_image() ? QSizeF(forest->image().size()) : StageLayout::FOREST_SIZE;
    // The bar's items are those of its last refresh. Should the chat toggle change later in this
    // pass, refresh_controls books another one.
    _last_layout = StageLayout::phone(view, safe, _modes.mode(), _bar->shown_items(), art);
    const StageLayout::Result& r = _last_layout;
    _desk->bot_info->setGeometry(r.bot_info.toRect());
    _desk->player_card->setGeometry(r.player_card.toRect());
    home_button->setGeometry(r.home_button.toRect());
    _bar->place(r);
    if (material_hud) {
        material_hud->compact = true;
        // On phones each clock takes the right end of its side's strip.
        const bool timed = _modes.mode() == QLatin1String("bot");
        // The clock takes a third of the strip, 92 pixels at most: a 360 wide strip gives 92, a
        // 240 wide one gives 80. In bot mode the material strip gives up that width plus a gap of
        // 4, so 360 leaves it 264; in other modes it keeps the full width.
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
    _s->ranked_ui->layout_hud({}, true, r.portrait, safe, r.top_slot, r.bottom_slot);
    _s->casual_ui->layout_hud({}, true, r.portrait, safe, r.top_slot, r.bottom_slot);
    // Both UIs are laid out whatever the mode, so either one is in place when its mode opens.
    for (ranked::RankedUi* ui : {_s->ranked_ui, _s->casual_ui}) ui->match_hud()->draw()->layout({}, true);
    if (_s->match_chat) _s->match_chat->layout({}, true, safe);
    // Built from the base sheet every time, so repeated passes do not pile up rules. The text
    // drops from 24 to 17 pixels and the buttons from 21 to 13, with a minimum height for touch;
    // the title keeps its size.
    navigation_dialog->setStyleSheet(
        _medieval_dialog_theme() +
        QStringLiteral(" QLabel#LeaveText { font-size: 17px; }"
                       " QPushButton { font-size: 13px; min-height: 44px; }"));
}

}  // namespace stage
