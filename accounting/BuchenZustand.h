#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <vector>

namespace domv {

// The state of the booking dialog ("Buchen"), kept apart from its controls so
// that its rules (BuchenRegeln) work on it without a window. The dialog mirrors
// the controls the rules read (view, direction, "Split", the online page and the
// editable debit field) into the last block whenever they change.
struct BuchenZustand {
    static constexpr int kKeinKonto = -1;
    static constexpr int kKeineKlasse = 255;
    // Entries of a bank list (BankNrListe, SBankNrListe).
    static constexpr int kMaxBanken = 1025;

    // ---- House and bank ----
    int AktHausNr = 0;
    int ObjektArt = 0;       // BSONST: 0 rental, 1 owners' association, 2 both
    QDate AbrVon, AbrBis;    // settlement period of the house
    int AktBankNr = -1;      // bank of the entry page, or of the open-items page in SollstModus
    int BankKontoNr = 0;     // ledger account of AktBankNr in the house
    int LevBankNr = -1;      // direct-debit banks: tenant side, owner side
    int LevBankNr2 = -1;
    std::vector<int> BankNrListe;  // bank of each item of BankCBox (and UebBankCBox)
    std::vector<int> SBankNrListe; // bank of each item of SBankCBox

    // ---- The entry ----
    int KontoSoll = kKeinKonto;
    int KontoHaben = kKeinKonto;
    int KlasseSoll = kKeineKlasse;
    int KlasseHaben = kKeineKlasse;
    int BankNrSoll = -1;     // bank number of a side that is a bank account (class 20)
    int BankNrHaben = -1;
    int Buchungsart = 1;     // 1 plain, 2 payment over payment kinds, 4 overpayment, 5 payment of an open item, 7 new open item
    bool KontoMieterseite = false;
    bool HDRelevant = false;
    bool HDAnteilOffen = false;
    bool HDAnteilGespeichert = true;
    bool RLPosSoll = false;
    bool RLPosHaben = false;
    int RLPos = -1;
    int SplitSeite = -1;     // -1 no stock-account split, 0 debit side, 1 credit side
    double SplitSumme = 0.0;
    double OPAuswahlBetrag = 0.0;
    double OPRestBetrag = 0.0;
    bool OPIstSoll = true;
    bool OPHinweisGezeigt = false;
    QDate BuchDatum;
    QDate WertDatum;

    // ---- What was booked ----
    int LetzteBNR = -1;
    int LetztesGegenkonto = -1;
    QString LetzterText;
    QList<int> BuchListeAlle; // last-20 lists, newest first
    QList<int> BuchListeHaus;
    int Letzte20HausNr = -1;
    bool Letzte20Geaendert = false;
    int ListenHausNr = 0;    // house filter of the history, -1 all houses

    // ---- Modes and switches ----
    int GesperrteBankNr = -1;
    bool SollstModus = false;
    bool Aenderungsmodus = false;
    int AendernBNR = -1;          // the posting being changed
    bool Aktualisierung = false;  // controls set by the program: handlers do nothing
    bool AenderungAktiv = false;  // house and period combos react
    bool BankWechselAktiv = false;
    bool TextlisteAktiv = true;
    bool StapelLaeuft = false;
    bool ZurueckZuEinfach = false;
    bool OhneLieferanten = false;
    bool HeuteAlsDatum = true;

    // ---- Counters and the open-items page ----
    int BelegNrHausNr = -1;  // house whose voucher counter LfdBelegNr holds; -1 on the open-items page
    double OPBankSaldo = 0.0;
    QDate OPVon, OPBis;      // period of the open-items list
    bool KAuszugSichtbar = false; // the statement panel of the entry page is shown

    // ---- Mirror of the controls the rules read ----
    bool OnlineModus = false;   // copy of the shared switch, taken when the dialog is made and prepared
    int Ansicht = 0;            // 0 "Bank buchen", 1 "Doppelte Buchführung"
    bool Einnahme = false;      // "E&innahme" checked (else "A&usgabe")
    bool Split = false;         // "Split" checked
    bool DoppeltSeite = false;  // the account notebook shows its page "Doppelt"
    bool SollFeldFrei = true;   // the debit field is editable and "&K" enabled
    int Seite = 0;              // page of Notebook1: 0 entry, 1 open items
    int OnlineBankKonto = -1;   // ledger account of the online-banking window's bank

    // ---- Paying open items ----
    double OPSumme = 0.0;          // listed open amounts: debtor items added, the others subtracted
    bool BelegNrFest = false;      // an offsetting fixed the voucher number: the counter is neither saved nor reloaded
    bool OPMehrfachLaeuft = false; // a payment over several items runs: the counter is not reloaded
    double LetzteMwst = 0.0;       // VAT percent of the last posting, for the online-banking window

    // ---- The statement line in hand (online-banking window) ----
    // BAUSZUG940.NR of the line being booked, set by the window while the dialog
    // has it; -1: the current line of TDM_2.MT940IBDataSet
    int OnlineUmsatzNr = -1;
    bool OnlineLernen = false;  // learn flag: the window offers the learning page after the booking

    // ---- A statement line booked against open items ----
    double OnlineBetrag = 0.0;     // its amount signed as the payment dialog counts it
    int OnlineAnzahl = 0;          // open items listed for it
};

}
