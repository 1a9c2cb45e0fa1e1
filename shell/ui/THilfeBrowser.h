// "Hilfe": the help viewer. It shows the built-in help topics by context number
// with back and forward, a table of contents and a keyword list with a filter
// field. One window for the run; every "&Hilfe" button and F1 reach it through
// the program's help handler (showHelp).
#pragma once
#include <QDialog>
#include <QPointer>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;

namespace domv {

class THilfeBrowser : public QDialog {
    Q_OBJECT
public:
    explicit THilfeBrowser(QWidget* parent = nullptr);

    // The window of the run, made or moved on demand: above a modal window that
    // asks for help it is owned by it and modal itself, so that it can be used.
    static THilfeBrowser* zeigen(int kontext);
    // The keyword list with an empty filter.
    static THilfeBrowser* schluesselwoerterZeigen();
    static THilfeBrowser* instanz() { return s_instanz; }
    // The main window owns the window while no modal window asks for help.
    static void setHauptfenster(QWidget* hauptfenster) { s_hauptfenster = hauptfenster; }
    static void schliessen();

    void themaZeigen(int kontext);
    int aktuellerKontext() const { return m_kontext; }
    QString angezeigterText() const;

private:
    static THilfeBrowser* fenster();
    void linkGeklickt(const QUrl& url);
    void filtern(const QString& text);
    void quelleGeaendert(const QUrl& url);

    QToolButton* m_zurueck = nullptr;
    QToolButton* m_vor = nullptr;
    QToolButton* m_inhalt = nullptr;
    QTabWidget* m_links = nullptr;
    QTreeWidget* m_inhaltsverzeichnis = nullptr;
    QLineEdit* m_filter = nullptr;
    QListWidget* m_schluesselwoerter = nullptr;
    QTextBrowser* m_text = nullptr;
    int m_kontext = 0;

    static inline QPointer<THilfeBrowser> s_instanz;
    static inline QPointer<QWidget> s_hauptfenster;
};

}
