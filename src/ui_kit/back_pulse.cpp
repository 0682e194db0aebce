/*
 * Finds exit buttons in a widget tree and gives each a child overlay that applies the common exit
 * look. An application event filter and two timed sweeps pass candidate buttons through the exit
 * test, then attach a pulse, which sets itself up at the end of the frame once its button is
 * visible. Setup picks one of three outcomes: a repainted plate over painted art, a recolouring
 * effect on the button itself, or nothing. A shared clock, moved forward by the frame ticks,
 * requests the repaints that animate the pulses. Resizes and refreshes come back through the same
 * pulse, so its geometry, effect and child layers must stay in step with the button.
 */
#include "ui_kit/back_pulse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QGraphicsEffect>
#include <QHash>
#include <QLabel>
#include <QMetaMethod>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/node_marks.h"
#include "ui_kit/art_button.h"
#include "ui_kit/back_label.h"
#include "ui_kit/glint_layer.h"
#include "ui_kit/nine_slice_picture.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/plate_patch.h"
#include "ui_kit/recolor_effect.h"

namespace ui_kit {

namespace {

// Compared as prefixes of the lowercased text, so "Voltar ao menu" matches. Both "não" and "nao"
// are listed because normalised() folds only í and à.
const QStringList WORDS = {
    QStringLiteral("voltar"),   QStringLiteral("sair"),     QStringLiteral("desistir"),
    QStringLiteral("fechar"),   QStringLiteral("cancelar"), QStringLiteral("inicio"),
    QStringLiteral("não"),      QStringLiteral("nao"),      QStringLiteral("← voltar"),
    QStringLiteral("‹ voltar"), QStringLiteral("< voltar"),
};
// These must equal the whole text: as a prefix, "x" would catch every word that begins with it.
const QStringList CLOSE_GLYPHS = {QStringLiteral("✕"), QStringLiteral("x"), QStringLiteral("×")};
// Suffixes of the object name, compared with case: "ShopClose" matches and "shopclose" does not.
const QStringList NAME_ENDS = {
    QStringLiteral("Back"),     QStringLiteral("Cancel"),     QStringLiteral("Close"),
    QStringLiteral("Resign"),   QStringLiteral("Leave"),      QStringLiteral("Exit"),
    QStringLiteral("BackText"), QStringLiteral("ResignText"),
};
const QStringList NAME_EXACT = {
    QStringLiteral("HomeButton"),        QStringLiteral("home"),
    QStringLiteral("MenuResign"),        QStringLiteral("VoiceLeave"),
    QStringLiteral("PaymentCancelOpen"), QStringLiteral("PaymentCancelRetry"),
};
const QString EXCLUDED_PREFIX = QStringLiteral("RefNav_");
constexpr char REF_HOVER[] = "RefHover";
constexpr char SKIP_META[] = "no_back_pulse";

// Process-wide state of the effect: the run's clock and the live pulses it redraws.
struct PulseState {
    double time = 0.0;
    // The constructor adds each pulse and the destructor removes it; the guarded pointers let
    // advance() skip one that is gone.
    QList<QPointer<BackPulse>> pulses;
    // Plate masks per picture identity; a null image records "no mask".
    QHash<qint64, QImage> masks;
};

PulseState& state()
{
    static PulseState instance;
    return instance;
}

// Lowercasing comes first so that a capital Í is folded as well: " INÍCIO " becomes "inicio",
// which is in WORDS.
QString normalised(const QString& text)
{
    QString t = text.trimmed().toLower();
    t.replace(QChar(0x00ED), QLatin1Char('i'));  // í
    t.replace(QChar(0x00E0), QLatin1Char('a'));  // à
    return t;
}

bool text_is_exit(const QString& raw)
{
    const QString t = normalised(raw);
    if (t.isEmpty()) return false;
    if (CLOSE_GLYPHS.contains(t)) return true;
    for (const QString& word : WORDS)
        if (t.startsWith(word)) return true;
    return false;
}

QString label_text(const QObject* object)
{
    if (const auto* label = qobject_cast<const QLabel*>(object)) return label->text();
    return {};
}

bool is_label(const QObject* object)
{
    return qobject_cast<const QLabel*>(object) != nullptr;
}

// Every text label under `root`, at any depth.
QList<QLabel*> labels_under(QObject* root)
{
    return root->findChildren<QLabel*>(QString(), Qt::FindChildrenRecursively);
}

// An object counts as being under itself, which lets the sweep pass the root as its own starting
// point. A null object gives false.
bool is_under(const QObject* object, const QObject* root)
{
    for (const QObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

bool has_pulse(const QAbstractButton* button)
{
    return button->findChild<BackPulse*>(QString::fromLatin1(BackPulse::NODE_NAME),
                                         Qt::FindDirectChildrenOnly) != nullptr;
}

// Visibility is asked relative to the button, so the answer also holds while the button itself is
// hidden. The hover picture and the pulse are passed over because they are not the button's own
// art.
bool visible_picture_child(const QAbstractButton* button)
{
    for (QObject* child : button->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || !w->isVisibleTo(const_cast<QAbstractButton*>(button))) continue;
        if (w->objectName() == QLatin1String(REF_HOVER) || qobject_cast<BackPulse*>(w)) continue;
        if (qobject_cast<PictureNode*>(w) || qobject_cast<NineSlicePicture*>(w)) return true;
    }
    return false;
}

// Reads only an opacity effect set on this very widget; the opacity of its parents is not counted.
double own_opacity(const QWidget* widget)
{
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect()))
        return effect->opacity();
    return 1.0;
}

// The watch: an application event filter that sees children join the watched tree.
class Watch : public QObject {
public:
    // Being a child of the root, the watch ends with it. The sweeps find buttons that were there
    // before the filter was installed; the second catches those named or labelled within the first
    // second.
    Watch(QWidget* root, platform::FrameClock* clock) : QObject(root), _root(root)
    {
        qApp->installEventFilter(this);
        if (clock) {
            connect(clock, &platform::FrameClock::ticked, this,
                    [](double delta) { BackPulse::advance(delta); });
        }
        sweep_soon(0);
        sweep_soon(BackPulse::SWEEP_RECHECK_MS);
    }

