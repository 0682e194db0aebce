#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <memory>

namespace social {

// The chat's message list, node "ChatLines": plain-text lines, each in its own colour,
// wrapped to the list's width and stacked to its bottom. Each line is laid out once per width
// and only the lines in view are drawn, so a new line costs one layout whatever the history.
class ChatLines : public QWidget {
    Q_OBJECT

public:
    static constexpr int SPACING = 4;
    static constexpr int MARGIN = 2;

    explicit ChatLines(QWidget* parent = nullptr);

    void set_line_font(const QFont& font);
    void add(const QString& text, const QColor& colour);
    struct Entry {
        QString text;
        QColor colour;
    };
    // All lines at once, with the note after them (empty for none): one layout pass for the
    // whole list, as when a history arrives or the mute switches.
    void replace(const QList<Entry>& lines, const QString& note = {}, const QColor& note_colour = {});
    void clear_lines();
    // The note after the last line (the muted note); empty for none.
    void set_note(const QString& text, const QColor& colour);

    QStringList texts() const;
    QString note() const { return _note ? _note->text : QString(); }
    int count() const { return int(_lines.size()); }
    // Sizes the list for a viewport: its width, and at least its height.
    void fit(int width, int min_height);
    int content_height() const { return _content; }
    const QFont& line_font() const { return _font; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QString text;
        QColor colour;
        QTextLayout layout;
        double height = 0;
        int width = -1;
    };
    void _lay(Line& line) const;
    void _refit();

    QFont _font;
    std::vector<std::unique_ptr<Line>> _lines;
    std::unique_ptr<Line> _note;
    int _width = 0;
    int _min_height = 0;
    int _content = 0;
};

}  // namespace social
