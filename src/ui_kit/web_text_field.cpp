/*
 * Lays a text input of the web page over a QLineEdit and keeps the two in step. The input is
 * created once, in the constructor, and then tick does the rest on every frame: it decides whether
 * the input shows, places it over its target, and carries type, placeholder and text across. The
 * page answers through data values named docked, chip and submit, which tick reads. _last holds
 * the text both sides last agreed on and tells which side changed.
 */
#include "ui_kit/web_text_field.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPalette>
#include <QVariantList>
#include <algorithm>
#include <cmath>

#include "platform/canvas_layer.h"
#include "platform/frame_clock.h"
#include "platform/node_marks.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/page_bridge.h"
#include "ui_kit/page_text_input.h"

namespace ui_kit {

namespace {

// QLineEdit's "no limit" is its default maximum length.
constexpr int QT_UNLIMITED_LENGTH = 32767;

// isVisibleTo looks at the widget and its parents below the window, so a hidden parent counts but
// the window's own state does not. For a window itself, its own hidden flag decides.
bool visible_in_tree(const QWidget* widget)
{
    if (!widget) return false;
    if (widget->isWindow()) return !widget->isHidden();
    return widget->isVisibleTo(widget->window());
}

// Starts at the control itself, so an owner counts as its own ancestor.
bool is_ancestor_of(const QObject* owner, const QObject* control)
{
    for (const QObject* at = control; at; at = at->parent())
        if (at == owner) return true;
    return false;
}

// Walks a tree for covering owners; covering is rare and only browsers on phones ask.
bool any_cover_over(const QObject* node, const QWidget* control)
{
    // A marked owner does not cover what lies inside it, so a dialog can cover the fields behind
    // it while its own fields stay usable.
    if (platform::mark(node, WebTextField::COVER_MARK).toBool() && !is_ancestor_of(node, control))
        return true;
    for (const QObject* child : node->children())
        if (any_cover_over(child, control)) return true;
    return false;
}

QRectF window_rect(const QWidget* widget)
{
    return QRectF(widget->mapTo(widget->window(), QPoint(0, 0)), QSizeF(widget->size()));
}

}  // namespace

// The field becomes the QObject parent and deletes the result, so callers must not. An object
// comes back even where no page input is wanted; it then leaves the field as it was.
WebTextField* WebTextField::attach(QLineEdit* field, Context* context, bool chat_mode)
{
    if (!field) return nullptr;
    return new WebTextField(field, context, chat_mode);
}

// Asked by the constructor, so a field attached while the mobile layout is inactive gets no page
// input later on.
bool WebTextField::wanted(const Context* context)
{
    return context && context->tags.web && context->layout && context->layout->active();
}

WebTextField::WebTextField(QLineEdit* field, Context* context, bool chat_mode)
    : QObject(field), _field(field), _context(context), _chat(chat_mode)
{
    setObjectName(NODE_NAME);
    if (!wanted(_context)) return;  // the field keeps its own look and behaviour
    _create_input();
    if (_input && _context->clock)
        connect(_context->clock, &platform::FrameClock::ticked, this, &WebTextField::tick);
}

WebTextField::~WebTextField()
{
    if (_input) _input->blur();
    _input.reset();  // removes the input, its bar and its chips from the page
}

QLineEdit* WebTextField::field() const
{
    return _field;
}

// The mark sits on the owner object, and is_covered finds it by searching down from the top-level
// widgets. An owner outside those trees has no effect.
void WebTextField::set_covered(QObject* owner, bool on)
{
    if (!owner) return;
    if (on) {
        platform::set_mark(owner, COVER_MARK, true);
    } else {
        platform::clear_mark(owner, COVER_MARK);
    }
}

bool WebTextField::is_covered(const QWidget* control)
{
    if (!control) return false;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (any_cover_over(top, control)) return true;
    return false;
}

// Cuts the field's rectangle by each parent in turn, so a field scrolled partly out of its view
// keeps just the part still seen. The canvas layer is included in the cut before the walk ends
// there. The rest must reach a set share of the field's full height and width.
bool WebTextField::inside_clip(const QWidget* field)
{
    if (!field) return false;
    const QRectF own = window_rect(field);
    QRectF seen = own;
    // Every widget clips its children; walk up to the canvas layer the field lives on.
    for (const QWidget* at = field->parentWidget(); at && !at->isWindow();
         at = at->parentWidget()) {
        seen = seen.intersected(window_rect(at));
        if (qobject_cast<const platform::CanvasLayer*>(at)) break;
    }
    return seen.height() >= CLIP_MIN_HEIGHT * own.height() &&
           seen.width() >= CLIP_MIN_WIDTH * own.width();
}

// Either sign is enough: the visible height has shrunk by more than the threshold, or enough time
// has passed since docking. The second ends the wait where the height does not shrink.
bool WebTextField::keyboard_open(double visual_height, double inner_height, double ms_since_dock)
{
    return inner_height - visual_height > KEYBOARD_OPEN_SHRINK_PX ||
           ms_since_dock > KEYBOARD_OPEN_AFTER_MS;
}

double WebTextField::bar_top(double vtop, double vheight, double bar_height, bool docked,
                             bool keyboard_is_open)
{
    // A field that was just tapped sits at the top, where Safari need not scroll to show it,
    // and moves down onto the keyboard once it is open.
    if (docked && !keyboard_is_open) return vtop;
    // Puts the bar on the lower edge of the visible part: from 0, with 400 px of height and a 50
    // px bar, at 350. A bar taller than that part stays at its top.
    return std::max(vtop, vtop + vheight - bar_height);
}

bool WebTextField::send_allowed(double now_ms, double last_send_ms)
{
    // A last time of zero or less means nothing was sent yet, so the first send passes.
    return last_send_ms <= 0.0 || now_ms - last_send_ms >= SEND_GUARD_MS;
}

// Scales from layout units to page pixels, separately for each axis. With a page of 390 by 780 and
// a layout of 780 by 1560 both factors are 0.5, so (100, 200, 300, 40) becomes (50, 100, 150, 20).
// The lower bound of 1 avoids a division by zero before the layout has a size.
QRect WebTextField::css_rect(const QRectF& target, const QSizeF& inner, const QSizeF& visible)
{
    const double kx = inner.width() / std::max(1.0, visible.width());
    const double ky = inner.height() / std::max(1.0, visible.height());
    return QRect(static_cast<int>(std::lround(target.x() * kx)),
                 static_cast<int>(std::lround(target.y() * ky)),
                 static_cast<int>(std::lround(target.width() * kx)),
                 static_cast<int>(std::lround(target.height() * ky)));
}

int WebTextField::font_px(int css_height)
{
    const int size = static_cast<int>(std::lround(css_height * FONT_SCALE));
    return std::clamp(size, FONT_MIN_PX, FONT_MAX_PX);
}

bool WebTextField::docked() const
{
    return _input && _input->data(QStringLiteral("docked")) == QLatin1String("1");
}

// The email hint is tested before the echo mode, so such a field is not treated as a password and
// tick leaves its type alone. Any echo mode but Normal counts as masked.
QString WebTextField::_input_type() const
{
    if (_field->inputMethodHints().testFlag(Qt::ImhEmailCharactersOnly))
        return QStringLiteral("email");
    if (_field->echoMode() != QLineEdit::Normal) return QStringLiteral("password");
    return QStringLiteral("text");
}

// _hide_field comes last: without a page, or when the page makes no input, the function has
// already returned and the native field stays usable.
void WebTextField::_create_input()
{
    if (!_context->page) return;
    PageTextInputSpec spec;
    // The counter belongs to the context, so fields sharing one context get different ids.
    spec.id = QString::fromLatin1(ID_PREFIX) + QString::number(++_context->next_id);
    spec.type = _input_type();
    const int max_length = _field->maxLength();
    spec.max_length =
        max_length <= 0 || max_length >= QT_UNLIMITED_LENGTH ? DEFAULT_MAX_LENGTH : max_length;
    spec.placeholder = _field->placeholderText();
    spec.chat = _chat;
    _input = _context->page->create_text_input(spec);
    if (!_input) return;
    _dom_id = spec.id;
    _type = spec.type;
    _password_kind = spec.type == QLatin1String("password");
    _placeholder = spec.placeholder;
    _hide_field();
}

void WebTextField::_hide_field()
{
    // The field stays in the layout but shows nothing and takes nothing: a tap lands on the
    // page input above it.
    QPalette palette = _field->palette();
    // Clear colours are used in place of hiding the widget because tick requires the field to be
    // visible before it shows the input. The text itself stays in the field for the program to
    // read.
    for (const auto role : {QPalette::Text, QPalette::PlaceholderText, QPalette::Highlight,
                            QPalette::HighlightedText})
        palette.setColor(role, Qt::transparent);
    _field->setPalette(palette);
    _field->setFocusPolicy(Qt::NoFocus);
    _field->clearFocus();
    _field->setAttribute(Qt::WA_InputMethodEnabled, false);
    _field->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

// The steps build on each other: visibility first, since nothing is carried across while the input
// is hidden, and text before submit, so that the handlers of returnPressed read what was typed
// last.
void WebTextField::tick(double delta)
{
    if (!_input || !_field) return;

    // 1. Trigger mode while the trigger is a live control.
    if (trigger_fn) _trigger = trigger_fn();
    const bool trigger_mode = !_trigger.isNull();
    const QWidget* target = trigger_mode ? _trigger.data() : _field.data();

    // 2.-3. Shown or hidden.
    const bool is_docked = docked();
    const bool editable = !_field->isReadOnly() && _field->isEnabled();
    const bool placed =
        trigger_mode ? visible_in_tree(_trigger) : visible_in_tree(_field) && inside_clip(_field);
    // A docked input no longer depends on where its field lies, so it stays up when the field
    // scrolls away. A cover or a field that cannot be edited hides it all the same.
    const bool show = editable && !is_covered(target) && (is_docked || placed);
    // The page is told just on a change, not on every frame.
    if (show != _shown) {
        _shown = show;
        if (!show) {
            _input->blur();
            _input->hide_bar();
        }
        _input->set_displayed(show);
    }
    if (!show) return;

    // 4. In chat mode the page bar stands in for the field's row while docked.
    if (_chat && is_docked != _was_docked) {
        _was_docked = is_docked;
        if (QWidget* row = _field->parentWidget()) {
            if (is_docked) {
                // Opacity 0 hides the row but keeps its place in the layout. The row owns the
                // effect, and setting null later deletes it.
                auto* effect = new QGraphicsOpacityEffect(row);
                effect->setOpacity(0.0);
                row->setGraphicsEffect(effect);
            } else {
                row->setGraphicsEffect(nullptr);
            }
        }
    }

    // 5. Over a trigger the input is invisible until it docks.
    if (trigger_mode) {
        _input->set_opacity(is_docked ? 1.0 : 0.0);
        _refresh_chips(delta);
    }

    // 6. Laid over its target while not docked.
    if (!is_docked) _place_over(target);

    // 7.-8. Masking and placeholder.
    if (_password_kind) {
        const QString type = _field->echoMode() == QLineEdit::Normal ? QStringLiteral("text")
                                                                     : QStringLiteral("password");
        if (type != _type) {
            _type = type;
            _input->set_type(type);
        }
    }
    if (_field->placeholderText() != _placeholder) {
        _placeholder = _field->placeholderText();
        _input->set_placeholder(_placeholder);
    }

    // 9. Text: a change in the page wins over one in the program.
    const QString page_value = _input->value();
    // If _last is "ab", the page holds "abc" and the program set "abx", the field ends up with
    // "abc". Only when the page still equals _last does the program's text go to the page.
    if (page_value != _last) {
        _field->setText(page_value);
        _field->setCursorPosition(_field->text().size());
        // setText does not send textEdited, so it is sent by hand to let listeners treat this as
        // typing.
        emit _field->textEdited(_field->text());
    } else if (_field->text() != _last) {
        _input->set_value(_field->text());
    }
    if (!_field) return;
    _last = _field->text();

    // 10. A tapped chip.
    const QString chip = _input->data(QStringLiteral("chip"));
    if (!chip.isEmpty()) {
        // Cleared before the signal so that one tap is reported once. The zeroed timer makes the
        // next _refresh_chips ask for new chips without waiting.
        _input->clear_data(QStringLiteral("chip"));
        _chips_t = 0.0;
        emit chip_pressed(chip);
    }

    // 11. Enter or "ENVIAR": the handlers may empty the field, and the page follows at once.
    if (_field && _input->data(QStringLiteral("submit")) == QLatin1String("1")) {
        _input->clear_data(QStringLiteral("submit"));
        emit _field->returnPressed();
        if (!_field) return;
        _last = _field->text();
        // Sent at once with _last already updated; otherwise the next tick would take the old page
        // text for new typing and put it back into the field.
        _input->set_value(_last);
    }
}

// Asks the provider once per CHIP_REFRESH_S and compares the compact JSON with the last one, so
// unchanged chips cost no call to the page.
void WebTextField::_refresh_chips(double delta)
{
    if (!chips_provider) return;
    _chips_t -= delta;
    if (_chips_t > 0.0) return;
    _chips_t = CHIP_REFRESH_S;
    const QString json =
        QString::fromUtf8(QJsonDocument(chips_provider()).toJson(QJsonDocument::Compact));
    if (json == _chips_json) return;
    _chips_json = json;
    _input->set_chips(json);
}

void WebTextField::_place_over(const QWidget* target)
{
    const QWidget* window = target->window();
    const QVariantList inner = _context->page->inner_size().toList();
    // If the page gives no pair of numbers, the layout size stands in for it and css_rect scales
    // by 1.
    const QSizeF inner_size = inner.size() == 2 ? QSizeF(inner[0].toDouble(), inner[1].toDouble())
                                                : QSizeF(MobileLayout::layout_size(window));
    const QRect rect =
        css_rect(window_rect(target), inner_size, QSizeF(MobileLayout::layout_size(window)));
    const int font = font_px(rect.height());
    // Runs on each tick while undocked, so an unchanged place and font size end here without a
    // call to the page.
    if (rect == _placed && font == _placed_font) return;
    _placed = rect;
    _placed_font = font;
    _input->set_geometry(rect, font);
}

}  // namespace ui_kit
