/*
 * Applies property and style changes to controls and keeps what each had before its first change.
 * A change is identified by a text key, which _keys maps to an index in _entries; when the key is
 * already there, only the new value is written. restore() walks the entries backwards and puts
 * values back through the same write() and set_override() that applied them, or removes an
 * override that did not exist before. The two containers grow together and are emptied together,
 * so the indexes stay right.
 */
#include "ranked/style_record.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLayout>
#include <QMetaEnum>
#include <QPalette>
#include <QWidget>

namespace ranked {

namespace {

// The ghost state lives on the widget itself as a dynamic property, so read() and the filter need
// no access to a record.
constexpr char GHOST_MARK[] = "_style_record_ghost";

// Eats the paint events of ghosted controls: the picture under them shows, input still lands.
class GhostFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true ends the event here, before the widget's own paint code; other events
        // pass on.
        if (event->type() == QEvent::Paint && watched->property(GHOST_MARK).toBool()) return true;
        return false;
    }
};

// One filter serves every ghosted widget, because it keeps no state of its own.
GhostFilter* ghost_filter()
{
    static GhostFilter* filter = new GhostFilter;
    return filter;
}

// The "visible" property of an object at 5f10 gives "5f10|visible|"; its WindowText colour
// override gives "5f10|ov:3|WindowText".
QString key_of(const QObject* o, const QByteArray& a, const QString& b = {})
{
    return QString::number(quintptr(o), 16) + QLatin1Char('|') + QString::fromLatin1(a) +
           QLatin1Char('|') + b;
}

QPalette::ColorRole role_of(const QString& name)
{
    const QMetaEnum e = QMetaEnum::fromType<QPalette::ColorRole>();
    bool ok = false;
    const int v = e.keyToValue(name.toLatin1().constData(), &ok);
    // A name that is no palette role falls back to WindowText.
    return ok ? QPalette::ColorRole(v) : QPalette::WindowText;
}

// Where a widget sits in its parent's layouts: the layout and the index there.
bool find_slot(QLayout* layout, QWidget* w, QLayout** found, int* index)
{
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            *found = layout;
            *index = i;
            return true;
        }
        // Nested layouts are searched depth first, and the index counts within the layout that
        // directly holds the widget, not within the outermost one.
        if (item->layout() && find_slot(item->layout(), w, found, index)) return true;
    }
    return false;
}

}  // namespace

QVariant StyleRecord::read(QObject* object, const char* property)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (w && qstrcmp(property, "visible") == 0) return !w->isHidden();
    if (w && qstrcmp(property, "ghost") == 0) return w->property(GHOST_MARK).toBool();
    if (w && qstrcmp(property, "host") == 0)
        return QVariant::fromValue<QObject*>(w->parentWidget());
    return object->property(property);
}

void StyleRecord::write(QObject* object, const char* property, const QVariant& value)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (w && qstrcmp(property, "visible") == 0) {
        w->setVisible(value.toBool());
        return;
    }
    if (w && qstrcmp(property, "ghost") == 0) {
        const bool on = value.toBool();
        if (on == w->property(GHOST_MARK).toBool()) return;
        // Setting an invalid QVariant removes a dynamic property, so an unghosted widget keeps no
        // trace of the mark.
        w->setProperty(GHOST_MARK, on ? QVariant(true) : QVariant());
        if (on) w->installEventFilter(ghost_filter());
        else w->removeEventFilter(ghost_filter());
        w->update();
        return;
    }
    if (w && qstrcmp(property, "host") == 0) {
        auto* host = qobject_cast<QWidget*>(value.value<QObject*>());
        if (!host || w->parentWidget() == host) return;
        // setParent() hides a widget, so its own hidden state is read before the move and set
        // again after it.
        const bool hidden = w->isHidden();
        w->setParent(host);
        w->setVisible(!hidden);
        w->raise();
        return;
    }
    object->setProperty(property, value);
}