    ~Watch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the application and so sees other windows too; the ancestor test
        // limits it to the watched tree.
        if (event->type() == QEvent::ChildAdded && _root && is_under(watched, _root)) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child && child->isWidgetType()) {
                const QPointer<QObject> added(child);
                // The child is not fully made yet; look at it once the frame ends, and again
                // when screens have had time to name and label it.
                QTimer::singleShot(0, this, [this, added] { examine_tree(added); });
                QTimer::singleShot(BackPulse::ADDED_RECHECK_MS, this,
                                   [this, added] { examine_tree(added); });
            }
        }
        // The event is only observed, so it goes on to its receiver.
        return false;
    }

private:
    void sweep_soon(int ms)
    {
        QTimer::singleShot(ms, this, [this] {
            if (_root) examine_tree(QPointer<QObject>(_root.data()));
        });
    }

    void examine_tree(const QPointer<QObject>& top)
    {
        // Checked again because the child may have been deleted or moved out of the tree while the
        // timer was waiting.
        if (!top || !_root || !is_under(top, _root)) return;
        if (auto* button = qobject_cast<QAbstractButton*>(top.data())) examine(button);
        // findChildren leaves out the starting object, hence the separate test of `top` above.
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>()) examine(button);
    }

    static void examine(QAbstractButton* button)
    {
        // A button is looked at several times, by both rechecks and the sweeps, so one that
        // already has a pulse must drop out here.
        if (!button || has_pulse(button) || !BackPulse::is_exit(button)) return;
        BackPulse::attach(button);
    }

    QPointer<QWidget> _root;
};

}  // namespace

// Making the pulse a child of the button ties their lifetimes. The event filter reports the
// button's resizes, first showing and new children, which this overlay would not hear of
// otherwise.
BackPulse::BackPulse(QAbstractButton* button) : QWidget(button), _button(button)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (button) {
        setGeometry(button->rect());
        button->installEventFilter(this);
    }
    state().pulses.push_back(QPointer<BackPulse>(this));
    _schedule_setup();
}

