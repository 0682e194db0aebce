/*
 * Keeps the open state of a card form and turns the page's callbacks into signals. The opening,
 * answering and closing methods are virtual, and page_event() calls them, so a subclass that
 * drives a real page gets the same event handling. In this class open() never sets the state,
 * because available() is false.
 */
#include "monetization/card_form_web.h"

#include <QJsonDocument>
#include <QWidget>

namespace monetization {

CardFormWeb::CardFormWeb(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

CardFormWeb::~CardFormWeb()
{
    // Leaving the tree closes the form; a subclass has already closed its own by now.
    _open = false;
}

bool CardFormWeb::available()
{
    // No page to mount the provider's form in outside the browser build.
    return false;
}

void CardFormWeb::release_game_focus(QWidget* viewport)
{
    if (!viewport) return;
    // The focus child is cleared rather than the viewport, since that child is what holds the
    // keyboard; there may be none.
    if (QWidget* focused = viewport->focusWidget()) focused->clearFocus();
}

QJsonObject CardFormWeb::config(const QString& public_key, int amount_cents, const QString& email,
                                const QString& title, const QString& price, bool club)
{
    // The amount goes out in whole currency units: 1990 cents become 19.9.
    return {{QStringLiteral("pk"), public_key},
            {QStringLiteral("amount"), amount_cents / 100.0},
            {QStringLiteral("email"), email},
            {QStringLiteral("title"), title},
            {QStringLiteral("price"), price},
            {QStringLiteral("sdk"), QStringLiteral("https://sdk.mercadopago.com/js/v2")},
            {QStringLiteral("club"), club}};
}

void CardFormWeb::open(const QString&, int, const QString&, const QString&, const QString&, bool)
{
    if (!available()) return;
    _open = true;
}

void CardFormWeb::resolve_ok()
{
}

void CardFormWeb::resolve_reject(const QString& message)
{
    show_message(message, QStringLiteral("error"));
}

void CardFormWeb::show_message(const QString&, const QString&)
{
}

void CardFormWeb::close()
{
    if (!_open) return;
    _open = false;
}

void CardFormWeb::page_event(const QString& kind, const QString& value)
{
    // Text that is not JSON gives a null document, which the kinds that ignore doc never notice.
    const QJsonDocument doc = QJsonDocument::fromJson(value.toUtf8());
    if (kind == u"ready") {
        emit form_ready();
    } else if (kind == u"submit") {
        // Unreadable data leave the form open with an error line, so the user can try again.
        if (doc.isObject())
            emit submitted(doc.object());
        else
            resolve_reject(QString::fromUtf8(READ_FAILED));
    } else if (kind == u"error") {
        if (!doc.isObject()) return;
        const QJsonObject err = doc.object();
        // Only a critical error ends the form; others are dropped here. close() runs before the
        // signal, so a directly connected slot finds is_open() false.
        if (err.value(QStringLiteral("type")).toString() != u"critical") return;
        close();
        emit failed(err.contains(QStringLiteral("cause"))
                        ? err.value(QStringLiteral("cause")).toString()
                        : QStringLiteral("critical"));
    } else if (kind == u"close") {
        close();
        emit closed();
    } else if (kind == u"load_failed") {
        close();
        emit failed(value);
    }
}

}  // namespace monetization