bool StyleRecord::has(QObject* object, const char* property) const
{
    return _keys.contains(key_of(object, property));
}

void StyleRecord::rec(QObject* object, const char* property, const QVariant& value)
{
    if (!object) return;
    const QString key = key_of(object, property);
    // Only the first change of a key stores an entry; later ones must not replace the original
    // value with one that was itself applied here.
    if (!_keys.contains(key)) {
        Entry e;
        e.object = object;
        e.property = property;
        e.value = read(object, property);
        // The slot has to be looked up before write() below, because moving the widget to another
        // parent takes it out of its layout.
        if (qstrcmp(property, "host") == 0) {
            if (auto* w = qobject_cast<QWidget*>(object); w && w->parentWidget()) {
                e.old_parent = w->parentWidget();
                QLayout* layout = nullptr;
                int index = -1;
                if (find_slot(w->parentWidget()->layout(), w, &layout, &index)) {
                    e.layout = layout;
                    e.layout_index = index;
                }
            }
        }
        // The size before the append is the index the new entry will get.
        _keys.insert(key, int(_entries.size()));
        _entries.append(e);
    }
    write(object, property, value);
}

bool StyleRecord::has_override(QWidget* w, Kind kind, const QString& name, QVariant* value)
{
    // The value is filled in even when the answer is false; the answer tells whether it was the
    // widget's own or merely inherited.
    switch (kind) {
    case Kind::Style:
        *value = w->styleSheet();
        return !w->styleSheet().isEmpty();
    case Kind::Font:
        *value = w->font();
        return w->testAttribute(Qt::WA_SetFont);
    case Kind::Size:
        *value = w->font().pixelSize();
        // A widget with its own bold font but an inherited size answers false here, though it has
        // a font of its own.
        return w->testAttribute(Qt::WA_SetFont) &&
               (w->font().resolveMask() & QFont::SizeResolved);
    case Kind::Color: {
        const QPalette::ColorRole role = role_of(name);
        *value = w->palette().color(role);
        return w->testAttribute(Qt::WA_SetPalette) &&
               w->palette().isBrushSet(QPalette::Active, role);
    }
    case Kind::Const: {
        const QByteArray prop = name.toLatin1();
        *value = w->property(prop.constData());
        return value->isValid();
    }
    }
    return false;
}

void StyleRecord::set_override(QWidget* w, Kind kind, const QString& name, const QVariant& value)
{
    switch (kind) {
    case Kind::Style:
        // Setting a style sheet makes Qt style the widget again, so an equal one is skipped.
        if (w->styleSheet() != value.toString()) w->setStyleSheet(value.toString());
        return;
    case Kind::Font:
        w->setFont(value.value<QFont>());
        return;
    case Kind::Size: {
        QFont f = w->font();
        // QFont takes only sizes above zero: 12.6 becomes 13, and 0 becomes 1.
        const int px = std::max(1, qRound(value.toDouble()));
        // An equal size that is merely inherited is still set, so that it stays when the parent's
        // font changes.
        if (f.pixelSize() == px && (f.resolveMask() & QFont::SizeResolved)) return;
        f.setPixelSize(px);
        w->setFont(f);
        return;
    }
    case Kind::Color: {
        QPalette pal = w->palette();
        pal.setColor(role_of(name), value.value<QColor>());
        w->setPalette(pal);
        return;
    }
    case Kind::Const:
        w->setProperty(name.toLatin1().constData(), qRound(value.toDouble()));
        return;
    }
}

