/*
 * Builds a page of topic rows on the left and one shared detail area on the right, all placed in
 * design units on the page's sheet. The constructor creates every widget once; show_topic then
 * refills the detail area, picks font sizes by measuring the text, and recolours the rows. The
 * body is measured at design size in a scratch document, while the label that shows it rescales
 * its own mark-up whenever its width changes. Clicks go to hotspots laid over the art, and most
 * actions are passed on to the home host, which may be null.
 */
#include "hub/about_page.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>
#include <cmath>

#include "hub/design_box.h"
#include "hub/home_host.h"
#include "hub/page_parts.h"
#include "hub/pages_geometry.h"
#include "platform/fonts.h"
#include "ui_kit/art_button.h"
#include "ui_kit/link_opener.h"
#include "ui_kit/nine_slice.h"
#include "ui_kit/nine_slice_picture.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"

namespace hub {

namespace {

using G = AboutGeometry;
namespace parts = page_parts;

const QString COMMUNITY = QStringLiteral("COMUNIDADE E SUPORTE");

// The right margin is much wider than the others, so the 70 pixels at that end of the art stay out
// of the stretched middle.
ui_kit::NineSlice row_frame(bool selected)
{
    return ui_kit::NineSlice(parts::art(selected ? QStringLiteral("about_btn_sel") : QStringLiteral("about_btn")),
                             QMargins(18, 18, 70, 18));
}

// Returns an opening div only, and whoever uses it must append the closing tag. Line height is the
// font size plus 5, so 27 px text gets 32 px lines. Measuring and showing both go through here,
// which keeps the two layouts in step.
QString body_css(int px)
{
    return QStringLiteral("<div style=\"font-family:'%1'; font-size:%2px; line-height:%3px;"
                          " color:#efe3c4;\">")
        .arg(platform::Fonts::body_family(QFont::DemiBold))
        .arg(px)
        .arg(px + 5);
}

// The body: rich text whose size follows the page's scale (it lives in the mark-up, so the
// box's font scaling cannot reach it).
class AboutBody : public QLabel {
public:
    using QLabel::QLabel;
    // The size is given in design units; the pixels really used depend on the label's width at the
    // time.
    void set_body(const QString& html, int design_px)
    {
        _html = html;
        _px = design_px;
        _render();
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        _render();
    }

private:
    void _render()
    {
        // The label's width against its design width gives the scale: 27 at a scale of 0.5 is
        // 13.5, rounded to 14 px. A label with no width yet counts as scale 1, and the result
        // never falls below 1 px.
        const double k = width() / G::TEXT_W;
        const int px = std::max(1, int(std::lround(_px * (k > 0 ? k : 1.0))));
        // Resizes that round to the same pixel size are skipped, so the rich text is not parsed
        // and laid out again for nothing.
        if (px == _shown_px && _html == _shown_html) return;
        _shown_px = px;
        _shown_html = _html;
        setText(body_css(px) + _html + QStringLiteral("</div>"));
    }
    QString _html;
    QString _shown_html;
    int _px = 27;
    int _shown_px = 0;
};

}  // namespace

// The page works without a home host: topics still change, and the handlers that need the host
// check for it first.
AboutPage::AboutPage(HomeHost* home, QWidget* parent)
    : ArtPage(QStringLiteral("about_bg"), G::REF, parent), _home(home)
{
    setObjectName(QStringLiteral("AboutPage"));
    setProperty("ref_full", true);
    setProperty("modal", true);
    const auto& topics = AboutTexts::topics();
    for (int i = 0; i < int(topics.size()); ++i) {
        const AboutTopic& t = topics[std::size_t(i)];
        const QRectF r = G::row(i);
        auto* art = new ui_kit::NineSlicePicture(row_frame(false), sheet());
        art->set_smooth(true);
        art->setAttribute(Qt::WA_TransparentForMouseEvents);
        sheet()->place(art, r);
        _row_art.append(art);
        const QImage icon = parts::art(t.icon);
        if (!icon.isNull()) {
            const double h = 58;
            // Width follows the icon's proportions at 58 high but stops at 62. A 100 by 50 image
            // would need 116, so it gets a 62 wide box and the keep-aspect fit shrinks it inside.
            const double w = std::min(62.0, h * icon.width() / std::max(1, icon.height()));
            auto* pic = parts::picture(sheet(), icon);
            pic->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
            sheet()->place(pic, QRectF(G::ICON_X - w / 2, r.top() + (r.height() - h) / 2, w, h));
        }
        const int px = fit_title(t.title, 270, {21, 20, 19, 18, 17});
        auto* label = parts::text(sheet(), QStringLiteral("AboutTopicTitle%1").arg(i),
                                  QColor(0xf1, 0xe6, 0xc8), platform::Fonts::title_font(px));
        label->setText(t.title);
        label->setProperty("px", px);
        sheet()->place(label, G::ROW_TITLE.translated(r.left(), r.top()), px);
        _row_labels.append(label);
        // The row index is captured by value because the handler runs long after the loop has
        // ended.
        auto* hot = parts::hotspot(sheet(), QStringLiteral("AboutTopic%1").arg(i), [this, i] {
            show_topic(i);
            if (_home) _home->play_ui_cue();
        }, t.title);
        sheet()->place(hot, r);
    }
    auto* back = parts::hotspot(sheet(), QStringLiteral("AboutBack"), [this] {
        if (!_home) return;
        _home->play_ui_cue();
        _home->back();
    }, QStringLiteral("VOLTAR À HOME"));
    sheet()->place(back, G::BACK);

    _icon = parts::picture(sheet(), QImage(), QStringLiteral("AboutIcon"));
    _icon->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
    sheet()->place(_icon, G::BIG_ICON);
    _title = parts::text(sheet(), QStringLiteral("AboutTitle"), QColor(0xf5, 0xcf, 0x6a),
                         platform::Fonts::title_font(50));
    _lead = new QLabel(sheet());
    _lead->setObjectName(QStringLiteral("AboutLead"));
    _lead->setTextFormat(Qt::PlainText);
    _lead->setWordWrap(true);
    _lead->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _lead->setFont(platform::Fonts::body_font(34, QFont::DemiBold));
    _lead->setStyleSheet(QStringLiteral("color: #efe3c4; background: transparent;"));
    _lead->setAttribute(Qt::WA_TransparentForMouseEvents);
    sheet()->place(_lead, QRectF(G::TEXT_LEFT, G::LEAD_TOP, G::TEXT_W, 80), 34);
    _body = new AboutBody(sheet());
    _body->setObjectName(QStringLiteral("AboutBody"));
    _body->setTextFormat(Qt::RichText);
    _body->setWordWrap(true);
    _body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _body->setStyleSheet(QStringLiteral("background: transparent;"));
    _body->setAttribute(Qt::WA_TransparentForMouseEvents);
    // With no offset the blurred shadow spreads evenly around the letters and reads as a soft
    // outline. The label takes ownership of the effect.
    auto* outline = new QGraphicsDropShadowEffect(_body);
    outline->setColor(QColor(0x06, 0x08, 0x0e, 200));
    outline->setBlurRadius(3);
    outline->setOffset(0, 0);
    _body->setGraphicsEffect(outline);

    _discord = link_button(sheet(), 24, QStringLiteral("ENTRAR NO DISCORD  ›"), [this] {
        if (_home) _home->open_community();
    });
    _discord->setObjectName(QStringLiteral("AboutDiscord"));
    sheet()->place(_discord, G::DISCORD, 24);
    _instagram = link_button(sheet(), 24, QStringLiteral("INSTAGRAM  ›"), [this] {
        // The callback is looked up at click time, so it may be set or replaced after the page is
        // built.
        if (open_instagram) open_instagram();
        else ui_kit::LinkOpener::open(QUrl(QString::fromLatin1(AboutTexts::INSTAGRAM_URL)));
    });
    _instagram->setObjectName(QStringLiteral("AboutInstagram"));
    sheet()->place(_instagram, G::INSTAGRAM, 24);
    _support = link_button(sheet(), 24, QStringLiteral("FALAR COM O SUPORTE  ›"), [this] {
        if (_home) _home->open_support();
    });
    _support->setObjectName(QStringLiteral("AboutSupport"));
    sheet()->place(_support, G::SUPPORT, 24);
    // Must stay last: it writes to the icon, title, lead, body, buttons and rows, which all have
    // to exist by now.
    show_topic(0);
}

// Sizes are tried in the order given, so they must run from large to small for the first fit to be
// the largest. When none fits, the last one is returned and the text is wider than asked; an empty
// list gives 0.
int AboutPage::fit_title(const QString& text, double width, std::initializer_list<int> sizes)
{
    int last = 0;
    for (int px : sizes) {
        last = px;
        if (QFontMetricsF(platform::Fonts::title_font(px)).horizontalAdvance(text) <= width) return px;
    }
    return last;
}

QPushButton* AboutPage::link_button(QWidget* parent, int px, const QString& text,
                                    std::function<void()> action)
{
    auto* b = new QPushButton(text, parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(platform::Fonts::title_font(px));
    // Border and corner radius grow with the text but have floors of 2 and 4. At 24 px the border
    // is 2.67 rounded to 3 and the radius is 6.
    const int border = std::max(2, int(std::lround(px / 9.0)));
    const int radius = std::max(4, int(std::lround(px / 4.0)));
    b->setStyleSheet(QStringLiteral(
                         "QPushButton { color: #f5cf6a; background: #13254a; border: %1px solid #e8b242;"
                         " border-radius: %2px; }"
                         "QPushButton:hover { color: #fff0b8; background: #1d3768; }"
                         "QPushButton:pressed { color: #fff0b8; background: #0d1a36; }")
                         .arg(border)
                         .arg(radius));
    auto* shadow = new QGraphicsDropShadowEffect(b);
    shadow->setColor(QColor(0, 0, 0, 115));
    shadow->setBlurRadius(4);
    shadow->setOffset(0, 3);
    b->setGraphicsEffect(shadow);
    // The button is the connection's context, so the handler goes away with it. An empty action is
    // left unconnected, since calling an empty std::function throws.
    if (action) QObject::connect(b, &QPushButton::clicked, b, [action] { action(); });
    return b;
}

void AboutPage::show_topic(int i)
{
    const auto& topics = AboutTexts::topics();
    // An index out of range leaves the current topic on the page.
    if (i < 0 || i >= int(topics.size())) return;
    const AboutTopic& t = topics[std::size_t(i)];
    _title_px = fit_title(t.title, 560, {50, 46, 42, 38, 34});
    _title->setText(t.title);
    sheet()->place(_title, G::HEAD, _title_px);
    // A short first paragraph is the lead line.
    const int cut = t.text.indexOf(QStringLiteral("\n\n"));
    QString first = cut >= 0 ? t.text.left(cut) : t.text;
    QString rest = cut >= 0 ? t.text.mid(cut + 2) : QString();
    // The lead needs a first paragraph of at most 60 characters with more text after it. "Xadrez
    // de verdade, em um reino." has 31 and qualifies; the opening of COMO JOGAR has 70, so that
    // whole text goes into the body, which then starts at the lead's height.
    const bool lead = !first.isEmpty() && !rest.isEmpty() && first.size() <= 60;
    _lead->setText(lead ? first : QString());
    const QString body_text = lead ? rest : t.text;
    _body_top = lead ? G::BODY_TOP_WITH_LEAD : G::LEAD_TOP;
    // The buttons depend on an exact title match, so renaming that topic in the texts without
    // changing COMMUNITY would hide them.
    const bool community = t.title == COMMUNITY;
    for (QPushButton* b : {_discord, _instagram, _support}) b->setVisible(community);
    const double bottom = community ? G::BUTTONS_TOP : G::TEXT_BOTTOM;
    const double room = bottom - _body_top;
    const QString html = AboutTexts::bbcode_html(AboutTexts::about_bbcode(body_text));
    // The fallback when no size in the loop fits; the text then may run past the room it has.
    _body_px = 19;
    for (int px : {27, 25, 23, 21, 19}) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setTextWidth(G::TEXT_W);
        doc.setHtml(body_css(px) + html + QStringLiteral("</div>"));
        // Heights are compared in design units at the full text width, and 6 units are kept spare
        // below the text.
        if (doc.size().height() <= room - 6) {
            _body_px = px;
            break;
        }
    }
    // Stored apart from the label's text, which also carries the wrapping div, so shown_body
    // returns the bare mark-up.
    _body->setProperty("html", html);
    sheet()->place(_body, QRectF(G::TEXT_LEFT, _body_top, G::TEXT_W, room));
    static_cast<AboutBody*>(_body)->set_body(html, _body_px);
    _icon->set_image(parts::art(t.icon));
    _topic = i;
    for (int r = 0; r < _row_art.size(); ++r) {
        _row_art[r]->set_frame(row_frame(r == i));
        _row_labels[r]->set_color(r == i ? QColor(0xf6, 0xd4, 0x6e) : QColor(0xf1, 0xe6, 0xc8));
    }
}

QString AboutPage::shown_title() const { return _title->text(); }
QString AboutPage::shown_lead() const { return _lead->text(); }
QString AboutPage::shown_body() const { return _body->property("html").toString(); }

bool AboutPage::community_shown() const
{
    // isHidden reflects the button's own flag, so the answer is right even while the page itself
    // is not on screen.
    return _discord && !_discord->isHidden();
}

bool AboutPage::row_selected(int i) const
{
    return i == _topic;
}

}  // namespace hub
