#pragma once

#include <QBoxLayout>
#include <QLayout>

namespace premium {

// What a page leaves of the column's height stays below it, not between its blocks: the
// stretch goes in when the page's builder returns, whichever way it returns.
class PageEndStretch {
public:
    explicit PageEndStretch(QLayout* column) : _column(column) {}
    ~PageEndStretch()
    {
        if (auto* box = qobject_cast<QBoxLayout*>(_column)) box->addStretch(1);
    }
    PageEndStretch(const PageEndStretch&) = delete;
    PageEndStretch& operator=(const PageEndStretch&) = delete;

private:
    QLayout* _column;
};

}  // namespace premium
