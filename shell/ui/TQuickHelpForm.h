// "Hilfe Schnellstart": the quick-start help, a modeless tool window that stays on
// top, shows eight pictures in turn every 2000 ms and offers help topics, the
// quick-start manual and the video page.
#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace domv {

class TQuickHelpForm : public QDialog {
    Q_OBJECT
public:
    explicit TQuickHelpForm(QWidget* parent = nullptr);

    // The page of the maker's videos; set by the help window's owner.
    static QString VideoSeite;

    int aktBild() const { return m_aktBild; }
    void ZeigeBild(int nr);
    void NaechstesBild();
    // Where start-up places the window: bottom right of the screen 60 pixels above
    // its bottom edge when the main window is maximised, else with its bottom
    // right corner on that of the main window.
    static QPoint startPosition(QSize self, QRect screen, bool mainMaximized, QRect mainFrame);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void itemClicked(QTreeWidgetItem* item);

    QTreeWidget* m_navigation = nullptr;
    QGroupBox* m_hinweis = nullptr;
    QLabel* m_bild = nullptr;
    QTimer* m_timer = nullptr;
    int m_aktBild = 0;
};

}
