/*
 * Recording doubles for the telemetry tests: one keeps what would go to the web page, the other
 * what would go to the game server.
 */
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "account/account_service.h"
#include "telemetry/page_tracker.h"

// The page tracker as a list of what it was handed.
struct FakePageTracker : telemetry::PageTracker {
    QList<QJsonObject> pushed;
    QStringList pixels;
    int done_calls = 0;
    QJsonObject page_ids;

    void push(const QString& json) override
    {
        // Text that is not a JSON object is kept as an empty object, so the number of pushes stays
        // right.
        pushed << QJsonDocument::fromJson(json.toUtf8()).object();
    }
    void done() override { ++done_calls; }
    void px(const QString& name, const QJsonObject& params, bool standard) override
    {
        // Gives one comparable line per pixel, such as "CompleteRegistration {} std".
        pixels << name + QLatin1Char(' ') +
                      QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact)) +
                      (standard ? QStringLiteral(" std") : QString());
    }
    QJsonObject ids() override { return page_ids; }
};

// An account service whose link is a switch and whose sends are kept.
struct FakeAccount : account::AccountService {
    QList<QJsonObject> sent;
    bool accept = true;

    void set_ready(bool server, bool guest = false)
    {
        // Sets the base class's link flags directly; set_ready(false) drops both kinds of link.
        _server_ready = server;
        _guest_ready = guest;
    }
    bool send_server(const QJsonObject& msg) override
    {
        // A refused message is not kept, so sent lists accepted messages only.
        if (!accept) return false;
        sent << msg;
        return true;
    }
    QStringList types() const
    {
        QStringList out;
        for (const QJsonObject& m : sent) out << m.value(QStringLiteral("type")).toString();
        return out;
    }
};
