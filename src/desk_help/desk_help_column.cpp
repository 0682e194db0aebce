#include "desk_help/desk_help_column.h"

#include "ui_kit/app_download_button.h"
#include "ui_kit/whatsapp_button.h"

namespace desk_help {

QList<DeskHelpColumn::Placed> DeskHelpColumn::build(QWidget* parent, bool app_download)
{
    QList<Placed> out{{new ui_kit::WhatsAppButton(parent), WHATSAPP}};
    if (app_download) out.append({new ui_kit::AppDownloadButton(parent), APP_DOWNLOAD});
    return out;
}

bool DeskHelpColumn::app_download_wanted(const QStringList& user_args, ui_kit::PlatformTags tags)
{
    return ui_kit::AppDownloadButton::should_show(user_args, tags, nullptr);
}

}  // namespace desk_help
