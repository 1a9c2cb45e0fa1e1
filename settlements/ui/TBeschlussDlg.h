// "Beschluss oder Regelung": one entry of the resolutions collection, new, as a
// copy belonging to another entry, or edited. Nothing is written before
// "&Speichern"; "&Abbruch" leaves the collection as it was.
#pragma once
#include "settlements/Beschluesse.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QListWidget;
class QPushButton;
class QTableWidget;
class QLineEdit;
class QPlainTextEdit;

namespace domv {

class Database;
class Datumsfeld;

class TBeschlussDlg : public QDialog {
    Q_OBJECT
public:
    TBeschlussDlg(Database& db, QWidget* parent = nullptr);

    // The three ways to open it; true after a successful save.
    bool Neu(int onr, const QStringList& stichwoerter);
    bool NeuZugehoerig(int onr, int lfdnr, const QStringList& stichwoerter);
    bool Bearbeiten(int onr, int lfdnr, const QStringList& stichwoerter);

    // Stores the entry after its checks; false (with the message shown) when one fails.
    bool Speichern();
    const Beschluesse::Beschluss& beschluss() const { return m_b; }

    void ButtonVermerkNeuClick();
    void ButtonVermerkBearbeitenClick();
    void ButtonVermerkLoeschenClick();
    QTableWidget* vermerkListe() const { return m_vermerke; }
    // The note dialog; tests put their own in.
    std::function<bool(int lfdnr, const QString& thema, Beschluesse::Vermerk& v)> vermerkDialog;

    void DokAddButtonClick();
    void DokDelButtonClick();
    void DokEdButtonClick();
    void DokPreviewButtonClick();
    QListWidget* dokumentListe() const { return m_dokumente; }
    // Opens a checked document with the program the desktop has for it; tests put their own in.
    std::function<bool(const QString& pfad)> dokumentOeffnen;

    // Prepares the dialog without showing it (tests), as the three calls do.
    void vorbereiten(const Beschluesse::Beschluss& b, int bisher, const QStringList& stichwoerter);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Beschluesse::Beschluss ausFeldern() const;
    void dokumenteLaden();
    void vermerkeLaden();
    QString markiertesDokument() const;
    bool geaendert() const;
    void hinweis();

    Database& m_db;
    Beschluesse::Beschluss m_b;
    Beschluesse::Beschluss m_geladen;
    int m_bisher = 0;
    bool m_gespeichert = false;

    QLineEdit* m_lfdnr = nullptr;
    QComboBox* m_art = nullptr;
    QLineEdit* m_gehoertZu = nullptr;
    Datumsfeld* m_datum = nullptr;
    QLineEdit* m_ort = nullptr;
    QLineEdit* m_thema = nullptr;
    QComboBox* m_stichwort = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPlainTextEdit* m_vermerk = nullptr;
    QComboBox* m_bearbeiter = nullptr;
    Datumsfeld* m_am = nullptr;
    QListWidget* m_dokumente = nullptr;
    QTableWidget* m_vermerke = nullptr;
    QList<Beschluesse::Vermerk> m_vermerkZeilen;
    QList<QPushButton*> m_vermerkKnoepfe;
    QStringList m_bearbeiterNamen;
    QList<QPushButton*> m_dokKnoepfe;
};

}
