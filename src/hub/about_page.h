#pragma once

#include <QList>
#include <functional>

#include "hub/about_texts.h"
#include "hub/art_page.h"

class QLabel;
class QPushButton;

namespace ui_kit {
class ArtButton;
class NineSlicePicture;
class OutlineLabel;
class PictureNode;
}  // namespace ui_kit

namespace hub {

class HomeHost;

// CONHEÇA O VELDOR (page "about", node `AboutPage`): the painted page "about_bg" with six
// topic rows on the left and the chosen topic on the right (icon, title, an optional lead
// line, the body). The last topic adds the Discord, Instagram and support buttons. The topic
// shown is kept between openings.
class AboutPage : public ArtPage {
    Q_OBJECT

public:
    AboutPage(HomeHost* home, QWidget* parent = nullptr);

    void show_topic(int i);
    int topic() const { return _topic; }
    QString shown_title() const;
    QString shown_lead() const;
    QString shown_body() const;
    int title_px() const { return _title_px; }
    int body_px() const { return _body_px; }
    double body_top() const { return _body_top; }
    bool community_shown() const;
    QPushButton* discord() const { return _discord; }
    QPushButton* instagram() const { return _instagram; }
    QPushButton* support() const { return _support; }
    bool row_selected(int i) const;
    // Where INSTAGRAM leads (the system browser by default).
    std::function<void()> open_instagram;

    // A community-style button: navy fill, gold border and Cinzel text at `px`.
    static QPushButton* link_button(QWidget* parent, int px, const QString& text,
                                    std::function<void()> action);
    // The largest of `sizes` at which `text` in Cinzel fits `width`, else the last.
    static int fit_title(const QString& text, double width, std::initializer_list<int> sizes);

private:
    HomeHost* _home = nullptr;
    int _topic = 0;
    QList<ui_kit::NineSlicePicture*> _row_art;
    QList<ui_kit::OutlineLabel*> _row_labels;
    ui_kit::PictureNode* _icon = nullptr;
    ui_kit::OutlineLabel* _title = nullptr;
    QLabel* _lead = nullptr;
    QLabel* _body = nullptr;
    QPushButton* _discord = nullptr;
    QPushButton* _instagram = nullptr;
    QPushButton* _support = nullptr;
    int _title_px = 50;
    int _body_px = 27;
    double _body_top = 0;
};

}  // namespace hub