BackPulse::~BackPulse()
{
    auto& pulses = state().pulses;
    pulses.removeIf([this](const QPointer<BackPulse>& p) { return !p || p == this; });
}

void BackPulse::watch(QWidget* root, platform::FrameClock* clock)
{
    // The mark keeps a second watch off the same root; with two, each tick would reach advance()
    // twice and the effect would run at double speed.
    if (!root || platform::has_mark(root, WATCH_MARK)) return;
    platform::set_mark(root, WATCH_MARK);
    new Watch(root, clock);
}

bool BackPulse::is_exit(const QAbstractButton* button)
{
    if (!button) return false;
    // 1-4: marks and names.
    if (platform::has_mark(button, SKIP_META)) return false;
    const QString name = button->objectName();
    // Tested before the accepted names, so "RefNav_Back" is refused although it ends in "Back".
    if (name.startsWith(EXCLUDED_PREFIX)) return false;
    if (NAME_EXACT.contains(name)) return true;
    for (const QString& end : NAME_ENDS)
        if (name.endsWith(end)) return true;
    // 5: the button's text, its title mark and labels two levels down.
    QStringList texts{button->text(), platform::mark(button, platform::MARK_TITLE).toString()};
    // Only the button's children and grandchildren are read here, while label_for() searches
    // labels at any depth.
    for (QObject* child : button->children()) {
        if (is_label(child)) texts << label_text(child);
        for (QObject* grandchild : child->children())
            if (is_label(grandchild)) texts << label_text(grandchild);
    }
    for (const QString& t : texts)
        if (text_is_exit(t)) return true;
    return false;
}

BackPulse* BackPulse::attach(QAbstractButton* control)
{
    if (!control) return nullptr;
    // Repeated calls return the same pulse, so callers need not check first.
    if (auto* existing = control->findChild<BackPulse*>(QString::fromLatin1(NODE_NAME),
                                                        Qt::FindDirectChildrenOnly))
        return existing;
    auto* pulse = new BackPulse(control);
    // A child added to a parent that is already on screen stays hidden until it is shown
    // explicitly.
    pulse->show();
    pulse->raise();
    return pulse;
}

// The home names and a "Resign" ending win over the texts, and the texts win over a "Leave" or
// "Exit" ending. A button named "PauseExit" with the label "Desistir" gives DESISTIR; with no
// label it gives SAIR.
QString BackPulse::label_for(const QAbstractButton* button)
{
    if (!button) return QStringLiteral("VOLTAR");
    const QString name = button->objectName();
    if (name == QLatin1String("HomeButton") || name == QLatin1String("home"))
        return QStringLiteral("INÍCIO");
    if (name.endsWith(QLatin1String("Resign"))) return QStringLiteral("DESISTIR");
    QStringList texts{button->text()};
    for (QLabel* label : labels_under(const_cast<QAbstractButton*>(button))) texts << label->text();
    for (const QString& raw : texts) {
        const QString t = raw.trimmed().toLower();
        if (t.startsWith(QLatin1String("sair"))) return QStringLiteral("SAIR");
        if (t.startsWith(QStringLiteral("início")) || t.startsWith(QLatin1String("inicio")))
            return QStringLiteral("INÍCIO");
        if (t.startsWith(QLatin1String("desistir"))) return QStringLiteral("DESISTIR");
    }
    if (name.endsWith(QLatin1String("Leave")) || name.endsWith(QLatin1String("Exit")))
        return QStringLiteral("SAIR");
    return QStringLiteral("VOLTAR");
}

RecolorParams BackPulse::recolor_material()
{
    return RecolorParams{};
}

