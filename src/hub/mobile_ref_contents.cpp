// The phone art pages' contents: the dispatch, "mais", "about", "history" and "profile". The
// two list pages (leagues and bots) are in mobile_ref_lists.cpp.
#include "hub/mobile_ref_contents.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <cmath>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <QRegularExpression>

#include "hub/about_page.h"
#include "hub/about_texts.h"
#include "hub/history_page.h"
#include "hub/main_hub.h"
#include "platform/frame_clock.h"
#include "hub/menu_entry.h"
#include "hub/mobile_home.h"
#include "hub/mobile_hotspot.h"
#include "hub/mobile_page_geometry.h"
#include "hub/mobile_ref_page.h"
#include "ui_kit/app_download_button.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"

namespace hub {

namespace {

using G = MobilePageGeometry;

// The warm glow behind the "mais" panel: its opacity loops 1.0 -> 0.55 -> 1.0, 1.6 s each way.
class MaisGlow : public QWidget {
public:
    explicit MaisGlow(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("MaisGlow"));
        // The glow reaches past the panel, so it must let touches through to whatever lies around
        // and beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The full strength holds until the first tick; without a frame clock the glow simply stays
    // still at this value.
    double alpha = 1.0;
    double phase = 0.0;
    // Advanced by the host's frame clock through the hub.
    void advance(double delta)
    {
        // The phase runs from 0 to 3.2 seconds and fmod folds even a long pause back into the
        // loop. The next line turns it into a ramp up and down: 0.8 gives t = 0.5, 1.6 gives 1,
        // 2.4 gives 0.5 again.
        phase = std::fmod(phase + delta, 3.2);
        const double t = phase < 1.6 ? phase / 1.6 : (3.2 - phase) / 1.6;
        // Sine easing in and out.
        const double eased = 0.5 - 0.5 * std::cos(t * M_PI);
        // At t = 0.5 the eased value is 0.5 and alpha is 0.775; at t = 1 it reaches its lowest
        // point, 0.55.
        alpha = 1.0 - 0.45 * eased;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Plus adds the glow's colour to what is already painted, so it brightens the background
        // instead of covering it.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.setOpacity(alpha);
        const QPointF c = rect().center();
        p.translate(c);
        // Drawing a circle in a stretched space gives an ellipse that fills the widget. At 680 x
        // 850 the vertical scale is 1.25, so the radius of 340 reaches 425, half the height. The
        // max keeps a zero width from dividing by zero.
        p.scale(1.0, double(height()) / std::max(1, width()));
        QRadialGradient g(QPointF(), width() / 2.0);
        g.setColorAt(0.0, QColor::fromRgbF(1.0, 0.8, 0.35, 0.95));
        g.setColorAt(0.55, QColor::fromRgbF(1.0, 0.75, 0.3, 0.45));
        g.setColorAt(1.0, QColor::fromRgbF(1.0, 0.75, 0.3, 0.0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(), width() / 2.0, width() / 2.0);
    }
};

// The desk entry of that title pressed through its own signal, or nothing.
std::function<void()> desk_action(MobileRefPage& page, const QString& title)
{
    // The button is looked up once, when the page is built, and watched by a QPointer, so a press
    // after the desk button is gone does nothing. Emitting clicked also works while that button is
    // hidden or disabled, where click() would be ignored when disabled.
    QPointer<QPushButton> source = page.mobile() ? page.mobile()->_source_button(title) : nullptr;
    return [source] {
        if (source) emit source->clicked();
    };
}

// Must equal the topic's title in AboutTexts letter for letter; _build_about compares the two to
// decide where the link buttons go.
constexpr char COMMUNITY_TOPIC[] = "COMUNIDADE E SUPORTE";

// The desk about page's link button of that caption pressed through its own signal, so both
// homes lead to the same place; nothing without the desk page.
std::function<void()> about_link(MobileRefPage& page, QPushButton* (AboutPage::*which)() const)
{
    // The member function pointer picks which of the about page's buttons to mirror, and it is
    // called only when both the hub and its about page exist.
    QPointer<QPushButton> source =
        page.mobile()->hub() && page.mobile()->hub()->about_page() ? (page.mobile()->hub()->about_page()->*which)() : nullptr;
    return [source] {
        if (source) emit source->clicked();
    };
}

// The community topic's holder (632 x 395) with DISCORD, INSTAGRAM and the support, each
// 560 x 110, their tops at 30, 155 and 280.
QWidget* community_links(MobileRefPage& page, QWidget* parent)
{
    const double s = page.s();
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("AboutLinksMobile"));
    // The holder has a fixed size because its buttons are placed by hand, not by a layout, and the
    // column would otherwise have no height to reserve for them.
    holder->setFixedSize(int(std::lround(632 * s)), int(std::lround(395 * s)));
    struct Link {
        const char* text;
        int px;
        double top;
        const char* name;
        QPushButton* (AboutPage::*which)() const;
    };
    const Link links[3] = {
        {"ENTRAR NO DISCORD  ›", 40, 30, "AboutDiscordMobile", &AboutPage::discord},
        {"INSTAGRAM  ›", 40, 155, "AboutInstagramMobile", &AboutPage::instagram},
        {"FALAR COM O SUPORTE  ›", 36, 280, "AboutSupportMobile", &AboutPage::support},
    };
    for (const Link& l : links) {
        QPushButton* b = AboutPage::link_button(holder, page.scaled(l.px, 10),
                                                QString::fromUtf8(l.text), about_link(page, l.which));
        b->setObjectName(QString::fromLatin1(l.name));
        // The left edge of 36 centres a 560-wide button in 632. Each top is 125 below the last,
        // leaving 15 between buttons, and the third one ends at 390 of 395. toAlignedRect rounds
        // outwards, so no part of a button is cut off.
        b->setGeometry(QRectF(36 * s, l.top * s, 560 * s, 110 * s).toAlignedRect());
    }
    return holder;
}

std::function<void()> back_action(MobileRefPage& page)
{
    // The page must have its mobile home here, as it is followed without a check; the hub may be
    // missing, and is tested again at each press.
    QPointer<MainHub> hub = page.mobile()->hub();
    return [hub] {
        if (hub) hub->back();
    };
}

}  // namespace

void MobileRefContents::build(MobileRefPage& page, const QString& id)
{
    // An id that matches none of these leaves the page without contents.
    if (id == QLatin1String("mais")) _build_mais(page);
    else if (id == QLatin1String("about")) _build_about(page);
    else if (id == QLatin1String("history")) _build_history(page);
    else if (id == QLatin1String("ranking")) _build_ranking(page);
    else if (id == QLatin1String("bot")) _build_bots(page);
    else if (id == QLatin1String("profile")) _build_profile(page);
}

void MobileRefContents::_build_mais(MobileRefPage& page)
{
    QWidget* panel = page.panel();
    const double s = page.s();
    const QImage art = MobileRefPage::tex(QStringLiteral("mais_panel_r122"));
    // The height is in reference units, like the rest of the geometry. Without the picture the
    // table's 1130 stands in, so the rows and the panel's size still come out right.
    const double art_h = art.isNull() ? G::MAIS_PANEL.height() : art.height();
    // 1: the glow, 1.7 x the page wide and 1.35 x the art tall, centred on the art. It may
    // reach past the panel, so it lives on the body under the panel.
    auto* glow = new MaisGlow(panel->parentWidget());
    const QSizeF gs(1.7 * page.page_width(), 1.35 * art_h * s);
    glow->resize(gs.toSize());
    // The centre's distance from the panel's top, in screen pixels, kept as a property for the
    // filter below. It is taken from the art, not from the panel, which grows taller when the
    // download button is added.
    glow->setProperty("centre_y", art_h * s / 2.0);
    glow->show();
    // Lowered beneath its siblings, so that the panel is painted over it.
    glow->lower();
    if (page.mobile()->hub() && page.mobile()->hub()->frame_clock())
        QObject::connect(page.mobile()->hub()->frame_clock(), &platform::FrameClock::ticked, glow,
                         [glow](double delta) { glow->advance(delta); });
    // The glow follows the panel wherever the host places it.
    struct Follow : QObject {
        // The glow is both the parent of the filter and the widget it moves, so the filter goes
        // away with the glow and never moves a deleted one.
        QWidget* glow;
        Follow(QWidget* g, QObject* parent) : QObject(parent), glow(g) {}
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Move || e->type() == QEvent::Resize) {
                auto* w = static_cast<QWidget*>(o);
                // Centres the glow on the panel across, and on the art downwards. A 400-wide panel
                // at x = 0 with a 680-wide glow puts it at x = -140, 140 past each side.
                glow->move(w->x() + (w->width() - glow->width()) / 2,
                           w->y() + int(glow->property("centre_y").toDouble()) - glow->height() / 2);
            }
            // The event is only observed; returning false lets the panel handle it as usual.
            return false;
        }
    };
    // Installed before the panel gets its final size at the end, so that resize is one of the
    // changes the glow follows.
    panel->installEventFilter(new Follow(glow, glow));
    // 2: the panel art.
    ui_kit::PictureNode* band = page._band(panel, QStringLiteral("mais_panel_r122"), 0);
    double height = art_h;
    // 3: five hotspots over the painted rows.
    const QString captions[5] = {QStringLiteral("VOLTAR"), QStringLiteral("CONFIGURAÇÕES"),
                                 QStringLiteral("CONHEÇA O VELDOR"), QStringLiteral("COMUNIDADE"),
                                 QStringLiteral("SAIR")};
    QPointer<MainHub> hub = page.mobile()->hub();
    const std::function<void()> actions[5] = {
        back_action(page),
        desk_action(page, QStringLiteral("CONFIGURAÇÕES")),
        desk_action(page, QStringLiteral("CONHEÇA O VELDOR")),
        [hub] {
            if (hub) hub->open_community();
        },
        desk_action(page, QStringLiteral("SAIR")),
    };
    for (int i = 0; i < 5; ++i) page._hot(panel, band, G::MAIS_ROWS[i], captions[i], actions[i]);
    // 4: the app download button under the art, where it shows.
    if (MobileHome::app_banner()) {
        // The button takes 86 % of the page width and a fifth of that as its height. On a page 400
        // wide that is 344 x 68.8 at x = 28, with a quarter of its height, 17.2, as the gap under
        // the art.
        auto* app = new ui_kit::AppDownloadButton(panel);
        const double w = 0.86 * page.page_width();
        const double h = 0.2 * w;
        const double top = art_h * s + h / 4.0;
        app->setGeometry(QRectF((page.page_width() - w) / 2.0, top, w, h).toAlignedRect());
        app->show();
        // Turned back into reference units, because the panel's height is scaled by s once, in the
        // last line.
        height = (top + h) / s;
    }
    panel->resize(panel->width(), int(std::lround(height * s)));
}

