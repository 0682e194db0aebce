#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

#include "ui_kit/platform_tags.h"

class QWidget;

namespace desk_help {

// The desk home's help column, in the desk design's units: the WhatsApp button 8 units under
// the pass card (which ends at 273) and, when the app download test allows, the app download
// button 6 units under it, as wide and 44 high.
struct DeskHelpColumn {
    static constexpr QRectF WHATSAPP{30, 281, 314, 50};
    static constexpr QRectF APP_DOWNLOAD{30, 337, 314, 44};

    struct Placed {
        QWidget* button = nullptr;
        QRectF design;
    };

    // Where the buttons lead; read at each click, so settings given later still count.
    struct Addresses {
        QString whatsapp_number;
        QString whatsapp_message;
        QString app_download_url;
    };

    // The buttons made as children of `parent`, with where each goes; the caller places them.
    // Without `addresses` they keep the buttons' own.
    static QList<Placed> build(QWidget* parent, bool app_download,
                               std::function<Addresses()> addresses = {});
    // The app download test for the run's user arguments (no page bridge on the desktop).
    static bool app_download_wanted(const QStringList& user_args, ui_kit::PlatformTags tags);
};

}  // namespace desk_help
