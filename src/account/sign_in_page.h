#pragma once

#include <QString>

namespace account {

// The browser page, as the web Google sign-in sees it: the page address, its history entry,
// navigation, the two browser storages, the user agent and the clipboard. The base class is
// the native build, where there is no page: every answer is empty and every request does
// nothing. The browser build and tests override it.
class SignInPage {
public:
    virtual ~SignInPage() = default;

    // "https://host:port", the path ("/jogo/"), the query without "?" and the hash without "#".
    virtual QString origin() const { return {}; }
    virtual QString path() const { return {}; }
    virtual QString query() const { return {}; }
    virtual QString hash() const { return {}; }
    // Replaces the current history entry (the address shown) without loading anything.
    virtual void replace_history(const QString& address) { (void)address; }
    // Sends the whole page to another address.
    virtual void navigate(const QString& address) { (void)address; }

    virtual QString session_get(const QString& key) const
    {
        (void)key;
        return {};
    }
    virtual void session_set(const QString& key, const QString& value)
    {
        (void)key;
        (void)value;
    }
    virtual void session_remove(const QString& key) { (void)key; }
    virtual QString local_get(const QString& key) const
    {
        (void)key;
        return {};
    }
    virtual void local_set(const QString& key, const QString& value)
    {
        (void)key;
        (void)value;
    }

    virtual QString user_agent() const { return {}; }
    // The browser's clipboard interface; errors are the page's.
    virtual void clipboard_write(const QString& text) { (void)text; }
};

}  // namespace account
