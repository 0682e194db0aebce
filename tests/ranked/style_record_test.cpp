/*
 * Checks that a record of temporary widget changes can put every touched widget back as it was.
 * The tests change widgets through rec, ov and undo, each entry keyed by widget and name, and then
 * call restore once. Snapshots taken before the first change are the reference, so they must come
 * before any call on the record. Further cases cover a widget deleted before the restore and a
 * button that is hidden from view but still works.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "ranked/style_record.h"

namespace {

using ranked::StyleRecord;
using Kind = StyleRecord::Kind;

// Everything the record may touch on a widget, as one comparable value.
struct Look {
    QWidget* parent;
    // Index in the parent's layout: 0 for a, 1 for b, and -1 for styled, whose parent has no
    // layout.
    int slot;
    bool hidden;
    QString sheet;
    // font() also returns inherited values, so this flag tells a font set on the widget itself
    // from one that merely looks the same.
    bool own_font;
    QFont font;
    QPalette palette;
    QVariant tag;
    bool ghost;
    bool operator==(const Look&) const = default;
};

Look look_of(QWidget* w)
{
    int slot = -1;
    if (w->parentWidget() && w->parentWidget()->layout())
        slot = w->parentWidget()->layout()->indexOf(w);
    return {w->parentWidget(), slot, w->isHidden(), w->styleSheet(),
            w->testAttribute(Qt::WA_SetFont), w->font(), w->palette(), w->property("tag"),
            StyleRecord::read(w, "ghost").toBool()};
}

struct Fixture {
    // Declared first and so destroyed last: panel and layer leave their parent before root deletes
    // its remaining children. In another order root would try to delete members it does not own.
    QWidget root;
    QWidget panel{&root};
    QWidget layer{&root};
    QHBoxLayout* row = new QHBoxLayout(&panel);
    QPushButton* a = new QPushButton(QStringLiteral("a"), &panel);
    QPushButton* b = new QPushButton(QStringLiteral("b"), &panel);
    QLabel* styled = new QLabel(&root);
    Fixture()
    {
        row->addWidget(a);
        row->addWidget(b);
        // One button starts hidden and one shown, so a restore that simply shows everything fails.
        b->hide();
        QFont f = styled->font();
        f.setPixelSize(13);
        styled->setFont(f);
        styled->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
        QPalette pal = styled->palette();
        pal.setColor(QPalette::WindowText, Qt::green);
        styled->setPalette(pal);
        root.resize(400, 300);
        root.show();
    }
    QList<QWidget*> all() { return {a, b, styled}; }
};

// Every change goes through the record twice (as two layout passes do), the stage meanwhile
// resets one of them; one restore gives back exactly the first state, including overrides the
// control did not have (removed, not set to a default).
TEST(StyleRecord, TwoApplicationsThenRestoreGiveBackTheFirstState)
{
    Fixture fx;
    QList<Look> before;
    for (QWidget* w : fx.all()) before << look_of(w);
    StyleRecord r;
    const auto apply = [&] {
        for (QWidget* w : fx.all()) {
            r.rec(w, "host", QVariant::fromValue<QObject*>(&fx.layer));
            // Qt hides a widget when its parent changes, so visibility is applied after the move
            // to the new host.
            r.rec(w, "visible", true);
            r.rec(w, "ghost", true);
            // No widget has this property at first, so its snapshot is an invalid QVariant and the
            // restore has to remove the property, not zero it.
            r.rec(w, "tag", 7);
            r.ov(w, Kind::Style, QStringLiteral("normal"), QStringLiteral("QLabel { color: blue; }"));
            r.ov(w, Kind::Font, QStringLiteral("font"), QFont(QStringLiteral("Serif"), 20));
            // The size goes on top of the 20 point font just set: 31.6 is expected as 32 pixels,
            // where truncation would give 31.
            r.ov(w, Kind::Size, QStringLiteral("font_size"), 31.6);
            r.ov(w, Kind::Color, QStringLiteral("WindowText"), QColor(Qt::yellow));
            r.ov(w, Kind::Const, QStringLiteral("outline"), 3.4);
        }
    };
    apply();
    for (QWidget* w : fx.all()) {
        EXPECT_EQ(w->parentWidget(), &fx.layer);
        EXPECT_FALSE(w->isHidden());
        EXPECT_EQ(w->font().pixelSize(), 32);
        EXPECT_EQ(w->property("outline").toInt(), 3);
        EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    }
    const int entries = r.size();
    fx.b->hide();  // the owner's own layout changes something back between passes
    apply();
    EXPECT_EQ(r.size(), entries);  // one entry per key however often applied
    r.restore();
    EXPECT_TRUE(r.empty());
    // The snapshots were taken in the order of all(), so index i means the same widget in both
    // lists.
    for (int i = 0; i < fx.all().size(); ++i) {
        QWidget* w = fx.all()[i];
        const Look now = look_of(w);
        EXPECT_EQ(now.parent, before[i].parent) << i;
        EXPECT_EQ(now.slot, before[i].slot) << i;
        EXPECT_EQ(now.hidden, before[i].hidden) << i;
        EXPECT_EQ(now.sheet, before[i].sheet) << i;
        EXPECT_EQ(now.own_font, before[i].own_font) << i;
        EXPECT_EQ(now.font, before[i].font) << i;
        EXPECT_EQ(now.palette.color(QPalette::WindowText),
                  before[i].palette.color(QPalette::WindowText)) << i;
        EXPECT_EQ(now.tag, before[i].tag) << i;
        EXPECT_EQ(now.ghost, before[i].ghost) << i;
        EXPECT_FALSE(w->property("outline").isValid()) << i;
    }
    // The button that had no colour of its own has none again.
    EXPECT_FALSE(fx.a->palette().isBrushSet(QPalette::Active, QPalette::WindowText) &&
                 fx.a->testAttribute(Qt::WA_SetPalette));
}

// The entry for the deleted button is still in the record at restore time; it must neither be
// dereferenced nor stop the entries after it.
TEST(StyleRecord, AFreedControlIsSkippedAndTheRestRestored)
{
    Fixture fx;
    StyleRecord r;
    r.rec(fx.a, "visible", false);
    r.rec(fx.b, "visible", true);
    int field = 1;
    r.undo(fx.styled, "field", [&field] { field = 1; });
    field = 5;
    // If this callback replaced the first one, the restore would leave 99 in the field instead of
    // taking it from 5 back to 1.
    r.undo(fx.styled, "field", [&field] { field = 99; });  // only the first undo counts
    delete fx.a;
    fx.a = nullptr;
    r.restore();
    EXPECT_TRUE(fx.b->isHidden());
    EXPECT_EQ(field, 1);
}

TEST(StyleRecord, AGhostedButtonPaintsNothingButStillTakesClicks)
{
    QWidget root;
    root.resize(100, 60);
    root.setStyleSheet(QStringLiteral("background: black;"));
    auto* b = new QPushButton(QStringLiteral("X"), &root);
    b->setStyleSheet(QStringLiteral("background: white;"));
    // The button covers x 10 to 69 and y 10 to 39, so pixel (15, 15) lies inside it near the
    // corner, clear of the centred letter.
    b->setGeometry(10, 10, 60, 30);
    root.show();
    int clicks = 0;
    QObject::connect(b, &QPushButton::clicked, [&] { ++clicks; });
    StyleRecord r;
    r.rec(b, "ghost", true);
    const QImage ghosted = root.grab().toImage();
    // The button's own sheet is white, so black here means that root shows through.
    EXPECT_EQ(QColor(ghosted.pixel(15, 15)), QColor(Qt::black));
    // click() does nothing on a disabled button, so a count of 1 also shows that ghosting leaves
    // it enabled.
    b->click();
    EXPECT_EQ(clicks, 1);
    r.restore();
    EXPECT_GT(QColor(root.grab().toImage().pixel(15, 15)).lightness(), 240);
}

}  // namespace
