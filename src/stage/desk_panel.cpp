/*
 * Builds the match panel with the player's row and the tool buttons, and three companions that are
 * its siblings on the same layer: the bot caption, the settings and the player card. Clicks leave
 * as signals, except the two sound buttons, which open their volume popup here. `refresh` and
 * `refresh_tools` decide what shows, `measure` reports the sizes the layout needs, and `place` or
 * `place_fitted` then sets the geometry. `show_settings` reads that geometry, so it belongs after
 * placing. Measuring and placing both change the player row and the analyse button's width, so
 * their order matters.
 */
#include "stage/desk_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "hub/home_host.h"
#include "stage/match_settings_panel.h"
#include "stage/sound_button.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/mode_sound.h"
#include "voice/voice_control.h"

namespace stage {

namespace {

// The selectors match the object names given in the constructor; renaming one there silently drops
// its style.
const char* const PANEL_STYLE =
    "#MatchPlayerPanel { background: rgba(10,16,28,225); border: 2px solid #b99555;"
    " border-radius: 14px; }"
    " QLabel { color: #f1e6c8; background: transparent; }"
    " QLabel#DeskName { font-size: 18px; font-weight: bold; color: #f4ce7f; }"
    " QLabel#DeskSide { font-size: 14px; }";

const char* const BADGE_STYLE =
    "QLabel { color: #f1e6c8; background: rgba(12,18,30,210); border: 1px solid #b99555;"
    " border-radius: 8px; padding: 2px 8px; font-size: 15px; }";

// Keeps the proportions, so the result can be smaller than the square: a 200x100 image with side
// 74 becomes 74x37. A null image gives a null pixmap and the label stays empty.
QPixmap portrait_pixmap(const QImage& image, int side)
{
    return QPixmap::fromImage(
        image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The caption lies under the panel on the layer: made before it.
QLabel* make_bot_info(QWidget* layer)
{
    auto* info = new QLabel(layer);
    info->setObjectName(QStringLiteral("BotInfo"));
    info->setAlignment(Qt::AlignCenter);
    info->setTextFormat(Qt::PlainText);
    info->setStyleSheet(QString::fromLatin1(BADGE_STYLE));
    info->hide();
    return info;
}

}  // namespace

// The argument is evaluated before the other constructor runs, so the caption joins the layer's
// children first and later siblings stack above it.
DeskPanel::DeskPanel(QWidget* layer) : DeskPanel(layer, make_bot_info(layer)) {}

DeskPanel::DeskPanel(QWidget* layer, QLabel* info) : QWidget(layer), bot_info(info)
{
    setObjectName(QStringLiteral("MatchPlayerPanel"));
    // A QWidget subclass needs this attribute to paint the background and border of its style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(PANEL_STYLE));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(8);
    person = new QWidget(this);
    auto* row = new QHBoxLayout(person);
    row->setContentsMargins(0, 0, 0, 0);
    portrait = new QLabel(person);
    portrait->setObjectName(QStringLiteral("DeskPortrait"));
    portrait->setFixedSize(74, 74);
    row->addWidget(portrait);
    auto* names = new QVBoxLayout;
    name = new QLabel(person);
    name->setObjectName(QStringLiteral("DeskName"));
    // Plain text shows a nickname with markup characters literally instead of rendering it.
    name->setTextFormat(Qt::PlainText);
    name->setMaximumWidth(260);
    side = new QLabel(person);
    side->setObjectName(QStringLiteral("DeskSide"));
    names->addWidget(name);
    names->addWidget(side);
    row->addLayout(names, 1);
    col->addWidget(person);
    auto* divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("DeskDivider"));
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #6b5a33;"));
    col->addWidget(divider);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(8);
    voice = new voice::VoiceControl(this);
    tools->addWidget(voice);
    // Each call appends to the row at once, so the order of the calls is the order of the buttons
    // from left to right.
    auto tool = [&](const char* glyph, const char* object, const QString& tip) {
        auto* b = ui_kit::HudButton::make(QString::fromLatin1(glyph), {}, {}, this);
        b->setObjectName(QString::fromLatin1(object));
        b->setFixedSize(54, 54);
        b->setToolTip(tip);
        tools->addWidget(b);
        return b;
    };
    restart = tool("restart", "RestartButton", QStringLiteral("Reiniciar partida"));
    connect(restart, &QPushButton::clicked, this, &DeskPanel::restart_requested);
    mark = tool("bookmark", "MarkButton",
                QStringLiteral("Marcar para revisar (sem engine): guarda este lance para a "
                               "análise depois da partida"));
    connect(mark, &QPushButton::clicked, this, &DeskPanel::mark_requested);
    mark->hide();
    analyze = ui_kit::HudButton::make(QStringLiteral("magnifier"),
                                      QStringLiteral("ANALISAR PARTIDA"), {}, this);
    analyze->setObjectName(QStringLiteral("AnalyzeButton"));
    analyze->setFixedSize(240, 54);
    connect(analyze, &QPushButton::clicked, this, &DeskPanel::analyse_requested);
    tools->addWidget(analyze);
    gear = tool("gear", "GearButton", QStringLiteral("Opções da partida"));
    connect(gear, &QPushButton::clicked, this, &DeskPanel::gear_pressed);
    music = new SoundButton(QStringLiteral("music"), this);
    music->setObjectName(QStringLiteral("DeskMusic"));
    music->setToolTip(QStringLiteral("Volume da música"));
    tools->addWidget(music);
    fx = new SoundButton(QStringLiteral("fx"), this);
    fx->setObjectName(QStringLiteral("DeskEffects"));
    fx->setToolTip(QStringLiteral("Volume dos efeitos"));
    tools->addWidget(fx);
    for (SoundButton* b : {music, fx}) {
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (!_home) return;
            // The popup gets the button's rectangle in window coordinates, taken at the click
            // because the panel moves with the layout.
            const QRect r(b->mapTo(window(), QPoint(0, 0)), b->size());
            ui_kit::ModeSound::volume_popup(_home->home_widget(), b->kind(), QRectF(r), _clock);
        });
    }
    fullscreen = tool("fullscreen", "DeskFullscreen", QStringLiteral("Tela cheia"));
    connect(fullscreen, &QPushButton::clicked, this, &DeskPanel::fullscreen_requested);
    col->addLayout(tools);
    // Stays hidden until `refresh` finds a match that wants it.
    hide();

