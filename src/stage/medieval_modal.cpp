/*
 * Stands in for a plain Qt dialog with a painted question, while the dialog itself stays open off
 * screen and remains the source of the texts and the receiver of the answer. setup ties the modal
 * to one dialog and creates the click areas and the dim. After that, sync has to be called to
 * show, place or hide it according to the dialog's visibility. Painting and click areas share the
 * scale `_k`, which sync computes. A press hides the modal and is passed on to the dialog's own
 * button, or to accept or reject.
 */
#include "stage/medieval_modal.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>

#include "platform/fonts.h"
#include "platform/node_marks.h"
#include "ui_kit/soft_dim.h"

namespace stage {

namespace {

// Sizes here are pixels of the unscaled artwork, since paintEvent scales the whole painter.
// Setting the pixel size again keeps the measuring in fit_size and the drawing in the same unit.
QFont title_font(int px)
{
    QFont f = platform::Fonts::title_font(px, QFont::Bold);
    f.setPixelSize(px);
    return f;
}

QFont body_font(int px)
{
    QFont f = platform::Fonts::body_font(px, QFont::Bold);
    f.setPixelSize(px);
    return f;
}

QPainterPath text_path(const QString& text, const QFont& font, double centre_x, double baseline)
{
    QPainterPath path;
    const double w = QFontMetricsF(font).horizontalAdvance(text);
    path.addText(QPointF(centre_x - w / 2, baseline), font, text);
    return path;
}

void stroke(QPainter& p, const QPainterPath& path, const QColor& colour, double width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void fill(QPainter& p, const QPainterPath& path, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// The dialog's button text for a role, from a message box or from the dialog's properties.
QString dialog_button(const QDialog* dialog, bool accept)
{
    if (!dialog) return {};
    if (const auto* box = qobject_cast<const QMessageBox*>(dialog)) {
        for (QAbstractButton* b : box->buttons()) {
            const QMessageBox::ButtonRole role = box->buttonRole(b);
            // These role pairs must stay the same as in _dialog_button, otherwise a plate could
            // show one button's text and press another.
            const bool is_accept =
                role == QMessageBox::AcceptRole || role == QMessageBox::YesRole;
            const bool is_reject = role == QMessageBox::RejectRole || role == QMessageBox::NoRole;
            if ((accept && is_accept) || (!accept && is_reject)) return b->text();
        }
        // A message box with no button of that role gives an empty label, and _paint_button then
        // draws no text.
        return {};
    }
    // A property set on the dialog wins over the text of its child button, which is read only when
    // the property was never set.
    const QVariant given = dialog->property(accept ? "ok_text" : "cancel_text");
    if (given.isValid()) return given.toString();
    const auto* b = dialog->findChild<QPushButton*>(
        QString::fromLatin1(accept ? MedievalModal::CONFIRM_BUTTON : MedievalModal::CANCEL_BUTTON));
    return b ? b->text() : QString();
}

}  // namespace

MedievalModal::MedievalModal(QWidget* parent, platform::AssetLocator locator) : QWidget(parent)
{
    setObjectName(QStringLiteral("MedievalModal"));
    _art = QImage(locator.path(QString::fromLatin1(ART_PATH)));
    hide();
}

// Needed before sync can show anything, because without a dialog it keeps the modal hidden.
// `mode_fn` may be empty; otherwise it is asked again each time the title is built.
void MedievalModal::setup(QDialog* target, std::function<QString()> mode_fn)
{
    dialog = target;
    mode_of = std::move(mode_fn);
    // The modal blocks the pointer: an opaque widget takes every click on its area.
    setAttribute(Qt::WA_NoMousePropagation);
    auto make = [this](const char* name, const QRect& area, const char* key,
                       void (MedievalModal::*press)()) {
        // The buttons are invisible and only catch clicks and hovering; paintEvent draws their
        // labels and highlight. Without focus they leave the keyboard where it was.
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton, QPushButton:hover, QPushButton:pressed, "
                                        "QPushButton:focus { background: transparent; border: "
                                        "none; }"));
        // Artwork coordinates, valid only until sync scales them with the rest.
        b->setGeometry(area);
        // Must match the words paintEvent compares `hover` with, or the highlight never appears.
        b->setProperty("hover_key", QString::fromLatin1(key));
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, press);
        return b;
    };
    // A soft dim over the whole window behind the question: nothing else takes a click.
    if (parentWidget() && !dim) {
        // Child of the modal's parent rather than of the modal, so that it can cover the whole
        // window and lie beneath the modal as its sibling.
        dim = new ui_kit::SoftDim(parentWidget());
        dim->setObjectName(QStringLiteral("MedievalDim"));
    }
    ok_btn = make("MedievalConfirm", RED, "ok", &MedievalModal::press_ok);
    cancel_btn = make("MedievalCancel", GREEN, "cancel", &MedievalModal::press_cancel);
    // Cancelling here means staying in the match: no wine-red leave plate over the green.
    platform::set_mark(cancel_btn, platform::MARK_NO_BACK_PULSE);
    hide();
}