// True means the button shows nothing of its own, so its look must come from art beneath it. This
// decides in _setup() between cutting a patch and recolouring the button.
bool BackPulse::is_painted(const QAbstractButton* button)
{
    if (!button) return false;
    // 1. Invisible by its own opacity, or its art named by a mark.
    if (own_opacity(button) < 0.05 || platform::has_mark(button, platform::MARK_ART_SRC))
        return true;
    // 3-4. Buttons whose looks are pictures or frames, by kind.
    if (const auto* art = qobject_cast<const ArtButton*>(button)) {
        const ArtButton::Look& normal = art->look(ArtButton::State::Normal);
        // Alpha below 0.05 counts as invisible: 12 of 255 (0.047) passes as empty and 13 (0.051)
        // does not. For a frame look the frame decides, not the colour.
        const bool empty_look =
            normal.kind == ArtButton::Look::Kind::Empty ||
            (normal.kind != ArtButton::Look::Kind::Frame && normal.colour.alphaF() < 0.05) ||
            (normal.kind == ArtButton::Look::Kind::Frame && normal.frame.is_empty());
        const bool no_text =
            art->text().isEmpty() || art->text_color(ArtButton::State::Normal).alphaF() < 0.05;
        return empty_look && no_text && !visible_picture_child(button);
    }
    // Compares the exact class, since a subclass may paint itself. One that declares its own
    // Q_OBJECT does not match and falls through to false.
    if (button->metaObject() == &QToolButton::staticMetaObject) {
        return button->icon().isNull() && !visible_picture_child(button);
    }
    if (button->metaObject() == &QPushButton::staticMetaObject) {
        const auto* push = static_cast<const QPushButton*>(button);
        const bool no_text = button->text().isEmpty() ||
                             button->palette().color(QPalette::ButtonText).alphaF() < 0.05;
        return push->isFlat() && no_text && !visible_picture_child(button);
    }
    // 2. Any other class draws itself.
    return false;
}

std::optional<ArtSource> BackPulse::art_source(const QAbstractButton* button)
{
    if (!button) return std::nullopt;
    // 1. The mark.
    const QVariant mark = platform::mark(button, platform::MARK_ART_SRC);
    // A mark that is present settles the matter: if it gives no valid picture and region, the
    // result is empty and the searches below are not tried.
    if (mark.isValid()) {
        ArtSource source;
        if (mark.canConvert<ArtSourceFn>() &&
            mark.metaType() == QMetaType::fromType<ArtSourceFn>()) {
            // The callable runs at each request, so a refresh() after a frame switch gets the art
            // of that moment.
            const ArtSourceFn fn = mark.value<ArtSourceFn>();
            if (fn) source = fn();
        } else if (mark.metaType() == QMetaType::fromType<ArtSource>()) {
            source = mark.value<ArtSource>();
        }
        return source.is_valid() ? std::optional<ArtSource>(source) : std::nullopt;
    }
    // 2. A RefHover child showing a region of a larger picture.
    if (auto* hover = button->findChild<PictureNode*>(QString::fromLatin1(REF_HOVER),
                                                      Qt::FindDirectChildrenOnly)) {
        if (hover->has_image() && !hover->region().isEmpty())
            return ArtSource{hover->image(), QRectF(hover->shown_region())};
    }
    // 3. The picture drawn beneath the button, walking up.
    const QRect button_rect(button->mapToGlobal(QPoint(0, 0)), button->size());
    // Global coordinates let the button be compared with pictures that have other parents. The
    // picture must cover the button's centre, not its whole rectangle.
    const QPoint centre = button_rect.center();
    const QWidget* current = button;
    while (const QWidget* parent = current->parentWidget()) {
        const QObjectList& siblings = parent->children();
        const qsizetype index = siblings.indexOf(const_cast<QWidget*>(current));
        const PictureNode* found = nullptr;
        // Siblings are stacked in list order, so walking down from the current widget meets the
        // nearest picture beneath it first.
        for (qsizetype i = index - 1; i >= 0 && !found; --i) {
            auto* node = qobject_cast<const PictureNode*>(siblings[i]);
            if (!node || !node->isVisible() || !node->has_image()) continue;
            const QRect node_rect(node->mapToGlobal(QPoint(0, 0)), node->size());
            if (node_rect.contains(centre)) found = node;
        }
        // The mapping below is a plain scale per axis, which holds only for a stretched picture.
        // With another fit the walk goes on to the next parent.
        if (found && found->fit() == PictureNode::Fit::Stretch && found->width() > 0 &&
            found->height() > 0) {
            const QPoint node_origin = found->mapToGlobal(QPoint(0, 0));
            const QRect shown = found->shown_region();
            // Example: a 400x200 node showing an 800x400 region from (100, 50) gives factors of 2.
            // A 50x20 button at (30, 10) inside it then maps to (160, 70) with size 100x40.
            const double kx = double(shown.width()) / found->width();
            const double ky = double(shown.height()) / found->height();
            const QRectF local(button_rect.topLeft() - node_origin, QSizeF(button_rect.size()));
            return ArtSource{found->image(), QRectF(shown.left() + local.left() * kx,
                                                    shown.top() + local.top() * ky,
                                                    local.width() * kx, local.height() * ky)};
        }
        // The next round looks beneath the parent, among the parent's own siblings.
        current = parent;
    }
    return std::nullopt;
}

