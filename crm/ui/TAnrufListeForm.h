#pragma once
// "Ihre Anrufe heute" (designed as "Meine Anrufe (automatisch Nachweise erstellen)"):
// the logged-in staff member's calls of yesterday and today; the incoming-call
// window appends an answered call here, and its note is typed while talking.
#include "core/db/Dataset.h"
#include "crm/TelefonieRegeln.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace domv {

class Database;

class TAnrufListeForm : public QWidget {
public:
    explicit TAnrufListeForm(Database& db, QWidget* parent = nullptr);
    ~TAnrufListeForm() override;

    // Appends a call (-1: link not given) and brings the window to the front with
    // the subject focused; a note still being typed is saved first. Its ID.
    int AnrufHinzufuegen(int onr, int bknr, int eknr, int kknr, int richtung, const QString& nummer, const QString& name);
    // Saves the note being typed (committed at once); false when the save failed
    // (the message was shown and the typed note stays).
    bool AnrufSpeichern();

    // The list: the dataset opens with the first appended call and keeps the
    // period of that day until the window was closed once.
    Dataset& liste() { return m_liste; }
    int aktuelleId() const;
    bool geaendert() const { return m_geaendert; }
    // "Tel.-Nr. auswählen /anrufen".
    void btnTelWaehlenClick();
    // The navigator's delete.
    void loeschen();

    // Tests replace the clock and the dialler (TVars.DialOrOpen by default).
    std::function<QDateTime()> jetzt = [] { return QDateTime::currentDateTime(); };
    std::function<void(const QString& nummer, const QString& name)> waehlen;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void oeffnen();
    void listeZeigen(int id);
    void detailZeigen();
    void zeileWaehlen(int tabellenZeile);
    void bewegen(int zeile);

    Database& m_db;
    Dataset m_liste;
    int m_aktuelleZeile = -1; // dataset row of the detail panel
    bool m_laedt = false;
    bool m_geaendert = false;
    QTableWidget* m_tabelle = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_tel = nullptr;
    QPushButton* m_telWaehlen = nullptr;
    QLineEdit* m_betreff = nullptr;
    QPlainTextEdit* m_notiz = nullptr;
    QLabel* m_richtung = nullptr;
    QCheckBox* m_erledigt = nullptr;
    QComboBox* m_prioritaet = nullptr;
};

}