void MedievalModal::sync(bool active, QSizeF viewport_size)
{
    const bool should = active && dialog && dialog->isVisible();
    if (should) {
        // The dialog is moved away and not hidden, because its visibility is what decides whether
        // the modal is shown; hiding it would close the modal on the next call.
        dialog->move(OFF_SCREEN, OFF_SCREEN);
        const QSize art = art_size();
        // Fits the width with 20 pixels free on each side. A viewport 640 wide and artwork 800
        // wide give 600 / 800 = 0.75, unless MAX_SCALE is lower. The lower bound of 0.05 keeps the
        // scale positive in a viewport narrower than the margins.
        _k = std::min(MAX_SCALE, (viewport_size.width() - 40) / std::max(1, art.width()));
        _k = std::max(0.05, _k);
        const QSize shown(qRound(art.width() * _k), qRound(art.height() * _k));
        resize(shown);
        move(qRound((viewport_size.width() - shown.width()) / 2.0),
             qRound((viewport_size.height() - shown.height()) / 2.0));
        // Uses the same factor as the painter, so the click areas stay on the painted plates.
        auto scaled = [this](const QRect& r) {
            return QRect(qRound(r.x() * _k), qRound(r.y() * _k), qRound(r.width() * _k),
                         qRound(r.height() * _k));
        };
        if (ok_btn) ok_btn->setGeometry(scaled(RED));
        if (cancel_btn) cancel_btn->setGeometry(scaled(GREEN));
    }
    if (dim) {
        if (should) {
            dim->setGeometry(dim->parentWidget()->rect());
            dim->stackUnder(this);
        }
        if (dim->isVisible() != should) dim->setVisible(should);
    }
    // Acts only on a change, so repeated calls do not raise the modal over and over. Clearing
    // `hover` keeps the next opening from starting with a lit plate.
    if (should != isVisible()) {
        setVisible(should);
        if (should) raise();
        if (!should) hover.clear();
    }
    update();
}

QString MedievalModal::title_for(const QString& mode, const QString& text)
{
    // The quit question keeps its own title whatever screen it is asked over.
    if (text.contains(QLatin1String("Sair do VELDOR"))) return QStringLiteral("SAIR DO JOGO?");
    if (mode == QLatin1String("ranked") || mode == QLatin1String("casual"))
        return QStringLiteral("DESISTIR DA PARTIDA?");
    // The mode names what is being left, hence a title for each kind of match. An unknown mode, or
    // none at all, ends at the neutral "CONFIRMAR".
    if (mode == QLatin1String("bot")) return QStringLiteral("ABANDONAR PARTIDA?");
    if (mode == QLatin1String("local")) return QStringLiteral("ENCERRAR PARTIDA?");
    if (mode == QLatin1String("online")) return QStringLiteral("SAIR DA SALA?");
    if (text.contains(QLatin1String("Sair do VELDOR"))) return QStringLiteral("SAIR DO JOGO?");
    return QStringLiteral("CONFIRMAR");
}

QStringList MedievalModal::body_for(const QString& text)
{
    // Only an exact match of the known question is replaced by the two fixed lines; other texts
    // are split at their own line breaks.
    if (text == QString::fromUtf8(ABANDON_QUESTION))
        return {QStringLiteral("Deseja realmente abandonar a partida?"),
                QStringLiteral("Seu progresso nesta partida será perdido.")};
    return text.split('\n');
}

// Looks in the same order as dialog_button: message box, then property, then a named child. The
// text is read afresh on each call, so a change in the dialog shows at the next paint.
QString MedievalModal::dialog_text() const
{
    if (!dialog) return {};
    if (const auto* box = qobject_cast<const QMessageBox*>(dialog.data())) return box->text();
    const QVariant given = dialog->property("text");
    if (given.isValid()) return given.toString();
    const auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(TEXT_LABEL));
    return label ? label->text() : QString();
}

QString MedievalModal::confirm_text() const
{
    return dialog_button(dialog, true);
}

QString MedievalModal::cancel_text() const
{
    return dialog_button(dialog, false);
}

QString MedievalModal::title() const
{
    return title_for(mode_of ? mode_of() : QString(), dialog_text());
}

QStringList MedievalModal::body() const
{
    return body_for(dialog_text());
}

void MedievalModal::press_ok()
{
    _answer(true);
}

void MedievalModal::press_cancel()
{
    _answer(false);
}

void MedievalModal::_answer(bool confirm)
{
    if (!dialog) return;
    // The modal and its dim go away before the dialog is answered, since the click runs the
    // dialog's handlers at once and these may open something else.
    hide();
    if (dim) dim->hide();
    hover.clear();
    // Answer exactly as the dialog's own button would: press it when the dialog has one,
    // else the dialog's accept() / reject(); either way the dialog ends hidden.
    if (QAbstractButton* b = _dialog_button(confirm)) b->click();
    else if (confirm) dialog->accept();
    else dialog->reject();
    // Tested again because the answer may already have closed the dialog or cleared the pointer.
    if (dialog && dialog->isVisible()) dialog->hide();
}

