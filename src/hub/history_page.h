#pragma once

#include <QHash>
#include <QList>

#include "hub/art_page.h"
#include "hub/history_rows.h"

class QScrollArea;
class QScrollBar;

namespace ui_kit {
class ArtButton;
}

namespace hub {

class HomeHost;

// HISTÓRICO DE PARTIDAS (page "history", node `HistoryPage`): the painted page "hist_bg" with
// seven filter tabs, the rows of the finished games newest first under an art scrollbar, and
// the way back. Chess rows open the analysis, or the stored report when there is one. The
// rows are rebuilt from the match history at every opening and every tab press.
class HistoryPage : public ArtPage {
    Q_OBJECT

public:
    // `links`: what the page reads of the match history and the analysis (the hub's).
    HistoryPage(HomeHost* home, const HistoryLinks* links, QWidget* parent = nullptr);

    void refresh();
    QString filter() const { return _filter; }
    void set_filter(const QString& id);
    QWidget* list() const { return _list; }
    QScrollArea* scroll() const { return _scroll; }
    QScrollBar* art_bar() const { return _bar; }
    ui_kit::ArtButton* tab(const QString& id) const { return _tabs.value(id); }
    bool tab_selected(const QString& id) const;
    int row_count() const { return _rows.size(); }
    QWidget* row(int i) const { return _rows.value(i); }

    // The rows of `links` under the current filter into `parent` (emptied first): art rows for
    // the desk, or the framed list rows of the phone pages when `compact`.
    void build_list(QWidget* parent, bool compact);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _art_row(const HistoryRow& row, QWidget* parent);
    QWidget* _compact_row(const HistoryRow& row, QWidget* parent);
    void _layout_rows();
    void _sync_bar();

    HomeHost* _home = nullptr;
    const HistoryLinks* _links = nullptr;
    QString _filter = QStringLiteral("all");
    QHash<QString, ui_kit::ArtButton*> _tabs;
    QScrollArea* _scroll = nullptr;
    QWidget* _list = nullptr;
    QScrollBar* _bar = nullptr;
    QList<QWidget*> _rows;
    bool _syncing = false;
};

}  // namespace hub
