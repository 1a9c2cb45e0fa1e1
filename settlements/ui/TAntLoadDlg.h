// "Anteile und Zählerstände laden": lists the snapshots of the current house,
// loads one back over the current shares and readings, or deletes one.
#pragma once
#include <QDialog>
#include <functional>

class QListWidget;

namespace domv {

class Database;

class TAntLoadDlg : public QDialog {
    Q_OBJECT
public:
    TAntLoadDlg(Database& db, int onr, QWidget* parent = nullptr);

    QStringList namen() const;
    // The chosen snapshot (empty: none).
    QString gewaehlt() const;
    void waehlen(const QString& bez);

    // "&Laden": refuses an empty list or no choice.
    void OKBtnClick();
    // "Lö&schen": asks, then deletes the chosen snapshot at once.
    void BitBtnDelClick();

    // TMain.AnteileuZhlerstndeladen1Click: the dialog, the load in one unit of
    // work, the repair of the keys and the message. True when loaded.
    static bool Ausfuehren(Database& db, int onr, QWidget* parent, const std::function<void()>& schluesselReparieren);

private:
    Database& m_db;
    int m_onr;
    QListWidget* m_liste = nullptr; // ListBox1
};

}