QImage BackPulse::plate_picture(const QAbstractButton* button)
{
    if (!button) return {};
    const QMetaObject* meta = button->metaObject();
    // Looked up by name through the meta-object, so a button class can offer its plate without
    // this code knowing its type. The direct call is needed to get a return value back.
    const int index = meta->indexOfMethod("plate_texture()");
    if (index >= 0) {
        QImage image;
        meta->method(index).invoke(const_cast<QAbstractButton*>(button), Qt::DirectConnection,
                                   Q_RETURN_ARG(QImage, image));
        return image;
    }
    if (!button->icon().isNull() && qobject_cast<const QToolButton*>(button))
        return button->icon().pixmap(button->iconSize()).toImage();
    return {};
}

double BackPulse::time()
{
    return state().time;
}

void BackPulse::advance(double delta)
{
    // A negative delta is dropped, so the time never runs backwards.
    state().time += std::max(0.0, delta);
    // update() only queues a paint, so the list does not change during the loop. Pulses that are
    // unset or in mode None have nothing that moves and are left out.
    for (const QPointer<BackPulse>& pulse : state().pulses) {
        if (!pulse || !pulse->_button || !pulse->_button->isVisible()) continue;
        if (pulse->_mode == Mode::Material)
            pulse->_button->update();
        else if (pulse->_mode == Mode::Patch) {
            pulse->update();
            if (pulse->_glint) pulse->_glint->update();
        }
    }
}

QString BackPulse::mode_name() const
{
    switch (_mode) {
        case Mode::Unset:
            return {};
        case Mode::Patch:
            return QStringLiteral("patch");
        case Mode::Material:
            return QStringLiteral("material");
        case Mode::None:
            return QStringLiteral("none");
    }
    return {};
}

void BackPulse::_schedule_setup()
{
    if (!_button) return;
    // 1. Hidden buttons do no work until first shown (the Show event); others at frame end.
    if (!_button->isVisible()) return;
    // Several requests in one frame share a single timer.
    if (_setup_pending) return;
    _setup_pending = true;
    QTimer::singleShot(0, this, [this] {
        _setup_pending = false;
        // set_up_now() or refresh() may have done the work while the timer was waiting; a second
        // run would build the layers twice.
        if (_mode == Mode::Unset) _setup();
    });
}

// Skips the visibility check of _schedule_setup(), so it works on a hidden button too.
void BackPulse::set_up_now()
{
    if (_mode == Mode::Unset) _setup();
}

void BackPulse::_setup()
{
    if (!_button) return;
    // 2. The glint's phase.
    _phase = QRandomGenerator::global()->bounded(5.0);
    // Replacing the whole set drops the mask and box of an earlier setup, so the phase has to be
    // written after it.
    _params = recolor_material();
    _params.phase = _phase;
    // 3. Painted buttons: a patch cut from the art under them.
    if (is_painted(_button)) {
        const std::optional<ArtSource> source = art_source(_button);
        // A painted button whose art is not found or gives no patch ends in None. It is not
        // recoloured instead, as it draws nothing to recolour.
        _mode = (source && _setup_patch(*source)) ? Mode::Patch : Mode::None;
        update();
        return;
    }
    // 4. Buttons that draw their own art: the recolour effect.
    if (!_button->graphicsEffect()) {
        // Installing an effect deletes the one a widget already has, so this path is taken only
        // when the button has none. refresh() removes the pulse's own effect first to get here
        // again.
        _setup_material();
        return;
    }
    // 5. A button with an effect of its own is left alone.
    _mode = Mode::None;
}