    // The gear's options hang below the panel, on the same layer.
    settings = new MatchSettingsPanel(layer);
    connect(settings, &MatchSettingsPanel::close_requested, this, &DeskPanel::settings_closed);
    connect(settings, &MatchSettingsPanel::fullscreen_requested, this,
            &DeskPanel::settings_fullscreen_requested);

    // A child of the layer and not of the panel, because it shows on phones, where `refresh` hides
    // the panel.
    player_card = new QWidget(layer);
    player_card->setObjectName(QStringLiteral("PlayerCard"));
    auto* card = new QHBoxLayout(player_card);
    card->setContentsMargins(4, 2, 4, 2);
    player_portrait = new QLabel(player_card);
    player_portrait->setFixedSize(40, 40);
    player_caption = new QLabel(player_card);
    player_caption->setTextFormat(Qt::PlainText);
    player_caption->setStyleSheet(QStringLiteral("color: #f1e6c8; font-size: 14px;"));
    card->addWidget(player_portrait);
    card->addWidget(player_caption, 1);
    player_card->hide();
}

// Keeps plain pointers without taking ownership. Until this runs, the volume buttons do nothing,
// the player card is not refreshed and the panel shows no name or portrait.
void DeskPanel::setup(voice::VeldorVoice* service, ::hub::HomeHost* home,
                      platform::FrameClock* clock)
{
    _home = home;
    _clock = clock;
    voice->setup(service);
}

