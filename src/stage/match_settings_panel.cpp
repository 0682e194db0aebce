/*
 * Builds the options card of a match: a title row with a close button, a line naming the music
 * key, the fullscreen switch and its shortcut hint. The card acts on nothing itself: a click on
 * either button only emits a signal for whoever connected to it. The switch does not flip its own
 * text either; that changes when set_fullscreen is told the new state.
 */
#include "stage/match_settings_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/fonts.h"

namespace stage {

namespace {

const char* STYLE = R"(
QFrame#MatchOptions { background: rgba(16, 36, 26, 240); border: 2px solid #d8b35a;
                       border-radius: 10px; }
QLabel { color: #efe3c4; background: transparent; border: none; }
QPushButton { color: #efe3c4; background: #1d4a2e; border: 1px solid #bfa059;
              border-radius: 7px; padding: 6px 10px; }
QPushButton:hover { background: #276139; }
QPushButton:pressed { background: #143621; }
QPushButton#MatchSettingsClose { padding: 0; min-width: 28px; max-width: 28px;
                                 min-height: 28px; max-height: 28px; }
)";

}  // namespace

MatchSettingsPanel::MatchSettingsPanel(QWidget* parent) : QFrame(parent)
{
    // The `QFrame#MatchOptions` rule in STYLE selects the card by this name, so the two must
    // change together or the background and border are lost. Selecting by name also keeps the
    // frame off the labels, since QLabel is a QFrame too.
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(STYLE));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 10, 12, 12);
    col->setSpacing(8);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(QString::fromUtf8(TITLE), this);
    title->setObjectName(QStringLiteral("MatchSettingsTitle"));
    title->setFont(platform::Fonts::title_font(15));
    head->addWidget(title, 1);
    _close = new QPushButton(QStringLiteral("✕"), this);
    _close->setObjectName(QStringLiteral("MatchSettingsClose"));
    _close->setToolTip(QStringLiteral("Fechar"));
    _close->setCursor(Qt::PointingHandCursor);
    head->addWidget(_close);
    col->addLayout(head);
    auto* music = new QLabel(QStringLiteral("M • ativar / silenciar música"), this);
    music->setFont(platform::Fonts::body_font(14));
    col->addWidget(music);
    _fullscreen = new QPushButton(this);
    _fullscreen->setObjectName(QStringLiteral("MatchSettingsFullscreen"));
    _fullscreen->setFont(platform::Fonts::body_font(15, QFont::Bold));
    _fullscreen->setCursor(Qt::PointingHandCursor);
    col->addWidget(_fullscreen);
    auto* hint = new QLabel(QStringLiteral("Alt+Enter • alternar"), this);
    hint->setFont(platform::Fonts::body_font(12));
    col->addWidget(hint);
    // Gives the switch its text before adjustSize below measures the card, which is fixed at 252
    // wide and so only finds its height there.
    set_fullscreen(false);
    connect(_fullscreen, &QPushButton::clicked, this, &MatchSettingsPanel::fullscreen_requested);
    connect(_close, &QPushButton::clicked, this, &MatchSettingsPanel::close_requested);
    setFixedWidth(252);
    adjustSize();
    hide();
}

void MatchSettingsPanel::set_fullscreen(bool on)
{
    const QString text =
        QStringLiteral("Tela Cheia: ") + (on ? QStringLiteral("Sim") : QStringLiteral("Não"));
    if (_fullscreen->text() != text) _fullscreen->setText(text);
}

}  // namespace stage
