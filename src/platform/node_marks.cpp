/*
 * Keeps marks as prefixed dynamic properties; has_mark and clear_mark go through mark and
 * set_mark, which hold the null checks.
 */
#include "platform/node_marks.h"

#include <QByteArray>

namespace platform {

namespace {

QByteArray property_name(const char* name)
{
    return QByteArrayLiteral("mark_") + name;
}

}  // namespace

void set_mark(QObject* object, const char* name, const QVariant& value)
{
    if (!object || !name) return;
    // setProperty with an invalid value removes a dynamic property.
    object->setProperty(property_name(name).constData(), value);
}

QVariant mark(const QObject* object, const char* name)
{
    if (!object || !name) return {};
    return object->property(property_name(name).constData());
}

bool has_mark(const QObject* object, const char* name)
{
    // Tests presence, not truth: a mark set to false is still valid, so this stays true until the
    // mark is removed.
    return mark(object, name).isValid();
}

void clear_mark(QObject* object, const char* name)
{
    set_mark(object, name, QVariant());
}

}  // namespace platform