void StyleRecord::remove_override(QWidget* w, Kind kind, const QString& name)
{
    switch (kind) {
    case Kind::Style:
        w->setStyleSheet(QString());
        return;
    case Kind::Font:
        // A default font has no attribute of its own set, so the widget inherits its whole font
        // again.
        w->setFont(QFont());
        return;
    case Kind::Size: {
        QFont f = w->font();
        // Only the size goes back to inheriting; an own family or weight stays.
        f.setResolveMask(f.resolveMask() & ~QFont::SizeResolved);
        w->setFont(f);
        return;
    }
    case Kind::Color: {
        // A palette with every own brush but this role's.
        const QPalette::ColorRole gone = role_of(name);
        const QPalette old = w->palette();
        QPalette fresh;
        // With an empty mask, each setBrush() below marks just that brush as the widget's own. The
        // role left out stays unmarked and is inherited again.
        fresh.setResolveMask(0);
        for (int g = 0; g < int(QPalette::NColorGroups); ++g) {
            for (int r = 0; r < int(QPalette::NColorRoles); ++r) {
                const auto group = QPalette::ColorGroup(g);
                const auto role = QPalette::ColorRole(r);
                if (role == gone || !old.isBrushSet(group, role)) continue;
                fresh.setBrush(group, role, old.brush(group, role));
            }
        }
        w->setPalette(fresh);
        return;
    }
    case Kind::Const:
        w->setProperty(name.toLatin1().constData(), QVariant());
        return;
    }
}

void StyleRecord::ov(QWidget* control, Kind kind, const QString& name, const QVariant& value)
{
    if (!control) return;
    // The kind is part of the key, so a font and a font size on the same control are recorded
    // separately.
    const QString key = key_of(control, "ov:" + QByteArray::number(int(kind)), name);
    if (!_keys.contains(key)) {
        Entry e;
        e.object = control;
        e.style = true;
        e.kind = kind;
        e.name = name;
        e.had = has_override(control, kind, name, &e.value);
        _keys.insert(key, int(_entries.size()));
        _entries.append(e);
    }
    set_override(control, kind, name, value);
}

// Changes nothing itself: the caller sets the field. The "fn:" prefix keeps the key apart from a
// property of the same name.
void StyleRecord::undo(QObject* owner, const char* name, std::function<void()> undo)
{
    if (!owner) return;
    const QString key = key_of(owner, QByteArray("fn:") + name);
    if (_keys.contains(key)) return;
    Entry e;
    e.object = owner;
    e.property = QByteArray("fn:") + name;
    e.undo = std::move(undo);
    _keys.insert(key, int(_entries.size()));
    _entries.append(e);
}

void StyleRecord::restore_host(const Entry& e)
{
    auto* w = qobject_cast<QWidget*>(e.object.data());
    // With the old parent gone, or none recorded, the widget stays where it is.
    if (!w || !e.old_parent) return;
    const bool hidden = w->isHidden();
    if (w->parentWidget() != e.old_parent) w->setParent(e.old_parent);
    if (auto* box = qobject_cast<QBoxLayout*>(e.layout.data())) {
        // The layout may have shrunk since: index 4 in a layout that now holds 2 items becomes 2,
        // the end.
        box->insertWidget(std::min(e.layout_index, box->count()), w);
    } else if (auto* layout = qobject_cast<QLayout*>(e.layout.data())) {
        layout->addWidget(w);
    }
    w->setVisible(!hidden);
}

// Suppose a font was overridden and then its size. The size entry holds the size of the new font,
// so it is put back first, and the font entry then brings back the original font with its own
// size.
void StyleRecord::restore()
{
    // Newest first, so a value changed twice through different keys ends at its oldest.
    for (qsizetype i = _entries.size() - 1; i >= 0; --i) {
        const Entry& e = _entries[i];
        if (!e.object) continue;
        if (e.style) {
            auto* w = qobject_cast<QWidget*>(e.object.data());
            if (!w) continue;
            // A value that was only inherited is removed rather than set, so the control follows
            // its parent again.
            if (e.had) set_override(w, e.kind, e.name, e.value);
            else remove_override(w, e.kind, e.name);
        } else if (e.undo) {
            e.undo();
        } else if (e.property == "host") {
            restore_host(e);
        } else {
            write(e.object, e.property.constData(), e.value);
        }
    }
    // After this the next change of a control counts as its first and is recorded anew.
    _entries.clear();
    _keys.clear();
}

}  // namespace ranked
