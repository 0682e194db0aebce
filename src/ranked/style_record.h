#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace ranked {

// Reversible restyling of controls that belong to someone else: the first value of every
// property or style override changed through `rec` and `ov` is recorded, and `restore` puts
// them all back, so applying a skin any number of times and then restoring returns each
// control to the state before the first application. Entries of freed objects are skipped.
//
// Besides real properties, `rec` knows three on widgets: "visible" (shown unless hidden
// itself, independent of its parents), "ghost" (true paints nothing while the control still
// takes the pointer) and "host" (a QWidget* to move the control onto; restore puts it back in
// its old parent and layout slot).
class StyleRecord {
public:
    // The override kinds: a box style (the style sheet), the font, a font size in pixels, a
    // palette colour (name: a QPalette role such as "WindowText"), a whole-number constant
    // (name: a dynamic property).
    enum class Kind { Style, Font, Size, Color, Const };

    StyleRecord() = default;
    StyleRecord(const StyleRecord&) = delete;
    StyleRecord& operator=(const StyleRecord&) = delete;

    void rec(QObject* object, const char* property, const QVariant& value);
    void ov(QWidget* control, Kind kind, const QString& name, const QVariant& value);
    // For a plain field of `owner` (not a property): the first call for (owner, name) keeps
    // `undo`, which restore runs while the owner lives.
    void undo(QObject* owner, const char* name, std::function<void()> undo);
    void restore();

    int size() const { return int(_entries.size()); }
    bool empty() const { return _entries.isEmpty(); }
    bool has(QObject* object, const char* property) const;

    // The pseudo and real property reads the record uses, for checks.
    static QVariant read(QObject* object, const char* property);

private:
    struct Entry {
        QPointer<QObject> object;
        QByteArray property;  // property entries
        Kind kind = Kind::Style;
        QString name;         // style entries
        bool style = false;
        bool had = false;
        QVariant value;
        // "host": where the control lived.
        QPointer<QWidget> old_parent;
        int layout_index = -1;
        QPointer<QObject> layout;
        std::function<void()> undo;
    };
    static void write(QObject* object, const char* property, const QVariant& value);
    static bool has_override(QWidget* w, Kind kind, const QString& name, QVariant* value);
    static void set_override(QWidget* w, Kind kind, const QString& name, const QVariant& value);
    static void remove_override(QWidget* w, Kind kind, const QString& name);
    static void restore_host(const Entry& e);

    QList<Entry> _entries;
    QHash<QString, int> _keys;
};

}  // namespace ranked
