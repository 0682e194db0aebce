#pragma once

#include <QStringList>

#include "ui_kit/outbound_button.h"
#include "ui_kit/platform_tags.h"

namespace ui_kit {
class PageBridge;
}

namespace ui_kit {

// "BAIXAR O APP": a banner button that opens the app download page. Shown only in browsers
// that are not on iOS, or in any build started with "--app-banner-test".
class AppDownloadButton : public OutboundButton {
    Q_OBJECT

public:
    static inline constexpr char NODE_NAME[] = "AppDownloadButton";
    static inline constexpr char BANNER_TEST_ARG[] = "--app-banner-test";
    // The app download page on the web game's host (a deployment value), path "/app/".
    static inline constexpr char DOWNLOAD_URL[] = "https://rivoru.veldor.com.br/app/";

    explicit AppDownloadButton(QWidget* parent = nullptr);

    // Whether to create the button. It asks the page once, so the caller (the home hub)
    // computes it once per run and keeps the answer. `page` may be null.
    static bool should_show(const QStringList& user_args, ui_kit::PlatformTags tags,
                            ui_kit::PageBridge* page);

    QUrl address() const override;

protected:
    void _paint_badge(QPainter& painter, double r, double h) const override;
};

}  // namespace ui_kit