// Adds the "BOT" prefix only when the level lacks it. On a phone in mode "bot", level "3" gives
// "BOT · 3" and "BOT 3" stays as it is; any other phone mode gives the local caption. Off the
// phone the mode is not looked at: "3" with side "Brancas" gives "BOT 3  ·  VOCÊ: Brancas".
QString DeskPanel::bot_caption(bool phone, const QString& mode, const QString& level,
                               const QString& side)
{
    if (phone) {
        if (mode != QLatin1String("bot")) return QStringLiteral("PARTIDA LOCAL");
        return level.startsWith(QLatin1String("BOT ")) ? level : QStringLiteral("BOT · ") + level;
    }
    const QString name =
        level.startsWith(QLatin1String("BOT ")) ? level : QStringLiteral("BOT ") + level;
    return name + QStringLiteral("  ·  VOCÊ: ") + side;
}

void DeskPanel::show_bot_caption(bool phone, const QString& mode, const QString& level,
                                 const QString& side)
{
    bot_info->setText(bot_caption(phone, mode, level, side));
}

void DeskPanel::refresh_player_card(const View& v)
{
    if (!_home) return;
    // The card needs a phone, one of the three known modes and no wanted HUD. Its contents are
    // filled below even when it stays hidden.
    const bool visible = v.phone &&
                         (v.mode == QLatin1String("local") || v.mode == QLatin1String("online") ||
                          v.mode == QLatin1String("bot")) &&
                         !v.hud_wanted;
    player_card->setVisible(visible);
    // A flipped board means that the player has the black pieces.
    const QString shown_side = v.flipped ? QStringLiteral("Pretas") : QStringLiteral("Brancas");
    const bool local = v.mode == QLatin1String("local");
    const int side_px = v.phone ? 40 : 58;
    player_portrait->setFixedSize(side_px, side_px);
    player_portrait->setPixmap(portrait_pixmap(_home->avatar_texture(), side_px));
    if (v.phone) {
        player_caption->setText(_home->shown_name() + QStringLiteral("\n") +
                                (local ? QStringLiteral("Local · 2 jogadores")
                                       : QStringLiteral("Você: ") + shown_side));
    } else {
        player_caption->setText(_home->shown_name() + QStringLiteral("\n") +
                                (local ? QStringLiteral("Partida local") : shown_side));
    }
}

void DeskPanel::refresh(const View& v)
{
    // On the table its tools stand on the painted ones; the empty panel would only catch clicks.
    setVisible(v.match && !v.phone && !v.skin);
    const bool with_person = v.mode == QLatin1String("local") ||
                             v.mode == QLatin1String("online") || v.mode == QLatin1String("bot");
    // The row needs a known mode and a window that is not tight; the restart button below depends
    // on the mode but not on the tightness.
    _show_person(with_person && !v.compact_row);
    if (_home) {
        portrait->setPixmap(portrait_pixmap(_home->avatar_texture(), 74));
        // Cut to 250 pixels, which keeps the text within the label's maximum width of 260.
        name->setText(name->fontMetrics().elidedText(_home->shown_name(), Qt::ElideRight, 250));
    }
    side->setText(v.mode == QLatin1String("local")
                      ? QStringLiteral("Partida local")
                      : QStringLiteral("Você joga de ") +
                            (v.flipped ? QStringLiteral("Pretas") : QStringLiteral("Brancas")));
    restart->setVisible(with_person && v.game_started && !v.skin);
}

// Returns true when the analyse button was switched on or off, which changes the panel's width and
// so calls for a new placing.
bool DeskPanel::refresh_tools(const Tools& t)
{
    fullscreen->setVisible(t.fullscreen_supported);
    fullscreen->glyph =
        t.fullscreen_on ? QStringLiteral("exit_fullscreen") : QStringLiteral("fullscreen");
    fullscreen->setToolTip(t.fullscreen_on ? QStringLiteral("Sair da tela cheia")
                                           : QStringLiteral("Tela cheia"));
    mark->hide();
    bool changed = false;
    if (analyze->isVisible() != t.analyse) {
        analyze->setVisible(t.analyse);
        changed = true;
    }
    if (t.analyse && t.has_status)
        analyze->setToolTip(QStringLiteral("Analisar partida · ") + t.analyse_status);
    // Packs both mute states into one number to compare: music off alone is 1, effects off alone
    // is 2, both are 3. While the panel is hidden nothing is stored, so the change is still
    // noticed once it shows.
    const int snd = (t.music_off ? 1 : 0) | (t.fx_off ? 2 : 0);
    if (snd != _snd && isVisible()) {
        _snd = snd;
        music->set_muted(t.music_off);
        fx->set_muted(t.fx_off);
    }
    return changed;
}