MobileRefContents::Topics MobileRefContents::about_topics(const MobileRefPage& page)
{
    Q_UNUSED(page);
    Topics topics;
    for (const AboutTopic& t : AboutTexts::topics()) topics.append({t.title, t.text});
    return topics;
}

QString MobileRefContents::_about_bbcode(const QString& text)
{
    // 1: a short lead paragraph is left out on the phone.
    QStringList parts;
    // Dropping empty parts keeps extra blank lines from counting as paragraphs in the test below.
    for (const QString& part : text.split(QStringLiteral("\n\n")))
        if (!part.isEmpty()) parts.append(part);
    QString body = text;
    // Only a text of exactly two paragraphs with a first one of 60 characters or fewer loses its
    // lead. With three paragraphs, or a first one of 61, the whole text stays.
    if (parts.size() == 2 && parts.first().size() <= 60) body = parts.at(1);
    // 2: literal brackets.
    body.replace(QLatin1Char('['), QStringLiteral("[lb]"));
    // 3: headings.
    QStringList lines = body.split(QLatin1Char('\n'));
    // A heading is a line starting with "## ", whose three characters are cut off by mid(3). This
    // runs after the brackets of the text were replaced, otherwise the tags added here would be
    // replaced too.
    for (QString& line : lines)
        if (line.startsWith(QLatin1String("## ")))
            line = QStringLiteral("[color=#f3c55a][b]%1[/b][/color]").arg(line.mid(3));
    body = lines.join(QLatin1Char('\n'));
    // 5, 6: the name in gold, wider bullets.
    body.replace(QStringLiteral("VELDOR Rivoru"),
                 QStringLiteral("[color=#f3c55a][b]VELDOR Rivoru[/b][/color]"));
    // The wider bullet doubles as a mark: about_html looks for exactly this spacing, so the two
    // strings must stay the same.
    body.replace(QStringLiteral(" · "), QStringLiteral("  •  "));
    return body;
}

