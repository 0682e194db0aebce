#pragma once

#include <QJsonObject>
#include <QString>

namespace telemetry {

// The page tracker of the browser build: the object the page installs as its global
// `__veldorT`. This base class is the native stand-in (no page): every call does nothing and
// `ids` has no answer. A browser build and the tests override it. An implementation swallows
// every error of the page, so a broken page script never reaches the caller.
class PageTracker {
public:
    virtual ~PageTracker() = default;

    // One tracking record as JSON text (`__veldorT.push`).
    virtual void push(const QString& record_json) { (void)record_json; }
    // The page finished loading the program (`__veldorT.done()`).
    virtual void done() {}
    // An advert pixel event (`__veldorT.px(name, params, standard)`).
    virtual void px(const QString& name, const QJsonObject& params, bool standard)
    {
        (void)name;
        (void)params;
        (void)standard;
    }
    // `sid` and `vid` as the page tracker holds them (missing members when it has none).
    virtual QJsonObject ids() { return {}; }
};

}  // namespace telemetry
