/*
 * Routes reports to one of two trackers through state shared by the whole process. Records built
 * by `screen`, `click`, `login` and the match calls go through `push`, which picks the app tracker
 * on a native tracking platform and otherwise the page tracker. Pixels take their own path and
 * reach the page tracker alone. With no tracker in place a call drops its data without an error,
 * so trackers have to be set before the first report that matters.
 */
#include "telemetry/web_track.h"

#include <QJsonDocument>
#include <QPointer>

#include "telemetry/app_track.h"

namespace telemetry {

namespace {

// The app tracker is watched, not owned, and reads as null once deleted; the page tracker is kept
// alive here by shared ownership.
struct Site {
    bool web = false;
    std::shared_ptr<PageTracker> page;
    QPointer<AppTrack> app;
    int loaded = 0;
    int match_end = 0;
};

Site& site()
{
    static Site s;
    return s;
}

bool native_tracking()
{
    return !AppTrack::platform().isEmpty();
}

// A tracker handed in with `web` false is stored but not used.
PageTracker* page()
{
    return site().web ? site().page.get() : nullptr;
}

}  // namespace

void WebTrack::set_web(bool web, std::shared_ptr<PageTracker> tracker)
{
    site().web = web;
    site().page = std::move(tracker);
}

bool WebTrack::site_tracking()
{
    return site().web || native_tracking();
}

void WebTrack::set_app_track(AppTrack* track)
{
    site().app = track;
}

void WebTrack::push(const QJsonObject& record)
{
    // The native platform wins even when `web` is set; without an app tracker the record is
    // dropped rather than passed to the page.
    if (native_tracking()) {
        if (AppTrack* track = site().app.data()) track->push(record);
    } else if (PageTracker* p = page()) {
        p->push(QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
    }
}

void WebTrack::screen(const QString& label)
{
    push({{QStringLiteral("k"), QStringLiteral("screen")}, {QStringLiteral("n"), label}});
}

void WebTrack::click(const QString& label, const QString& node_id, const QString& screen_label)
{
    // A label of 75 characters is cut to its first 60; the other fields go whole.
    push({{QStringLiteral("k"), QStringLiteral("click")},
          {QStringLiteral("n"), label.left(LABEL_MAX)},
          {QStringLiteral("id"), node_id},
          {QStringLiteral("s"), screen_label}});
}

void WebTrack::login(const QString& method, const QString& result, const QString& code)
{
    push({{QStringLiteral("k"), QStringLiteral("login")},
          {QStringLiteral("n"), method},
          {QStringLiteral("r"), result},
          {QStringLiteral("c"), code.left(CODE_MAX)}});
}

void WebTrack::match_start(const QString& mode, const QString& bot)
{
    push({{QStringLiteral("k"), QStringLiteral("match")},
          {QStringLiteral("n"), QStringLiteral("start")},
          {QStringLiteral("m"), mode},
          {QStringLiteral("b"), bot}});
    pixel(QStringLiteral("PrimeiraPartida"), {{QStringLiteral("modo"), mode}});
}

void WebTrack::match_end(const QString& mode, const QString& result, const QString& bot)
{
    // Counted before sending, so the count grows even when no tracker takes the record.
    ++site().match_end;
    push({{QStringLiteral("k"), QStringLiteral("match")},
          {QStringLiteral("n"), QStringLiteral("end")},
          {QStringLiteral("m"), mode},
          {QStringLiteral("r"), result},
          {QStringLiteral("b"), bot}});
    pixel(QStringLiteral("PartidaConcluida"),
          {{QStringLiteral("modo"), mode}, {QStringLiteral("resultado"), result}});
}

void WebTrack::loaded()
{
    ++site().loaded;
    if (native_tracking()) {
        if (AppTrack* track = site().app.data()) track->done();
    } else if (PageTracker* p = page()) {
        p->done();
    }
}

void WebTrack::pixel(const QString& name, const QJsonObject& params, bool standard)
{
    if (PageTracker* p = page()) p->px(name, params, standard);
}

QJsonObject WebTrack::ids()
{
    if (native_tracking()) {
        AppTrack* track = site().app.data();
        return track ? track->ids() : QJsonObject();
    }
    if (PageTracker* p = page()) {
        const QJsonObject got = p->ids();
        const QString sid = got.value(QStringLiteral("sid")).toString();
        // Without a `sid` the result is empty, even when the page gave a `vid`; other keys of the
        // page's answer are left out.
        if (sid.isEmpty()) return {};
        return {{QStringLiteral("sid"), sid},
                {QStringLiteral("vid"), got.value(QStringLiteral("vid")).toString()}};
    }
    return {};
}

int WebTrack::loaded_calls()
{
    return site().loaded;
}

int WebTrack::match_end_calls()
{
    return site().match_end;
}

}  // namespace telemetry
