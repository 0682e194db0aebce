/*
 * Shows the voice of a match as a row of microphone, headphones and leave buttons with a status
 * label, and passes their clicks to a `VeldorVoice`. It keeps no call state of its own: `refresh`
 * reads everything from the voice object on each `changed`, and the icons are painted from its
 * present values. The widgets are made once by the constructor, while `setup` binds the voice,
 * lays them out and may be called again with another voice or shape.
 */
#include "voice/voice_control.h"

#include <QBoxLayout>
#include <QPainter>
#include <functional>

#include "platform/node_marks.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/outline_label.h"
#include "voice/veldor_voice.h"
#include "voice/voice_glyph.h"

namespace voice {

namespace {

// A HUD button without a glyph of its own: the control paints its icon over it.
class IconButton : public ui_kit::HudButton {
public:
    using Paint = std::function<void(QPainter&, const QRectF&, bool hovered)>;
    IconButton(Paint paint, QWidget* parent) : ui_kit::HudButton(parent), _paint(std::move(paint))
    {
        icon_only = true;
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The base class paints the button first, so the icon lands on top of it.
        ui_kit::HudButton::paintEvent(e);
        QPainter p(this);
        _paint(p, QRectF(rect()), underMouse());
    }

private:
    Paint _paint;
};

// The states in which the microphone icon is repainted by the frame timer; in the others a repaint
// on `refresh` is enough.
bool animated(const QString& state)
{
    return state == QLatin1String("REQUESTING_PERMISSION") ||
           state == QLatin1String("CONNECTING") || state == QLatin1String("RECONNECTING") ||
           state == QLatin1String("CONNECTED");
}

}  // namespace

VoiceControl::VoiceControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VoiceControl"));
    // About 60 repaints a second, and of the microphone alone. `refresh` starts and stops the
    // timer.
    _frames.setInterval(16);
    connect(&_frames, &QTimer::timeout, this, [this] {
        if (mic) mic->update();
    });
    _build();
    hide();
}

void VoiceControl::_build()
{
    const QColor gold = QColor::fromRgba(VoiceGlyph::GOLD);
    mic = new IconButton(
        [this, gold](QPainter& p, const QRectF& r, bool) {
            // The painters look up `_voice` when they paint instead of capturing it, so they
            // follow a later `setup` and cope with having no voice yet.
            if (!_voice) return;
            VoiceGlyph::draw_mic(p, r.adjusted(9, 9, -9, -9), _voice->state, gold,
                                 _voice->is_speaking(_voice->my_uid), _voice->now());
        },
        this);
    mic->setObjectName(QString::fromLatin1(MIC_NAME));
    ear = new IconButton(
        [this, gold](QPainter& p, const QRectF& r, bool) {
            VoiceGlyph::draw_headphones(p, r.adjusted(8, 8, -8, -8),
                                        _voice && _voice->speaker_muted, gold);
        },
        this);
    ear->setObjectName(QString::fromLatin1(EAR_NAME));
    off = new IconButton(
        [gold](QPainter& p, const QRectF& r, bool hovered) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(
                QPen(hovered ? gold : QColor(0xe9, 0xcf, 0x8f), 2, Qt::SolidLine, Qt::RoundCap));
            const QPointF c = r.center();
            p.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
            p.drawLine(c + QPointF(-5, 5), c + QPointF(5, -5));
        },
        this);
    off->setObjectName(QString::fromLatin1(LEAVE_NAME));
    off->setToolTip(QStringLiteral("Sair da voz (a partida continua)"));
    platform::set_mark(off, platform::MARK_NO_BACK_PULSE);
    label = new ui_kit::OutlineLabel(this);
    label->setObjectName(QString::fromLatin1(LABEL_NAME));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->set_color(QColor(0xef, 0xe3, 0xc4));
    label->set_outline(QColor(0x10, 0x14, 0x1e), 3);
    // The label lets mouse events through, so it never takes a click meant for what lies beneath
    // it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(mic, &QPushButton::clicked, this, [this] {
        if (_voice) _voice->press();
    });
    connect(ear, &QPushButton::clicked, this, [this] {
        if (_voice) _voice->toggle_speaker();
    });
    connect(off, &QPushButton::clicked, this, [this] {
        if (_voice) _voice->leave(QStringLiteral("user"));
    });
    ear->hide();
    off->hide();
}