void DeskPanel::show_marked(int count)
{
    mark->setToolTip(QStringLiteral("Marcado para revisar (%1)").arg(count));
}

// The divider goes with the row, so that no line is left above the tools alone.
void DeskPanel::_show_person(bool shown)
{
    person->setVisible(shown);
    if (auto* divider = findChild<QWidget*>(QStringLiteral("DeskDivider")))
        divider->setVisible(shown);
}

// Flag, text and width change together: 240 pixels with the words, 54 as a square icon like the
// other tools.
void DeskPanel::_analyse_words(bool words)
{
    analyze->icon_only = !words;
    analyze->setText(words ? QStringLiteral("ANALISAR PARTIDA") : QString());
    analyze->setFixedSize(words ? 240 : 54, 54);
}

// Works on the live widgets: it fills `panel` with the row and the words, then `panel_compact`
// without either, and puts the row back as it was. A visible analyse button is left as an icon, so
// a placing must follow to settle its form.
void DeskPanel::measure(StageLayout::Desk& d)
{
    // Measured as it will show: with the analyse button's full text when it shows, and once
    // more without the player row for tight windows.
    const bool shown = person->isVisibleTo(this);
    _show_person(true);
    if (analyze->isVisibleTo(this)) _analyse_words(true);
    adjustSize();
    d.panel = QSizeF(sizeHint());
    person->setVisible(false);
    if (auto* divider = findChild<QWidget*>(QStringLiteral("DeskDivider")))
        divider->setVisible(false);
    if (analyze->isVisibleTo(this)) _analyse_words(false);
    adjustSize();
    d.panel_compact = QSizeF(sizeHint());
    _show_person(shown);
    adjustSize();
}

// Takes a position that was already worked out, so it uses the icon form without testing the
// width. Returns whether the analyse button shows, and thus was shrunk.
bool DeskPanel::place_fitted(QPoint top_left, bool person_row)
{
    _show_person(person_row);
    const bool compact = analyze->isVisible();
    if (compact) {
        _analyse_words(false);
        analyze->update_margins();
    }
    adjustSize();
    setGeometry(QRect(top_left, sizeHint()));
    return compact;
}

bool DeskPanel::place(double view_width, double limit_left)
{
    bool compact = false;
    if (analyze->isVisible()) {
        _analyse_words(true);
        adjustSize();
        // The decision needs the width with the full words, hence the words and `adjustSize`
        // first; only then may the button shrink.
        compact = StageLayout::analyse_compact(view_width, sizeHint().width(), limit_left);
        if (compact) _analyse_words(false);
        analyze->update_margins();
    }
    adjustSize();
    // Read after the button has its final form, because the position depends on the final width.
    const QSize panel = sizeHint();
    const QPointF pos = StageLayout::panel_position(view_width, panel.width());
    setGeometry(QRect(pos.toPoint(), panel));
    return compact;
}

void DeskPanel::show_settings(bool shown, bool fullscreen_on)
{
    if (shown) {
        const QRect panel = geometry();
        settings->adjustSize();
        // Lines up the right edges, as `right()` is one less than left plus width. A panel at 900,
        // 300 wide, with settings 280 wide gives 1199 + 1 - 280 = 920. Settings wider than the
        // space to the left stop at 8. The width must be current, hence `adjustSize` before.
        const int x = std::max(8, panel.right() + 1 - settings->width());
        settings->move(x, panel.bottom() + 10);
        settings->set_fullscreen(fullscreen_on);
        settings->raise();
    }
    if (shown != settings->isVisible()) settings->setVisible(shown);
}

}  // namespace stage
