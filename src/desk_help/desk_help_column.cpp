/*
 * Builds the help column's buttons for the caller to place, wiring each to the shared address
 * source when one is given.
 */
#include "desk_help/desk_help_column.h"

#include <QUrl>

#include "ui_kit/app_download_button.h"
#include "ui_kit/whatsapp_button.h"

namespace desk_help {

QList<DeskHelpColumn::Placed> DeskHelpColumn::build(QWidget* parent, bool app_download,
                                                    std::function<Addresses()> addresses)
{
    auto* whatsapp = new ui_kit::WhatsAppButton(parent);
    // The lambda keeps its own copy of `addresses`, because clicks come long after this call's
    // parameter is gone. An empty function is not wired, as calling it would throw.
    if (addresses)
        whatsapp->set_address_source([addresses] {
            const Addresses a = addresses();
            return ui_kit::WhatsAppButton::url(a.whatsapp_number, a.whatsapp_message);
        });
    QList<Placed> out{{whatsapp, WHATSAPP}};
    if (!app_download) return out;
    auto* download = new ui_kit::AppDownloadButton(parent);
    if (addresses)
        download->set_address_source([addresses] { return QUrl(addresses().app_download_url); });
    out.append({download, APP_DOWNLOAD});
    return out;
}

bool DeskHelpColumn::app_download_wanted(const QStringList& user_args, ui_kit::PlatformTags tags)
{
    return ui_kit::AppDownloadButton::should_show(user_args, tags, nullptr);
}

}  // namespace desk_help