QAbstractButton* MedievalModal::_dialog_button(bool confirm) const
{
    if (!dialog) return nullptr;
    if (const auto* box = qobject_cast<const QMessageBox*>(dialog.data())) {
        for (QAbstractButton* b : box->buttons()) {
            const QMessageBox::ButtonRole role = box->buttonRole(b);
            if (confirm && (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole))
                return b;
            if (!confirm && (role == QMessageBox::RejectRole || role == QMessageBox::NoRole))
                return b;
        }
        // With no match here, _answer falls back to the dialog's accept or reject.
        return nullptr;
    }
    return dialog->findChild<QPushButton*>(
        QString::fromLatin1(confirm ? CONFIRM_BUTTON : CANCEL_BUTTON));
}

// Returns the largest size from `from` downwards at which the text fits the width. `to` itself is
// returned unmeasured: with 36 and 10, sizes 36 to 11 are tried, and a text too wide even at 11
// gets 10 and may still stick out.
int MedievalModal::fit_size(const QString& text, const QFont& base, int from, int to,
                            double width)
{
    QFont f = base;
    for (int size = from; size > to; --size) {
        f.setPixelSize(size);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width) return size;
    }
    return to;
}

bool MedievalModal::eventFilter(QObject* watched, QEvent* event)
{
    // Only notes which plate the pointer is on; the events go on to the buttons, so clicking still
    // works.
    if (watched == ok_btn || watched == cancel_btn) {
        if (event->type() == QEvent::Enter) {
            hover = watched->property("hover_key").toString();
            update();
        } else if (event->type() == QEvent::Leave) {
            hover.clear();
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MedievalModal::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // From here on the coordinates are those of the artwork, the same ones RED and GREEN are given
    // in.
    p.scale(_k, _k);
    if (!_art.isNull()) p.drawImage(QPointF(0, 0), _art);
    _paint_title(p);
    _paint_body(p);
    _paint_button(p, RED, confirm_text().toUpper(), QColor(0xf7, 0xea, 0xd0), hover == "ok");
    _paint_button(p, GREEN, cancel_text().toUpper(), QColor(0xf1, 0xd5, 0x8a),
                  hover == "cancel");
}

void MedievalModal::_paint_title(QPainter& p) const
{
    const QString text = title();
    const int size = fit_size(text, title_font(36), 36, 10, 470);
    const QFont f = title_font(size);
    const double cx = art_size().width() / 2.0;
    // The dark outline sits 2 pixels lower than the gold fill drawn over it, which gives the title
    // a slight drop shadow.
    stroke(p, text_path(text, f, cx, 154), QColor::fromRgbF(0.1f, 0.05f, 0.0f, 0.9f), 8);
    fill(p, text_path(text, f, cx, 152), QColor(0xf6, 0xd2, 0x7a));
}

void MedievalModal::_paint_body(QPainter& p) const
{
    const QStringList lines = body();
    // Keeps the block at about the same height: two lines have baselines 225 and 255, a single one
    // 238, near their middle.
    double y = lines.size() >= 2 ? 225 : 238;
    const double cx = art_size().width() / 2.0;
    for (const QString& line : lines) {
        // Each line is fitted on its own, so a long line can come out smaller than its neighbour
        // while the spacing stays 30.
        const int size = fit_size(line, body_font(21), 21, 10, 520);
        const QFont f = body_font(size);
        const double w = QFontMetricsF(f).horizontalAdvance(line);
        p.setFont(f);
        p.setPen(QColor(0xef, 0xe6, 0xcf));
        p.drawText(QPointF(cx - w / 2, y), line);
        y += 30;
    }
}

void MedievalModal::_paint_button(QPainter& p, const QRect& area, const QString& label,
                                  const QColor& colour, bool hovered) const
{
    if (hovered)
        p.fillRect(QRectF(area).adjusted(6, 6, -6, -6), QColor::fromRgbF(1.0f, 0.85f, 0.45f, 0.1f));
    if (label.isEmpty()) return;
    // The label keeps clear of the plate's left 88 and right 22 pixels, 110 together. On a plate
    // 310 wide, 200 remain and the text is centred 88 + 100 = 188 from the left edge.
    const double stretch = area.width() - 110;
    const int size = fit_size(label, body_font(22), 22, 10, stretch);
    const QFont f = body_font(size);
    const double cx = area.left() + 88 + stretch / 2;
    // Text is placed by its baseline; lowering that by 0.36 of the size brings capitals to about
    // the middle of the plate.
    const double baseline = area.top() + area.height() / 2.0 + 0.36 * size;
    const QPainterPath path = text_path(label, f, cx, baseline);
    stroke(p, path, QColor(0, 0, 0, 153), 5);
    fill(p, path, colour);
    // A second fill, shifted by 0.6 pixels, makes the letters slightly bolder.
    fill(p, path.translated(0.6, 0), colour);
}

}  // namespace stage
