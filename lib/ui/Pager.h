#pragma once

#include <QWidget>

class QStackedWidget;
class QTabBar;

// A tab bar over a stack of pages. Unlike a tab widget, a page can be the active
// one while its tab is hidden (a caller may open the program on one page alone).
class Pager : public QWidget
{
    Q_OBJECT

public:
    explicit Pager(QWidget* parent = nullptr);

    // Adds a page; the page's objectName names it.
    void addPage(QWidget* page, const QString& caption);
    // Adds an empty page of this name (a page whose content is still to come).
    QWidget* addEmptyPage(const QString& name, const QString& caption);
    QWidget* page(const QString& name) const;
    int count() const;
    // Position of a page (-1: not one of them) and the page at a position (nullptr: none).
    int indexOf(QWidget* page) const;
    QWidget* pageAt(int index) const;

    void setActivePage(QWidget* page);
    QWidget* activePage() const;

    void setTabVisible(QWidget* page, bool visible);
    bool isTabVisible(QWidget* page) const;

    QTabBar* tabBar() const { return m_tabs; }

Q_SIGNALS:
    void activePageChanged(QWidget* page);

private:
    void onTabChanged(int index);

    QTabBar* m_tabs;
    QStackedWidget* m_stack;
};
