#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the program's console lines (qInfo and the rest) while it lives, passing each on
// to the handler that was there before. One at a time.
namespace test_support {

class ConsoleLines {
public:
    ConsoleLines()
    {
        slot() = this;
        _previous = qInstallMessageHandler(&ConsoleLines::handle);
    }
    ~ConsoleLines()
    {
        qInstallMessageHandler(_previous);
        slot() = nullptr;
    }
    ConsoleLines(const ConsoleLines&) = delete;
    ConsoleLines& operator=(const ConsoleLines&) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&_mutex);
        return _lines;
    }
    // The lines that start with `prefix`.
    QStringList starting(const QString& prefix) const
    {
        QStringList out;
        for (const QString& l : lines())
            if (l.startsWith(prefix)) out << l;
        return out;
    }

private:
    static ConsoleLines*& slot()
    {
        static ConsoleLines* current = nullptr;
        return current;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (ConsoleLines* c = slot()) {
            {
                QMutexLocker lock(&c->_mutex);
                c->_lines << text;
            }
            if (c->_previous) c->_previous(type, context, text);
        }
    }

    mutable QMutex _mutex;
    QStringList _lines;
    QtMessageHandler _previous = nullptr;
};

}  // namespace test_support
