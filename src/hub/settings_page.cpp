/*
 * Builds the settings page over its painted background: two volume sliders, four pressable plates,
 * a banner, a back button and the version line. User input goes out to the hub or to the emote
 * preferences, and the refresh methods read the current state back into captions, sliders and
 * plate texts. Those refreshes run at the end of construction and again on each show, so the page
 * holds no settings of its own. A syncing flag separates slider moves made by a refresh from those
 * made by the user. The hub pointer may be null, in which case presses that need it do nothing.
 */
#include "hub/settings_page.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <cmath>

#include "hub/desk_geometry.h"
#include "emote/emote_prefs.h"
#include "hub/main_hub.h"
#include "platform/data_dir.h"
#include "platform/fonts.h"
#include "ui_kit/art_button.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/ref_page.h"
#include "monetization/premium_entry.h"

namespace hub {

namespace {

using G = DeskGeometry;

// A slider over its painted trough: the gold fill up to the level and the knob.
class ArtSlider : public QSlider {
public:
    // The 0 to 100 range is a percentage. The mouse code multiplies by a literal 100 and the
    // captions print the same scale, so a change of range has to be made in all of them.
    explicit ArtSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
    {
        setRange(0, 100);
        setSingleStep(1);
        setPageStep(5);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        _fill = ui_kit::RefPage::tex(QStringLiteral("slider_fill"));
        _knob = ui_kit::RefPage::tex(QStringLiteral("slider_knob"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        const double h = height();
        const double knob = h * 0.95;
        const double track_h = h * 0.36;
        // The knob's centre travels between points half a knob in from each end, so the knob is
        // never cut off. At 400 by 40 the knob is 38 wide, the centre runs from 19 to 381, and
        // value 50 puts it at 200.
        const double left = knob / 2, right = width() - knob / 2;
        const double x = left + (right - left) * (value() - minimum()) / double(maximum() - minimum());
        const QRectF fill(4, (h - track_h) / 2, std::max(0.0, x - 4), track_h);
        if (!_fill.isNull()) p.drawImage(fill, _fill);
        else p.fillRect(fill, QColor(0xf2, 0xc6, 0x6d));
        const QRectF k(x - knob / 2, (h - knob) / 2, knob, knob);
        if (hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 219, 115, 70));
            p.drawEllipse(k.adjusted(-5, -5, 5, 5));
        }
        if (!_knob.isNull()) p.drawImage(k, _knob);
        else {
            p.setBrush(QColor(0xf2, 0xc6, 0x6d));
            p.drawEllipse(k);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // A press anywhere on the track jumps there, as on the painted trough.
        const double knob = height() * 0.95;
        // The inverse of the mapping in paintEvent: on a 400 by 40 slider a press at 200 gives
        // (200 - 19) / 362 = 0.5, so value 50. Both must use the same knob size or the knob would
        // land beside the pointer. The lower bound of 1 keeps the division valid when the widget
        // is no wider than its knob.
        const double t = (e->position().x() - knob / 2) / std::max(1.0, width() - knob);
        setValue(int(std::lround(std::clamp(t, 0.0, 1.0) * 100)));
        // The base handler is not called, so the down state is set by hand. Moves are followed
        // only while it is set, and refresh_levels leaves a slider that is down alone.
        setSliderDown(true);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (isSliderDown()) mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent*) override { setSliderDown(false); }

private:
    QImage _fill;
    QImage _knob;
};

// Labels ignore the mouse so that a press on the text reaches the button beneath. Plain text
// format keeps Qt from reading markup into a caption.
ui_kit::OutlineLabel* text_label(QWidget* parent, const QString& name, const QColor& colour,
                                 const QFont& font, Qt::Alignment align)
{
    auto* l = new ui_kit::OutlineLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->set_color(colour);
    l->set_outline(QColor(0x06, 0x08, 0x0e, 220), 3);
    l->setAlignment(align);
    l->setFont(font);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// The emote icon drawn in light gold in place of an icon picture.
QImage emote_face()
{
    QImage img(98, 94, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting. Its 98 by 94 size
    // equals the icon box on the plates.
    img.fill(Qt::transparent);
    QPainter p(&img);
    emote::EmotePrefs::draw_icon(p, QRectF(10, 8, 78, 78), QColor(0xf6, 0xdc, 0x96));
    return img;
}

void focus_glow(ui_kit::ArtButton* b)
{
    b->setFocusPolicy(Qt::StrongFocus);
    b->set_look(ui_kit::ArtButton::State::Focus,
                ui_kit::ArtButton::Look::glow(QColor::fromRgbF(1.0, 0.86, 0.45, 0.2), 10));
}

}  // namespace

SettingsPage::SettingsPage(MainHub* hub, QWidget* parent)
    : ArtPage(QStringLiteral("config_bg_r176"), G::CONFIG_REF, parent), _hub(hub)
{
    setObjectName(QStringLiteral("SettingsPage"));
    DesignBox* s = sheet();
    // The page's art paints the banner; the entry over it is only the pressable area.
    auto* banner = new monetization::PremiumEntry(s);
    banner->drawn_opacity = 0.0;
    connect(banner, &QPushButton::clicked, this, [this] {
        if (!_hub) return;
        _hub->play_ui_cue();
        _hub->open_premium();
    });
    s->place(banner, G::CONFIG_BANNER);

    const QFont caption = platform::Fonts::title_font(30);
    _music_caption = text_label(s, QStringLiteral("MusicCaption"), QColor(0xf4, 0xce, 0x7f), caption,
                                Qt::AlignLeft | Qt::AlignVCenter);
    s->place(_music_caption, G::CONFIG_MUSIC_CAPTION, 30);
    _music = new ArtSlider(s);
    _music->setObjectName(QStringLiteral("MusicVolume"));
    s->place(_music, G::CONFIG_MUSIC_TRACK);
    _effects_caption = text_label(s, QStringLiteral("EffectsCaption"), QColor(0xf4, 0xce, 0x7f),
                                  caption, Qt::AlignLeft | Qt::AlignVCenter);
    s->place(_effects_caption, G::CONFIG_FX_CAPTION, 30);
    _effects = new ArtSlider(s);
    _effects->setObjectName(QStringLiteral("EffectsVolume"));
    s->place(_effects, G::CONFIG_FX_TRACK);
    // The syncing check stops a value set by refresh_levels from being sent back to the hub as if
    // the user had moved the slider.
    connect(_music, &QSlider::valueChanged, this, [this](int v) {
        if (!_syncing && _hub) _hub->_set_music_volume(v);
    });
    connect(_effects, &QSlider::valueChanged, this, [this](int v) {
        if (!_syncing && _hub) _hub->_set_volume(v);
    });

    // The names, icons and actions share one index, which is also the plate number used by
    // G::plate and _set_plate: 0 pre-move, 1 board colours, 2 emotes, 3 legal. Reordering means
    // changing all of them together, along with the i == 2 test in the loop.
    const char* names[4] = {"PremoveToggle", "SettingsBoardColors", "SettingsEmotes", "SettingsLegal"};
    const QImage icons[4] = {ui_kit::RefPage::tex(QStringLiteral("config_ico_premove")),
                             ui_kit::RefPage::tex(QStringLiteral("about_ico_perso")), emote_face(),
                             ui_kit::RefPage::tex(QStringLiteral("about_ico_projeto"))};
    const std::function<void()> actions[4] = {
        [this] {
            if (_hub) _hub->_toggle_premove();
        },
        [this] {
            if (_hub) _hub->open_board_colors();
        },
        [] { emote::EmotePrefs::toggle(); },
        [this] {
            if (_hub) _hub->open_legal(QStringLiteral("termos"));
        },
    };
    for (int i = 0; i < 4; ++i) {
        const QRectF r = G::plate(i);
        auto* icon = new ui_kit::PictureNode(s);
        icon->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
        icon->set_smooth(i == 2);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icon->set_image(icons[i]);
        s->place(icon, QRectF(r.left() + 31, r.center().y() - 47, 98, 94));
        _titles[i] = text_label(s, QStringLiteral("PlateTitle%1").arg(i), QColor(0xf4, 0xce, 0x7f),
                                platform::Fonts::title_font(36), Qt::AlignLeft | Qt::AlignVCenter);
        _titles[i]->setProperty("fit_width", r.width() - 264 + 100);
        _subtitles[i] = text_label(s, QStringLiteral("PlateSub%1").arg(i), QColor(0xf1, 0xe6, 0xc8),
                                   platform::Fonts::body_font(24), Qt::AlignLeft | Qt::AlignVCenter);
        // The action is copied into the lambda because the actions array is local to the
        // constructor and gone by the time of a press. The empty rectangle is replaced when the
        // spot is placed below.
        auto* spot = ui_kit::RefPage::hotspot(s, QRectF(), [this, i, action = actions[i]] {
            action();
            if (_hub) _hub->play_ui_cue();
        }, QString::fromLatin1(names[i]));
        spot->setCursor(Qt::PointingHandCursor);
        focus_glow(spot);
        s->place(spot, r);
        _plates[i] = spot;
    }
    // These two plates have fixed texts and are filled once. Plates 0 and 2 get theirs from
    // refresh_premove and refresh_emotes, and all of it has to wait until the loop has created the
    // labels and buttons.
    _set_plate(1, QStringLiteral("Tabuleiro e Peças"), QStringLiteral("Cores das casas e peças"));
    _set_plate(3, QStringLiteral("Termos e Conta"), QStringLiteral("Privacidade · excluir conta"));

    auto* back = ui_kit::RefPage::hotspot(s, QRectF(), [this] {
        if (!_hub) return;
        _hub->play_ui_cue();
        _hub->back();
    }, QStringLiteral("SettingsBack"));
    back->setToolTip(QStringLiteral("VOLTAR À HOME"));
    back->setCursor(Qt::PointingHandCursor);
    focus_glow(back);
    s->place(back, G::CONFIG_BACK);
    auto* version = text_label(s, QStringLiteral("SettingsVersion"), QColor(0xc4, 0xcb, 0xbd),
                               platform::Fonts::body_font(24), Qt::AlignRight | Qt::AlignVCenter);
    version->setText(QStringLiteral("VELDOR Rivoru · versão %1").arg(QLatin1String(MainHub::APP_VERSION)));
    s->place(version, G::CONFIG_VERSION, 24);
    // The tab order runs down the page.
    QWidget::setTabOrder(banner, _music);
    QWidget::setTabOrder(_music, _effects);
    QWidget::setTabOrder(_effects, _plates[0]);
    for (int i = 0; i < 3; ++i) QWidget::setTabOrder(_plates[i], _plates[i + 1]);
    QWidget::setTabOrder(_plates[3], back);
    refresh_levels();
    refresh_premove();
    refresh_emotes();
    // The emote plate's press only toggles the preference; its text follows through this signal,
    // which also covers a change made elsewhere while the page is open.
    connect(emote::EmotePrefs::notifier(), &emote::EmotePrefs::changed, this, &SettingsPage::refresh_emotes);
}

// Steps down from 36 one pixel at a time until the text fits with 4 units to spare. It stops at 18
// even if the text is still too wide, so a very long title can overrun.
int SettingsPage::fit_plate_title(const QString& text, double width)
{
    int px = 36;
    while (px > 18 && QFontMetricsF(platform::Fonts::title_font(px)).horizontalAdvance(text) > width - 4)
        --px;
    return px;
}

// Refits the title on each call, since the on and off texts differ in length. The label, its
// stored fit_px and its placement must all carry the same size.
void SettingsPage::_set_plate(int i, const QString& title, const QString& subtitle)
{
    const QRectF r = G::plate(i);
    const double text_w = r.width() - 170;
    const int px = fit_plate_title(title, text_w);
    _titles[i]->setText(title);
    _titles[i]->setProperty("fit_px", px);
    sheet()->place(_titles[i], QRectF(r.left() + 150, r.top() + 34, text_w, 56), px);
    _subtitles[i]->setText(subtitle);
    sheet()->place(_subtitles[i], QRectF(r.left() + 150, r.top() + 92, text_w, 44), 24);
    // The plate's button was created after its labels and so lies above them; raising puts the
    // text back on top.
    _titles[i]->raise();
    _subtitles[i]->raise();
    _plates[i]->setProperty("title", title.toUpper());
}

void SettingsPage::showEvent(QShowEvent* event)
{
    refresh_levels();
    refresh_premove();
    refresh_emotes();
    ArtPage::showEvent(event);
}

// Without a hub it returns early and the captions stay empty.
void SettingsPage::refresh_levels()
{
    if (!_hub) return;
    // Levels are fractions, and rounding matters: 0.29 * 100 comes out just under 29 in double
    // arithmetic, so a plain cast would show 28.
    const int music = int(std::lround(_hub->music_volume() * 100));
    const int fx = int(std::lround(_hub->volume() * 100));
    _music_caption->setText(QStringLiteral("Música  •  %1%").arg(music));
    _effects_caption->setText(QStringLiteral("Efeitos Sonoros  •  %1%").arg(fx));
    // The sliders follow levels changed elsewhere without writing them back.
    _syncing = true;
    if (!_music->isSliderDown()) _music->setValue(music);
    if (!_effects->isSliderDown()) _effects->setValue(fx);
    _syncing = false;
}

// Without a hub the plate reads as off.
void SettingsPage::refresh_premove()
{
    const bool on = _hub && _hub->premove_enabled;
    _set_plate(0, QStringLiteral("Pré-move: ") + (on ? QStringLiteral("Ligado") : QStringLiteral("Desligado")),
               on ? QStringLiteral("Jogue na vez do adversário") : QStringLiteral("Clique para ligar"));
    _plates[0]->setProperty("title", QStringLiteral("PRÉ-MOVE: ") +
                                         (on ? QStringLiteral("LIGADO") : QStringLiteral("DESLIGADO")));
}

void SettingsPage::refresh_emotes()
{
    const bool on = emote::EmotePrefs::enabled();
    _set_plate(2, QStringLiteral("Emotes: ") + (on ? QStringLiteral("Ligados") : QStringLiteral("Desligados")),
               on ? QStringLiteral("Faixas ao lado da foto") : QStringLiteral("Clique para ligar"));
}

QString SettingsPage::music_caption() const
{
    return _music_caption->text();
}

QString SettingsPage::effects_caption() const
{
    return _effects_caption->text();
}

// Here and in the accessors below, i must be 0 to 3, as it indexes the arrays directly.
QString SettingsPage::plate_title(int i) const
{
    return _titles[i]->text();
}

QString SettingsPage::plate_subtitle(int i) const
{
    return _subtitles[i]->text();
}

// Returns the size _set_plate stored, not a new measurement.
int SettingsPage::plate_title_px(int i) const
{
    return _titles[i]->property("fit_px").toInt();
}

QPushButton* SettingsPage::plate(int i) const
{
    return _plates[i];
}

}  // namespace hub