// Returns false before any member is changed, so the caller can simply choose None.
bool BackPulse::_setup_patch(const ArtSource& source)
{
    const std::optional<PlatePatch::Patch> patch = PlatePatch::make(source.picture, source.region);
    if (!patch || patch->plate.isNull()) return false;
    _patch = patch->plate;
    // An empty scaled copy makes the next paint scale and prepare the new plate.
    _patch_scaled = QImage();
    _params.recolor = 0;
    _params.use_uv = true;
    _glint = new GlintLayer(patch->gold, _phase, this);
    _glint->setGeometry(rect());
    _glint->show();
    // Made after the glint and therefore stacked above it, so the sweep passes behind the door and
    // text.
    _label = new BackLabel(this);
    _label->text = label_for(_button);
    // Fractions keep the inner area right at other button sizes. A 200x80 patch with its inner
    // rectangle at (10, 8), 180x64, gives 0.05, 0.1, 0.9, 0.8.
    const QSizeF size(patch->size);
    _label->inner_frac =
        QRectF(patch->inner.x() / size.width(), patch->inner.y() / size.height(),
               patch->inner.width() / size.width(), patch->inner.height() / size.height());
    _label->setGeometry(rect());
    _label->show();
    _hide_texts();
    raise();
    return true;
}

void BackPulse::_setup_material()
{
    _params.box = QSizeF(_button->size());
    const QImage plate = plate_picture(_button);
    if (!plate.isNull()) {
        auto& masks = state().masks;
        // Copies of an image share this key until one is modified, so buttons that draw the same
        // picture share one mask. A null result is stored as well, which saves trying that picture
        // again.
        const qint64 key = plate.cacheKey();
        if (!masks.contains(key)) masks.insert(key, PlatePatch::mask(plate));
        const QImage mask = masks.value(key);
        if (!mask.isNull()) {
            _params.plate_mask = mask;
            _params.mask_size = QSizeF(plate.size());
        }
    }
    _effect = new RecolorEffect(_params, _button);
    // A kit button draws its plate as a nine-slice frame over its whole rectangle.
    if (const auto* art = qobject_cast<const ArtButton*>(_button.data())) {
        const ArtButton::Look& normal = art->look(ArtButton::State::Normal);
        // The margins fit the mask only if it was made from the very picture in the frame, which
        // the equal keys confirm.
        if (!_params.plate_mask.isNull() && normal.kind == ArtButton::Look::Kind::Frame &&
            normal.frame.image().cacheKey() == plate.cacheKey())
            _effect->set_mask_frame(normal.frame.margins());
    }
    // The button takes ownership of the effect here; the pulse keeps a plain pointer to it for
    // resizing and removal.
    _button->setGraphicsEffect(_effect);
    _mode = Mode::Material;
    _style_texts();
    const QPointer<QAbstractButton> button(_button);
    // The second pass reaches labels and fonts that were set after the setup. It is skipped if a
    // refresh has changed the mode by then.
    QTimer::singleShot(RESTYLE_MS, this, [this, button] {
        if (button && _mode == Mode::Material) _style_texts();
    });
}

void BackPulse::_style_texts()
{
    if (!_button) return;
    platform::set_mark(_button, platform::MARK_BACK_STYLE);
    const QColor fill(EXIT_FILL);
    const QColor outline(EXIT_OUTLINE);
    auto restyle_font = [](QWidget* w) {
        QFont f = w->font();
        // A font set in points reports no pixel size, so it is converted at 96 dpi: 12 pt becomes
        // 16 px.
        const int px =
            f.pixelSize() > 0 ? f.pixelSize() : int(std::lround(f.pointSizeF() * 96.0 / 72.0));
        QFont cinzel = platform::Fonts::title_font(std::max(1, px), QFont::Bold);
        w->setFont(cinzel);
        return std::max(1, px);
    };
    if (!_button->text().isEmpty()) {
        const int px = restyle_font(_button);
        if (auto* art = qobject_cast<ArtButton*>(_button.data())) {
            for (auto s : {ArtButton::State::Normal, ArtButton::State::Hover,
                           ArtButton::State::Pressed, ArtButton::State::Focus})
                art->set_text_color(s, fill);
            // The outline grows with the text but is at least 4: 40 px gives 6, and 20 px gives 4
            // instead of 3.
            art->set_outline(outline, std::max(4, int(px * 0.16)));
        } else {
            QPalette pal = _button->palette();
            pal.setColor(QPalette::ButtonText, fill);
            _button->setPalette(pal);
        }
    }
    for (QLabel* label : labels_under(_button)) {
        const int px = restyle_font(label);
        if (auto* outlined = qobject_cast<OutlineLabel*>(label)) {
            outlined->set_color(fill);
            outlined->set_outline(outline, std::max(4, int(px * 0.16)));
        } else {
            // Plain labels take their colour from WindowText, whereas buttons use ButtonText.
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, fill);
            label->setPalette(pal);
        }
    }
    _button->update();
}