void VoiceControl::setup(VeldorVoice* voice, bool compact)
{
    // Without this a second `setup` with the same voice would connect `refresh` twice, and an
    // earlier voice would go on driving the control.
    if (_voice) disconnect(_voice, nullptr, this, nullptr);
    _voice = voice;
    _compact = compact;
    // A widget holds one layout at a time, so the old one must go before a new one can be
    // installed. Deleting it leaves the buttons and label alive, as they are children of the
    // control.
    delete layout();
    auto* box = new QBoxLayout(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(6);
    box->setAlignment(Qt::AlignCenter);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->setAlignment(Qt::AlignCenter);
    row->addWidget(mic);
    row->addWidget(ear);
    row->addWidget(off);
    box->addLayout(row);
    box->addWidget(label);
    mic->setMinimumSize(_mic_size());
    ear->setMinimumSize(44, 44);
    off->setMinimumSize(30, 30);
    label->setFont([&] {
        QFont f = label->font();
        f.setPixelSize(compact ? 12 : 13);
        return f;
    }());
    label->setMinimumWidth(compact ? 0 : 150);
    label->setAlignment(compact ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // Room for two lines of text and 2 more pixels; the font has to be set before this is
    // measured.
    label->setMaximumHeight(2 * QFontMetrics(label->font()).lineSpacing() + 2);
    if (voice) connect(voice, &VeldorVoice::changed, this, &VoiceControl::refresh);
    refresh();
}

namespace {

bool holds(QLayout* layout, QWidget* widget)
{
    if (!layout) return false;
    // `indexOf` sees only a layout's direct items, so nested layouts are searched in turn. An item
    // that isn't a layout gives null, which ends that branch.
    if (layout->indexOf(widget) >= 0) return true;
    for (int i = 0; i < layout->count(); ++i)
        if (holds(layout->itemAt(i)->layout(), widget)) return true;
    return false;
}

}  // namespace

QSize VoiceControl::_mic_size() const
{
    return _compact ? QSize(48, 44) : QSize(54, 54);
}

void VoiceControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Placed by hand on a table's painted slot smaller than the row's own microphone, the
    // microphone takes the slot, or it would stand past it, cut at the control's edge. In a
    // row the control is as large as its buttons ask.
    const bool in_row = parentWidget() && holds(parentWidget()->layout(), this);
    const QSize base = _mic_size();
    // `boundedTo` takes the smaller value on each side: in the compact form a slot of 40x60 turns
    // 48x44 into 40x44. The size is set only when it differs, so that a resize doesn't set off
    // needless layout work.
    const QSize fit = in_row ? base : base.boundedTo(size());
    if (mic && mic->minimumSize() != fit) mic->setMinimumSize(fit);
}

bool VoiceControl::available() const
{
    return _voice && _voice->available();
}

QString VoiceControl::mic_word(const QString& state)
{
    if (state == QLatin1String("DISCONNECTED")) return QStringLiteral("Entrar na voz");
    if (state == QLatin1String("CONNECTED")) return QStringLiteral("Ficar mudo");
    if (state == QLatin1String("MUTED")) return QStringLiteral("Ligar o microfone");
    if (state == QLatin1String("ERROR")) return QStringLiteral("Tentar de novo");
    // The waiting states have no word of their own, because a press does nothing in them.
    return QStringLiteral("Voz");
}

void VoiceControl::refresh()
{
    // The control is hidden outside a match and where the back end can't run, instead of offering
    // a button that would only fail.
    const bool shown = _voice && _voice->in_match() && _voice->available();
    setVisible(shown);
    if (!_voice) return;
    const bool on = _voice->active();
    // The leave button stays in the error state too, where it clears the error; the headphones
    // make sense only during an attempt.
    off->setVisible(on || _voice->state == QLatin1String(VeldorVoice::STATE_ERROR));
    ear->setVisible(on);
    ear->setToolTip(
        _voice->speaker_muted
            ? QStringLiteral("Voltar a ouvir a voz")
            : QStringLiteral(
                  "Silenciar a voz recebida (continuo na sala; meu microfone não muda)"));
    const QString status = _voice->status_text();
    // The plain "off" text would only fill space, so the label is blanked for it while the tooltip
    // keeps it. The comparison needs the exact wording `status_text` returns.
    label->setText(status == QLatin1String("Voz desligada") ? QString() : status);
    mic->setToolTip(mic_word(_voice->state) + QStringLiteral(" — ") + status);
    auto* vertical = parentWidget() ? qobject_cast<QBoxLayout*>(parentWidget()->layout()) : nullptr;
    const bool parent_vertical = vertical && (vertical->direction() == QBoxLayout::TopToBottom ||
                                              vertical->direction() == QBoxLayout::BottomToTop);
    // The compact form has no room for text beside it, so the label shows there only when the
    // parent stacks its children vertically. `label_hidden` overrides both cases.
    label->setVisible(!label_hidden && (!_compact || parent_vertical));
    if (shown && animated(_voice->state)) {
        // A running timer is left alone, as starting it again on each `changed` would put off the
        // next frame.
        if (!_frames.isActive()) _frames.start();
    } else {
        _frames.stop();
    }
    mic->update();
    ear->update();
    off->update();
}

}  // namespace voice
