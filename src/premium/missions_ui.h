#pragma once

#include "premium/crowns_ui.h"

namespace premium {

// The missions panel, titled "MISSÕES DO DIA": today's missions with their bars, the day's cap
// on match crowns and how missions work, with a way to the crowns panel.
class MissionsUi : public CrownsUi {
    Q_OBJECT

public:
    inline static constexpr char TITLE[] = "MISSÕES DO DIA";

    explicit MissionsUi(QWidget* parent);
    void show_missions();

    // The first line of how missions work, with the time until they change when known.
    static QString reset_line(int resets_in_s);

protected:
    QString _title() const override { return QString::fromUtf8(TITLE); }
    QString _content_name() const override { return QStringLiteral("MissionsContent"); }
    void _fill(QVBoxLayout* content, const CrownsView& state, bool logged_in) override;
};

}  // namespace premium