// The texts are made invisible, not cleared, because is_exit() and label_for() still read them,
// the latter again on each patch refresh. BackLabel is not a QLabel, so this search leaves it
// visible.
void BackPulse::_hide_texts()
{
    if (!_button) return;
    for (QLabel* label : labels_under(_button)) {
        auto* effect = new QGraphicsOpacityEffect(label);
        effect->setOpacity(0.0);
        label->setGraphicsEffect(effect);
    }
    if (_button->text().isEmpty()) return;
    if (auto* art = qobject_cast<ArtButton*>(_button.data())) {
        for (auto s : {ArtButton::State::Normal, ArtButton::State::Hover, ArtButton::State::Pressed,
                       ArtButton::State::Focus})
            art->set_text_color(s, Qt::transparent);
        art->set_outline(Qt::transparent, 0);
    } else {
        QPalette pal = _button->palette();
        pal.setColor(QPalette::ButtonText, Qt::transparent);
        _button->setPalette(pal);
    }
}

// Also works while the button is hidden, since it calls _setup() directly. The old layers must go
// first, or new ones would be stacked on top of them.
void BackPulse::refresh()
{
    // 1. Take the effect back off the button.
    if (_mode == Mode::Material && _button && _button->graphicsEffect() == _effect)
        _button->setGraphicsEffect(nullptr);  // deletes it
    // The effect was deleted by the button, so the pointer must not survive for _follow_button()
    // to use.
    _effect = nullptr;
    // 2. Forget what was applied.
    _mode = Mode::Unset;
    _patch = QImage();
    _patch_scaled = QImage();
    // Deleted at once, not later, so the old glint is gone before setup creates its successor.
    delete _glint;
    _glint = nullptr;
    delete _label;
    _label = nullptr;
    // 3. Set up again at once.
    _setup();
    update();
}

void BackPulse::_follow_button()
{
    if (!_button) return;
    // The pulse is resized first because the layers below take their size from its rect(). The
    // scaled plate is not touched here; paintEvent() notices the new size.
    setGeometry(_button->rect());
    if (_glint) _glint->setGeometry(rect());
    if (_label) _label->setGeometry(rect());
    if (_effect) _effect->set_box(QSizeF(_button->size()));
    raise();
}

bool BackPulse::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _button) {
        switch (event->type()) {
            case QEvent::Resize:
                _follow_button();
                break;
            case QEvent::Show:
                // The first showing starts the setup that was put off for a hidden button. Later
                // showings find the mode set and do nothing.
                if (_mode == Mode::Unset) _schedule_setup();
                break;
            // Raising only reorders the children and adds none, so it does not trigger this case
            // again.
            case QEvent::ChildAdded:
                // Keep the pulse above children added later.
                QTimer::singleShot(0, this, [this] { raise(); });
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BackPulse::paintEvent(QPaintEvent*)
{
    if (_mode != Mode::Patch || _patch.isNull() || !_button || !_button->isEnabled()) return;
    // Scaling and preparing are done only when the size changes or the plate was reset; each frame
    // then runs just the finishing step with the current time.
    if (_patch_scaled.size() != size()) {
        _patch_scaled = _patch.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        _patch_prepared = RecolorShader::prepare(_patch_scaled, _params);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, RecolorShader::finish(_patch_prepared, _params, time()));
}

}  // namespace ui_kit