QString MobileRefContents::about_html(const QString& text)
{
    // Escaping comes first. The markers consist of characters it leaves alone, so they survive,
    // while any <, > or & in the text is made harmless before real HTML is added.
    QString html = _about_bbcode(text).toHtmlEscaped();
    html.replace(QStringLiteral("[color=#f3c55a][b]"),
                 QStringLiteral("<span style=\"color:#f3c55a; font-weight:bold\">"));
    html.replace(QStringLiteral("[/b][/color]"), QStringLiteral("</span>"));
    // Restored only after the colour markers have been turned into spans, so a bracket written in
    // the text can never be taken for a marker.
    html.replace(QStringLiteral("[lb]"), QStringLiteral("["));
    // HTML folds runs of spaces into one, so the bullet's spacing is kept with non-breaking
    // spaces.
    html.replace(QStringLiteral("  •  "), QStringLiteral("&nbsp;&nbsp;•&nbsp;&nbsp;"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

void MobileRefContents::_build_about(MobileRefPage& page)
{
    QWidget* panel = page.panel();
    const double s = page.s();
    // The box has no spacing of its own; the gaps of 28 under a title and 56 between topics are
    // added one by one below.
    QWidget* content =
        page._content_box(G::ABOUT_CONTENT.x(), G::ABOUT_CONTENT.y(), G::ABOUT_CONTENT.width(), 0);
    auto* column = static_cast<QVBoxLayout*>(content->layout());
    const Topics topics = about_topics(page);
    for (int i = 0; i < topics.size(); ++i) {
        // 1: the title row; from the second topic on over its painted strip.
        auto* row = new QWidget(content);
        row->setFixedHeight(int(std::lround(G::ABOUT_TITLE_ROW.height() * s)));
        // The first title lies on the painted top band and needs no strip. The strip is made
        // before the label so that the label, a later sibling, is stacked above it.
        if (i > 0) {
            auto* strip = new ui_kit::PictureNode(row);
            strip->setAttribute(Qt::WA_TransparentForMouseEvents);
            strip->set_image(MobileRefPage::tex(QStringLiteral("about_title_row")));
            strip->setGeometry(0, 0, int(std::lround(632 * s)), row->height());
        }
        // The text keeps 24 units free on either side: 24 + 584 + 24 fills the row's 632.
        page._label(row, topics.at(i).first, QRectF(24 * s, 0, 584 * s, row->height()), 52,
                    QColor::fromRgba(MobileRefPage::GOLD), page.serif(52, true),
                    Qt::AlignLeft, 3);
        column->addWidget(row);
        column->addSpacing(int(std::lround(28 * s)));
        // 3: the text.
        auto* text = new QLabel(content);
        text->setTextFormat(Qt::RichText);
        text->setWordWrap(true);
        // Touches pass through the long texts to the widgets beneath, so the labels do not swallow
        // them.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->setFont(page.serif(44, false, 10));
        text->setStyleSheet(QStringLiteral("color: #efe6cf; background: transparent;"));
        text->setText(QStringLiteral("<div style=\"line-height:120%\">") +
                      about_html(topics.at(i).second) + QStringLiteral("</div>"));
        column->addWidget(text);
        // 4: the community topic carries the desk's three link buttons.
        if (topics.at(i).first == QLatin1String(COMMUNITY_TOPIC))
            column->addWidget(community_links(page, content));
        // No gap follows the last topic; the space at the end comes from the panel's own closing
        // piece and margin.
        if (i + 1 < topics.size()) column->addSpacing(int(std::lround(56 * s)));
    }
    page._grow_panel(QStringLiteral("about_top"), QStringLiteral("about_tile"),
                     QStringLiteral("about_end"), 40, content, 24);
    // The band is looked up by name after _grow_panel has been given about_top, so this call
    // cannot move ahead of it.
    page._hot(panel, panel->findChild<ui_kit::PictureNode*>(QStringLiteral("Band_about_top")),
              G::BACK, QStringLiteral("VOLTAR"), back_action(page));
}

void MobileRefContents::_build_history(MobileRefPage& page)
{
    QWidget* panel = page.panel();
    MainHub* hub = page.mobile()->hub();
    // 1: the phone always lists every mode.
    if (hub && hub->history_page() && hub->history_page()->filter() != QLatin1String("all"))
        hub->history_page()->set_filter(QStringLiteral("all"));
    // 2: the hub's compact list (one framed row per game, or the empty notice).
    QWidget* content =
        page._content_box(G::HIST_CONTENT.x(), G::HIST_CONTENT.y(), G::HIST_CONTENT.width(), 18);
    // The filter was reset above first, so the list built here holds the games of all modes.
    // Without a hub the column stays empty and the parchment is still painted.
    if (hub) hub->build_history_list(content, true);
    auto* column = qobject_cast<QVBoxLayout*>(content->layout());
    if (column) column->setSpacing(int(std::lround(18 * page.s())));
    // 3, 4: restyled for the parchment.
    QLabel* empty = content->findChild<QLabel*>(QStringLiteral("HistoryEmpty"),
                                                Qt::FindDirectChildrenOnly);
    if (empty) _parchment_notice(page, empty);
    // The children also include the layout, which the cast to QWidget drops; the notice was
    // restyled already and is skipped.
    for (QObject* child : content->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w != empty) _parchment_row(page, w);
    }
    // 5, 6: the parchment and its back hotspot.
    page._grow_panel(QStringLiteral("hist_top"), QStringLiteral("hist_tile"),
                     QStringLiteral("hist_end"), 0, content, empty ? 4 : 36);
    page._hot(panel, panel->findChild<ui_kit::PictureNode*>(QStringLiteral("Band_hist_top")),
              G::BACK, QStringLiteral("VOLTAR"), back_action(page));
}

void MobileRefContents::_parchment_notice(MobileRefPage& page, QLabel* empty)
{
    // Centred ink on the parchment, its first sentence on a line of its own. The extra line
    // gap (2 reference units) is below a pixel at phone scales, so plain line breaks do.
    empty->setTextFormat(Qt::PlainText);
    // Plain text was set first, so the line break put in below shows as a real break.
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    empty->setMinimumWidth(0);
    empty->setFont(page.serif(42, false, 10));
    empty->setStyleSheet(QStringLiteral("color: #2b1d0e; background: transparent;"));
    QString text = empty->text();
    text.replace(QStringLiteral(". As "), QStringLiteral(".\nAs "));
    empty->setText(text);
}

QColor MobileRefContents::label_colour(const QLabel* label)
{
    // The compact rows colour their labels through style sheets.
    static const QRegularExpression colour(QStringLiteral("(?:^|[;{\\s])color:\\s*(#[0-9a-fA-F]{6})"));
    // The colour must stand at the start or follow a semicolon, brace or space, so the end of
    // background-color is not taken for it. Only six-digit hex values match; without one the
    // palette's text colour is used.
    const QRegularExpressionMatch m = colour.match(label->styleSheet());
    if (m.hasMatch()) return QColor(m.captured(1));
    return label->palette().color(QPalette::WindowText);
}

QColor MobileRefContents::parchment_colour(const QColor& was, bool heading)
{
    // Green minus red, from -1 to 1, tells the light colours of the dark theme apart: clearly
    // positive is a green tone, clearly negative a red one. These are then swapped for dark inks
    // that can be read on parchment.
    const double gr = was.greenF() - was.redF();
    if (heading) {
        if (gr > 0.1) return QColor(0x26, 0x46, 0x86);
        if (-gr > 0.25) return QColor(0x8c, 0x2a, 0x18);
        // Golds end up here: #f3c55a gives 0.77 - 0.95 = -0.18, too little for the red ink, so the
        // heading becomes brown.
        return QColor(0x6b, 0x4a, 0x0e);
    }
    // Body labels know two inks only, and need a stronger green than headings do, 0.15 against
    // 0.1, before they turn blue.
    return gr > 0.15 ? QColor(0x26, 0x46, 0x86) : QColor::fromRgba(MobileRefPage::INK);
}

void MobileRefContents::_parchment_row(MobileRefPage& page, QWidget* row)
{
    const double s = page.s();
    const auto px = [s](double ref) { return int(std::lround(ref * s)); };
    // The frame: a faint brown wash with a gold-brown border.
    const QString name = row->objectName().isEmpty() ? QStringLiteral("HistoryRow") : row->objectName();
    row->setObjectName(name);
    row->setStyleSheet(QStringLiteral("#%1 { background: rgba(115, 82, 41, 26); border: %2px solid "
                                      "#9a7742; border-radius: %3px; }")
                           .arg(name)
                           .arg(std::max(1, px(3)))
                           .arg(px(10)));
    if (QLayout* box = row->layout()) {
        const int m = px(22);
        box->setContentsMargins(m, m, m, m);
    }
    for (QLayout* box : row->findChildren<QLayout*>()) box->setSpacing(px(10));
    if (row->layout()) row->layout()->setSpacing(px(10));
    // Labels in tree order: the heading bold, the rest regular.
    bool first = true;
    // findChildren lists a parent before its children and siblings in the order they were added,
    // so the first label found is taken as the row's heading.
    for (QLabel* label : row->findChildren<QLabel*>()) {
        // The old colour has to be read before the new style sheet below replaces it. Borders and
        // effects from the dark theme are cleared along with it.
        const QColor colour = parchment_colour(label_colour(label), first);
        label->setWordWrap(true);
        label->setMinimumWidth(0);
        label->setGraphicsEffect(nullptr);
        label->setFont(first ? page.serif(38, true, 10) : page.serif(32, false, 10));
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                                 .arg(colour.name()));
        label->setProperty("parchment_colour", colour.name());
        first = false;
    }
    for (QPushButton* button : row->findChildren<QPushButton*>()) {
        // Buttons get at least 84 units of height for the finger, and no minimum width, so they
        // can shrink with a narrow parchment.
        button->setMinimumHeight(px(84));
        button->setMinimumWidth(0);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFont(page.serif(34, true, 10));
    }
}

void MobileRefContents::_build_profile(MobileRefPage& page)
{
    QWidget* panel = page.panel();
    const double s = page.s();
    QWidget* content =
        page._content_box(G::PF_CONTENT.x(), G::PF_CONTENT.y(), G::PF_CONTENT.width(), 14);
    auto* column = static_cast<QVBoxLayout*>(content->layout());
    // 1: the profile list.
    if (page.mobile()) page.mobile()->_profile(content, G::PF_CONTENT.width() * s);
    // 2: the closing back button, 64 screen units tall.
    if (page.mobile()) {
        QPushButton* back = page.mobile()->_button(content, QStringLiteral("VOLTAR"),
                                                   back_action(page));
        back->setObjectName(QStringLiteral("ProfileBackEnd"));
        // Minimum and maximum are both 64 screen pixels, not scaled by s, so the button stays just
        // as easy to hit on small phones.
        back->setMinimumHeight(64);
        back->setMaximumHeight(64);
    }
    // 3, 4: fit, then restyle the column's own labels.
    MobileRefPage::_fit_inside(content);
    for (QObject* child : content->children()) {
        auto* label = qobject_cast<QLabel*>(child);
        if (!label) continue;
        // The list's own count line gives way to the large count over the top band, made at the
        // end. Hiding it and taking it out of the layout leaves the column's child list unchanged,
        // so the loop can go on.
        if (label->objectName() == QLatin1String("GalleryCountMobile")) {
            label->hide();
            column->removeWidget(label);
            continue;
        }
        // The label's pixel size is divided by s to get the reference size that serif expects, and
        // the next line sets the screen size again, at least 9 pixels. The max keeps a scale near
        // zero from blowing up the division.
        QFont f = page.serif(label->font().pixelSize() / std::max(0.01, s), false);
        f.setPixelSize(std::max(9, label->font().pixelSize()));
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        // An OutlineLabel takes its colour through set_color; a plain label gets the same
        // treatment by style sheet.
        if (auto* outlined = qobject_cast<ui_kit::OutlineLabel*>(label))
            outlined->set_color(QColor::fromRgba(MobileRefPage::CREAM));
        else
            label->setStyleSheet(QStringLiteral("color: #efe6cf; background: transparent;"));
    }
    // 5, 6: the parchment and its back hotspot.
    page._grow_panel(QStringLiteral("pf_top"), QStringLiteral("pf_tile"), QStringLiteral("pf_end"),
                     0, content, 26);
    // As on the other growing pages, the panel has to be grown first, since the hotspot needs the
    // band by its name.
    page._hot(panel, panel->findChild<ui_kit::PictureNode*>(QStringLiteral("Band_pf_top")),
              G::BACK, QStringLiteral("VOLTAR"), back_action(page));
    // 7: the avatar count over the top band.
    QString count;
    // The count is read from the gallery inside the column, so the list must have been filled by
    // now. The label is made after the bands, which stacks it above them.
    if (page.mobile()) count = page.mobile()->avatar_count_text(content);
    auto* label = page._label(panel, count, page.R(G::PF_COUNT.x(), G::PF_COUNT.y(),
                                                   G::PF_COUNT.width(), G::PF_COUNT.height()),
                              56, QColor(0xf3, 0xc5, 0x5a), page.serif(56, true), Qt::AlignCenter,
                              3);
    label->setObjectName(QStringLiteral("GalleryCountRefMobile"));
}

}  // namespace hub
