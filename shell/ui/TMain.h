#pragma once
#include "shell/OpeningSequence.h"

#include <QMainWindow>
#include <functional>
#include <memory>

namespace domv {

class TelefonLeitung;

class TMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain(QWidget* parent = nullptr);
    ~TMain() override;

    // Where the databases are; false when the user cancelled the network dialog.
    bool DatenbankPfadSetzen();
    // Connects both databases; false after the user was told why not.
    bool DatenbankOeffnen();

    QString ServerVerbindungsDatei() const;
    bool DatenbankLokal() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_opened = false;

    // ---- start-up, opening sequence, log-in and shutdown (TMain_Opening.cpp) ----
public:
    // Checks before the first showing: printer, per-user data folder, window options.
    void FormCreate();
    // The opening sequence; runs once, at the first showing.
    void FormShow();
    // Log-in at start; false when it was cancelled (or failed five times).
    bool Anmelden();
    // The very first start: information page and administrator data, no log-in.
    void ErsterStart();
    void Kennwortndern1Click();
    void AdminKennwortSpeichern(const QString& kennwort);
    bool AdminKennwortPruefen();
    void HaeuserZaehlen();
    // Close query: false refuses closing.
    bool FormCloseQuery();
    void FormClose();
    void CRMSchliessen();
    // Ends the program the normal way on SIGTERM/SIGINT (no questions asked).
    void BeendenAufSignal();

    bool StartErlaubt = false;
    bool ErstesZeigen = true;
    bool StartAbgebrochen = false;    // closing for a restart
    bool StatusNichtSpeichern = false; // the database was replaced
    bool Maximiert = true;
    bool OhneRueckfrage = false;       // closing on a signal: no backup reminder
    int AktRegisterSeite = -1;
    int AktiverTab = 0;                // the ribbon tab in use (MainActiveTAB)
    QString ProgrammPfad;
    QString BenutzerDatenordner;
    QList<Eroeffnung::Dokument> ZuletztDokumente;
    QWidget* CrmFenster = nullptr;
    std::unique_ptr<TelefonLeitung> OffeneTapiLeitung;
    // The backup command of the main window; closing offers it when due.
    std::function<void()> Datensicherung1Click;

public slots:
    // Shift+F9: writes the list of open datasets to the per-user data folder.
    void OffeneKomponentenProtokollieren();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_bruttoNetto = false;
    bool m_schliessenAngefordert = false;
    // ---- end of start-up block ----
};

}
